// The road of one calculation through the real window: typing into the controls, "&Calcola IMU",
// the dialogs of the variants, and the labels read back.
#include "AiutiFinestra.h"
#include "DigitaTesto.h"
#include "FinestreAperte.h"
#include "InterazioneFinta.h"
#include "TastieraWindows.h"
#include "app/Avvio.h"
#include "app/Principale.h"
#include "calculation/Etichetta.h"
#include "calculation/MainForm.h"
#include "calculation/ValoriCondivisi.h"
#include "frame/IstanzaForm.h"
#include "frame/ListaRighe.h"
#include "frame/frmCodComune.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace AiutiFinestra;

namespace {

using Attesi = std::map<QString, QString>;

// Every test drives the one real MainForm, with Principale behind it, in folders of its own. finto
// gives the answers queued in risposte to the questions in order, records each message in
// messaggi, and holds the clipboard, the beep count, the documents opened and today's date.
class CalcoloTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Modulo1's values outlive a test, so the archive flag and the two instalment texts are
        // reset first; otherwise a test could read the previous one's instalments.
        Modulo1::CaricaDaArchivio = false;
        Modulo1::RataAcconto.clear();
        Modulo1::RataSaldo.clear();
        // Today is fixed in 2026, so the example years 2012 and 2013 are never the current year
        // and archiving them asks about it first.
        finto.oggi = QDate(2026, 5, 10);
        // Form returns the shared instance; it is shown and then made active so that typing and
        // clicks reach it.
        f = &Modulo1::Form<MainForm>();
        f->Show();
        principale = &Modulo1::Form<Principale>();
        Attiva(*f);
    }
    // The dialogs go with the calculation window, their parent.
    void TearDown() override { Modulo1::ScaricaFinestre(); }

    // The standard inputs of the worked examples: year, income, rate; kind 0 unless said.
    void Compila(const QString& anno, const QString& reddito, const QString& aliquota) {
        // Each box is filled by typing over its text, as the select-all on entry allows; Return in
        // the rate box ends its editing before the calculation reads it.
        Sostituisci(f->Text2, anno);
        Sostituisci(f->Text3, reddito);
        Sostituisci(f->Text4, aliquota);
        Tasto(f->Text4, Qt::Key_Return);
    }
    // Clicks Command1 at its centre; with no variant ticked the results land straight in the
    // labels.
    void Calcola() { QTest::mouseClick(f->Command1, Qt::LeftButton); }

    // Only the labels listed are checked; one missing from the window stops the check at once.
    void Verifica(const Attesi& attesi) {
        for (const auto& [nome, testo] : attesi) {
            auto* l = f->findChild<QLabel*>(nome);
            ASSERT_NE(l, nullptr) << nome.toStdString();
            EXPECT_EQ(l->text(), testo) << nome.toStdString();
        }
    }

    // Looks for a visible top-level window of that object name; a hidden one, or one of another
    // type, gives nullptr.
    template <class T>
    static T* Dialogo(const char* nome) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(nome) && w->isVisible())
                return qobject_cast<T*>(w);
        }
        return nullptr;
    }

    // Declared first, the folders are set before the window opens and reset only after every other
    // member is gone; TearDown has unloaded the windows by then.
    CartelleDiProva cartelle;
    InterazioneFinta finto;
    Principale* principale = nullptr;
    MainForm* f = nullptr;
};

// Check1 makes the property the main home; the labels are those of the worked example, 672,00 less
// 200,00 of deduction. With cmdTerreni hidden Label8 keeps its full width, 2310/15, and after the
// calculation Command3, which archives, is enabled.
TEST_F(CalcoloTest, MainHomeStandardExample) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("4"));
    Clicca(f->Check1);
    Calcola();
    EXPECT_TRUE(finto.messaggi.empty());
    Verifica({{"Label8", "672,00"},
              {"Label10", "672,00"},
              {"Label11", "200,00"},
              {"Label18", "472,00"},
              {"Label12", "236,00"},
              {"Label14", "236,00"},
              {"Label13", "100,00"},
              {"Label15", "100,00"},
              {"lblCodCom", "3912"},
              {"lblCodSta", "0"},
              {"lblF24Stato", "0,00"},
              {"lblF24Stato1", "0,00"},
              {"lblF24Stato2", "0,00"},
              {"lblF24Com1", "236,00"},
              {"lblF24Com2", "236,00"}});
    EXPECT_EQ(Modulo1::RataAcconto, "236,00");
    EXPECT_EQ(Modulo1::RataSaldo, "236,00");
    EXPECT_TRUE(f->cmdTerreni->isHidden());
    EXPECT_EQ(f->Label8->width(), 2310 / 15);
    EXPECT_TRUE(f->Command3->isEnabled());
}

// The label shows the State's 638,00, while the model keeps the year's share unrounded, 638,4.
TEST_F(CalcoloTest, SecondHome2012WithStateShare) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("10,6"));
    Calcola();
    Verifica({{"Label8", "1.780,80"},
              {"Label12", "890,00"},
              {"Label14", "891,00"},
              {"lblF24Stato", "638,00"},
              {"lblF24Stato1", "319,00"},
              {"lblF24Stato2", "319,00"},
              {"lblF24Com1", "571,00"},
              {"lblF24Com2", "571,00"},
              {"lblCodCom", "3918"},
              {"lblCodSta", "3919"}});
    EXPECT_EQ(Modulo1::RataAcconto, "890,40");
    EXPECT_DOUBLE_EQ(f->Modello().QuotaStatoAnno, 638.4);
}

// Ticking chkUnica in 2012 asks first; the Si queued lets it stay ticked. The whole 1.780,80 goes
// into the advance and the balance is zero.
TEST_F(CalcoloTest, SinglePaymentOf2012AfterItsWarning) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("10,6"));
    finto.risposte.push_back(Risposta::Si);
    Clicca(f->chkUnica);
    ASSERT_TRUE(f->chkUnica->isChecked());
    Calcola();
    Verifica({{"Label12", "1.781,00"},
              {"Label13", "0,00"},
              {"Label14", "0,00"},
              {"Label15", "0"},
              {"lblF24Stato", "638,00"},
              {"lblF24Stato1", "638,00"},
              {"lblF24Com1", "1.142,00"},
              {"lblF24Stato2", "0"},
              {"lblF24Com2", "0"}});
    EXPECT_EQ(Modulo1::RataAcconto, "1.780,80");
    EXPECT_EQ(Modulo1::RataSaldo, "0,00");
}

// Option1[6] is the kind whose multiplier is 65 in 2013, giving 7.523,88 on 10.400,00 at 10,6.
TEST_F(CalcoloTest, GroupDIn2013) {
    Compila(QStringLiteral("2013"), QStringLiteral("10400"), QStringLiteral("10,6"));
    Clicca(f->Option1[6]);
    Calcola();
    Verifica({{"Label8", "7.523,88"},
              {"Label12", "3.762,00"},
              {"Label14", "3.762,00"},
              {"lblF24Stato", "5.394,00"},
              {"lblF24Stato1", "2.697,00"},
              {"lblF24Stato2", "2.697,00"},
              {"lblF24Com1", "1.065,00"},
              {"lblF24Com2", "1.065,00"},
              {"lblCodCom", "3930"},
              {"lblCodSta", "3925"}});
}

// Land farmed directly on 1.000,00 at 7,6 gives 566,01, of which 283,00 to the State in two
// instalments of 142,00; the result shows cmdTerreni beside Label8, which narrows to 1800/15.
TEST_F(CalcoloTest, LandFarmedDirectlyShowsItsTiers) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("7,6"));
    Clicca(f->Option1[3]);
    Clicca(f->chkTerreni);
    Calcola();
    Verifica({{"Label8", "566,01"},
              {"lblF24Stato", "283,00"},
              {"lblF24Stato1", "142,00"},
              {"lblF24Stato2", "142,00"},
              {"lblCodCom", "3914"},
              {"lblCodSta", "3915"}});
    EXPECT_FALSE(f->cmdTerreni->isHidden());
    EXPECT_EQ(f->Label8->width(), 1800 / 15);

    // "?" opens the tiers over the window, waiting until "Chiudi".
    QString tassa;
    QStringList aliquote;
    // The click on cmdTerreni returns only when the modal dialog closes, so the checks are queued
    // on a zero timer to run inside its event loop; their last step clicks Command1, or the test
    // would never go on.
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), "Terreni");
        tassa = d->findChild<QLabel*>(QStringLiteral("Label8"))->text();
        for (int i = 0; i < 4; ++i) {
            // The four tier labels are named Label3(0) to Label3(3).
            aliquote << d->findChild<QLabel*>(QStringLiteral("Label3(%1)").arg(i))->text();
        }
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    QTest::mouseClick(f->cmdTerreni, Qt::LeftButton);
    EXPECT_EQ(tassa, "566,01");
    EXPECT_EQ(aliquote, (QStringList{"9.500,00", "10.000,00", "6.500,00", "61.750,00"}));
}

// With chkTerreni ticked the calculation runs even with income and rate left empty: no message, a
// tax of 0,00 and the "?" shown.
TEST_F(CalcoloTest, LandFarmedDirectlyRunsWithoutTheChecks) {
    Sostituisci(f->Text2, QStringLiteral("2012"));
    Clicca(f->Option1[3]);
    Clicca(f->chkTerreni);
    Calcola();
    EXPECT_TRUE(finto.messaggi.empty());
    EXPECT_EQ(f->Label8->text(), "0,00");
    EXPECT_FALSE(f->cmdTerreni->isHidden());
}

// At 6 per thousand the year's tax is 1.008,00 and 808,00 after the deduction; the fixed advance
// stays 236,00, the same as at 4 per thousand, so the balance takes 808,00 − 236,00 = 572,00.
TEST_F(CalcoloTest, FixedAdvance) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("6"));
    Clicca(f->Check1);
    Clicca(f->chkFisso);
    Calcola();
    Verifica({{"Label8", "1.008,00"},
              {"Label18", "808,00"},
              {"Label12", "236,00"},
              {"Label14", "572,00"},
              {"Label13", "100,00"},
              {"lblF24Com2", "572,00"}});
    EXPECT_EQ(Modulo1::RataSaldo, "572,00");
}

TEST_F(CalcoloTest, AdvanceActuallyPaidThroughItsDialog) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("10,6"));
    Calcola();  // the June figures the dialog can load
    Clicca(f->chkManuale);
    Calcola();
    // With chkManuale ticked, Calcola opens frmAcconto instead of filling the labels, and
    // Principale is hidden while it is open; txtPrima is disabled for this example.
    auto* d = Dialogo<QWidget>("frmAcconto");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(principale->isHidden());
    auto* comune = d->findChild<QLineEdit*>(QStringLiteral("txtComune"));
    auto* stato = d->findChild<QLineEdit*>(QStringLiteral("txtStato"));
    auto* totale = d->findChild<QLabel*>(QStringLiteral("lblTotale"));
    EXPECT_TRUE(stato->isEnabled());
    EXPECT_FALSE(d->findChild<QLineEdit*>(QStringLiteral("txtPrima"))->isEnabled());

    // chkAcconto loads the June figures of the first calculation: 571,00 and 319,00, together
    // 890,00.
    Clicca(d->findChild<QCheckBox*>(QStringLiteral("chkAcconto")));
    EXPECT_EQ(comune->text(), "571,00");
    EXPECT_EQ(stato->text(), "319,00");
    EXPECT_EQ(totale->text(), "890,00");

    // Typing 600 over 571,00 makes the total 600 + 319 = 919,00 at once.
    Sostituisci(comune, QStringLiteral("600"));
    EXPECT_EQ(totale->text(), "919,00");
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdCalcola")), Qt::LeftButton);
    EXPECT_FALSE(principale->isHidden());
    // The balance is what is left of the year: 1.780,80 − 919,00 = 861,80, shown as 1.781 − 919 =
    // 862,00 and split into 319,00 for the State and 543,00 for the municipality.
    Verifica({{"Label8", "1.780,80"},
              {"Label12", "919,00"},
              {"Label14", "862,00"},
              {"Label13", "0,00"},
              {"Label15", "0,00"},
              {"lblF24Stato", "638,00"},
              {"lblF24Stato1", "319,00"},
              {"lblF24Stato2", "319,00"},
              {"lblF24Com1", "600,00"},
              {"lblF24Com2", "543,00"}});
    EXPECT_EQ(Modulo1::RataSaldo, "861,80");
    EXPECT_DOUBLE_EQ(Modulo1::TotaleAccontoVersato, 919.0);
}

// Cancelling the dialog leaves the labels empty and shows Principale again.
TEST_F(CalcoloTest, CancellingTheAdvanceChangesNothing) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("10,6"));
    Clicca(f->chkManuale);
    Calcola();
    auto* d = Dialogo<QWidget>("frmAcconto");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(f->Label8->text(), "");
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdAnnulla")), Qt::LeftButton);
    EXPECT_FALSE(principale->isHidden());
    EXPECT_EQ(f->Label8->text(), "");
}

// A paid amount that is no amount is named and kept as set; nothing is handed over or calculated
// until it is put right.
TEST_F(CalcoloTest, TheAdvanceDialogRefusesAnAmountItCannotRead) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("10,6"));
    Clicca(f->chkManuale);
    Calcola();
    auto* d = Dialogo<QWidget>("frmAcconto");
    ASSERT_NE(d, nullptr);
    auto* comune = d->findChild<QLineEdit*>(QStringLiteral("txtComune"));
    auto* stato = d->findChild<QLineEdit*>(QStringLiteral("txtStato"));
    // The paid total is zeroed so that any handing over would show.
    Modulo1::TotaleAccontoVersato = 0;
    // setText puts in a text the keys could not type; leaving the box must keep it as set, and the
    // total goes blank because the amount cannot be read.
    Entra(comune);
    comune->setText(QStringLiteral("600.50"));
    Entra(stato);
    EXPECT_EQ(comune->text(), "600.50");
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblTotale"))->text(), "");
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdCalcola")), Qt::LeftButton);
    // One exclamation message; the dialog stays open with the focus on the box at fault, and
    // neither the paid total nor the labels change.
    ASSERT_EQ(finto.messaggi.size(), 1u);
    EXPECT_EQ(finto.messaggi[0].testo,
              "Devi immettere il valore della quota del Comune versata in acconto!");
    EXPECT_EQ(finto.messaggi[0].icona, Icona::Esclamazione);
    EXPECT_EQ(Dialogo<QWidget>("frmAcconto"), d);
    EXPECT_EQ(QApplication::focusWidget(), comune);
    EXPECT_EQ(Modulo1::TotaleAccontoVersato, 0);
    EXPECT_EQ(f->Label8->text(), "");

    // Right amounts set the same way now go through: the advance becomes 600,00 + 319,00 = 919,00.
    finto.messaggi.clear();
    comune->setText(QStringLiteral("600,00"));
    stato->setText(QStringLiteral("319,00"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdCalcola")), Qt::LeftButton);
    EXPECT_TRUE(finto.messaggi.empty());
    EXPECT_FALSE(principale->isHidden());
    EXPECT_EQ(f->Label12->text(), "919,00");
}

// chkTre sends the results to frmTreRate: a third of 472,00 rounds to 157,00 and a third of the
// 200,00 deduction is 66,67, for each of the three instalments.
TEST_F(CalcoloTest, ThreeInstalmentsInTheirWindow) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("4"));
    Clicca(f->Check1);
    Clicca(f->chkTre);
    Calcola();
    auto* d = Dialogo<QWidget>("frmTreRate");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(principale->isHidden());
    const Attesi attesi = {{"Label1", "672,00"}, {"Label2", "672,00"}, {"Label3", "200,00"},
                           {"Label4", "472,00"}, {"Label5", "157,00"}, {"Label6", "66,67"},
                           {"Label7", "157,00"}, {"Label8", "66,67"},  {"Label9", "157,00"},
                           {"Label10", "66,67"}};
    for (const auto& [nome, testo] : attesi) {
        EXPECT_EQ(d->findChild<QLabel*>(nome)->text(), testo) << nome.toStdString();
    }
    // Nothing lands in the calculation window, which cannot archive three instalments.
    EXPECT_EQ(f->Label8->text(), "");
    // Command3 disabled: three-instalment results cannot be archived.
    EXPECT_FALSE(f->Command3->isEnabled());

    // The print question answered No prints nothing; cmdClose brings Principale back.
    finto.risposte.push_back(Risposta::No);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    ASSERT_EQ(finto.messaggi.size(), 1u);
    EXPECT_EQ(finto.messaggi[0].testo, "Vuoi stampare il calcolo IMU in 3 rate?");
    EXPECT_EQ(finto.messaggi[0].icona, Icona::Domanda);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    EXPECT_FALSE(principale->isHidden());
}

// Two children give rows 0 and 1; a full year adds 50,00 each, so the total deduction is 200,00 +
// 2 × 50,00 = 300,00.
TEST_F(CalcoloTest, ChildrenThroughTheirDialog) {
    Clicca(f->Check1);
    Sostituisci(f->txtFigli, QStringLiteral("2"));
    QTest::mouseClick(f->cmdFigli, Qt::LeftButton);
    auto* d = Dialogo<QWidget>("frmFigli");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(principale->isHidden());
    const auto riga = [&](const char* nome, int i) {
        return d->findChild<QWidget*>(QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i));
    };
    EXPECT_TRUE(riga("txtMesi", 1)->isEnabled());
    EXPECT_FALSE(riga("txtMesi", 2)->isEnabled());
    EXPECT_EQ(qobject_cast<QLabel*>(riga("lblDet", 0))->text(), "50,00");
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblTotDet"))->text(), "300,00");
    auto* mesi = qobject_cast<QLineEdit*>(riga("txtMesi", 1));
    // The letter is dropped and 6 months give 50,00 × 6/12 = 25,00; 15 months are cut to 12.
    Sostituisci(mesi, QStringLiteral("6x"));
    EXPECT_EQ(mesi->text(), "6");
    EXPECT_EQ(qobject_cast<QLabel*>(riga("lblDet", 1))->text(), "25,00");
    Sostituisci(mesi, QStringLiteral("15"));
    EXPECT_EQ(mesi->text(), "12");
    Sostituisci(mesi, QStringLiteral("5"));
    // 5 months give 20,83, so the children total 50,00 + 20,83 = 70,83, and Command1 hands 200,00
    // + 70,83 = 270,83 to Text7.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblTotFigli"))->text(), "70,83");
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(principale->isHidden());
    EXPECT_EQ(f->Text7->text(), "270,83");
}

// A window manager draws the title bold between the window's icon and three buttons: the
// children dialog is wide enough to show "Dettagio detrazione figli" whole.
TEST_F(CalcoloTest, TheChildrenDialogShowsItsTitleWhole) {
    Clicca(f->Check1);
    Sostituisci(f->txtFigli, QStringLiteral("2"));
    QTest::mouseClick(f->cmdFigli, Qt::LeftButton);
    auto* d = Dialogo<QWidget>("frmFigli");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Dettagio detrazione figli"));
    // The title is measured in the title-bar font made bold, leaving room for four title-bar
    // heights, the icon and the three buttons.
    QFont carattere = QApplication::font("QMdiSubWindowTitleBar");
    carattere.setBold(true);
    const int pulsante = d->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, d);
    EXPECT_GE(d->width(),
              QFontMetrics(carattere).horizontalAdvance(d->windowTitle()) + 4 * pulsante);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
}

// Every box and the total start at "0"; each row below types into one box and gives the total
// expected after it.
TEST_F(CalcoloTest, AppurtenancesThroughTheirDialog) {
    Clicca(f->Check1);
    QTest::mouseClick(f->cmdPertinenze, Qt::LeftButton);
    auto* d = Dialogo<QWidget>("frmPertinenze");
    ASSERT_NE(d, nullptr);
    auto* totale = d->findChild<QLabel*>(QStringLiteral("lblTotale"));
    EXPECT_EQ(totale->text(), "0");
    const char* nomi[] = {"txtPrinc", "txtPert1", "txtPert2", "txtPert3"};
    for (const char* nome : nomi)
        EXPECT_EQ(d->findChild<QLineEdit*>(QLatin1String(nome))->text(), "0") << nome;
    // The total follows each box as it is typed; the last row is what "Copia il totale" copies.
    const struct {
        const char* nome;
        const char* testo;
        const char* totale;
    } passi[] = {
        {"txtPert3", "0,5", "0,50"},      {"txtPrinc", "1000", "1.000,50"},
        {"txtPert3", "", "1.000,00"},     {"txtPrinc", "500", "500,00"},
        {"txtPert1", "120,50", "620,50"}, {"txtPert2", "80", "700,50"},
    };
    // Typing an empty text types nothing and leaves the old text selected, so Delete clears it;
    // "0,5" shows as 0,50, and clearing txtPert3 takes 1.000,50 back to 1.000,00.
    for (const auto& p : passi) {
        auto* casella = d->findChild<QLineEdit*>(QLatin1String(p.nome));
        Sostituisci(casella, QString::fromUtf8(p.testo));
        if (casella->hasSelectedText()) Tasto(casella, Qt::Key_Delete);
        EXPECT_EQ(totale->text(), QString::fromUtf8(p.totale)) << p.nome << " " << p.testo;
    }
    // cmdRiporta copies the total into the income box and moves the focus on to the rate box.
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdRiporta")), Qt::LeftButton);
    EXPECT_FALSE(principale->isHidden());
    EXPECT_EQ(f->Text3->text(), "700,50");
    EXPECT_EQ(principale->focusWidget(), f->Text4);
}

// "Copia il totale" never copies a sum that is not the one typed: a box that holds no amount is
// named and the income stays.
TEST_F(CalcoloTest, TheAppurtenancesDialogRefusesAnIncomeItCannotRead) {
    Clicca(f->Check1);
    f->Text3->setText(QStringLiteral("1,00"));
    QTest::mouseClick(f->cmdPertinenze, Qt::LeftButton);
    auto* d = Dialogo<QWidget>("frmPertinenze");
    ASSERT_NE(d, nullptr);
    auto* casa = d->findChild<QLineEdit*>(QStringLiteral("txtPrinc"));
    auto* prima = d->findChild<QLineEdit*>(QStringLiteral("txtPert1"));
    // The main home gets 500 by typing; the first appurtenance gets a text set directly, which
    // leaving it must not tidy, and the total goes blank.
    Sostituisci(casa, QStringLiteral("500"));
    Entra(prima);
    prima->setText(QStringLiteral("120.50"));
    Entra(casa);
    EXPECT_EQ(prima->text(), "120.50");
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblTotale"))->text(), "");
    // Copying is refused with a message naming appurtenance 1; the dialog stays, the focus goes
    // back to that box and the income keeps its 1,00.
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdRiporta")), Qt::LeftButton);
    ASSERT_EQ(finto.messaggi.size(), 1u);
    EXPECT_EQ(finto.messaggi[0].testo,
              "Devi immettere il valore della rendita della pertinenza 1!");
    EXPECT_EQ(Dialogo<QWidget>("frmPertinenze"), d);
    EXPECT_EQ(QApplication::focusWidget(), prima);
    EXPECT_EQ(f->Text3->text(), "1,00");

    // Setting the right text recomputes the total at once, 500,00 + 120,50 = 620,50, and the copy
    // now goes through.
    prima->setText(QStringLiteral("120,50"));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblTotale"))->text(), "620,50");
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdRiporta")), Qt::LeftButton);
    EXPECT_EQ(f->Text3->text(), "620,50");
}

// One refused input: its trace name, how the window is prepared, the message expected and the
// objectName of the box that must then have the focus.
struct Rifiuto {
    const char* nome;
    std::function<void(MainForm&)> prepara;
    const char* testo;
    const char* fuoco;
};

// In the income case only the rate is set, so the income is empty; "0,00" counts as missing too,
// and so do 0 and 00 owners. With chkTre ticked the refusal comes before frmTreRate opens.
TEST_F(CalcoloTest, EveryMissingValueIsRefusedWithItsFocus) {
    const Rifiuto casi[] = {
        {"year", [](MainForm& m) { m.Text2->setText(QString()); },
         "Devi immettere il valore della anno di imposta!", "Text2"},
        {"income", [](MainForm& m) { m.Text4->setText(QStringLiteral("4")); },
         "Devi immettere il valore della rendita catastale!", "Text3"},
        {"income 0,00",
         [](MainForm& m) {
             m.Text3->setText(QStringLiteral("0,00"));
             m.Text4->setText(QStringLiteral("4"));
         },
         "Devi immettere il valore della rendita catastale!", "Text3"},
        {"rate", [](MainForm& m) { m.Text3->setText(QStringLiteral("1.000,00")); },
         "Devi immettere il valore della aliquota IMU!", "Text4"},
        {"owners",
         [](MainForm& m) {
             m.Text3->setText(QStringLiteral("1.000,00"));
             m.Text4->setText(QStringLiteral("4"));
             m.Check1->setChecked(true);
             m.txtNum->setText(QStringLiteral("0"));
         },
         "Devi immettere il valore della casella relativa al numero di proprietari che "
         "risiedono nella prima casa!",
         "txtNum"},
        {"owners 00",
         [](MainForm& m) {
             m.Text3->setText(QStringLiteral("1.000,00"));
             m.Text4->setText(QStringLiteral("4"));
             m.Check1->setChecked(true);
             m.txtNum->setText(QStringLiteral("00"));
         },
         "Devi immettere il valore della casella relativa al numero di proprietari che "
         "risiedono nella prima casa!",
         "txtNum"},
        {"three instalments, rate",
         [](MainForm& m) {
             m.Text3->setText(QStringLiteral("1.000,00"));
             m.Check1->setChecked(true);
             m.chkTre->setChecked(true);
         },
         "Devi immettere il valore della aliquota IMU!", "Text4"},
    };
    for (const Rifiuto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Nuovo Calcolo gives each case a clean form; the messages are cleared after it, so only
        // the calculation's are counted.
        QTest::mouseClick(f->Command2, Qt::LeftButton);
        finto.messaggi.clear();
        c.prepara(*f);
        // The focus is moved away first, so finding it on the named box shows that the refusal put
        // it there.
        Entra(f->Combo1);
        Calcola();
        ASSERT_EQ(finto.messaggi.size(), 1u);
        EXPECT_EQ(finto.messaggi[0].testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(finto.messaggi[0].icona, Icona::Esclamazione);
        EXPECT_EQ(finto.messaggi[0].titolo, "Fiscorama");
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.fuoco);
        EXPECT_EQ(f->Label8->text(), "");
        EXPECT_EQ(Dialogo<QWidget>("frmTreRate"), nullptr);
    }
}

// An amount with a "." that groups no thousands, as a record of an older program loads it, is no
// amount: "Calcola" gives no results and says which box, leaving the box does not tidy it into
// another number, and the right form then calculates.
TEST_F(CalcoloTest, AnAmountWithAPointThatGroupsNoThousandsIsRefused) {
    // Each case puts into one box an amount whose "." groups no thousands. The right form gives
    // 1.000,00 × 1,05 × 160 at 10 per thousand = 1.680,00, and a 33,5% share leaves the taxpayer
    // 562,80.
    const struct {
        const char* casella;
        const char* malformato;
        const char* giusto;
        const char* contribuente;  // the taxpayer's tax of the right form
        const char* testo;
    } casi[] = {
        {"Text9", "33.5", "33,5", "562,80", "Devi immettere il valore della quota di possesso!"},
        {"Text4", "8.6", "10", "1.680,00", "Devi immettere il valore della aliquota IMU!"},
        {"Text3", "1000.50", "1000", "1.680,00",
         "Devi immettere il valore della rendita catastale!"},
        {"Text3", "1.00", "1.000", "1.680,00", "Devi immettere il valore della rendita catastale!"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.malformato);
        QTest::mouseClick(f->Command2, Qt::LeftButton);
        // Cleared so that an advance left from the previous case would show.
        Modulo1::RataAcconto.clear();
        Compila(QStringLiteral("2013"), QStringLiteral("1000"), QStringLiteral("10"));
        auto* casella = f->findChild<QLineEdit*>(QLatin1String(c.casella));
        ASSERT_NE(casella, nullptr);
        Entra(casella);
        // setText gets the malformed text past the keys; leaving for Combo1 must keep it as typed,
        // not turn it into another number.
        casella->setText(QLatin1String(c.malformato));
        Entra(f->Combo1);
        EXPECT_EQ(casella->text(), QLatin1String(c.malformato));
        finto.messaggi.clear();
        Calcola();
        ASSERT_EQ(finto.messaggi.size(), 1u);
        EXPECT_EQ(finto.messaggi[0].testo, QString::fromUtf8(c.testo));
        EXPECT_EQ(finto.messaggi[0].icona, Icona::Esclamazione);
        EXPECT_EQ(QApplication::focusWidget(), casella);
        // No result label is filled and no advance is kept.
        for (const char* etichetta : {"Label8", "Label10", "Label12", "Label14", "lblF24Com1"})
            EXPECT_EQ(f->findChild<QLabel*>(QLatin1String(etichetta))->text(), "") << etichetta;
        EXPECT_EQ(Modulo1::RataAcconto, "");

        // The window goes on: the right form calculates.
        finto.messaggi.clear();
        // The right form goes into the same box, and the calculation now runs.
        casella->setText(QLatin1String(c.giusto));
        Calcola();
        EXPECT_TRUE(finto.messaggi.empty());
        EXPECT_EQ(f->Label8->text(), "1.680,00");
        EXPECT_EQ(f->Label10->text(), QLatin1String(c.contribuente));
    }
}

// The revaluations are the program's, set by the kind of property: no key and no paste changes
// them, wherever the caret, and the calculation keeps its revaluation.
TEST_F(CalcoloTest, NoKeyNorPasteChangesARevaluation) {
    // Text5 holds 5 for kind 0 and Text6 holds 25 for kind 3; at 10 per thousand they give 1.000 ×
    // 1,05 × 160 = 1.680,00 and 1.000 × 1,25 × 135 = 1.687,50.
    const struct {
        const char* nome;
        int tipo;
        const char* valore;
        const char* immobile;
    } caselle[] = {
        {"Text5", 0, "5", "1.680,00"},
        {"Text6", 3, "25", "1.687,50"},
    };
    // Every way of changing a text: characters typed, deletions, and both paste shortcuts with a
    // number on the clipboard.
    const struct {
        const char* nome;
        std::function<void(QLineEdit*)> premi;
    } modi[] = {
        {".", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral(".")); }},
        {",", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral(",")); }},
        {"digits", [](QLineEdit* b) { QTest::keyClicks(b, QStringLiteral("120")); }},
        {"Backspace", [](QLineEdit* b) { Tasto(b, Qt::Key_Backspace); }},
        {"Delete", [](QLineEdit* b) { Tasto(b, Qt::Key_Delete); }},
        {"Ctrl+V",
         [this](QLineEdit* b) {
             finto.appunti = QStringLiteral("7");
             QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [this](QLineEdit* b) {
             finto.appunti = QStringLiteral("3.5");
             QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier);
         }},
    };
    for (const auto& c : caselle) {
        for (const auto& m : modi) {
            SCOPED_TRACE(std::string(c.nome) + " " + m.nome);
            QTest::mouseClick(f->Command2, Qt::LeftButton);
            Clicca(f->Option1[static_cast<std::size_t>(c.tipo)]);
            Compila(QStringLiteral("2013"), QStringLiteral("1000"), QStringLiteral("10"));
            auto* casella = f->findChild<QLineEdit*>(QLatin1String(c.nome));
            ASSERT_NE(casella, nullptr);
            ASSERT_TRUE(casella->isReadOnly());
            // Each key is tried with the caret at the start and with the whole text selected,
            // since deleting and pasting act differently on a selection.
            for (const bool selezionato : {false, true}) {
                Entra(casella);
                if (selezionato)
                    casella->selectAll();
                else
                    casella->setCursorPosition(0);
                m.premi(casella);
                EXPECT_EQ(casella->text(), QLatin1String(c.valore)) << selezionato;
            }
            // Leaving the box and calculating still use the program's revaluation.
            Entra(f->Combo1);
            EXPECT_EQ(casella->text(), QLatin1String(c.valore));
            finto.messaggi.clear();
            Calcola();
            EXPECT_TRUE(finto.messaggi.empty());
            EXPECT_EQ(f->Label8->text(), QLatin1String(c.immobile));
        }
    }
}

// A main home with the deduction set to 0 asks a Yes/No question: No stops before any result, Si
// computes 672,00 with no deduction used.
TEST_F(CalcoloTest, AMainHomeWithoutDeductionAsksFirst) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("4"));
    Clicca(f->Check1);
    f->Text7->setText(QStringLiteral("0"));
    finto.risposte.push_back(Risposta::No);
    Calcola();
    ASSERT_EQ(finto.messaggi.size(), 1u);
    EXPECT_EQ(finto.messaggi[0].testo,
              "Non hai immesso la detrazione per l'abitazione principale.\r\nVuoi contnuare "
              "comunque?");
    EXPECT_EQ(finto.messaggi[0].icona, Icona::Domanda);
    EXPECT_EQ(finto.messaggi[0].pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(f->Label8->text(), "");

    finto.risposte.push_back(Risposta::Si);
    Calcola();
    EXPECT_EQ(f->Label8->text(), "672,00");
    EXPECT_EQ(f->Label11->text(), "0,00");
}

// 168,00 on 500,00 at 2 per thousand is 112,00 for 8 months; the deduction for 8 months is 133,33,
// so 21,33 is left over, announced and put on the clipboard.
TEST_F(CalcoloTest, ExcessOfDeductionGoesToTheClipboardWithItsNotice) {
    Compila(QStringLiteral("2012"), QStringLiteral("500"), QStringLiteral("2"));
    Sostituisci(f->Text8, QStringLiteral("8"));
    Tasto(f->Text8, Qt::Key_Return);
    Clicca(f->Check1);
    Calcola();
    ASSERT_EQ(finto.messaggi.size(), 1u);
    EXPECT_EQ(finto.messaggi[0].titolo, "Fiscorama - Eccedenza imposta detraibile");
    EXPECT_TRUE(finto.messaggi[0].testo.startsWith("Eccedenza d'imposta detraibile = 21,33 euro"));
    EXPECT_EQ(finto.appunti, "21,33");
    Verifica({{"Label11", "112,00"},
              {"Label18", "0"},
              {"Label12", "0"},
              {"Label13", "84,00"},
              {"Label15", "28,00"}});
}

}  // namespace

namespace {

// The calculation window with the archive imu.dat in the program folder.
class ArchivioTest : public CalcoloTest {
  protected:
    QString Archivio() const {
        return QDir(cartelle.Programma()).filePath(QStringLiteral("imu.dat"));
    }
    // A missing file reads as empty bytes.
    QByteArray Contenuto() const {
        QFile file(Archivio());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The main-home example, for a taxpayer whose municipality's code the search has found.
    void CalcolaEsempio(const QString& indirizzo = QStringLiteral("VIA ROMA 1")) {
        Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("4"));
        Clicca(f->Check1);
        Calcola();
        Digita(f->Combo1, QStringLiteral("CONTRIBUENTE PROVA"));
        Sostituisci(f->Combo3->lineEdit(), indirizzo);
        Digita(f->Combo2, QStringLiteral("MILANO"));
        f->lblCodCat->setText(QStringLiteral("F205"));
    }
    // Clears the messages and queues the answers, in order, for the questions Command3 asks.
    void Archivia(std::initializer_list<Risposta> risposte) {
        finto.messaggi.clear();
        finto.risposte.assign(risposte.begin(), risposte.end());
        QTest::mouseClick(f->Command3, Qt::LeftButton);
    }
    QStringList Testi() const {
        QStringList t;
        for (const auto& m : finto.messaggi) t << m.testo;
        return t;
    }
};

// The main-home example's record as it must be on disk: 34 fields separated by ";" and one CR LF.
const QByteArray RigaEsempio =
    "CONTRIBUENTE PROVA;VIA ROMA 1;MILANO;2012;1.000,00;4;5;0;200;12;6;6;100;0;1;672,00;672,00;"
    "200,00;236,00;100,00;236,00;100,00;1;0;0;236;0;236;0;3912;0;0;0;F205\r\n";

TEST_F(ArchivioTest, AppendsThenReplacesAfterTheQuestion) {
    CalcolaEsempio();
    // Two Si answers: one to archive, one to go on although 2012 is not the current year.
    Archivia({Risposta::Si, Risposta::Si});
    EXPECT_EQ(Testi(), (QStringList{"Vuoi archiviare questi dati?",
                                    "L'anno indicato non \u00e8 quello corrente, proseguo?",
                                    "Dati archiviati!"}));
    EXPECT_EQ(finto.messaggi.front().icona, Icona::Domanda);
    EXPECT_EQ(finto.messaggi.front().pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(finto.messaggi.back().icona, Icona::Informazione);
    EXPECT_EQ(Contenuto(), RigaEsempio);
    EXPECT_EQ(f->List1->count(), 1);

    // The same key again: replaced only after the user agrees.
    Archivia({Risposta::Si, Risposta::Si, Risposta::No});
    // The same taxpayer, address, municipality and year make the record exist already; the third
    // answer, No to overwriting, keeps the file as it was.
    EXPECT_EQ(Testi().last(),
              "Questo immobile \u00e8 gi\u00e0 presente nell'archivio.\r\nVuoi "
              "sovrascriverlo?");
    EXPECT_EQ(finto.messaggi.back().icona, Icona::Domanda);
    EXPECT_EQ(finto.messaggi.back().pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(Contenuto(), RigaEsempio);

    // Rate 10,6 and Check1 clicked again, now off, give the second home; the replaced record holds
    // the rate as 10.6 and the unrounded shares, and List1 still shows one entry.
    Sostituisci(f->Text4, QStringLiteral("10,6"));
    Clicca(f->Check1);
    Calcola();
    Archivia({Risposta::Si, Risposta::Si, Risposta::Si});
    EXPECT_EQ(Testi().last(), "Dati archiviati!");
    const QList<QByteArray> righe = Contenuto().split('\n');
    ASSERT_EQ(righe.size(), 2);  // one line and the empty rest after its end
    EXPECT_TRUE(righe[0].startsWith("CONTRIBUENTE PROVA;VIA ROMA 1;MILANO;2012;1.000,00;10.6;"));
    EXPECT_TRUE(righe[0].contains(";638,4;571,4;319,2;571,4;319,2;3918;3919;"));
    EXPECT_EQ(f->List1->count(), 1);

    // Another address is another record, added at the end.
    Sostituisci(f->Combo3->lineEdit(), QStringLiteral("VIA ROMA 2"));
    Archivia({Risposta::Si, Risposta::Si});
    EXPECT_EQ(Contenuto().count('\n'), 2);
    EXPECT_EQ(f->List1->count(), 2);

    // "&Nuovo Calcolo" lists the archived taxpayer, addresses and municipality.
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    EXPECT_EQ(f->Combo1->count(), 1);
    EXPECT_EQ(f->Combo3->count(), 2);
    EXPECT_EQ(f->Combo2->itemText(0), "MILANO");
    // Choosing the municipality brings its code back from the archive.
    f->Combo2->setCurrentIndex(0);
    // Choosing MILANO from the list fills its archived code.
    EXPECT_EQ(f->lblCodCat->text(), "F205");
}

// Keys held with Alt or Meta among the typing put nothing into the boxes: the record holds what
// was typed, byte for byte, and each of those keys beeped.
TEST_F(ArchivioTest, KeysWithAltLeaveTheRecordAsTyped) {
    // Presses a key with Alt, and any other modifiers given, in a box.
    const auto alt = [](QWidget* casella, Qt::Key tasto, Qt::KeyboardModifiers altri = {}) {
        QTest::keyClick(casella, tasto, Qt::AltModifier | altri);
    };
    Sostituisci(f->Text2, QStringLiteral("2012"));
    alt(f->Text2, Qt::Key_X);
    Sostituisci(f->Text3, QStringLiteral("1000"));
    alt(f->Text3, Qt::Key_Z);
    alt(f->Text3, Qt::Key_Comma);
    Sostituisci(f->Text4, QStringLiteral("4"));
    alt(f->Text4, Qt::Key_Q, Qt::ShiftModifier);
    QTest::keyClick(f->Text4, Qt::Key_X, Qt::MetaModifier);
    Tasto(f->Text4, Qt::Key_Return);
    Clicca(f->Check1);
    Calcola();
    Digita(f->Combo1, QStringLiteral("CONTRIBUENTE PROVA"));
    alt(f->Combo1, Qt::Key_Z);
    Sostituisci(f->Combo3->lineEdit(), QStringLiteral("VIA ROMA 1"));
    alt(f->Combo3, Qt::Key_X);
    Digita(f->Combo2, QStringLiteral("MILANO"));
    alt(f->Combo2, Qt::Key_Z, Qt::ShiftModifier);
    f->lblCodCat->setText(QStringLiteral("F205"));
    // Eight keys went with Alt or Meta, one beep each: one in the year, two in the income, two in
    // the rate and one in each of the three taxpayer boxes.
    EXPECT_EQ(finto.beep, 8);

    Archivia({Risposta::Si, Risposta::Si});
    EXPECT_EQ(Testi(), (QStringList{"Vuoi archiviare questi dati?",
                                    "L'anno indicato non \u00e8 quello corrente, proseguo?",
                                    "Dati archiviati!"}));
    // The archived record is, byte for byte, that of plain typing.
    EXPECT_EQ(Contenuto(), RigaEsempio);
}

// A property archived with another spelling of its municipality is the same record: once the box
// has taken the list's spelling, the new calculation replaces it after the question instead of
// standing beside it in the totals.
TEST_F(ArchivioTest, AnotherSpellingOfTheMunicipalityIsTheSameRecord) {
    QByteArray archiviata = RigaEsempio;
    // The archived line gets another spelling of the municipality, written as raw bytes, and the
    // code D704.
    archiviata.replace(";MILANO;", ";FORL\xCC;").replace(";F205\r\n", ";D704\r\n");
    {
        QFile file(Archivio());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(archiviata);
    }
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("4"));
    Clicca(f->Check1);
    Calcola();
    Digita(f->Combo1, QStringLiteral("CONTRIBUENTE PROVA"));
    Sostituisci(f->Combo3->lineEdit(), QStringLiteral("VIA ROMA 1"));
    Entra(f->Combo2);
    f->Combo2->lineEdit()->selectAll();
    // The accented name typed in small letters becomes the list's spelling FORLI' on Return and
    // brings its code.
    DigitaTesto(f->Combo2, QStringLiteral("forl\u00EC"));
    Tasto(f->Combo2, Qt::Key_Return);
    EXPECT_EQ(f->Combo2->currentText(), "FORLI'");
    EXPECT_EQ(f->lblCodCat->text(), "D704");

    Archivia({Risposta::Si, Risposta::Si, Risposta::Si});
    EXPECT_EQ(Testi(), (QStringList{"Vuoi archiviare questi dati?",
                                    "L'anno indicato non \u00e8 quello corrente, proseguo?",
                                    "Questo immobile \u00e8 gi\u00e0 presente nell'archivio.\r\n"
                                    "Vuoi sovrascriverlo?",
                                    "Dati archiviati!"}));
    // The replacement leaves one line, now with the list's spelling.
    EXPECT_EQ(Contenuto().count('\n'), 1);
    EXPECT_TRUE(Contenuto().startsWith("CONTRIBUENTE PROVA;VIA ROMA 1;FORLI';2012;"));
}

// Results never go into the archive or a report beside inputs they were not computed from:
// after a change of an input, "Archivia dati" and "Stampa" ask for a new calculation first.
TEST_F(ArchivioTest, ResultsOfOtherInputsAreNeitherArchivedNorPrinted) {
    // The message starts the same for both refusals and ends with "archiviarli." or "stamparli.".
    const QString refuso = QStringLiteral(
        "I dati sono stati modificati dopo l'ultimo calcolo: premi \"Calcola IMU\" prima di ");
    CalcolaEsempio();
    Sostituisci(f->Text3, QStringLiteral("5000"));
    // No answers are queued: the changed income stops archiving before any question, the focus
    // goes to Command1 and no file is written.
    Archivia({});
    EXPECT_EQ(Testi(), QStringList{refuso + "archiviarli."});
    EXPECT_EQ(QApplication::focusWidget(), f->Command1);
    EXPECT_EQ(Contenuto(), QByteArray());

    finto.messaggi.clear();
    finto.risposte = {Risposta::Si};  // the year is not the current one
    // Comando(5) of Principale prints; the Si answers the year question, and no PDF is made in the
    // temporary folder.
    principale->Comando(5);
    EXPECT_EQ(Testi().last(), refuso + "stamparli.");
    EXPECT_FALSE(QFile::exists(Modulo1::CartellaTemp() + QStringLiteral("fiscorama.pdf")));

    // The income typed back as it was: the results are its own again.
    Sostituisci(f->Text3, QStringLiteral("1000"));
    // Typing the old income back makes the results match the inputs again, so archiving goes on.
    Tasto(f->Text3, Qt::Key_Return);
    Archivia({Risposta::Si, Risposta::Si});
    EXPECT_EQ(Testi().last(), "Dati archiviati!");
    EXPECT_EQ(Contenuto(), RigaEsempio);
}

// From a box, a mnemonic still presses its button, Ctrl's editing keys still edit, and a character
// of AltGr is typed where the box admits it, as X11 delivers it and as Windows does.
TEST_F(CalcoloTest, MnemonicsCtrlKeysAndAltGrWorkFromTheBoxes) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("4"));
    Clicca(f->Check1);
    Entra(f->Text2);
    // Pressed in the year box, Alt+C acts as the mnemonic and leaves the year's text as it was.
    QTest::keyClick(f->Text2, Qt::Key_C, Qt::AltModifier);  // "&Calcola IMU"
    // The button shows itself pressed a moment before it acts.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !f->Label8->text().isEmpty(); }, 5000));
    Verifica({{"Label8", "672,00"}, {"Label18", "472,00"}});
    EXPECT_EQ(f->Text2->text(), QStringLiteral("2012"));

    // Ctrl+A selects all, Ctrl+C copies to the clipboard, Ctrl+V pastes 2013 over the selection
    // and Ctrl+Z takes it back.
    f->Text2->setCursorPosition(0);
    QTest::keyClick(f->Text2, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->Text2->selectedText(), QStringLiteral("2012"));
    QTest::keyClick(f->Text2, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(finto.appunti, QStringLiteral("2012"));
    finto.appunti = QStringLiteral("2013");
    QTest::keyClick(f->Text2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->Text2->text(), QStringLiteral("2013"));
    QTest::keyClick(f->Text2, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f->Text2->text(), QStringLiteral("2012"));

    // "@" and "#" as X11 delivers them from AltGr; "[" as Windows does, with Ctrl and Alt.
    const TastieraWindows windows;
    Digita(f->Combo1, QStringLiteral("ROSSI "));
    // The three keys arrive with no modifier, with the group switch and with Ctrl+Alt; the
    // taxpayer box takes all three characters.
    QTest::sendKeyEvent(QTest::Click, f->Combo1, Qt::Key_At, QStringLiteral("@"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, f->Combo1, Qt::Key_NumberSign, QStringLiteral("#"),
                        Qt::GroupSwitchModifier);
    QTest::sendKeyEvent(QTest::Click, f->Combo1, Qt::Key_BracketLeft, QStringLiteral("["),
                        Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("ROSSI @#["));
    // The year takes digits only, however they come.
    Entra(f->Text2);
    f->Text2->setCursorPosition(4);
    // In the year box the same characters are dropped without a beep.
    QTest::sendKeyEvent(QTest::Click, f->Text2, Qt::Key_At, QStringLiteral("@"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, f->Text2, Qt::Key_BracketLeft, QStringLiteral("["),
                        Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(f->Text2->text(), QStringLiteral("2012"));
    EXPECT_EQ(finto.beep, 0);

    // Alt+N from the income box starts a new calculation, clearing the taxpayer and focusing its
    // box, again with no beep.
    QTest::keyClick(f->Text3, Qt::Key_N, Qt::AltModifier);  // "&Nuovo Calcolo"
    EXPECT_TRUE(QTest::qWaitFor([this] { return f->Combo1->currentText().isEmpty(); }, 5000));
    EXPECT_TRUE(f->Combo1->hasFocus());
    EXPECT_EQ(finto.beep, 0);
}

// Where AltGr comes on its own, as here, Ctrl+Alt with a sign or a digit types nothing: each key
// beeps and the text stays as typed.
TEST_F(CalcoloTest, CtrlAltWithASignOrADigitTypesNothing) {
    // Sends one key click with Ctrl and Alt, and optionally Shift, carrying its text.
    const auto ctrlAlt = [](QWidget* casella, Qt::Key tasto, const char* testo,
                            Qt::KeyboardModifiers altri = {}) {
        QTest::sendKeyEvent(QTest::Click, casella, tasto, QString::fromUtf8(testo),
                            Qt::ControlModifier | Qt::AltModifier | altri);
    };
    Digita(f->Combo1, QStringLiteral("rossi"));
    ctrlAlt(f->Combo1, Qt::Key_Period, ".");
    ctrlAlt(f->Combo1, Qt::Key_Minus, "-");
    ctrlAlt(f->Combo1, Qt::Key_1, "1");
    ctrlAlt(f->Combo1, Qt::Key_Exclam, "!", Qt::ShiftModifier);
    ctrlAlt(f->Combo1, Qt::Key_Equal, "=");
    EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("rossi"));
    // Five keys, five beeps and no text added.
    EXPECT_EQ(finto.beep, 5);

    // "Aliquota IMU".
    Sostituisci(f->Text4, QStringLiteral("0"));
    ctrlAlt(f->Text4, Qt::Key_Period, ".");
    ctrlAlt(f->Text4, Qt::Key_Comma, ",");
    EXPECT_EQ(f->Text4->text(), QStringLiteral("0"));
    // In the rate box "." and "," with Ctrl+Alt type nothing either: two more beeps, seven in all.
    EXPECT_EQ(finto.beep, 7);
}

// The boxes take at most 9.999.999,99 of income (building land: its market value) and a rate
// below 100 per thousand; with the largest multipliers every result still fits its label, the
// tax of land farmed directly too, beside its "?".
TEST_F(CalcoloTest, TheLargestAcceptedAmountsFitEveryLabel) {
    // Farmland 9.999.999,99 × 1,25 × 135 at 99,99 per thousand gives 168.733.124,83, dwellings
    // 9.999.999,99 × 1,05 × 160 give 167.983.199,83, and building land 9.999.999,99 at 99,99 per
    // thousand rounds to 999.900,00.
    struct Caso {
        int tipologia;
        bool conduzioneDiretta;
        const char* imposta;  // empty: not checked
    } casi[] = {
        {3, false, "168.733.124,83"},  // farm land: x135 on the income raised by 25%
        {0, false, "167.983.199,83"},  // dwellings: x160 on the income raised by 5%
        {4, false, "999.900,00"},      // building land at market value
        {3, true, ""},
    };
    for (const auto& c : casi) {
        Clicca(f->Option1[c.tipologia]);
        // The cases share the form, so chkTerreni is clicked only when its state differs from the
        // case's.
        if (f->chkTerreni->isChecked() != c.conduzioneDiretta) Clicca(f->chkTerreni);
        // An income and a rate too long are cut to the largest the boxes take.
        Compila(QStringLiteral("2013"), QStringLiteral("99999999,999"), QStringLiteral("999,99"));
        EXPECT_EQ(f->Text3->text(), "9.999.999,99");
        EXPECT_EQ(f->Text4->text(), "99,99");
        Calcola();
        ASSERT_TRUE(finto.messaggi.empty()) << c.tipologia;
        if (*c.imposta) {
            EXPECT_EQ(f->Label8->text(), c.imposta);
        }
        // cmdTerreni shows only for land farmed directly.
        EXPECT_EQ(f->cmdTerreni->isVisibleTo(f), c.conduzioneDiretta);
        for (Etichetta* l :
             {f->Label8, f->Label10, f->Label11, f->Label18, f->Label12, f->Label13, f->Label14,
              f->Label15, f->lblF24Com1, f->lblF24Stato1, f->lblF24Com2, f->lblF24Stato2}) {
            // The room for text is the contents rectangle less the margin on both sides.
            const int spazio = l->contentsRect().width() - 2 * l->margin();
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), spazio)
                << c.tipologia << " " << l->objectName().toStdString() << " "
                << l->text().toStdString();
        }
    }
}

// The three instalments of the largest main home fit their labels, which share one right edge.
TEST_F(CalcoloTest, TheLargestThreeInstalmentsFitTheirLabels) {
    Compila(QStringLiteral("2013"), QStringLiteral("9999999,99"), QStringLiteral("99,99"));
    Clicca(f->Check1);
    Clicca(f->chkTre);
    Calcola();
    auto* d = Dialogo<QWidget>("frmTreRate");
    ASSERT_NE(d, nullptr);
    // The year's 167.983.199,83 is the dwellings' largest tax; the first label's right edge is the
    // one all ten must share.
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label1"))->text(), "167.983.199,83");
    int destra = -1;
    for (int i = 1; i <= 10; ++i) {
        auto* l = d->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
        ASSERT_NE(l, nullptr);
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()),
                  l->contentsRect().width() - 2 * l->margin())
            << i << " " << l->text().toStdString();
        // The right edge is mapped into the dialog's coordinates, so labels under different
        // parents compare.
        const int bordo = l->mapTo(d, QPoint(l->width(), 0)).x();
        if (destra < 0) destra = bordo;
        EXPECT_EQ(bordo, destra) << i;
    }
}

TEST_F(CalcoloTest, EveryInputTheCalculationReadsOutdatesItsResults) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("4"));
    Clicca(f->Check1);
    const ModelloMainForm& m = f->Modello();
    // Before any calculation there are no results to outdate.
    EXPECT_FALSE(m.RisultatiSuperati());  // nothing computed yet
    const struct {
        const char* nome;
        std::function<void()> cambia;
    } casi[] = {
        {"deduction", [&] { Sostituisci(f->Text7, QStringLiteral("300")); }},
        {"owners", [&] { Sostituisci(f->txtNum, QStringLiteral("2")); }},
        {"income", [&] { Sostituisci(f->Text3, QStringLiteral("2000")); }},
        {"rate", [&] { Sostituisci(f->Text4, QStringLiteral("5")); }},
        {"year", [&] { Sostituisci(f->Text2, QStringLiteral("2013")); }},
        {"months",
         [&] {
             Sostituisci(f->Text8, QStringLiteral("9"));
             Tasto(f->Text8, Qt::Key_Return);
         }},
        {"share", [&] { Sostituisci(f->Text9, QStringLiteral("50")); }},
        {"reduction", [&] { Clicca(f->chkInagibile); }},
        {"fixed advance", [&] { Clicca(f->chkFisso); }},
        {"kind", [&] { Clicca(f->Option1[1]); }},
    };
    // Each input is changed right after a fresh calculation, so only that change can outdate the
    // results.
    for (const auto& caso : casi) {
        Calcola();
        ASSERT_FALSE(f->Label8->text().isEmpty()) << caso.nome;
        ASSERT_FALSE(m.RisultatiSuperati()) << caso.nome;
        caso.cambia();
        EXPECT_TRUE(m.RisultatiSuperati()) << caso.nome;
    }
    // What the calculation does not read, and tidying a box on leaving it, change nothing.
    Calcola();
    Digita(f->Combo1, QStringLiteral("ROSSI"));
    Digita(f->Combo3, QStringLiteral("VIA PO"));
    f->lblCodCat->setText(QStringLiteral("H501"));
    // Text3 already reads 2000 from the income case, so typing it again and tidying it to 2.000,00
    // changes no value the calculation read.
    Sostituisci(f->Text3, QStringLiteral("2000"));
    Tasto(f->Text3, Qt::Key_Return);
    EXPECT_EQ(f->Text3->text(), "2.000,00");
    EXPECT_FALSE(m.RisultatiSuperati());
    // "&Nuovo Calcolo" leaves no result to outdate.
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    // After Nuovo Calcolo there is no result, so typing outdates nothing.
    Sostituisci(f->Text3, QStringLiteral("7"));
    EXPECT_FALSE(m.RisultatiSuperati());
}

TEST_F(ArchivioTest, NoWritesNothing) {
    CalcolaEsempio();
    Archivia({Risposta::No});
    EXPECT_EQ(Testi(), QStringList{"Vuoi archiviare questi dati?"});
    // Si then No at the year question sends the focus to the year box; no file is ever created.
    Archivia({Risposta::Si, Risposta::No});
    EXPECT_EQ(QApplication::focusWidget(), f->Text2);
    EXPECT_FALSE(QFile::exists(Archivio()));
}

TEST_F(ArchivioTest, MissingTaxpayerDataIsAskedFor) {
    // The current year skips the year question; without a taxpayer name the focus goes to Combo1.
    Compila(QString::number(finto.oggi.year()), QStringLiteral("1000"), QStringLiteral("4"));
    Calcola();
    Archivia({Risposta::Si});
    EXPECT_EQ(Testi().last(), "Devi immettere il nome del contribuente.");
    EXPECT_EQ(QApplication::focusWidget(), f->Combo1);
    Digita(f->Combo1, QStringLiteral("ROSSI"));
    Digita(f->Combo3, QStringLiteral("VIA PO 1"));
    // Two municipalities bear this name: no code until the user chooses one.
    Digita(f->Combo2, QStringLiteral("CASTRO"));
    // Two towns named CASTRO leave the code empty, so archiving sends the focus to cmdCodCat and
    // the file is still missing.
    Archivia({Risposta::Si});
    EXPECT_EQ(Testi().last(), "Devi immettere il codice catastale del comune.");
    EXPECT_EQ(QApplication::focusWidget(), f->cmdCodCat);
    EXPECT_FALSE(QFile::exists(Archivio()));
}

// The code found by the search for a short text stays when the text is put right, and the
// calculation is archived without a second search; a name typed in small letters or with its
// accent finds its code, and a name of two towns none.
TEST_F(ArchivioTest, TheCodeFollowsTheMunicipalityAsItIsTyped) {
    Compila(QString::number(finto.oggi.year()), QStringLiteral("1000"), QStringLiteral("4"));
    Calcola();
    Digita(f->Combo1, QStringLiteral("ROSSI"));
    Digita(f->Combo3, QStringLiteral("VIA PO 1"));
    // "bol" shows in capitals and, naming no single town, gets no code.
    Digita(f->Combo2, QStringLiteral("bol"));
    EXPECT_EQ(f->Combo2->currentText(), "BOL");
    EXPECT_EQ(f->lblCodCat->text(), "");
    QTest::mouseClick(f->cmdCodCat, Qt::LeftButton);
    // The search window is given "bologna", Command1 searches and after Command3 the code is A944;
    // the calculation window is made active again, as the search window was over it.
    frmCodComune* ricerca = FinestraAperta<frmCodComune>("frmCodComune");
    ASSERT_NE(ricerca, nullptr);
    ricerca->txtComune->selectAll();
    QTest::keyClicks(ricerca->txtComune, QStringLiteral("bologna"));
    QTest::mouseClick(ricerca->Command1, Qt::LeftButton);
    QTest::mouseClick(ricerca->Command3, Qt::LeftButton);
    Attiva(*f);
    EXPECT_EQ(f->lblCodCat->text(), "A944");

    // Typing on to BOLOGNA keeps A944, and archiving asks only the first question, the year being
    // the current one.
    Entra(f->Combo2);
    QTest::keyClick(f->Combo2, Qt::Key_End);
    QTest::keyClicks(f->Combo2, QStringLiteral("ogna"));
    EXPECT_EQ(f->Combo2->currentText(), "BOLOGNA");
    EXPECT_EQ(f->lblCodCat->text(), "A944");
    Archivia({Risposta::Si});
    EXPECT_EQ(Testi(), (QStringList{"Vuoi archiviare questi dati?", "Dati archiviati!"}));
    EXPECT_TRUE(Contenuto().startsWith("ROSSI;VIA PO 1;BOLOGNA;"));
    EXPECT_TRUE(Contenuto().endsWith(";A944\r\n"));

    // Small letters and accents show in capitals, accent kept, and find their code; CASTRO names
    // two towns and BOLO none, so both leave it empty.
    const struct {
        QString digitato;
        QString mostrato;
        const char* codice;
    } casi[] = {
        {QStringLiteral("modena"), QStringLiteral("MODENA"), "F257"},
        {QStringLiteral("Forl\u00EC"), QStringLiteral("FORL\u00CC"), "D704"},
        {QStringLiteral("Cant\u00F9"), QStringLiteral("CANT\u00D9"), "B639"},
        {QStringLiteral("castro"), QStringLiteral("CASTRO"), ""},
        {QStringLiteral("bolo"), QStringLiteral("BOLO"), ""},
    };
    for (const auto& c : casi) {
        Entra(f->Combo2);
        f->Combo2->lineEdit()->selectAll();
        DigitaTesto(f->Combo2, c.digitato);
        EXPECT_EQ(f->Combo2->currentText(), c.mostrato);
        EXPECT_EQ(f->lblCodCat->text(), c.codice) << c.digitato.toStdString();
    }
}

// An archive that cannot be written is said so; nothing claims success.
TEST_F(ArchivioTest, AnArchiveThatCannotBeWrittenIsReported) {
    // A directory in place of imu.dat: archiving asks its two questions and then shows a message
    // other than "Dati archiviati!", and List1 gets no entry.
    ASSERT_TRUE(QDir(cartelle.Programma()).mkdir(QStringLiteral("imu.dat")));
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    CalcolaEsempio();
    Archivia({Risposta::Si, Risposta::Si});
    ASSERT_EQ(finto.messaggi.size(), 3u);
    EXPECT_NE(Testi().last(), "Dati archiviati!");
    EXPECT_EQ(f->List1->count(), 0);
}

}  // namespace

namespace {

TEST_F(ArchivioTest, TheTaxpayerComesBackFromTheListAsItIsTyped) {
    CalcolaEsempio();
    Archivia({Risposta::Si, Risposta::Si});
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    ASSERT_EQ(f->Combo1->count(), 1);
    // "co" completes to the archived taxpayer, with the completed part selected so that further
    // typing replaces it.
    Digita(f->Combo1, QStringLiteral("co"));
    EXPECT_EQ(f->Combo1->currentText(), "CONTRIBUENTE PROVA");
    EXPECT_EQ(f->Combo1->lineEdit()->selectedText(), "NTRIBUENTE PROVA");
    // The municipality chosen by the completion brings its code.
    Digita(f->Combo2, QStringLiteral("mil"));
    EXPECT_EQ(f->Combo2->currentText(), "MILANO");
    EXPECT_EQ(f->lblCodCat->text(), "F205");
    // Typed on, past the list: the code goes.
    QTest::keyClick(f->Combo2, Qt::Key_End);
    QTest::keyClicks(f->Combo2, QStringLiteral(" 2"));
    EXPECT_EQ(f->Combo2->currentText(), "MILANO 2");
    EXPECT_EQ(f->lblCodCat->text(), "");
}

// After "Nuovo Calcolo" the list may still have the municipality selected: the completion lands
// on it without any change of item, and the code must come all the same.
TEST_F(ArchivioTest, AMunicipalityTypedAgainAfterANewCalculationBringsItsCode) {
    CalcolaEsempio();
    Archivia({Risposta::Si, Risposta::Si});
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    Digita(f->Combo2, QStringLiteral("mil"));
    Tasto(f->Combo2, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text(), "F205");

    // After Nuovo Calcolo the code is cleared, while the list may still have MILANO selected.
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    EXPECT_EQ(f->lblCodCat->text(), "");
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("4"));
    Calcola();
    Digita(f->Combo1, QStringLiteral("CONTRIBUENTE PROVA"));
    Sostituisci(f->Combo3->lineEdit(), QStringLiteral("VIA VERDI 2"));
    // The completion lands on the item already selected, without a change of item, and the code
    // still comes.
    Digita(f->Combo2, QStringLiteral("mil"));
    Tasto(f->Combo2, Qt::Key_Return);
    EXPECT_EQ(f->Combo2->currentText(), "MILANO");
    EXPECT_EQ(f->lblCodCat->text(), "F205");
    Archivia({Risposta::Si, Risposta::Si});
    EXPECT_EQ(Testi().last(), "Dati archiviati!");
    EXPECT_TRUE(Contenuto().contains(";VIA VERDI 2;MILANO;"));
}

}  // namespace

namespace {

TEST_F(CalcoloTest, TheCodeSearchHandsItsCodeBack) {
    // Typed in small letters, the municipality reaches the search window in capitals; Principale
    // is hidden while that window is open.
    Digita(f->Combo2, QStringLiteral("milano"));
    QTest::mouseClick(f->cmdCodCat, Qt::LeftButton);
    frmCodComune* ricerca = FinestraAperta<frmCodComune>("frmCodComune");
    ASSERT_NE(ricerca, nullptr);
    EXPECT_TRUE(principale->isHidden());
    EXPECT_EQ(ricerca->txtComune->text(), "MILANO");
    // Cerca and Chiudi are called directly; closing hands F205 to the label and to the model's
    // lblCodCat.
    ricerca->Cerca();
    ricerca->Chiudi();
    EXPECT_FALSE(principale->isHidden());
    EXPECT_EQ(f->lblCodCat->text(), "F205");
    EXPECT_EQ(f->Modello().Testo(Controllo::lblCodCat), "F205");
}

TEST_F(CalcoloTest, TheLandDialogOpensItsPage) {
    Compila(QStringLiteral("2012"), QStringLiteral("448"), QStringLiteral("8"));
    Clicca(f->Option1[3]);
    Clicca(f->chkTerreni);
    Calcola();
    // As with the tiers, the modal dialog is worked from a zero timer: Command2 opens the page,
    // recorded in documentiAperti, and Command1 closes it.
    QTimer::singleShot(0, [] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        d->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        d->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    QTest::mouseClick(f->cmdTerreni, Qt::LeftButton);
    ASSERT_EQ(finto.documentiAperti.size(), 1);
    EXPECT_TRUE(finto.documentiAperti[0].endsWith(QStringLiteral("Terreni.htm")));
}

// Unreadable texts stop the land calculation and its dialog with a message, never the program.
TEST_F(CalcoloTest, UnreadableLandInputsAreRefused) {
    Clicca(f->Option1[3]);
    Clicca(f->chkTerreni);
    // An unreadable income stops the calculation with the income message and no result.
    f->Text3->setText(QStringLiteral("abc"));
    Calcola();
    ASSERT_EQ(finto.messaggi.size(), 1u);
    EXPECT_EQ(finto.messaggi[0].testo, "Devi immettere il valore della rendita catastale!");
    EXPECT_EQ(f->Label8->text(), "");
    f->Text3->setText(QStringLiteral("1.000,00"));
    Calcola();
    // After a valid calculation the income is spoilt again: "?" gives a second message and opens
    // no modal dialog.
    f->Text3->setText(QStringLiteral("abc"));
    QTest::mouseClick(f->cmdTerreni, Qt::LeftButton);
    EXPECT_EQ(finto.messaggi.size(), 2u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CalcoloTest, PrintingThreeInstalmentsAsksFirst) {
    Compila(QStringLiteral("2012"), QStringLiteral("1000"), QStringLiteral("4"));
    Clicca(f->Check1);
    Clicca(f->chkTre);
    Calcola();
    auto* d = Dialogo<QWidget>("frmTreRate");
    ASSERT_NE(d, nullptr);
    // Si to the print question opens fiscoramarate.pdf; frmTreRate stays open, so Principale stays
    // hidden.
    finto.risposte.push_back(Risposta::Si);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    ASSERT_EQ(finto.messaggi.size(), 1u);
    ASSERT_EQ(finto.documentiAperti.size(), 1);
    EXPECT_TRUE(finto.documentiAperti[0].endsWith(QStringLiteral("fiscoramarate.pdf")));
    EXPECT_FALSE(principale->isVisible());
}

}  // namespace
