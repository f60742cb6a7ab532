#pragma once

#include "frame/FinestraCompito.h"
#include "frame/clsListBox.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace Calcolo {
struct Messaggio;
}

// The cadastral register of one owner ("Dati catastali"): the owner's records from imucat.dat,
// with new, modify, delete, view, load into the calculation and CSV export. It keeps the sorted
// copy of the file that the entry window reads and rewrites.
class Immobili : public FinestraCompito {
    Q_OBJECT
  public:
    Immobili();

    // Reloads the owner box and List1 from the file, remembering the owner shown.
    void CaricaComboCatasto();
    // Selects the remembered owner again and lists its records.
    void RicaricaNome();

    // The sorted lines of List1.
    const std::vector<std::string>& Righe() const { return righe_; }
    // Writes the file anew from these lines (deleting it when there are none); on failure says
    // why and reloads from the file. True when written.
    bool RiscriviArchivio(std::vector<std::string> righe);

    // The List1 index of the selected row, if a row is selected.
    std::optional<int> IndiceSelezionato() const;

    // "Carica dati per calcolo IMU".
    void CaricaPerCalcolo();
    // "Esporta archivio dati catastali in Excel".
    void EsportaCsv();

    QComboBox* cboUtente;     // the owner whose records are listed
    QListWidget* lstCatasto;  // the owner's records, one a line; the record's List1 index as data
    QListWidget* List1;       // every line of imucat.dat, sorted, hidden
    QListWidget* List2;       // scratch for the register report, hidden
    std::array<QPushButton*, 5> Command1{};
    QPushButton* cmdExcel;
    std::array<QLabel*, 2> Label1{};

  private:
    void ElencaProprietario();
    void AbilitaPulsanti();
    void ApriScheda(int modo);
    void Elimina();

    clsListBox colonne_;
    std::vector<std::string> righe_;
    QString proprietarioRicordato_;
};
