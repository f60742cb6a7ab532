// The reports printed from the windows through "Stampa", with the scripted seam.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "../frame/CorniceProva.h"
#include "ProvaStampa.h"
#include "calculation/MainForm.h"
#include "calculation/frmTreRate.h"
#include "latepayment/Ravvedimento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

class StampeFinestre : public CorniceProva {
  protected:
    // "Stampa" on the tool bar, answering Yes to its question; the report that opened.
    std::filesystem::path Stampa() {
        finta.messaggi.clear();
        finta.documentiAperti.clear();
        finta.risposte = {Risposta::Si};
        Clic(5);
        EXPECT_EQ(finta.messaggi.size(), 1U);
        if (finta.documentiAperti.size() != 1) {
            ADD_FAILURE() << "no report opened";
            return {};
        }
        return finta.documentiAperti[0].toStdString();
    }

    // Types into a box of the calculation window as the user does.
    static void Scrivi(QLineEdit* casella, const QString& testo) {
        casella->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        casella->selectAll();
        QTest::keyClicks(casella, testo);
        QTest::keyClick(casella, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // A main home of the current year, calculated in the window.
    MainForm& Calcolo() {
        finta.oggi = QDate(2026, 5, 10);
        Avvia();
        MainForm& f = Modulo1::Form<MainForm>();
        f.Combo1->setEditText(QStringLiteral("Nicolò Società"));
        f.Combo3->setEditText(QStringLiteral("Via Garibaldi 3"));
        f.Combo2->setEditText(QStringLiteral("Forlì"));
        Scrivi(f.Text2, QStringLiteral("2026"));
        Scrivi(f.Text3, QStringLiteral("1000"));
        Scrivi(f.Text4, QStringLiteral("4"));
        QTest::mouseClick(f.Check1, Qt::LeftButton, {}, QPoint(8, f.Check1->height() / 2));
        QApplication::processEvents();
        return f;
    }
};

}  // namespace

TEST_F(StampeFinestre, LatePaymentAsTheWindowShowsIt) {
    finta.oggi = QDate(2014, 7, 16);
    Avvia();
    Clic(6);
    Ravvedimento& r = Modulo1::Form<Ravvedimento>();
    r.Text1->setText(QStringLiteral("500,00"));
    r.Text2->setText(QStringLiteral("0,00"));
    r.Text3->setText(QStringLiteral("16/06/2014"));
    r.Text4->setText(QStringLiteral("16/07/2014"));
    r.CalcolaRavvedimento();
    ASSERT_EQ(r.Label23->text(), QStringLiteral("520,00"));
    const auto file = Stampa();
    EXPECT_EQ(file, Temp(QStringLiteral("ravvedimentoimu.pdf")).toStdString());
    const auto s = Scritte(file);
    EXPECT_NEAR(Trova(s, "18,75").y, 19.0, 0.01);
    EXPECT_NEAR(Trova(s, "16/07/2014").fine, 10.0, 0.01);
    EXPECT_TRUE(InOrdine(Impaginato(file),
                         {"IMU dovuta:", "500,00", "Sanzioni:", "18,75", "Interessi di mora:",
                          "1,03", "Totale da versare:", "520,00", "2012-2014", "pag. 1", "di 1"}));
    // The window keeps what it showed.
    EXPECT_EQ(r.Label16->text(), QStringLiteral("18,75"));
}

TEST_F(StampeFinestre, CalculationAsTheWindowShowsIt) {
    MainForm& f = Calcolo();
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    ASSERT_FALSE(f.Label8->text().isEmpty());
    finta.messaggi.clear();
    const auto file = Stampa();
    EXPECT_EQ(file, Temp(QStringLiteral("fiscorama.pdf")).toStdString());
    const auto s = Scritte(file);
    EXPECT_TRUE(C_e(s, "Fiscorama anno 2026"));
    EXPECT_TRUE(C_e(s, "domenica 10 maggio 2026"));
    EXPECT_TRUE(C_e(s, "Si"));
    EXPECT_TRUE(C_e(s, "x 160"));
    EXPECT_NEAR(Trova(s, f.Label18->text().toStdString()).fine, 10.0, 0.01);
    EXPECT_TRUE(InOrdine(
        Impaginato(file),
        {"Contribuente:", "Nicolò Società", "Forlì", "Rendita catastale:",
         f.Text3->text().toStdString(), "Versamento IMU dovuto:", f.Label18->text().toStdString(),
         "Dati e codici per F24", "Acconto", "3912", f.Label12->text().toStdString(), "Saldo",
         "3912", f.Label14->text().toStdString(), "2012-2026"}));
}

TEST_F(StampeFinestre, ThreeInstalmentsFromTheirWindow) {
    MainForm& f = Calcolo();
    QTest::mouseClick(f.chkTre, Qt::LeftButton, {}, QPoint(8, f.chkTre->height() / 2));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    frmTreRate* rate = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* r = qobject_cast<frmTreRate*>(w); r && r->isVisible()) rate = r;
    }
    ASSERT_NE(rate, nullptr);
    finta.messaggi.clear();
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
