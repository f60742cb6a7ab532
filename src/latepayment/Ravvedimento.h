#pragma once

#include "frame/FinestraCompito.h"

#include "latepayment/CalcoloRavvedimento.h"

#include <QDate>

#include <array>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The late-payment correction ("Ravvedimento operoso"): amount due, amount paid, payment date and
// correction date of the June and December instalments in, tax difference, penalty, interest and
// totals out. The report prints the boxes and labels as they stand.
class Ravvedimento : public FinestraCompito {
    Q_OBJECT
  public:
    Ravvedimento();

    // Opening state: amounts "0,00", no payment dates, correction dates today, no results.
    void AzzeraRavvedimento();
    // Checks the boxes and writes Label15 to Label23, or shows why not and returns to the box.
    void CalcolaRavvedimento();
    // Deadlines of the June and December instalments settled on the correction date of the
    // column (today when that box holds no date).
    QDate ScadenzaAcconto() const;
    QDate ScadenzaSaldo() const;
    // Names the years that can still be corrected in Label25.
    void AnniRavvedibili();

    std::array<QLabel*, 2> Label1{};  // the title, (1) red over its dark grey shadow (0)
    QLabel* Label2;
    QLabel* Label11;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label7;
    QLabel* Label6;
    QLabel* Label9;
    QLabel* Label8;
    QLabel* Label10;
    QLabel* Label25;                   // years open to correction
    std::array<QLabel*, 2> Label13{};  // "ACCONTO", "SALDO"
    std::array<QLabel*, 4> Label12{};  // captions of the entry rows
    // June: due, paid, payment date, correction date; Text5 to Text8 the same for December.
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QFrame* Line1;
    std::array<QLabel*, 4> Label14{};  // captions of the result rows
    // June: tax difference, penalty, interest, total; Label19 to Label22 the same for December.
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label18;
    QLabel* Label19;
    QLabel* Label20;
    QLabel* Label21;
    QLabel* Label22;
    QLabel* Label24;
    QLabel* Label23;  // grand total of the correction; empty until one is computed
    QPushButton* cmdCalcola;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    void cmdCalcola_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    void EntraData(QLineEdit* box);
    // After a due amount is left: "Calcola" follows whether anything is due.
    void EsceDovuta();
    // `avanti`: left by Tab or Enter, so the focus goes on to the payment date.
    void EsceVersata(QLineEdit* versata, QLineEdit* data, const QDate& scadenza, bool avanti);
    void EsceDataVersamento(QLineEdit* data, const QDate& scadenza);

    // The eight boxes as they stand.
    CalcoloRavvedimento::Ingresso Ingresso() const;
    // Empties the results once an entry no longer reads as it did when they were computed.
    void VerificaRisultati();
    void SvuotaRisultati();

    bool chiusa_ = false;
    // The entries, as the calculation reads them, that the results shown come from.
    std::optional<CalcoloRavvedimento::Ingresso> calcolatoDa_;
};
