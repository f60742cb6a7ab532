#pragma once

#include "frame/FinestraCompito.h"
#include "totals/ArchivioTotali.h"
#include "totals/MemorizzazioneF24.h"
#include "totals/Totali.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// The totals of a taxpayer per municipality and year ("Totali utente"): picks taxpayer,
// municipality and year from imu.dat, shows the totals by group and share, and prepares the F24
// rows of one municipality or of several memorised ones.
class Verifica : public FinestraCompito {
    Q_OBJECT
  public:
    Verifica();

    // Adds up the selection and writes every value label; may show the notices.
    void CalcolaTotali();

    // The captions of the value labels as they stand.
    Totali::EtichetteTotali Etichette() const;
    // The memorised municipalities.
    const Totali::MemorizzazioneF24& Memorizzazione() const { return memo_; }

    std::array<QLabel*, 2> Label1;   // title: (0) the shadow, (1) the red text
    QComboBox* Combo1;               // taxpayer
    QComboBox* Combo2;               // municipality
    QComboBox* Combo3;               // year, newest first
    QLabel* lblCodCat;               // cadastral code of the municipality, or empty
    QListWidget* List1;              // the properties of the selection; none: nothing to print
    std::vector<std::string> List2;  // the lines of imu.dat, in file order

    QGroupBox* Frame1;
    QLabel *Label22, *Label5, *Label4;
    QCheckBox* chkUnico;  // "Soluzione unica": the single-payment panel

    QGroupBox* Frame2;  // advance and balance
    QLabel *Label6, *Label7, *Label8, *Label9;
    QLabel *Label12, *Label42, *Label17, *Label47;
    QLabel *Label13, *Label41, *Label18, *Label46;
    QLabel *Label14, *Label40, *Label19, *Label45;
    QLabel *Label15, *Label39, *Label20, *Label44;
    QLabel *Label16, *Label38, *Label21, *Label43;
    QLabel *Label54, *Label55, *Label56, *Label57;
    QGroupBox* Frame6;
    QCheckBox* chkMulti;  // "Crea F24 per più comuni"

    QGroupBox* Frame3;  // single payment
    QLabel *Label30, *Label29;
    QLabel *Label28, *Label36, *Label27, *Label35, *Label26, *Label34;
    QLabel *Label25, *Label33, *Label24, *Label32, *Label58, *Label59;

    // Never shown; read by the reports and the F24 rows.
    QLabel *lblNpr, *lblNaltri, *lblNter, *lblNafa, *lblNstru;
    QLabel *lblAltri1, *lblAltri2, *lblAltriU, *lblAree1, *lblAree2, *lblAreeU;
    QLabel *lblTerre1, *lblTerre2, *lblTerreU, *lblStru1, *lblStru2, *lblStruU;

    QGroupBox* Frame4;  // F24 of one municipality
    std::array<QRadioButton*, 3> Option1;
    QPushButton* cmdF24;
    QPushButton* cmdArchivioF24;

    QGroupBox* Frame5;  // F24 of several municipalities
    std::array<QRadioButton*, 3> OpComuni;
    QPushButton* cmdMemo;
    QLabel* lblNumCom;
    QPushButton* cmdAzzera;
    QPushButton* cmdF24Comuni;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void CaricaArchivioCalcoli();
    void Combo1Click();
    void Combo2Click();
    void Combo3Click();
    void ImpostaLabel4(const QString& testo);
    void chkUnicoClick(bool selezionato);
    void chkMultiClick(bool selezionato);
    int TipoPagamento() const;
    void cmdF24Click();
    void cmdMemoClick();
    void cmdF24ComuniClick();
    void cmdAzzeraClick();
    void cmdArchivioF24Click();
    void AbilitaPulsantiComuni();

    std::vector<QLabel*> etichette_;  // parallel to Totali::VociEtichette()
    Totali::MemorizzazioneF24 memo_;
    // List2 read for the choices; made when List2 is loaded.
    std::optional<Totali::ArchivioTotali> archivio_;
};
