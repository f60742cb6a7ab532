#pragma once

#include "f24/ArchivioDatiF24.h"
#include "f24/SchedaF24.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace CompilazioneF24 {
struct FoglioF24;
}

// The F24 window: the payer's data, the choice of form, the compilation, the payer archive and the
// tax-code calculator. One shared instance; while it is open the main window stays hidden, and its
// "Chiudi" empties the F24 rows and shows the main window again.
class frmF24 : public QWidget {
    Q_OBJECT
  public:
    // The shared instance, loaded (archive read, boxes reset) when first asked for.
    static frmF24* Carica();
    // Loads and shows the window for the rows handed over; see FinestreF24::MostraF24.
    static frmF24* Apri(bool soloSemplificato);
    // Discards the instance without the effects of "Chiudi".
    static void Scarica();
    // Shows the window again after the payer archive window, which may have deleted records
    // meanwhile: the archive is read again, so that an overwrite brings none of them back.
    void MostraDopoArchivio();

    // "Compila F24".
    void cmdF24_Click();
    // "Salva dati" and its steps.
    void cmdSave_Click();
    bool ControllaDati();
    bool ControllaDatiEnte();
    bool ArchiviaDati();
    // "Calcola CF", "Carica dati", "Chiudi".
    void cmdCodFis_Click();
    void cmdLoad_Click();
    void cmdExit_Click();

    // The payer's boxes as a record, and a record written into them (a legal entity's birth data
    // are not loaded).
    SchedaF24 Scheda() const;
    void MostraScheda(const SchedaF24& scheda);
    // Selects "Maschio", "Femmina" or nothing from a first letter.
    void ImpostaSesso(const QString& lettera);

    const ArchivioDatiF24& Archivio() const { return *archivio_; }
    bool EnteGiuridico = false;

    QGroupBox* Frame1;
    QLineEdit* txtDelega;
    QLineEdit* txtAgenzia;
    QLineEdit* txtProv;
    QGroupBox* Frame7;
    QCheckBox* chkEnte;
    QGroupBox* Frame2;
    QLabel* Label4;
    QLineEdit* txtCodFis;
    QWidget* Picture1;
    QPushButton* cmdCodFis;
    QLabel* Label5;
    QLineEdit* txtCognome;
    QLabel* Label6;
    QLineEdit* txtNome;
    QLabel* Label7;
    QLineEdit* txtData;
    QLabel* Label8;
    QComboBox* cboSesso;
    QLabel* Label9;
    QLineEdit* txtComuneN;
    QLabel* Label10;
    QLineEdit* txtProvN;
    QLabel* lblNote;
    QGroupBox* Frame3;
    QLineEdit* txtComuneR;
    QLineEdit* txtProvR;
    QLineEdit* txtIndirizzo;
    QGroupBox* Frame4;
    QLineEdit* txtIban;
    QGroupBox* Frame6;
    std::array<QRadioButton*, 2> modF24{};
    QGroupBox* Frame5;
    QPushButton* cmdF24;
    QPushButton* cmdSave;
    QPushButton* cmdLoad;
    QPushButton* cmdExit;

  protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    frmF24();
    void chkEnte_Click();
    void ApplicaRestrizione();
    // Writes one sheet's FDF; false after a message naming the file.
    bool CompilaFoglio(const QString& base, const CompilazioneF24::FoglioF24& foglio);

    std::unique_ptr<ArchivioDatiF24> archivio_;
    bool soloScarica_ = false;
    bool chiusa_ = false;
};
