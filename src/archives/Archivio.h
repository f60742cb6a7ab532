#pragma once

#include "calculation/ArchivioImu.h"
#include "frame/ColonnaGriglia.h"
#include "frame/FinestraCompito.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Archivi {
class IndiceArchivio;
}
class CMultiListbox;
class ListaRighe;
class ModelloGriglia;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

// The archive browser of the calculations ("Archivio dati"): imu.dat filtered by taxpayer,
// municipality and year, with load back, delete and copy of the record chosen in the grid.
class Archivio : public FinestraCompito {
    Q_OBJECT
  public:
    Archivio();
    ~Archivio() override;

    // The current record (the selected line of List2), if a grid row was chosen.
    std::optional<std::string> RecordCorrente() const;

    // "&Carica dati selezionati": the current record into the calculation window.
    void CaricaDatiSelezionati();
    // "&Elimina dati selezionati".
    void EliminaDatiSelezionati();
    // "Copia dati negli appunti".
    void CopiaDati();

    std::array<QLabel*, 2> Label1{};
    std::array<QLabel*, 3> Label3{};
    QComboBox* Combo1;  // taxpayer filter
    QComboBox* Combo2;  // municipality filter
    QComboBox* Combo3;  // year filter
    std::array<QLabel*, 4> Label2{};
    // The grid: fields 1 to 4 of the listed records, each list a column of one table.
    std::array<ColonnaGriglia*, 4> List1{};
    QScrollBar* VScroll1;
    ListaRighe* List2;  // every line of imu.dat, sorted, hidden: the window's one copy of them
    QLabel* lblNum;
    QLabel* lblTot;
    QLabel* lblAnno;
    QLabel* lblImposta;
    QLabel* Label7;
    QPushButton* Command1;
    QPushButton* Command2;
    QMenu* Copia;
    QAction* mnCopia;

  protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void CaricaArchivio();
    void FiltraArchivio();
    void TrovaRecordSelezionato();
    void SvuotaTutto();
    void RicaricaDaFile();
    // Filters, grid and counts afresh from the lines the store holds.
    void Ricarica();
    // List2's lines.
    const std::vector<std::string>& Righe() const;

    Calcolo::ArchivioImu archivio_;
    std::unique_ptr<Archivi::IndiceArchivio> indice_;  // List2's lines, sorted and indexed
    ModelloGriglia* modelloGriglia_;
    std::optional<std::size_t> corrente_;
    CMultiListbox* griglia_;
    bool riempiendo_ = false;
};
