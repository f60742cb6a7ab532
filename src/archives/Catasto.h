#pragma once

#include "archives/SchedaCatastale.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The cadastral entry window ("Dati catastali"), modal over the register browser, in the mode
// Modulo1::ModoCatasto gives at load: 0 view (its button prints), 1 new, 2 modify. The window
// open is Modulo1::Form<Catasto>(), which the record report reads.
class Catasto : public QDialog {
    Q_OBJECT
  public:
    explicit Catasto(QWidget* genitore = nullptr);

    // Fills the owner and municipality lists from imucat.dat.
    void CaricaComboNomi();
    // Shows the browser's List1 line at that index.
    void MostraImmobile(int indice);
    // The record as the window shows it.
    SchedaCatastale Scheda() const;
    // The four checks; the first failure is shown and focused.
    bool ControllaDati();
    // Appends the record, or replaces the one with its key after the user agrees.
    bool ArchiviaNuovo();
    // Replaces the record shown.
    bool ArchiviaModifica();

    // "Salva", or "Stampa" in view mode.
    void Salva();
    // The report of the record shown ("immobileimu.pdf"). The reports stand above this window,
    // so the program's shell hands the procedure over at start-up.
    static std::function<void()>& StampaImmobile();
    // "?": the categories table.
    void ApriCategorie();

    QComboBox* txtNome;
    QComboBox* txtComune;
    QLineEdit* txtUbicazione;
    std::array<QCheckBox*, 3> Check1{};
    std::array<QLineEdit*, 10> Text1{};
    QPushButton* cmdCat;
    QLineEdit* txtRendita;
    QLineEdit* txtRA;
    QLineEdit* txtRD;
    QPlainTextEdit* txtNote;
    QPushButton* Command2;
    QPushButton* Command1;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    bool Avvisa(const Calcolo::Messaggio& m);
    void LasciaComune(Qt::FocusReason motivo);

    int indice_ = -1;
};
