// The reports printed from the windows through "Stampa", with the scripted seam.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "../frame/CorniceProva.h"
#include "ProvaStampa.h"
#include "latepayment/Ravvedimento.h"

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
