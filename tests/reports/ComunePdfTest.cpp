/*
 * Checks the per-municipality summary printout. ScriviComune prints June and December instalments
 * and ScriviComuneUnica a single payment. RigheRata and RigheUnica build the F24 rows, and their
 * codes decide which rows appear. Base fills one taxpayer with totals and a numbered list of
 * addresses. Each test sets only the Label fields for the amounts it needs, so which Label holds a
 * value chooses the F24 code. The PDF tests check where the F24 block and the property list fall,
 * when the list splits into two columns and how a long list moves to a new page.
 */
#include <gtest/gtest.h>

#include "ProvaStampa.h"
#include "reports/ComunePdf.h"

using namespace Stampe;

namespace {

// Adds nothing to ProvaPdf; it only gives these tests their own fixture name.
class ComuneTest : public ProvaPdf {};

// All group amounts are left empty, so a test that sets none gets F24 headers with no rows.
DatiStampaComune Base(const std::string& anno, int immobili) {
    DatiStampaComune d;
    d.Combo1 = "Nicolò Società";
    d.Combo2 = "Forlì";
    d.Combo3 = anno;
    d.lblCodCat = "D704";
    d.Label22 = "1.000,00";
    d.Label5 = "0,00";
    d.Label4 = "1.000,00";
    d.Label6 = d.Label8 = "500,00";
    d.Label7 = d.Label9 = "0,00";
    d.Label30 = "1.000,00";
    d.Label29 = "0,00";
    for (int i = 1; i <= immobili; ++i) d.List1.push_back("Via Verdi " + std::to_string(i));
    return d;
}

// Collects the heights of every exact match in file order, for texts printed more than once.
std::vector<float> YDi(const std::vector<Scritta>& s, const std::string& t) {
    std::vector<float> y;
    for (const Scritta& x : s) {
        if (x.testo == t) y.push_back(x.y);
    }
    return y;
}

// Keeps only each row's code, in order, so a whole row list compares as one vector.
std::vector<std::string> Codici(const std::vector<RigaF24Stampa>& righe) {
    std::vector<std::string> c;
    for (const auto& r : righe) c.emplace_back(r.codice);
    return c;
}

}  // namespace

TEST_F(ComuneTest, NoGroupAtAll) {
    const std::string file = Documento("comuneimu.pdf");
    ASSERT_EQ(ScriviComune(file, Base("2026", 1), Oggi()), "");
    const auto s = Scritte(file);
    // With no rows, the two headers sit 0.5 apart and the list heading follows at 12.5. The first
    // address is at 12.0, x 2.0.
    EXPECT_NEAR(Trova(s, "Acconto").y, 14.0, 0.01);
    EXPECT_NEAR(Trova(s, "Saldo").y, 13.5, 0.01);
    EXPECT_NEAR(Righe(file, 1).back(), 13.0, 0.01);
    EXPECT_NEAR(Trova(s, "Elenco immobili dell'utente nel comune di Forlì").y, 12.5, 0.01);
    EXPECT_NEAR(Trova(s, "Via Verdi 1").y, 12.0, 0.01);
    EXPECT_NEAR(Trova(s, "Via Verdi 1").x, 2.0, 0.01);
    EXPECT_FALSE(C_e(s, "Detrazione"));
    EXPECT_TRUE(
        InOrdine(Impaginato(file), {"Fiscorama complessivo per comune anno 2026",
                                    "lunedì 14 dicembre 2026", "Contribuente:", "Nicolò Società",
                                    "Totale versamento IMU del contribuente per il comune di Forlì",
                                    "Rata in acconto (Giugno):", "Rata a saldo (Dicembre):",
                                    "Immobili strumentali:", "Dati e codici per F24", "Acconto",
                                    "Saldo", "Elenco immobili", "Via Verdi 1", "pag. 1", "di 1"}));
}

TEST_F(ComuneTest, MainHomeAloneInBothInstalments) {
    DatiStampaComune d = Base("2026", 1);
    d.Label15 = "300,00";
    d.Label20 = "--";  // December shows nothing: the June row is still drawn, and December's too
    d.Label7 = "100,00";
    d.lblNpr = "1";
    const std::string file = Documento("principale.pdf");
    ASSERT_EQ(ScriviComune(file, d, Oggi()), "");
    const auto s = Scritte(file);
    // The June row at 13.5 and the December row at 12.5 bracket the Saldo header, now at 13.0.
    // Everything below moves 0.5 down.
    const auto righe = YDi(s, "3912");
    ASSERT_EQ(righe.size(), 2U);
    EXPECT_NEAR(righe[0], 13.5, 0.01);
    EXPECT_NEAR(righe[1], 12.5, 0.01);
    EXPECT_NEAR(Trova(s, "Saldo").y, 13.0, 0.01);
    EXPECT_NEAR(Righe(file, 1).back(), 12.0, 0.01);
    std::vector<float> xDetrazione;
    for (const Scritta& t : s) {
        if (t.testo == "Detrazione") xDetrazione.push_back(t.x);
    }
    // One Detrazione label sits at x 15.0 and the other at 14.0.
    ASSERT_EQ(xDetrazione.size(), 2U);
    EXPECT_NEAR(xDetrazione[0], 15.0, 0.01);
    EXPECT_NEAR(xDetrazione[1], 14.0, 0.01);
    const auto detrazione = YDi(s, "100,00");
    ASSERT_EQ(detrazione.size(), 2U);  // the June deduction above, and in its F24 row
    EXPECT_NEAR(detrazione[1], 13.5, 0.01);
}

// Years up to 2012 add the State row after each municipality row (3916 then 3917); from 2013 only
// the municipality code stays.
TEST(RigheRata, GroupsYearsAndShares) {
    struct Caso {
        const char* nome;
        std::string anno;
        void (*prepara)(DatiStampaComune&);
        std::vector<std::string> giugno;
    };
    // Group D uses Label54 for the municipality and Label55 for the State. From 2013 the
    // municipality row appears only when Label54 has a value.
    const Caso casi[] = {
        {"areas and land in 2012",
         "2012",
         [](DatiStampaComune& d) {
             d.Label14 = "10,00";
             d.Label40 = "10,00";
             d.Label13 = "20,00";
             d.Label41 = "20,00";
         },
         {"3916", "3917", "3914", "3915"}},
        {"areas and land from 2013",
         "2013",
         [](DatiStampaComune& d) {
             d.Label14 = "10,00";
             d.Label13 = "20,00";
         },
         {"3916", "3914"}},
        {"group D in 2012", "2012", [](DatiStampaComune& d) { d.Label54 = "50,00"; }, {"3930"}},
        {"group D from 2013, State only",
         "2013",
         [](DatiStampaComune& d) { d.Label55 = "50,00"; },
         {"3925"}},
        // The municipality's excess over the State share is due as well.
        {"group D from 2013, both shares",
         "2013",
         [](DatiStampaComune& d) {
             d.Label54 = "5,00";
             d.Label55 = "50,00";
         },
         {"3930", "3925"}},
        // A State share whose municipality share rounds to nothing is still printed.
        {"areas with the State share alone",
         "2012",
         [](DatiStampaComune& d) { d.Label40 = "3,00"; },
         {"3916", "3917"}},
        {"other buildings, State share",
         "2012",
         [](DatiStampaComune& d) {
             d.Label16 = "7,00";
             d.Label38 = "7,00";
         },
         {"3918", "3919"}},
        {"main home in December only",
         "2013",
         [](DatiStampaComune& d) { d.Label20 = "9,00"; },
         {"3912"}},
    };
    for (const Caso& c : casi) {
        DatiStampaComune d = Base(c.anno, 1);
        c.prepara(d);
        // false selects the June rows that the giugno field holds.
        EXPECT_EQ(Codici(RigheRata(d, false)), c.giugno) << c.nome;
    }
}

TEST_F(ComuneTest, PropertyListInOneOrTwoColumns) {
    struct Caso {
        int immobili;
        int aDestra;
    };
    // Eight addresses fit in one column; the ninth opens a second column.
    for (const Caso& c : {Caso{7, 0}, Caso{8, 0}, Caso{9, 1}}) {
        const std::string file = Documento("elenco" + std::to_string(c.immobili) + ".pdf");
        ASSERT_EQ(ScriviComune(file, Base("2026", c.immobili), Oggi()), "");
        const auto s = Scritte(file);
        int destra = 0;
        for (const Scritta& t : s) {
            if (t.testo.rfind("Via Verdi", 0) == 0 && t.x > 11) ++destra;
        }
        EXPECT_EQ(destra, c.aDestra) << c.immobili;
        if (c.immobili == 9) {
            EXPECT_NEAR(Trova(s, "Via Verdi 9").y, Trova(s, "Via Verdi 1").y, 0.01);
            EXPECT_NEAR(Trova(s, "Via Verdi 9").x, 12.0, 0.01);
            // The ninth address goes to x 12.0 at the first one's height. The eighth is seven 0.5
            // steps lower: 12.0 - 3.5 = 8.5.
            EXPECT_NEAR(Trova(s, "Via Verdi 8").y, 12.0 - 3.5, 0.01);
        }
    }
}

TEST_F(ComuneTest, AListBelowTheFooterGoesOnOnANewPage) {
    // 2012 with every group set makes the full F24 block, pushing the 40 addresses past one page.
    DatiStampaComune d = Base("2012", 40);
    d.Label15 = d.Label20 = "100,00";
    d.Label16 = d.Label38 = d.Label21 = d.Label43 = "10,00";
    d.Label14 = d.Label40 = d.Label19 = d.Label45 = "20,00";
    d.Label13 = d.Label41 = d.Label18 = d.Label46 = "30,00";
    d.Label54 = d.Label56 = "40,00";
    const std::string file = Documento("lungo.pdf");
    ASSERT_EQ(ScriviComune(file, d, Oggi()), "");
    Conserva(file);
    ASSERT_EQ(Pagine(file), 2);
    const auto s = Scritte(file);
    NienteSotto(s, 2.0F);
    for (int i = 1; i <= 40; ++i) {
        // Each address must appear exactly once, so none is repeated or lost at the page break.
        EXPECT_EQ(YDi(s, "Via Verdi " + std::to_string(i)).size(), 1U) << i;
    }
    EXPECT_EQ(Trova(s, "Via Verdi 40").pagina, 2);
    EXPECT_TRUE(C_e(s, "pag. 2"));
    const std::string testo = Impaginato(file);
    EXPECT_NE(testo.find("di 2"), std::string::npos);
    // The second page has the same heading.
    int intestazioni = 0;
    for (const Scritta& t : s) {
        if (t.testo == "Fiscorama complessivo per comune anno 2012") ++intestazioni;
    }
    // Two headings mean each page repeats the title.
    EXPECT_EQ(intestazioni, 2);
}

TEST_F(ComuneTest, SinglePaymentWithoutGroups) {
    const std::string file = Documento("unica.pdf");
    ASSERT_EQ(ScriviComuneUnica(file, Base("2026", 21), Oggi()), "");
    const auto s = Scritte(file);
    EXPECT_NEAR(Trova(s, "Soluzione Unica").y, 14.0, 0.01);
    // With no groups the list starts at 12.5, and the left column runs 20 rows down to 3.0 (19
    // steps of 0.5). The 21st address starts the right column at x 12.0.
    EXPECT_NEAR(Righe(file, 1).back(), 13.5, 0.01);
    EXPECT_NEAR(Trova(s, "Elenco immobili dell'utente nel comune di Forlì").y, 13.0, 0.01);
    EXPECT_NEAR(Trova(s, "Via Verdi 1").y, 12.5, 0.01);
    EXPECT_NEAR(Trova(s, "Via Verdi 20").y, 3.0, 0.01);
    EXPECT_NEAR(Trova(s, "Via Verdi 21").y, 12.5, 0.01);
    EXPECT_NEAR(Trova(s, "Via Verdi 21").x, 12.0, 0.01);
    EXPECT_TRUE(C_e(s, "Soluzione unica (Giugno):"));
    EXPECT_TRUE(C_e(s, "Detrazione comunale:"));
    EXPECT_FALSE(C_e(s, "Rata a saldo (Dicembre):"));
}

TEST_F(ComuneTest, SinglePaymentRowsComeInPairs) {
    DatiStampaComune d = Base("2013", 1);
    d.Label25 = "200,00";
    d.Label29 = "50,00";
    d.Label27 = "30,00";  // land: the State row prints "--"
    d.Label59 = "80,00";  // group D, State only: both rows
    d.lblNter = "2";
    // Each group gives a pair of codes: the land State row still prints "--", and group D from
    // 2013 gives both rows.
    EXPECT_EQ(Codici(RigheUnica(d)),
              (std::vector<std::string>{"3912", "3914", "3915", "3930", "3925"}));
    const std::string file = Documento("unicagruppi.pdf");
    ASSERT_EQ(ScriviComuneUnica(file, d, Oggi()), "");
    Conserva(file);
    const auto s = Scritte(file);
    EXPECT_NEAR(Trova(s, "3912").y, 13.5, 0.01);
    EXPECT_NEAR(Trova(s, "3912").x, 8.5, 0.01);
    for (const Scritta& t : s) {
        // Only texts on the 3912 row at 13.5 are checked: the amount ends at 13.2 and the
        // deduction at 16.7.
        if (t.y < 13.4F || t.y > 13.6F) continue;
        if (t.testo == "200,00") {
            EXPECT_NEAR(t.fine, 13.2, 0.01);
        }
        if (t.testo == "50,00") {
            EXPECT_NEAR(t.fine, 16.7, 0.01);
        }
    }
    // 50,00 appears once in the summary and once in the F24 row.
    EXPECT_EQ(YDi(s, "50,00").size(), 2U);
    EXPECT_NEAR(Trova(s, "Detrazione").x, 14.0, 0.01);
    // Five rows 0.5 apart run from 13.5 down to 11.5, and the block closes at 11.0.
    EXPECT_NEAR(Trova(s, "3925").y, 11.5, 0.01);
    EXPECT_NEAR(Righe(file, 1).back(), 11.0, 0.01);
}
