// The reports printed from the windows through "Stampa", with the scripted seam.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "../app/CorniceProva.h"
#include "../totals/Schede.h"
#include "ProvaStampa.h"
#include "archives/Catasto.h"
#include "archives/Immobili.h"
#include "archives/ModoCatasto.h"
#include "calculation/MainForm.h"
#include "calculation/frmTreRate.h"
#include "frame/Cp1252.h"
#include "latepayment/Ravvedimento.h"
#include "totals/Verifica.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <QPushButton>
#include <tuple>

namespace {

// Drives the application's windows through the CorniceProva fixture and its seam finta, prints
// from them, and reads the opened PDF back with the ProvaStampa helpers.
class StampeFinestre : public CorniceProva {
  protected:
    // "Stampa" on the tool bar, answering Yes to its question; the report that opened.
    std::filesystem::path Stampa() {
        // Clearing first makes the counts below belong to this print alone; the queued Yes answers
        // the question asked before printing.
        finta.messaggi.clear();
        finta.documentiAperti.clear();
        finta.risposte = {Risposta::Si};
        Clic(5);
        // The question is the only message expected, so no error follows it.
        EXPECT_EQ(finta.messaggi.size(), 1U);
        if (finta.documentiAperti.size() != 1) {
            ADD_FAILURE() << "no report opened";
            return {};
        }
        // The report that opened is the file read back, and it is kept when the copy folder is
        // set.
        const std::filesystem::path file = finta.documentiAperti[0].toStdString();
        Conserva(file);
        return file;
    }

    // Types into a box of the calculation window as the user does.
    static void Digita(QLineEdit* casella, const QString& testo) {
        // Focus and select-all make the typing replace the box's text; Tab leaves the box so it
        // reacts as on a real exit, and processing events lets the focus changes arrive.
        casella->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        casella->selectAll();
        QTest::keyClicks(casella, testo);
        QTest::keyClick(casella, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // A main home of the current year, calculated in the window.
    MainForm& Calcolo() {
        // The fake date is in 2026, so the year typed below is the current one.
        finta.oggi = QDate(2026, 5, 10);
        Avvia();
        MainForm& f = Modulo1::Form<MainForm>();
        f.Combo1->setEditText(QStringLiteral("Nicolò Società"));
        f.Combo3->setEditText(QStringLiteral("Via Garibaldi 3"));
        f.Combo2->setEditText(QStringLiteral("Forlì"));
        Digita(f.Text2, QStringLiteral("2026"));
        Digita(f.Text3, QStringLiteral("1000"));
        Digita(f.Text4, QStringLiteral("4"));
        // Clicks near the left edge of Check1, halfway up.
        QTest::mouseClick(f.Check1, Qt::LeftButton, {}, QPoint(8, f.Check1->height() / 2));
        QApplication::processEvents();
        return f;
    }
};

}  // namespace

TEST_F(StampeFinestre, LatePaymentAsTheWindowShowsIt) {
    // The fake date is the correction day entered below.
    finta.oggi = QDate(2014, 7, 16);
    Avvia();
    Clic(6);
    Ravvedimento& r = Modulo1::Form<Ravvedimento>();
    r.Text1->setText(QStringLiteral("500,00"));
    r.Text2->setText(QStringLiteral("0,00"));
    r.Text3->setText(QStringLiteral("16/06/2014"));
    r.Text4->setText(QStringLiteral("16/07/2014"));
    // The values are set directly and then calculated, giving the same total as the report test
    // built by hand.
    r.CalcolaRavvedimento();
    ASSERT_EQ(r.Label23->text(), QStringLiteral("520,00"));
    const auto file = Stampa();
    // The report goes to the temporary folder under its fixed name.
    EXPECT_EQ(file, Temp(QStringLiteral("ravvedimentoimu.pdf")).toStdString());
    const auto s = Scritte(file);
    EXPECT_NEAR(Trova(s, "18,75").y, 19.0, 0.01);
    EXPECT_NEAR(Trova(s, "16/07/2014").fine, 10.0, 0.01);
    // The footer's year range ends at the fake year 2014.
    EXPECT_TRUE(InOrdine(Impaginato(file),
                         {"IMU dovuta:", "500,00", "Sanzioni:", "18,75", "Interessi di mora:",
                          "1,03", "Totale da versare:", "520,00", "2012-2014", "pag. 1", "di 1"}));
    // The window keeps what it showed.
    EXPECT_EQ(r.Label16->text(), QStringLiteral("18,75"));
}

TEST_F(StampeFinestre, CalculationAsTheWindowShowsIt) {
    MainForm& f = Calcolo();
    // Command1 calculates; a filled Label8 shows that the calculation ran.
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    ASSERT_FALSE(f.Label8->text().isEmpty());
    finta.messaggi.clear();
    const auto file = Stampa();
    EXPECT_EQ(file, Temp(QStringLiteral("fiscorama.pdf")).toStdString());
    const auto s = Scritte(file);
    EXPECT_TRUE(C_e(s, "Fiscorama anno 2026"));
    // The heading date is the fake today in long form.
    EXPECT_TRUE(C_e(s, "domenica 10 maggio 2026"));
    EXPECT_TRUE(C_e(s, "Si"));
    EXPECT_TRUE(C_e(s, "x 160"));
    // The amount due, read from Label18, ends at 10 cm.
    EXPECT_NEAR(Trova(s, f.Label18->text().toStdString()).fine, 10.0, 0.01);
    // Amounts are taken from the window's labels, so the report must show what the window shows.
    EXPECT_TRUE(InOrdine(
        Impaginato(file),
        {"Contribuente:", "Nicolò Società", "Forlì", "Rendita catastale:",
         f.Text3->text().toStdString(), "Versamento IMU dovuto:", f.Label18->text().toStdString(),
         "Dati e codici per F24", "Acconto", "3912", f.Label12->text().toStdString(), "Saldo",
         "3912", f.Label14->text().toStdString(), "2012-2026"}));
}

TEST_F(StampeFinestre, ThreeInstalmentsFromTheirWindow) {
    MainForm& f = Calcolo();
    // With chkTre checked, calculating opens the three-instalment window, which is then found
    // among the visible top-level widgets.
    QTest::mouseClick(f.chkTre, Qt::LeftButton, {}, QPoint(8, f.chkTre->height() / 2));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    frmTreRate* rate = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* r = qobject_cast<frmTreRate*>(w); r && r->isVisible()) rate = r;
    }
    ASSERT_NE(rate, nullptr);
    finta.messaggi.clear();
    // This window prints from its own button, not through Stampa, so the seam is prepared here.
    finta.risposte = {Risposta::Si};
    QTest::mouseClick(rate->cmdPrint, Qt::LeftButton);
    ASSERT_EQ(finta.documentiAperti, QStringList{Temp(QStringLiteral("fiscoramarate.pdf"))});
    EXPECT_EQ(finta.messaggi.size(), 1U);
    const std::filesystem::path file = Temp(QStringLiteral("fiscoramarate.pdf")).toStdString();
    const auto s = Scritte(file);
    EXPECT_TRUE(C_e(s, "Fiscorama anno 2026 in 3 rate"));
    EXPECT_NEAR(Trova(s, "Terza rata (Dicembre):").y, 10.2, 0.01);
    EXPECT_TRUE(
        InOrdine(Impaginato(file), {"Prima rata (Giugno):", rate->Label5->text().toStdString(),
                                    "Seconda rata (Settembre):", rate->Label7->text().toStdString(),
                                    "Terza rata (Dicembre):", rate->Label9->text().toStdString()}));
    // The window stays open.
    EXPECT_TRUE(rate->isVisible());
}

TEST_F(StampeFinestre, TotalsByInstalmentsAndAsOnePayment) {
    finta.oggi = QDate(2026, 5, 10);
    std::string archivio;
    // Two records with the given addresses, each with a total of 300,00 split into two instalments
    // of 150,00, are written as imu.dat lines ending in CRLF.
    for (const char* indirizzo : {"VIA ROMA 1", "VIA ROMA 2"}) {
        Scheda s;
        s.indirizzo = indirizzo;
        s.tipo = "1";
        s.totale = "300,00";
        s.rata1 = s.rata2 = "150,00";
        s.comune1 = s.comune2 = "100";
        s.stato1 = s.stato2 = "50";
        archivio += s.Riga() + "\r\n";
    }
    Scrivi(Prog(QStringLiteral("imu.dat")), QByteArray::fromStdString(archivio));
    Avvia();
    Clic(2);
    Verifica& v = Modulo1::Form<Verifica>();
    // Picks an entry and emits activated as a user's choice would; an ASSERT inside the lambda
    // ends only the lambda.
    const auto scegli = [](QComboBox* combo, const QString& testo) {
        const int i = combo->findText(testo);
        ASSERT_GE(i, 0) << testo.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    };
    scegli(v.Combo1, QStringLiteral("ROSSI MARIO"));
    scegli(v.Combo3, QStringLiteral("2013"));
    ASSERT_EQ(v.List1->count(), 2);
    ASSERT_NE(v.Label16->text(), QStringLiteral("--"));

    auto file = Stampa();
    EXPECT_EQ(file, Temp(QStringLiteral("comuneimu.pdf")).toStdString());
    auto s = Scritte(file);
    EXPECT_TRUE(C_e(s, "Fiscorama complessivo per comune anno 2013"));
    EXPECT_TRUE(C_e(s, "Rata a saldo (Dicembre):"));
    EXPECT_NEAR(Trova(s, "3918").y, 13.5, 0.01);
    // Each address is listed 0.5 cm below the one before.
    EXPECT_NEAR(Trova(s, "VIA ROMA 2").y, Trova(s, "VIA ROMA 1").y - 0.5, 0.01);
    EXPECT_TRUE(
        InOrdine(Impaginato(file),
                 {"ROSSI MARIO", "ROMA", "Acconto", "H501", v.lblNaltri->text().toStdString(),
                  "3918", v.Label16->text().toStdString(), "3919", v.Label38->text().toStdString(),
                  "Saldo", "3918", v.Label21->text().toStdString(), "Elenco immobili", "VIA ROMA 1",
                  "VIA ROMA 2", "pag. 1", "di 1"}));

    // Ticking chkUnico switches to a single payment, and printing again writes the report anew.
    QTest::mouseClick(v.chkUnico, Qt::LeftButton, {}, QPoint(4, v.chkUnico->height() / 2));
    ASSERT_TRUE(v.chkUnico->isChecked());
    file = Stampa();
    s = Scritte(file);
    EXPECT_TRUE(C_e(s, "Soluzione Unica"));
    EXPECT_FALSE(C_e(s, "Rata a saldo (Dicembre):"));
    EXPECT_TRUE(
        InOrdine(Impaginato(file),
                 {"Soluzione unica (Giugno):", v.Label30->text().toStdString(), "3918",
                  v.Label24->text().toStdString(), "3919", v.Label32->text().toStdString()}));
}

TEST_F(StampeFinestre, ArchiveAsTheGridShowsIt) {
    std::string archivio;
    // Two records with different names, addresses and years, each with instalments of 100,00 and
    // 50,25.
    for (const auto& [nome, indirizzo, anno] : {std::tuple{"ROSSI MARIO", "VIA ROMA 1", "2013"},
                                                std::tuple{"BIANCHI LUCA", "VIA PO 2", "2001"}}) {
        Scheda s;
        s.contribuente = nome;
        s.indirizzo = indirizzo;
        s.anno = anno;
        s.rata1 = "100,00";
        s.rata2 = "50,25";
        archivio += s.Riga() + "\r\n";
    }
    Scrivi(Prog(QStringLiteral("imu.dat")), QByteArray::fromStdString(archivio));
    Avvia();
    Clic(3);
    const auto file = Stampa();
    EXPECT_EQ(file, Temp(QStringLiteral("archivioimu.pdf")).toStdString());
    const auto s = Scritte(file);
    // The grid shows names in title case, addresses after the town, and 150,25 as the sum 100,00 +
    // 50,25.
    EXPECT_TRUE(C_e(s, "Rossi Mario"));
    EXPECT_TRUE(C_e(s, "ROMA - VIA ROMA 1"));
    EXPECT_TRUE(C_e(s, "150,25"));
    EXPECT_TRUE(C_e(s, "150"));
    EXPECT_TRUE(InOrdine(Impaginato(file),
                         {"Fiscorama - Archivio immobili", "Nome", "IMU", "pag. 1", "di 1"}));
}

TEST_F(StampeFinestre, CadastralRegisterAndOneRecord) {
    const std::string righe =
        "VERDI ANNA;FORLÌ;VIA ROMA 1;0;12;;3;45;6;A/2;2;5,5;90;50;1.234,56;;;Acquistato nel "
        "2010\r\n"
        "VERDI ANNA;FORLÌ;CAMPO GRANDE;1;7;;2;3;;;;;5000;100;;10,00;20,00;\r\n";
    // The two cadastral records for one owner are semicolon-separated and converted to Cp1252
    // before writing.
    Scrivi(Prog(QStringLiteral("imucat.dat")), QByteArray::fromStdString(Cp1252::DaUtf8(righe)));
    Avvia();
    Clic(4);
    Immobili& im = Modulo1::Form<Immobili>();
    const int i = im.cboUtente->findText(QStringLiteral("VERDI ANNA"));
    ASSERT_GE(i, 0);
    im.cboUtente->setCurrentIndex(i);
    // activated is emitted by hand because setCurrentIndex alone does not emit it.
    emit im.cboUtente->activated(i);
    ASSERT_EQ(im.lstCatasto->count(), 2);
    const auto file = Stampa();
    EXPECT_EQ(file, Temp(QStringLiteral("catastoimu.pdf")).toStdString());
    auto s = Scritte(file);
    EXPECT_NEAR(Trova(s, "Fabbricati").y, 26.5, 0.01);
    EXPECT_TRUE(C_e(s, "1. FORLÌ - VIA ROMA 1"));
    EXPECT_TRUE(C_e(s, "1. FORLÌ - CAMPO GRANDE"));
    EXPECT_EQ(im.List2->count(), 2);

    // The record in view mode prints from its own button.
    im.lstCatasto->setCurrentRow(0);
    // ModoCatasto 0 opens the record in view mode, where Command2 reads "Stampa" and Salva prints.
    Modulo1::ModoCatasto = 0;
    Catasto scheda(&im);
    ASSERT_EQ(scheda.Command2->text(), QStringLiteral("Stampa"));
    finta.messaggi.clear();
    finta.documentiAperti.clear();
    finta.risposte = {Risposta::Si};
    scheda.Salva();
    // The record prints to its own file in the temporary folder.
    ASSERT_EQ(finta.documentiAperti, QStringList{Temp(QStringLiteral("immobileimu.pdf"))});
    s = Scritte(Temp(QStringLiteral("immobileimu.pdf")).toStdString());
    EXPECT_TRUE(C_e(s, "Archivio dati catastali immobili - VERDI ANNA"));
    EXPECT_NEAR(Trova(s, "Fabbricato").y, 24.3, 0.01);
    EXPECT_TRUE(C_e(s, "A/2"));
    EXPECT_TRUE(C_e(s, "Acquistato nel 2010"));
}
