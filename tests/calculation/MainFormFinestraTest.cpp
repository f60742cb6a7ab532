/*
 * Drives the real calculation window through its widgets, found by object name, and checks its
 * captions, its reset state, key filtering, focus order and the reactions between boxes. Each test
 * starts from a MainForm that is shown and made active, with the archive-loading and
 * auto-completion flags off. A fake interaction fixes today and answers message boxes from a
 * queue. TearDown unloads the windows and clears the archive flag again, so no test sees another's
 * form or flags.
 */
#include "AiutiFinestra.h"
#include "DigitaTesto.h"
#include "InterazioneFinta.h"
#include "app/Avvio.h"
#include "calculation/Etichetta.h"
#include "calculation/MainForm.h"
#include "calculation/ValoriCondivisi.h"
#include "frame/FormAttiva.h"
#include "frame/IstanzaForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace AiutiFinestra;

namespace {

class MainFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // These module-wide flags outlive a single test, so each test starts with both off.
        Modulo1::CaricaDaArchivio = false;
        Modulo1::NoAutoCompleta = false;
        // The year box of a reset form shows the year of this fake day.
        finto.oggi = QDate(2026, 5, 10);
        // f points into what Modulo1 holds, so it is valid only until TearDown unloads the
        // windows.
        f = &Modulo1::Form<MainForm>();
        f->Show();
        Attiva(*f);
    }
    void TearDown() override {
        Modulo1::ScaricaFinestre();
        Modulo1::CaricaDaArchivio = false;
    }

    QLineEdit* Casella(const char* nome) { return Trova<QLineEdit>(*f, QString::fromLatin1(nome)); }
    QCheckBox* Spunta(const char* nome) { return Trova<QCheckBox>(*f, QString::fromLatin1(nome)); }
    QLabel* Etichetta_(const char* nome) { return Trova<QLabel>(*f, QString::fromLatin1(nome)); }
    QPushButton* Pulsante(const char* nome) {
        return Trova<QPushButton>(*f, QString::fromLatin1(nome));
    }
    // Names with an index in brackets, such as Option1(3), follow the window's control arrays.
    QRadioButton* Tipologia(int k) {
        return Trova<QRadioButton>(*f, QStringLiteral("Option1(%1)").arg(k));
    }

    CartelleDiProva cartelle;
    // finto records every message box shown and answers each one from risposte in order.
    InterazioneFinta finto;
    MainForm* f = nullptr;
};

// Pairs a control's object name with the exact caption or title it must show.
struct Didascalia {
    const char* nome;
    const char* testo;
};

TEST_F(MainFormTest, EveryControlHasItsNameAndCaption) {
    EXPECT_EQ(f->objectName(), "MainForm");
    EXPECT_EQ(f->windowTitle(), "Calcola IMU");
    const Didascalia pulsanti[] = {
        {"cmdCodCat", "Cod.Cat"},
        {"cmdPertinenze", "Pert."},
        {"cmdFigli", "Figli"},
        {"Command2", "&Nuovo Calcolo"},
        {"Command3", "&Archivia dati"},
        {"Command1", "&Calcola IMU"},
        {"cmdTerreni", "?"},
        {"chkTerreni", "Conduzione diretta terreni o Iatp"},
        {"Check1", "Abitazione principale"},
        {"chkInagibile",
         "Immobile inagibile o storico o in comodato d'uso gratuito a parenti (50%)"},
        {"chkConcordato", "Immobile locato a canone concordato (aliquota ridotta al 75%)"},
        {"chkUnica", "Soluzione unica"},
        {"chkFisso", "Calcola acconto fisso"},
        {"chkTre", "Calcola tre rate"},
        {"chkManuale", "Calcola Saldo inserendo manualmente Acconto versato"},
        {"Option1(0)", "Abitazioni e box destinaz. ordinaria (cat. A e C esclusi A10 e C1)"},
        {"Option1(1)", "Uffici e studi privati (A10)"},
        {"Option1(2)", "Negozi e botteghe (C1)"},
        {"Option1(3)", "Terreni agricoli"},
        {"Option1(4)", "Aree fabbricabili (valore venale)"},
        {"Option1(5)", "Collegi, convitti, case di cura,, ecc. (cat. B -  C3 - C4 - C5)"},
        {"Option1(6)", "Alberghi, pensioni, residences, teatri, ecc. (D tranne D5 e D10)"},
        {"Option1(7)", "Immobili strumentali alle attivit\u00e0 agricole (D10)"},
        {"Option1(8)", "Istituti di credito, cambio, assicurazioni con fini di lucro. (D5)"},
    };
    // QAbstractButton covers the push buttons, check boxes and radio buttons of the list alike,
    // since each of them carries its caption as text().
    for (const Didascalia& d : pulsanti) {
        auto* b = Trova<QAbstractButton>(*f, QString::fromLatin1(d.nome));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(d.testo)) << d.nome;
    }
    const Didascalia gruppi[] = {
        {"fraDatiAnagrafici", "Dati anagrafici"}, {"fraImpostazioni", "Impostazioni generali"},
        {"fraTipologia", "Tipologia immobile"},   {"fraPeriodo", "Periodo e quota di possesso"},
        {"fraGestione", "Gestione dati"},         {"fraRisultati", "Fiscorama"},
    };
    for (const Didascalia& d : gruppi) {
        EXPECT_EQ(Trova<QGroupBox>(*f, QString::fromLatin1(d.nome))->title(), d.testo);
    }
    // Captions beside the boxes, spelt as the window shows them ("Riivalutazione" too).
    QStringList testi;
    // The texts of every label are gathered first, so each expected caption only has to appear in
    // some label, in any order.
    for (const QLabel* l : f->findChildren<QLabel*>()) testi << l->text();
    for (const char* atteso :
         {"Cognome e nome contribuente:",
          "Indirizzo immobile:",
          "Comune ubicazione immobile:",
          "Anno d'imposta:",
          "Reddito catastale in euro:",
          "Aliquota IMU:",
          "x1000",
          "Rivalutazione base del Reddito catastale:",
          "Riivalutazione base del Reddito dominicale:",
          "Detrazione abitazione principale:",
          "Numero proprietari cui la casa \u00e8 adibita ad abitazione principale",
          "Numero figli con meno di 26 anni:",
          "Numero totale mesi:",
          "Mesi nel I semestre:",
          "Mesi nel II semestre:",
          "Quota % possesso:",
          "Imposta totale sull'immobile:",
          "Imposta totale del contribuente:",
          "Detrazione totale spettante:",
          "Versamento IMU dovuto:",
          " Dati da riportare nel pagamento",
          "Rata in acconto (Giugno):",
          "Comune:",
          "Stato:",
          "Detrazione rata in acconto:",
          "Rata a saldo (Dicembre):",
          "Detrazione rata a saldo:"}) {
        EXPECT_TRUE(testi.contains(QString::fromUtf8(atteso))) << atteso;
    }
    // These controls are only looked up, whatever their type: each must exist.
    for (const char* nome :
         {"Combo1",     "Combo2",     "Combo3",       "Text1",        "Text2",       "Text3",
          "Text4",      "Text5",      "Text6",        "Text7",        "Text8",       "Text9",
          "Text10",     "txtNum",     "txtFigli",     "lblCodCat",    "Label8",      "Label10",
          "Label11",    "Label18",    "Label12",      "Label13",      "Label14",     "Label15",
          "lblF24Com1", "lblF24Com2", "lblF24Stato1", "lblF24Stato2", "lblF24Stato", "lblCodCom",
          "lblCodSta",  "List1",      "Label2(5)",    "Label6(0)",    "Label6(8)"}) {
        EXPECT_NE(f->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    }
    // The arrays the form exposes must hold the very widgets that are found by name.
    EXPECT_EQ(Etichetta_("Label2(5)"), f->Label2[5]);
    EXPECT_EQ(Tipologia(3), f->Option1[3]);
}

TEST_F(MainFormTest, LoadingShowsAResetForm) {
    // Once shown, the calculation window counts as active form 1.
    EXPECT_EQ(Modulo1::FormAttiva, 1);
    EXPECT_EQ(Casella("Text2")->text(), "2026");
    EXPECT_EQ(Casella("Text3")->text(), "0");
    EXPECT_EQ(Casella("Text8")->text(), "12");
    EXPECT_EQ(Casella("Text1")->text(), "6");
    // The half-year boxes and the deduction stay disabled until the months or the main home open
    // them.
    EXPECT_FALSE(Casella("Text1")->isEnabled());
    EXPECT_FALSE(Casella("Text10")->isEnabled());
    EXPECT_FALSE(Casella("Text7")->isEnabled());
    EXPECT_TRUE(Tipologia(0)->isChecked());
    EXPECT_FALSE(Pulsante("Command3")->isEnabled());
    EXPECT_TRUE(Pulsante("cmdTerreni")->isHidden());
    EXPECT_TRUE(Spunta("chkTre")->isHidden());
    EXPECT_TRUE(Spunta("chkTerreni")->isHidden());
    EXPECT_TRUE(Pulsante("cmdPertinenze")->isHidden());
    EXPECT_TRUE(f->lblCodCom->isHidden());
    // The multiplier texts keep their inner blanks, and the comparison is exact.
    EXPECT_EQ(Etichetta_("Label6(6)")->text(), "(x  65)");
    EXPECT_EQ(Etichetta_("Label6(4)")->text(), "(x    1)");
    EXPECT_EQ(f->Label8->width(), 160);
    // Results right-aligned; June and December large, bold and blue.
    EXPECT_TRUE(f->Label10->alignment() & Qt::AlignRight);
    EXPECT_TRUE(f->Label12->font().bold());
    EXPECT_GT(f->Label12->font().pointSizeF(), f->Label10->font().pointSizeF());
    EXPECT_EQ(f->Label14->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

TEST_F(MainFormTest, FieldsTakeOnlyTheirKeys) {
    // The year box keeps only digits and at most four of them: "2a0.1x25" becomes "2012".
    Sostituisci(f->Text2, QStringLiteral("2a0.1x25"));
    EXPECT_EQ(f->Text2->text(), "2012");
    // The rate box turns the dot into a decimal comma and drops the letter.
    Sostituisci(f->Text4, QStringLiteral("10.6x"));
    EXPECT_EQ(f->Text4->text(), "10,6");
    // The months box keeps digits only, and the third digit of "123" is dropped.
    Sostituisci(f->Text8, QStringLiteral("1b23"));
    EXPECT_EQ(f->Text8->text(), "12");
    // The name box drops ";" and "," as they are typed, but keeps the blanks.
    Digita(f->Combo1, QStringLiteral("ROSSI; MARIO, ANNA"));
    EXPECT_EQ(f->Combo1->currentText(), "ROSSI MARIO ANNA");
}

TEST_F(MainFormTest, ANamePastedWithASeparatorIsRefused) {
    // A paste that holds ";" is refused whole rather than filtered, so the box stays empty. The
    // same address without it goes in.
    f->Combo3->lineEdit()->insert(QStringLiteral("VIA ROMA;1"));
    EXPECT_EQ(f->Combo3->currentText(), "");
    f->Combo3->lineEdit()->insert(QStringLiteral("VIA ROMA 1"));
    EXPECT_EQ(f->Combo3->currentText(), "VIA ROMA 1");
}

TEST_F(MainFormTest, ShareAbove100IsCutAsSoonAsTheKeyIsReleased) {
    Sostituisci(f->Text9, QStringLiteral("150"));
    EXPECT_EQ(f->Text9->text(), "100");
    // The cut value is left selected, so the next key typed replaces it.
    EXPECT_EQ(f->Text9->selectedText(), "100");
    QTest::keyClicks(f->Text9, QStringLiteral("5"));
    EXPECT_EQ(f->Text9->text(), "5");
}

TEST_F(MainFormTest, LeavingTheMonthsSplitsThemIntoHalfYears) {
    Sostituisci(f->Text8, QStringLiteral("9"));
    // Return on 9 months splits them into 6 in the first half-year and 3 in the second, and moves
    // the focus to the now enabled Text1. Editing Text1 then recomputes Text10 as 9 − 4 = 5.
    Tasto(f->Text8, Qt::Key_Return);
    EXPECT_EQ(f->Text1->text(), "6");
    EXPECT_EQ(f->Text10->text(), "3");
    EXPECT_TRUE(f->Text1->isEnabled());
    EXPECT_TRUE(f->Text1->hasFocus());
    Sostituisci(f->Text1, QStringLiteral("4"));
    EXPECT_EQ(f->Text10->text(), "5");
}

TEST_F(MainFormTest, LeavingTidiesTheYearAndTheIncome) {
    Sostituisci(f->Text2, QStringLiteral("2011"));
    Sostituisci(f->Text3, QStringLiteral("1234,5"));
    // The year 2011 is not kept: leaving the box puts back the fake today's year. The income is
    // redrawn as 1.234,50 once the focus moves on to Text4.
    EXPECT_EQ(f->Text2->text(), "2026");
    Entra(f->Text4);
    EXPECT_EQ(f->Text3->text(), "1.234,50");
}

TEST_F(MainFormTest, MainHomeOpensItsFieldsAndTakesTheFocusToTheOwners) {
    // Ticking the main home fills the deduction with 200 and the owners with 1, moves the focus to
    // the owners, and shows the three-payment tick and the pertinences button.
    Clicca(f->Check1);
    EXPECT_TRUE(f->Check1->isChecked());
    EXPECT_EQ(f->Text7->text(), "200");
    EXPECT_EQ(f->txtNum->text(), "1");
    EXPECT_TRUE(f->txtNum->hasFocus());
    EXPECT_FALSE(f->chkTre->isHidden());
    EXPECT_FALSE(f->cmdPertinenze->isHidden());
    Sostituisci(f->txtFigli, QStringLiteral("3"));
    EXPECT_TRUE(f->cmdFigli->isEnabled());
    Tasto(f->txtFigli, Qt::Key_Return);
    // Return on three children adds 50 for each: 200 + 3 × 50 = 350.
    EXPECT_EQ(f->Text7->text(), "350");

    // Kind 1 cannot be a main home: the tick is cleared and disabled, and the deduction goes back
    // to 0 and closes.
    Clicca(Tipologia(1));
    EXPECT_FALSE(f->Check1->isChecked());
    EXPECT_FALSE(f->Check1->isEnabled());
    EXPECT_EQ(f->Text7->text(), "0");
    EXPECT_FALSE(f->Text7->isEnabled());
    EXPECT_TRUE(f->chkTre->isHidden());
}

TEST_F(MainFormTest, LandShowsItsBoxAndMultiplier) {
    // Land (kind 3) shows the direct-farming tick, relabels the income, puts the revaluation 25 in
    // Text6 and disables the unusable-building tick. Ticking direct farming shows x 75.
    Clicca(Tipologia(3));
    EXPECT_FALSE(f->chkTerreni->isHidden());
    EXPECT_EQ(f->Label2[5]->text(), "Reddito dominicale euro:");
    EXPECT_EQ(f->Text6->text(), "25");
    EXPECT_FALSE(f->chkInagibile->isEnabled());
    Clicca(f->chkTerreni);
    EXPECT_EQ(f->Label6[3]->text(), "(x  75)");
    // Building land (kind 4) hides that tick again, shows x135 and asks for the market value.
    Clicca(Tipologia(4));
    EXPECT_TRUE(f->chkTerreni->isHidden());
    EXPECT_EQ(f->Label6[3]->text(), "(x135)");
    EXPECT_EQ(f->Label2[5]->text(), "Valore venale in euro:");
}

TEST_F(MainFormTest, SinglePaymentIn2012AsksAndNoClearsIt) {
    Sostituisci(f->Text2, QStringLiteral("2012"));
    // The queued No answers the warning that the 2012 year brings up, so the tick is undone and
    // the fixed-deposit tick stays enabled.
    finto.risposte.push_back(Risposta::No);
    Clicca(f->chkUnica);
    ASSERT_EQ(finto.messaggi.size(), 1u);
    EXPECT_EQ(finto.messaggi[0].testo,
              "Vista l'incertezza sulle aliquote per il 2012 si sconsiglia vivamente l'utilizzo "
              "del pagamento in soluzione unica.\r\n\r\nVuoi comunque proseguire?");
    EXPECT_EQ(finto.messaggi[0].titolo, "Fiscorama");
    EXPECT_EQ(finto.messaggi[0].icona, Icona::Informazione);
    EXPECT_EQ(finto.messaggi[0].pulsanti, Pulsanti::SiNo);
    EXPECT_FALSE(f->chkUnica->isChecked());
    EXPECT_TRUE(f->chkFisso->isEnabled());

    // The second click leaves the tick on. A single payment disables the fixed-deposit and
    // manual-deposit ticks.
    Clicca(f->chkUnica);
    EXPECT_TRUE(f->chkUnica->isChecked());
    EXPECT_FALSE(f->chkFisso->isEnabled());
    EXPECT_FALSE(f->chkManuale->isEnabled());
}

// What another window writes into the form starts the same reactions.
TEST_F(MainFormTest, AnotherWindowWritingTheFormStartsItsReactions) {
    // The name and the municipality are written with NoAutoCompleta on. The form's model still
    // receives them, just as it receives the code written into lblCodCat.
    Modulo1::NoAutoCompleta = true;
    f->Combo1->setEditText(QStringLiteral("ROSSI MARIO"));
    f->Combo2->setEditText(QStringLiteral("MILANO"));
    Modulo1::NoAutoCompleta = false;
    f->lblCodCat->setText(QStringLiteral("F205"));
    // With CaricaDaArchivio on, the deduction written before the main home is ticked survives the
    // tick (150,00, not 200), and so do the two owners. By the end the flag is off again.
    Modulo1::CaricaDaArchivio = true;
    f->Text7->setText(QStringLiteral("150,00"));
    f->txtNum->setText(QStringLiteral("2"));
    f->Check1->setChecked(true);
    // Writing 8 months splits them into 6 and 2 and enables the first half-year, as leaving the
    // box would.
    f->Text8->setText(QStringLiteral("8"));
    // A tax label that is not empty enables "Archivia dati", and clearing it disables the button
    // again.
    f->Label8->setText(QStringLiteral("672,00"));

    EXPECT_EQ(f->Modello().Testo(Controllo::Combo1), "ROSSI MARIO");
    EXPECT_EQ(f->Modello().Testo(Controllo::lblCodCat), "F205");
    EXPECT_EQ(f->Text7->text(), "150,00");
    EXPECT_EQ(f->txtNum->text(), "2");
    EXPECT_TRUE(f->Text7->isEnabled());
    EXPECT_FALSE(Modulo1::CaricaDaArchivio);
    EXPECT_TRUE(f->Text1->isEnabled());
    EXPECT_EQ(f->Text1->text(), "6");
    EXPECT_EQ(f->Text10->text(), "2");
    EXPECT_TRUE(f->Command3->isEnabled());
    f->Label8->setText(QString());
    EXPECT_FALSE(f->Command3->isEnabled());
}

TEST_F(MainFormTest, EnterAndEscapeFollowTheTabOrder) {
    Entra(f->Combo1);
    // Return moves forward and Escape moves back along the tab order: name, address, municipality,
    // year.
    Tasto(f->Combo1->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(f->Combo3->hasFocus());
    Tasto(f->Combo3->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(f->Combo2->hasFocus());
    // Enter from the municipality passes over "Cod.Cat": the year typed next is not lost.
    Tasto(f->Combo2->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(f->Text2->hasFocus());
    QApplication::processEvents();
    QTest::keyClicks(f->Text2, QStringLiteral("2025"));
    EXPECT_EQ(f->Text2->text(), QStringLiteral("2025"));
    Tasto(f->Text2, Qt::Key_Escape);
    EXPECT_TRUE(f->Combo2->hasFocus());
    Tasto(f->Combo2->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(f->Combo3->hasFocus());

    // The disabled half-years are passed over.
    Entra(f->Text8);
    // With the half-years disabled, Return on the months goes straight to the share.
    Tasto(f->Text8, Qt::Key_Return);
    EXPECT_TRUE(f->Text9->hasFocus());
    Tasto(f->Text9, Qt::Key_Return);
    EXPECT_TRUE(f->Check1->hasFocus());
    // Owners and children are disabled: the option group is the next stop, once.
    Tasto(f->Check1, Qt::Key_Return);
    EXPECT_TRUE(f->Option1[0]->hasFocus());
    Tasto(f->Option1[0], Qt::Key_Return);
    EXPECT_TRUE(f->chkUnica->hasFocus());
    // "Soluzione unica" goes on to "&Calcola IMU", where Enter runs the calculation.
    Tasto(f->chkUnica, Qt::Key_Return);
    EXPECT_TRUE(f->Command1->hasFocus());
    // Return on the tick moves on without toggling it.
    EXPECT_FALSE(f->chkUnica->isChecked());
}

// After "Nuovo Calcolo" the user types the next taxpayer at once, and Enter does not start another
// new calculation.
TEST_F(MainFormTest, NewCalculationTakesTheFocusToTheTaxpayer) {
    // The new calculation clears the address typed before it and leaves the focus in the name box,
    // ready for typing.
    Digita(f->Combo3, QStringLiteral("VIA PO 1"));
    Clicca(f->Command2);
    EXPECT_TRUE(f->Combo1->hasFocus());
    QTest::keyClicks(f->Combo1, QStringLiteral("ROSSI"));
    EXPECT_EQ(f->Combo1->currentText(), "ROSSI");
    EXPECT_EQ(f->Combo3->currentText(), "");

    // From the keyboard too.
    Entra(f->Command2);
    // Space on the focused button runs the same reset and clears the name typed above.
    Tasto(f->Command2, Qt::Key_Space);
    EXPECT_TRUE(f->Combo1->hasFocus());
    EXPECT_EQ(f->Combo1->currentText(), "");
}

// Leaving the municipality, a name of one municipality of the program's list takes the list's
// spelling with its code; any other name stays as typed, without the blanks around it. Whatever
// the name, the box then shows it from its start.
TEST_F(MainFormTest, LeavingTheMunicipalityTakesTheSpellingOfTheList) {
    // Each case gives what is typed, what the box keeps after Return, and the cadastral code put
    // in lblCodCat ("" when none). Lower case, accented letters and typographic apostrophes all
    // match the list's upper-case spelling with a plain apostrophe. A name the list holds for two
    // towns gets no code.
    const struct {
        QString digitato;
        QString lasciato;
        const char* codice;
    } casi[] = {
        {QStringLiteral("Forl\u00EC"), "FORLI'", "D704"},
        {"forli'", "FORLI'", "D704"},
        {QStringLiteral("FORL\u00CC"), "FORLI'", "D704"},
        {QStringLiteral("forl\u00EC del sannio"), "FORLI' DEL SANNIO", "D703"},
        {"san remo", "SANREMO", "I138"},
        {"castro", "CASTRO", ""},  // two towns of that name
        {"livo", "LIVO", ""},
        {QStringLiteral("Atlantid\u00E8"), QStringLiteral("ATLANTID\u00C8"), ""},
        {"san valentino in abruzzo citeriore", "SAN VALENTINO IN ABRUZZO CITERIORE", "I376"},
        // Blanks around a name are no part of it.
        {QStringLiteral("Forl\u00EC "), "FORLI'", "D704"},
        {QStringLiteral(" forl\u00EC"), "FORLI'", "D704"},
        {"  Atlantide  ", "ATLANTIDE", ""},
        // An apostrophe pasted from a web page.
        {QStringLiteral("Sant\u2019Angelo in Vado"), "SANT'ANGELO IN VADO", "I287"},
        {QStringLiteral("sant\u2018angelo in vado"), "SANT'ANGELO IN VADO", "I287"},
        // Listed twice, line for line: one town.
        {"chatillon", "CHATILLON", "C294"},
        {"rhemes-notre-dame ", "RHEMES-NOTRE-DAME", "H262"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato.toStdString());
        Entra(f->Combo2);
        // Selecting the whole text first makes the typed name replace what the previous case left.
        f->Combo2->lineEdit()->selectAll();
        DigitaTesto(f->Combo2, c.digitato);
        Tasto(f->Combo2, Qt::Key_Return);
        EXPECT_TRUE(f->Text2->hasFocus());
        EXPECT_EQ(f->Combo2->currentText(), c.lasciato);
        EXPECT_EQ(f->lblCodCat->text(), c.codice);
        EXPECT_EQ(f->Combo2->lineEdit()->cursorPosition(), 0);
    }
    // Written by another window while the user is elsewhere.
    f->Combo2->setEditText(QStringLiteral("SAN VALENTINO IN ABRUZZO CITERIORE"));
    // After another window writes the name, handling the queued events must leave the focus on the
    // year and the municipality shown from its start.
    QApplication::processEvents();
    EXPECT_TRUE(f->Text2->hasFocus());
    EXPECT_EQ(f->Combo2->lineEdit()->cursorPosition(), 0);
}

TEST_F(MainFormTest, ResetLeavesSomeBoxesAsTheyWere) {
    // chkFisso is ticked before the reset and stays ticked after it, and with it "Soluzione unica"
    // stays disabled.
    Clicca(f->chkFisso);
    Sostituisci(f->Text3, QStringLiteral("500"));
    Clicca(f->Command2);
    EXPECT_EQ(f->Text3->text(), "0");
    EXPECT_TRUE(f->chkFisso->isChecked());
    EXPECT_FALSE(f->chkUnica->isEnabled());
}

}  // namespace
