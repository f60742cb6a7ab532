// An amount corrected in its box by typing digits before its ",": leaving the box writes it again
// in the box's format, its "." read as the thousands marks the edit moved, and the windows
// calculate and store that amount. A text the program set, a record's "1000.50", is never read as
// another number, touched or not.
#include "CorrezioneImporto.h"

#include "calculation/ValoriCondivisi.h"

#include <QCoreApplication>

#include <vector>

namespace {

using namespace ProvaImporti;

TEST_F(CorrezioneImporto, EveryAmountBoxRegroupsACorrectionOnLeaving) {
    const struct Caso {
        Apertura apri;
        const char* nome;
    } casi[] = {
        {InCalcolo, "Text3"},       {InCalcolo, "Text7"},       {InPertinenze, "txtPrinc"},
        {InPertinenze, "txtPert1"}, {InPertinenze, "txtPert2"}, {InPertinenze, "txtPert3"},
        {InAcconto, "txtComune"},   {InAcconto, "txtStato"},    {InAcconto, "txtPrima"},
        {InCatasto, "txtRendita"},  {InCatasto, "txtRA"},       {InCatasto, "txtRD"},
        {InRavvedimento, "Text1"},  {InRavvedimento, "Text2"},  {InRavvedimento, "Text5"},
        {InRavvedimento, "Text6"},
    };
    // Each "." the amount rules leave where the edit put it is a thousands mark.
    const struct Correzione {
        const char* digitato;
        const char* lasciato;
        const char* cifre;
        const char* corretto;
        const char* riscritto;
    } correzioni[] = {
        {"1000", "1.000,00", "00", "1.00000,00", "100.000,00"},
        {"1234,5", "1.234,50", "0", "1.2340,50", "12.340,50"},
    };
    for (const Caso& c : casi) {
        for (const Correzione& k : correzioni) {
            SCOPED_TRACE(std::string(c.nome) + " " + k.corretto);
            QLineEdit* box = c.apri(*this, c.nome);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isEnabled());
            Scrivi(box, QString::fromLatin1(k.digitato));
            EXPECT_EQ(Testo(box), std::string(k.lasciato));
            InserisciPrimaDellaVirgola(box, QString::fromLatin1(k.cifre));
            EXPECT_EQ(Testo(box), std::string(k.corretto));
            Lascia(box);
            EXPECT_EQ(Testo(box), std::string(k.riscritto));
            EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
            Chiudi();
        }
    }
}

// Income 1000, rate 10, 12 months, the default kind: the corrected income calculates as typed.
TEST_F(CorrezioneImporto, TheCorrectedIncomeAndDeductionCalculate) {
    MainForm& f = Calcolo();
    Correggi(f.Text3, "1000", "000", "1.000000,00");
    EXPECT_EQ(Testo(f.Text3), "1.000.000,00");
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
    EXPECT_EQ(Testo(f.Label8), "1.680.000,00");
    EXPECT_EQ(Testo(f.Label10), "1.680.000,00");

    // A main home of 2012 takes the deduction.
    Sostituisci(f.Text2, QStringLiteral("2012"));
    Clicca(f.Check1);
    Correggi(f.Text7, "1234,5", "0", "1.2340,50");
    EXPECT_EQ(Testo(f.Text7), "12.340,50");
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
    EXPECT_EQ(Testo(f.Label8), "1.680.000,00");
    // The advance takes half the deduction.
    EXPECT_EQ(Testo(f.Label13), "6.170,25");
}

TEST_F(CorrezioneImporto, TheAppurtenancesTotalTheCorrectedIncome) {
    QLineEdit* principale = InPertinenze(*this, "txtPrinc");
    ASSERT_NE(principale, nullptr);
    auto* pertinenze = static_cast<frmPertinenze*>(principale->window());
    Correggi(principale, "1000", "000", "1.000000,00");
    Correggi(pertinenze->txtPert1, "1234,5", "0", "1.2340,50");
    EXPECT_EQ(Testo(pertinenze->lblTotale), "1.012.340,50");
    QTest::mouseClick(pertinenze->cmdRiporta, Qt::LeftButton);
    EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
    EXPECT_EQ(Modulo1::Form<MainForm>().Text3->text(), "1.012.340,50");
}

// Leaving the calculation window's amounts runs the window's own rule too: an amount a window
// wrote without its decimals is written in the amount format.
TEST_F(CorrezioneImporto, TheCalculationWindowsRuleRunsOnLeavingItsAmounts) {
    MainForm& f = Calcolo();
    Clicca(f.Check1);
    for (QLineEdit* box : {f.Text3, f.Text7}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setText(QStringLiteral("1000"));
        Entra(box);
        Lascia(box);
        EXPECT_EQ(Testo(box), "1.000,00");
    }
}

// The calculation takes the corrected amounts as it takes the same amounts typed whole.
TEST_F(CorrezioneImporto, TheAdvancePaidTakesTheCorrectedAmounts) {
    std::string risultati[2];
    for (const bool corretti : {true, false}) {
        SCOPED_TRACE(corretti);
        QLineEdit* comune = InAcconto(*this, "txtComune");
        ASSERT_NE(comune, nullptr);
        auto* acconto = static_cast<frmAcconto*>(comune->window());
        if (corretti) {
            Correggi(comune, "1234,5", "0", "1.2340,50");
            Correggi(acconto->txtStato, "1000", "0", "1.0000,00");
        } else {
            Scrivi(comune, QStringLiteral("12340,5"));
            Scrivi(acconto->txtStato, QStringLiteral("10000"));
        }
        EXPECT_EQ(Testo(comune), "12.340,50");
        EXPECT_EQ(Testo(acconto->txtStato), "10.000,00");
        EXPECT_EQ(Testo(acconto->lblTotale), "22.340,50");
        finta.messaggi.clear();
        QTest::mouseClick(acconto->cmdCalcola, Qt::LeftButton);
        EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
        EXPECT_FALSE(acconto->isVisible());
        EXPECT_EQ(Modulo1::AccontoComuneVersato, 12340.5);
        EXPECT_EQ(Modulo1::AccontoStatoVersato, 10000.0);
        EXPECT_EQ(Modulo1::TotaleAccontoVersato, 22340.5);
        // Every result the calculation window shows.
        for (const QLabel* l : Modulo1::Form<MainForm>().findChildren<QLabel*>())
            risultati[corretti] += l->objectName().toStdString() + "=" + Testo(l) + ";";
        Chiudi();
    }
    EXPECT_EQ(risultati[true], risultati[false]);
}

// The June instalment due 1.234,56, corrected to 12.340,56, paid on 16 July 2014: a month late.
TEST_F(CorrezioneImporto, TheLatePaymentCalculatesTheCorrectedFigure) {
    QLineEdit* dovuta = InRavvedimento(*this, "Text1");
    ASSERT_NE(dovuta, nullptr);
    Ravvedimento& r = Modulo1::Form<Ravvedimento>();
    Correggi(dovuta, "1234,56", "0", "1.2340,56");
    EXPECT_EQ(Testo(dovuta), "12.340,56");
    ASSERT_TRUE(r.cmdCalcola->isEnabled());
    QTest::mouseClick(r.cmdCalcola, Qt::LeftButton);
    EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
    EXPECT_EQ(Testo(r.Label15), "12.340,56");
    EXPECT_EQ(Testo(r.Label16), "462,77");
    EXPECT_EQ(Testo(r.Label18), "12.828,69");
    EXPECT_EQ(Testo(r.Label23), "12.829,00");
}

// The register stores the corrected income, which then calculates.
TEST_F(CorrezioneImporto, TheRegisterStoresTheCorrectedIncome) {
    QLineEdit* rendita = InCatasto(*this, "txtRendita");
    ASSERT_NE(rendita, nullptr);
    Catasto& scheda = *catasto;
    scheda.txtNome->setEditText(QStringLiteral("ROSSI"));
    scheda.txtComune->setEditText(QStringLiteral("ROMA"));
    scheda.txtUbicazione->setText(QStringLiteral("Casa"));
    Correggi(rendita, "1000", "000", "1.000000,00");
    Correggi(scheda.txtRA, "1234,5", "0", "1.2340,50");
    Correggi(scheda.txtRD, "12,3", "4", "124,30");
    InserisciPrimaDellaVirgola(scheda.txtRD, QStringLiteral("5"));
    EXPECT_EQ(Testo(scheda.txtRD), "1245,30");
    QTest::mouseClick(scheda.Command2, Qt::LeftButton);
    EXPECT_EQ(finta.UltimoMessaggio(), "Dati catastali archiviati!");
    const SchedaCatastale salvata = SchedaCatastale::DaRiga(
        Leggi(programma + QStringLiteral("/imucat.dat")).chopped(2).toStdString());
    EXPECT_EQ(salvata.RenditaCatastale, "1.000.000,00");
    EXPECT_EQ(salvata.RedditoAgrario, "12.340,50");
    EXPECT_EQ(salvata.RedditoDominicale, "1.245,30");
    catasto.reset();

    Immobili& registro = Modulo1::Form<Immobili>();
    registro.Show();
    const int rossi = registro.cboUtente->findText(QStringLiteral("ROSSI"));
    ASSERT_GE(rossi, 0);
    registro.cboUtente->setCurrentIndex(rossi);
    emit registro.cboUtente->activated(rossi);
    ASSERT_EQ(registro.lstCatasto->count(), 1);
    registro.lstCatasto->setCurrentRow(0);
    registro.lstCatasto->item(0)->setSelected(true);
    registro.Command1[4]->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainForm& f = Modulo1::Form<MainForm>();
    EXPECT_EQ(Testo(f.Text3), "1.000.000,00");
    f.Text2->setText(QStringLiteral("2013"));
    f.Text4->setText(QStringLiteral("10"));
    finta.messaggi.clear();
    f.Command1->click();
    EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
    EXPECT_EQ(Testo(f.Label8), "1.680.000,00");
}

// Decimals selected and deleted go whole with their ",": the box keeps the whole part, regrouped
// when the selection took figures of it, and leaving writes that amount. A "," deleted alone
// would leave a number a hundred times greater.
TEST_F(CorrezioneImporto, DeletedDecimalsGoWithTheirComma) {
    const struct Caso {
        Apertura apri;
        const char* nome;
    } casi[] = {
        {InCalcolo, "Text3"},
        {InCalcolo, "Text7"},
        {InCatasto, "txtRendita"},
        {InRavvedimento, "Text1"},
    };
    // Selected from the end of 1.234,56 with Shift+Left, after `salta` Left keys.
    const struct Selezione {
        int salta;
        int seleziona;
        const char* selezionato;
        const char* lasciato;
    } selezioni[] = {
        {0, 3, ",56", "1.234,00"},
        {1, 2, ",5", "12.346,00"},
        {1, 3, "4,5", "1.236,00"},
    };
    for (const Caso& c : casi) {
        for (const Selezione& k : selezioni) {
            for (const Qt::Key tasto : {Qt::Key_Delete, Qt::Key_Backspace}) {
                SCOPED_TRACE(std::string(c.nome) + " " + k.selezionato + " " +
                             (tasto == Qt::Key_Delete ? "Delete" : "Backspace"));
                QLineEdit* box = c.apri(*this, c.nome);
                ASSERT_NE(box, nullptr);
                Scrivi(box, QStringLiteral("1234,56"));
                ASSERT_EQ(Testo(box), "1.234,56");
                SelezionaDallaFine(box, k.salta, k.seleziona);
                ASSERT_EQ(box->selectedText(), QLatin1String(k.selezionato));
                finta.beep = 0;
                QTest::keyClick(box, tasto);
                EXPECT_EQ(finta.beep, 0);
                Lascia(box);
                EXPECT_EQ(Testo(box), std::string(k.lasciato));
                Chiudi();
            }
        }
    }
}

// Income and deduction 1.234,56 less their selected decimals, rate 10, 12 months, a main home of
// 2012: the tax of the amounts the boxes show.
TEST_F(CorrezioneImporto, DeletedDecimalsCalculateAsTheBoxesShow) {
    const struct Caso {
        int salta;
        int seleziona;
        const char* reddito;
        const char* imposta;
        const char* detrazione;
        const char* dovuto;
    } casi[] = {
        {0, 3, "1.234,00", "2.073,12", "1.234,00", "839,12"},
        {1, 2, "12.346,00", "20.741,28", "12.346,00", "8.395,28"},
        {1, 3, "1.236,00", "2.076,48", "1.236,00", "840,48"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.reddito);
        MainForm& f = Calcolo();
        Sostituisci(f.Text2, QStringLiteral("2012"));
        Clicca(f.Check1);
        for (QLineEdit* box : {f.Text3, f.Text7}) {
            Scrivi(box, QStringLiteral("1234,56"));
            SelezionaDallaFine(box, c.salta, c.seleziona);
            QTest::keyClick(box, box == f.Text3 ? Qt::Key_Delete : Qt::Key_Backspace);
            Lascia(box);
        }
        EXPECT_EQ(Testo(f.Text3), std::string(c.reddito));
        EXPECT_EQ(Testo(f.Text7), std::string(c.detrazione));
        finta.messaggi.clear();
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
        EXPECT_EQ(Testo(f.Label8), std::string(c.imposta));
        EXPECT_EQ(Testo(f.Label11), std::string(c.detrazione));
        EXPECT_EQ(Testo(f.Label18), std::string(c.dovuto));
        Chiudi();
    }
}

// A record's "1000.50" is no amount: left untouched it stays as it is, and a digit typed into it
// never makes it another number.
TEST_F(CorrezioneImporto, ARecordsAmountWithAPointIsNeverReadAsAnotherNumber) {
    const struct Caso {
        Apertura apri;
        const char* nome;
    } casi[] = {
        {InCalcolo, "Text3"},      {InCalcolo, "Text7"},      {InPertinenze, "txtPrinc"},
        {InAcconto, "txtComune"},  {InCatasto, "txtRendita"}, {InCatasto, "txtRD"},
        {InRavvedimento, "Text1"}, {InRavvedimento, "Text6"},
    };
    // Typed into, the text keeps a "." that may be no thousands mark: read as one, it would give
    // 100.550,00.
    const char* const digitati[] = {"", "5"};
    for (const Caso& c : casi) {
        for (const char* digitato : digitati) {
            SCOPED_TRACE(std::string(c.nome) + " '" + digitato + "'");
            QLineEdit* box = c.apri(*this, c.nome);
            ASSERT_NE(box, nullptr);
            Entra(box);
            box->setText(QStringLiteral("1000.50"));
            box->setCursorPosition(3);
            QTest::keyClicks(box, QString::fromLatin1(digitato));
            // Edited as plain text: the digit goes in at the caret, nothing regrouped.
            const std::string atteso = *digitato ? "10050.50" : "1000.50";
            EXPECT_EQ(Testo(box), atteso);
            Lascia(box);
            // Kept as it stands, for the calculation to refuse.
            EXPECT_EQ(Testo(box), atteso);
            Chiudi();
        }
    }
}

// An edit of a text, with the caret put where it acts.
struct Modifica {
    const char* nome;
    void (*fai)(QLineEdit*);
};

// The edits at the end of a text: each takes away or adds a figure there.
const Modifica ModificheInFondo[] = {
    {"End, Backspace",
     [](QLineEdit* box) {
         box->end(false);
         QTest::keyClick(box, Qt::Key_Backspace);
     }},
    {"Delete on the last figure",
     [](QLineEdit* box) {
         box->setCursorPosition(static_cast<int>(box->text().size()) - 1);
         QTest::keyClick(box, Qt::Key_Delete);
     }},
    {"a digit at the end",
     [](QLineEdit* box) {
         box->end(false);
         QTest::keyClicks(box, QStringLiteral("0"));
     }},
};

// The calculation and the late payment refuse such a text, loaded or edited: no key turns it into
// another number (End and Backspace once gave 10.005 and ten times the tax).
TEST_F(CorrezioneImporto, AnEditedRecordsAmountWithAPointIsRefused) {
    std::vector<Modifica> modifiche = {
        {"untouched", [](QLineEdit*) {}},
        {"a digit inside",
         [](QLineEdit* box) {
             box->setCursorPosition(3);
             QTest::keyClicks(box, QStringLiteral("5"));
         }},
    };
    modifiche.insert(modifiche.end(), std::begin(ModificheInFondo), std::end(ModificheInFondo));
    for (const Modifica& m : modifiche) {
        SCOPED_TRACE(m.nome);
        MainForm& f = Calcolo();
        Entra(f.Text3);
        f.Text3->setText(QStringLiteral("1000.50"));
        m.fai(f.Text3);
        Lascia(f.Text3);
        finta.messaggi.clear();
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        EXPECT_EQ(finta.UltimoMessaggio(), "Devi immettere il valore della rendita catastale!");
        EXPECT_EQ(Testo(f.Label8), "");

        QLineEdit* dovuta = InRavvedimento(*this, "Text1");
        ASSERT_NE(dovuta, nullptr);
        Ravvedimento& r = Modulo1::Form<Ravvedimento>();
        Entra(dovuta);
        dovuta->setText(QStringLiteral("1000.50"));
        m.fai(dovuta);
        Lascia(dovuta);
        EXPECT_NE(Testo(dovuta), "0,00");
        finta.messaggi.clear();
        r.CalcolaRavvedimento();
        EXPECT_EQ(finta.UltimoMessaggio(),
                  QString::fromUtf8("Il valore immesso non è un importo."));
        EXPECT_EQ(Testo(r.Label23), "");
        Chiudi();
    }
}

// A malformed text a record brought is edited by every key as plain text, never regrouped: each
// edit at its end leaves the text the user sees, which no reading takes for another number. Once
// wholly deleted, the box is an amount box again: typed, corrected in place and regrouped.
TEST_F(CorrezioneImporto, ARecordsMalformedAmountIsEditedAsPlainText) {
    const struct Caso {
        Apertura apri;
        const char* nome;
        bool zeroSenzaCifre;  // the late payment writes "0,00" for a text without a digit
    } casi[] = {
        {InCalcolo, "Text3", false},       {InCalcolo, "Text7", false},
        {InPertinenze, "txtPrinc", false}, {InAcconto, "txtComune", false},
        {InCatasto, "txtRendita", false},  {InCatasto, "txtRD", false},
        {InRavvedimento, "Text1", true},   {InRavvedimento, "Text6", true},
    };
    // The text left after each edit; ",5" is an amount, 0,5, and edited as one.
    const struct Registrato {
        const char* testo;
        const char* lasciati[3];
    } registrati[] = {
        {"1000.50", {"1000.5", "1000.5", "1000.500"}},
        {"33.5", {"33.", "33.", "33.50"}},
        {",5", {",", ",", "0,50"}},
    };
    for (const Caso& c : casi) {
        for (const Registrato& r : registrati) {
            for (std::size_t k = 0; k < std::size(ModificheInFondo); ++k) {
                SCOPED_TRACE(std::string(c.nome) + " " + r.testo + " " + ModificheInFondo[k].nome);
                QLineEdit* box = c.apri(*this, c.nome);
                ASSERT_NE(box, nullptr);
                Entra(box);
                box->setText(QString::fromLatin1(r.testo));
                ModificheInFondo[k].fai(box);
                Lascia(box);
                const std::string atteso =
                    c.zeroSenzaCifre && r.lasciati[k] == std::string(",") ? "0,00" : r.lasciati[k];
                EXPECT_EQ(Testo(box), atteso);
                Chiudi();
            }
            SCOPED_TRACE(std::string(c.nome) + " " + r.testo + " deleted and typed");
            QLineEdit* box = c.apri(*this, c.nome);
            ASSERT_NE(box, nullptr);
            box->setText(QString::fromLatin1(r.testo));
            Entra(box);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            EXPECT_EQ(Testo(box), "");
            QTest::keyClicks(box, QStringLiteral("1000,00"));
            EXPECT_EQ(Testo(box), "1.000,00");
            InserisciPrimaDellaVirgola(box, QStringLiteral("00"));
            EXPECT_EQ(Testo(box), "1.00000,00");
            Lascia(box);
            EXPECT_EQ(Testo(box), "100.000,00");
            Chiudi();
        }
    }
}

}  // namespace
