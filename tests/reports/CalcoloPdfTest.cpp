/*
 * Checks the single-property calculation printout and its three-instalment variant. Each test
 * builds sample input, writes a PDF through ScriviCalcolo or ScriviTreRate, and reads the text
 * back to assert positions, fonts, order and the F24 rows. AltroFabbricato starts from
 * AbitazionePrincipale and overrides only what differs, so a change to the base record reaches
 * every test that uses either builder. Each writer returns an empty string on success, and every
 * PDF test asserts that before reading the file. Two plain tests cover the multiplier table and
 * the deduction text with no PDF at all.
 */
#include <gtest/gtest.h>

#include "ProvaStampa.h"
#include "reports/CalcoloPdf.h"

using namespace Stampe;

namespace {

// Adds nothing to ProvaPdf; it only gives these tests their own fixture name.
class CalcoloTest : public ProvaPdf {};

// A main home of a taxpayer with one child, owned all year.
DatiStampaCalcolo AbitazionePrincipale() {
    // The result labels agree with each other: 829,62 less the 250,00 deduction gives the 579,62
    // in Label18. That splits into 290,00 in Label12 and 289,62 in Label14, and the deduction is
    // halved as 125,00 in Label13 and Label15.
    DatiStampaCalcolo d;
    d.Combo1 = "Nicolò Società";
    d.Combo3 = "Via Garibaldi 3";
    d.Combo2 = "Forlì";
    d.Text2 = "2026";
    d.Text3 = "1.234,56";
    // Text4 and Text5 come back on the page as "4 x 1000" and "5%".
    d.Text4 = "4";
    d.Text5 = "5";
    d.Text6 = "0";
    d.Text7 = "250,00";
    // Twelve months keeps the lower page where the first test expects it. The eight months of
    // AltroFabbricato move it down by 1.2, from 17.8 to 16.6.
    d.Text8 = "12";
    d.Text1 = "6";
    d.Text10 = "6";
    d.Text9 = "100";
    // One child makes TestoDetrazione append "(detrazione base + 1 figlio)" after the amount.
    d.txtFigli = "1";
    // Set, the page shows "Si"; AltroFabbricato clears it, and that printout shows "No" and no
    // Detrazione column.
    d.Check1 = true;
    // Kind 0 prints the "x 160" multiplier, the same value Moltiplicatore returns for kind 0.
    d.Option1 = 0;
    d.Label8 = "829,62";
    d.Label10 = "829,62";
    d.Label11 = "250,00";
    d.Label18 = "579,62";
    d.Label12 = "290,00";
    d.Label13 = "125,00";
    d.Label14 = "289,62";
    d.Label15 = "125,00";
    d.lblCodCat = "D704";
    d.lblCodCom = "3912";
    return d;
}

// Other buildings, eight months, shares to municipality and State.
DatiStampaCalcolo AltroFabbricato() {
    // Fields not reset here, such as owner, address and the result labels, carry over from the
    // main home.
    DatiStampaCalcolo d = AbitazionePrincipale();
    d.Check1 = false;
    d.txtFigli = "0";
    d.Text7 = "0";
    d.Text8 = "8";
    d.Text1 = "2";
    d.Text10 = "6";
    // Kind 6 with the year 2012 set just below prints "x 60", matching the table entry for kind 6
    // in 2012.
    d.Option1 = 6;
    d.Text2 = "2012";
    d.lblCodCom = "3930";
    d.lblCodSta = "3925";
    // A zero June municipality share is what lets the State row move up into its place.
    d.lblF24Com1 = "0";
    d.lblF24Stato1 = "120,00";
    // A December municipality share of fifty cents must still produce its own F24 row.
    d.lblF24Com2 = "0,50";
    d.lblF24Stato2 = "120,00";
    return d;
}

// Keeps only the vertical position of the text Trova finds, for checks that need nothing else.
float Y(const std::vector<Scritta>& s, const std::string& t) {
    return Trova(s, t).y;
}

}  // namespace

TEST_F(CalcoloTest, MainHomeForTheWholeYear) {
    const std::string file = Documento("fiscorama.pdf");
    // An empty return means the PDF was written; any other string stops the test before the file
    // is read.
    ASSERT_EQ(ScriviCalcolo(file, AbitazionePrincipale(), Oggi()), "");
    Conserva(file);
    EXPECT_EQ(Pagine(file), 1);
    const auto s = Scritte(file);
    // Larger y is higher on the page: the title at 27.0 comes first in reading order and the F24
    // rows near 7 come last.
    EXPECT_NEAR(Y(s, "Fiscorama anno 2026"), 27.0, 0.01);
    const Scritta data = Trova(s, "lunedì 14 dicembre 2026");
    EXPECT_NEAR(data.x, 15.0, 0.01);
    EXPECT_EQ(data.font, "Fnt3");
    // With a whole year, the ownership share takes 19.4, the height the first-semester row takes
    // in a part-year printout.
    EXPECT_NEAR(Y(s, "Quota di possesso:"), 19.4, 0.01);
    EXPECT_NEAR(Y(s, "100%"), 19.4, 0.01);
    EXPECT_FALSE(C_e(s, "Possesso nel I semestre:"));
    EXPECT_NEAR(Y(s, "Fiscorama"), 17.8, 0.01);
    EXPECT_NEAR(Y(s, "4 x 1000"), 23.0, 0.01);
    EXPECT_TRUE(C_e(s, "Si"));
    EXPECT_TRUE(C_e(s, "x 160"));
    EXPECT_TRUE(C_e(s, "5%"));
    // Twenty-five months of children aside, the deduction text is the amount, three spaces, then
    // the note in brackets.
    EXPECT_NEAR(Y(s, "250,00   (detrazione base + 1 figlio)"), 20.6, 0.01);
    // Values of the results end at 10.0, the amounts to pay in bold.
    const Scritta dovuto = Trova(s, "579,62");
    // fine is where the text ends, so every result value is right-aligned on 10.0.
    EXPECT_NEAR(dovuto.fine, 10.0, 0.01);
    EXPECT_NEAR(dovuto.y, 14.4, 0.01);
    EXPECT_EQ(dovuto.font, "Fnt2");
    // Both F24 rows of a main home, with the deduction column.
    EXPECT_NEAR(Y(s, "N.Imm."), 8.5, 0.01);
    EXPECT_NEAR(Y(s, "N. Imm."), 7.1, 0.01);
    // Each 3912 row must sit on one of the two F24 rows, 7.8 or 6.4, 1.4 apart; the count then
    // demands exactly one per row.
    int righe3912 = 0;
    for (const Scritta& t : s) {
        if (t.testo == "3912") {
            EXPECT_TRUE(std::abs(t.y - 7.8F) < 0.01F || std::abs(t.y - 6.4F) < 0.01F) << t.y;
            ++righe3912;
        }
    }
    EXPECT_EQ(righe3912, 2);
    // The footer is the last text written and carries the year passed to TestoPiePagina.
    EXPECT_EQ(s.back().testo, TestoPiePagina(2026));
    const auto r = Righe(file, 1);
    ASSERT_EQ(r.size(), 5U);
    EXPECT_NEAR(r[4], 9.1, 0.01);

    // Reading order follows the page from top to bottom, with the acconto row before the saldo row
    // and D704 and 3912 repeated in each.
    EXPECT_TRUE(InOrdine(Impaginato(file), {"Fiscorama anno 2026",
                                            "lunedì 14 dicembre 2026",
                                            "Contribuente:",
                                            "Nicolò Società",
                                            "Comune di ubicazione:",
                                            "Forlì",
                                            "Rendita catastale:",
                                            "1.234,56",
                                            "Detrazione prima casa:",
                                            "(detrazione base + 1 figlio)",
                                            "Fiscorama",
                                            "Versamento IMU dovuto:",
                                            "579,62",
                                            "Dati e codici per F24",
                                            "Acconto",
                                            "Detrazione",
                                            "D704",
                                            "3912",
                                            "290,00",
                                            "125,00",
                                            "Saldo",
                                            "D704",
                                            "3912",
                                            "289,62",
                                            "125,00",
                                            "2012-2026"}));
}

TEST_F(CalcoloTest, PartOfTheYearShiftsTheLowerPageAndStateRowsMoveUp) {
    const std::string file = Documento("otto.pdf");
    ASSERT_EQ(ScriviCalcolo(file, AltroFabbricato(), Oggi()), "");
    const auto s = Scritte(file);
    // Eight months adds two semester rows 0.6 apart, so the share drops from 19.4 to 18.2. The
    // lower page drops by 1.2, from 17.8 to 16.6.
    EXPECT_NEAR(Y(s, "Possesso nel I semestre:"), 19.4, 0.01);
    EXPECT_NEAR(Y(s, "Possesso nel II semestre:"), 18.8, 0.01);
    EXPECT_NEAR(Y(s, "Quota di possesso:"), 18.2, 0.01);
    EXPECT_NEAR(Y(s, "Fiscorama"), 16.6, 0.01);
    EXPECT_TRUE(C_e(s, "No"));
    EXPECT_TRUE(C_e(s, "x 60"));  // group D in 2012
    EXPECT_TRUE(C_e(s, "0"));     // the deduction with no children
    EXPECT_FALSE(C_e(s, "Detrazione"));
    // June: no municipality share, so the State row takes its place.
    std::vector<float> stato;
    std::vector<float> comune;
    for (const Scritta& t : s) {
        if (t.testo == "3925") stato.push_back(t.y);
        if (t.testo == "3930") comune.push_back(t.y);
    }
    // Both State rows carry the same 1.2 shift: 6.6 takes the June slot the municipality row would
    // use, and 3.8 is December's.
    ASSERT_EQ(stato.size(), 2U);
    EXPECT_NEAR(stato[0], 7.8 - 1.2, 0.01);
    EXPECT_NEAR(stato[1], 5.0 - 1.2, 0.01);
    // Fifty cents are an amount to pay, not a zero.
    ASSERT_EQ(comune.size(), 1U);
    // December's municipality row at 4.5 sits between the Saldo header at 5.2 and the State row at
    // 3.8.
    EXPECT_NEAR(comune[0], 5.7 - 1.2, 0.01);
    EXPECT_NEAR(Y(s, "0,50"), 5.7 - 1.2, 0.01);
    EXPECT_NEAR(Y(s, "Saldo"), 6.4 - 1.2, 0.01);
}

TEST_F(CalcoloTest, NothingToPayLeavesOnlyTheHeaders) {
    DatiStampaCalcolo d = AltroFabbricato();
    // With lblF24Com1 already "0", every share is now zero.
    d.lblF24Stato1 = d.lblF24Stato2 = d.lblF24Com2 = "0,00";
    const std::string file = Documento("zero.pdf");
    ASSERT_EQ(ScriviCalcolo(file, d, Oggi()), "");
    const auto s = Scritte(file);
    // No amount is due, so neither code is printed while both headers stay.
    EXPECT_FALSE(C_e(s, "3930"));
    EXPECT_FALSE(C_e(s, "3925"));
    EXPECT_TRUE(C_e(s, "Acconto"));
    EXPECT_TRUE(C_e(s, "Saldo"));
}

// Kind 3 depends on the flag (75 against 135), and kind 6 on the year (60 in 2012, 65 in 2013);
// the other kinds are checked only in 2013.
TEST(Moltiplicatore, ByKindFarmingAndYear) {
    struct Caso {
        int tipo;
        bool diretta;
        double anno;
        int m;
    };
    for (const Caso& c :
         {Caso{0, false, 2013, 160}, Caso{1, false, 2013, 80}, Caso{2, false, 2013, 55},
          Caso{3, true, 2013, 75}, Caso{3, false, 2013, 135}, Caso{4, false, 2013, 1},
          Caso{5, false, 2013, 140}, Caso{6, false, 2012, 60}, Caso{6, false, 2013, 65},
          Caso{7, false, 2013, 60}, Caso{8, false, 2013, 80}}) {
        EXPECT_EQ(Moltiplicatore(c.tipo, c.diretta, c.anno), c.m) << c.tipo;
    }
}

TEST(TestoDetrazione, ChildrenAfterTheBaseDeduction) {
    // No children leaves the amount alone. One child reads "figlio" and more read "figli", always
    // after three spaces.
    EXPECT_EQ(TestoDetrazione("200,00", "0"), "200,00");
    EXPECT_EQ(TestoDetrazione("250,00", "1"), "250,00   (detrazione base + 1 figlio)");
    EXPECT_EQ(TestoDetrazione("350,00", "3"), "350,00   (detrazione base + 3 figli)");
}

TEST_F(CalcoloTest, FarmLandShowsTheLandRevaluation) {
    DatiStampaCalcolo d = AltroFabbricato();
    // Kind 3 with the land flag adds the revaluation row, shows Text6 as "25%", and prints the
    // kind-3 multiplier 75.
    d.Option1 = 3;
    d.chkTerreni = true;
    d.Text6 = "25";
    const std::string file = Documento("terreni.pdf");
    ASSERT_EQ(ScriviCalcolo(file, d, Oggi()), "");
    const auto s = Scritte(file);
    EXPECT_TRUE(C_e(s, "Rivalutazione reddito domenicale:"));
    EXPECT_TRUE(C_e(s, "25%"));
    EXPECT_TRUE(C_e(s, "x 75"));
}

TEST_F(CalcoloTest, ThreeInstalmentsAlwaysWithTheDwellingMultiplier) {
    // The instalments add up to the totals: 193,00 + 193,00 + 193,62 = 579,62, and 83,33 + 83,33 +
    // 83,34 = 250,00.
    EtichetteTreRate l{"829,62", "829,62", "250,00", "579,62", "193,00",
                       "83,33",  "193,00", "83,33",  "193,62", "83,34"};
    for (const bool anno : {true, false}) {
        DatiStampaCalcolo d = AbitazionePrincipale();
        d.Option1 = 6;  // the window's kind plays no part
        // Seven months makes the part-year run; both runs must keep kind 6 from changing the
        // multiplier.
        if (!anno) d.Text8 = "7";
        const std::string file = Documento(anno ? "fiscoramarate.pdf" : "rate7.pdf");
        ASSERT_EQ(ScriviTreRate(file, d, l, Oggi()), "");
        if (anno) Conserva(file);
        const auto s = Scritte(file);
        // The part-year run expects the lower page 1.2 lower, as in the single calculation.
        const float sp = anno ? 0 : 1.2F;
        EXPECT_NEAR(Y(s, "Fiscorama anno 2026 in 3 rate"), 27.0, 0.01);
        EXPECT_TRUE(C_e(s, "x 160"));
        EXPECT_NEAR(Y(s, "Fiscorama e versamenti"), 17.8 - sp, 0.01);
        EXPECT_NEAR(Y(s, "Terza rata (Dicembre):"), 10.2 - sp, 0.01);
        const Scritta terza = Trova(s, "193,62");
        EXPECT_NEAR(terza.fine, 10.0, 0.01);
        EXPECT_EQ(terza.font, "Fnt2");
        // This printout has no F24 block.
        EXPECT_FALSE(C_e(s, "Dati e codici per F24"));
        const auto r = Righe(file, 1);
        ASSERT_FALSE(r.empty());
        // The last entry from Righe follows the same 1.2 shift.
        EXPECT_NEAR(r.back(), 8.0 - sp, 0.01);
        EXPECT_TRUE(InOrdine(Impaginato(file),
                             {"Prima rata (Giugno):", "193,00",
                              "Seconda rata (Settembre):", "Detrazione terza rata:", "83,34"}));
    }
}
