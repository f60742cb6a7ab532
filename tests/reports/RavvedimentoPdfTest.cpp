/*
 * Checks the late-payment report that ScriviRavvedimento writes from fixed values. It checks where
 * the title, column heads, dates and total land, and the report's three rules. It also checks the
 * order of everything as pdftotext reads it.
 */
#include <gtest/gtest.h>

#include "ProvaStampa.h"
#include "reports/RavvedimentoPdf.h"

using namespace Stampe;

namespace {
class RavvedimentoTest : public ProvaPdf {};
}  // namespace

TEST_F(RavvedimentoTest, TheCorrectionOfAJuneInstalment) {
    DatiStampaRavvedimento d;
    // Text holds the entered values and Label the computed amounts; Label23 is the amount to pay.
    d.Text = {"500,00", "0,00", "16/06/2014", "16/07/2014", "0,00", "0,00", "", "16/07/2014"};
    d.Label = {"500,00", "18,75", "1,03", "519,78", "0,00", "0,00", "0,00", "0,00"};
    d.Label23 = "520,00";
    const std::string file = Documento("ravvedimentoimu.pdf");
    ASSERT_EQ(ScriviRavvedimento(file, d, Oggi()), "");
    Conserva(file);
    EXPECT_EQ(Pagine(file), 1);
    const auto s = Scritte(file);
    const Scritta titolo = Trova(s, "Calcolo Ravvedimento Operoso IMU");
    // The midpoint of start and end puts the title's centre at 10.5 cm.
    EXPECT_NEAR((titolo.x + titolo.fine) / 2, 10.5, 0.01);
    EXPECT_NEAR(Trova(s, "Acconto").x, 8.5, 0.01);
    EXPECT_NEAR(Trova(s, "Saldo").x, 14.0, 0.01);
    // The date ends at 10 cm, so the values are right-aligned there.
    EXPECT_NEAR(Trova(s, "16/06/2014").fine, 10.0, 0.01);
    EXPECT_NEAR(Trova(s, "16/06/2014").y, 23.0, 0.01);
    EXPECT_NEAR(Trova(s, "18,75").y, 19.0, 0.01);
    const Scritta totale = Trova(s, "520,00");
    EXPECT_EQ(totale.font, "Fnt2");
    // The total is drawn in Fnt2 at 12 points, right-aligned at 10 cm like the other values.
    EXPECT_EQ(totale.corpo, 12);
    EXPECT_NEAR(totale.fine, 10.0, 0.01);
    const auto r = Righe(file, 1);
    // There are exactly three horizontal rules on page 1; the second and third sit at 21 and 16
    // cm.
    ASSERT_EQ(r.size(), 3U);
    EXPECT_NEAR(r[1], 21.0, 0.01);
    EXPECT_NEAR(r[2], 16.0, 0.01);
    // The footer's numbering ends the list, so the report has one page.
    EXPECT_TRUE(InOrdine(Impaginato(file), {"Calcolo Ravvedimento Operoso IMU",
                                            "Acconto",
                                            "Saldo",
                                            "IMU dovuta:",
                                            "500,00",
                                            "0,00",
                                            "IMU eventualmente versata:",
                                            "Data eventuale versamento:",
                                            "16/06/2014",
                                            "Data del ravvedimento:",
                                            "16/07/2014",
                                            "16/07/2014",
                                            "Imposta:",
                                            "Sanzioni:",
                                            "18,75",
                                            "Interessi di mora:",
                                            "1,03",
                                            "Totale:",
                                            "519,78",
                                            "Totale da versare:",
                                            "520,00",
                                            "pag. 1",
                                            "di 1"}));
}
