// The three instalments of a main home.
#include "Esempi.h"

using namespace esempi;

namespace {

// A main home with no revaluation, rate 1 and the given income: the tax is income x 0.16.
DatiCalcolo Casa(std::string rendita, std::string detrazione = "200",
                 std::string proprietari = "1") {
    // Text5 "0" drops the revaluation, so the base is the income itself, 1000 for 1.000,00. Text7
    // is the deduction and txtNum the number of owners.
    DatiCalcolo d = AbitazionePrincipale(std::move(rendita), "1", 2013);
    d.Text5 = "0";
    d.Text7 = std::move(detrazione);
    d.txtNum = std::move(proprietari);
    d.chkTre = true;
    return d;
}

TEST(TreRate, InstalmentsOfThePaymentDue) {
    struct Caso {
        const char* rendita;  // tax = rendita x 0.16; payment due = tax - 200
        const char* dovuto;
        const char* rata;
        const char* terza;
    } casi[] = {
        {"1.875,00", "100,00", "33,00", "33,00"},
        {"1.881,25", "101,00", "34,00", "34,00"},
        {"1.812,50", "90,00", "30,00", "30,00"},
    };
    // 1.875,00 × 0,16 = 300,00, less 200, is 100,00, in thirds of 33,33 shown as 33,00. 101,00
    // gives 33,67, shown as 34,00, so the shown instalments need not add up to the amount due. The
    // deduction is 66,67 a third.
    for (const auto& c : casi) {
        const auto r = CalcolaIMUtreRate(Casa(c.rendita));
        ASSERT_TRUE(r) << c.rendita;
        EXPECT_EQ(r->Label3, "200,00");
        EXPECT_EQ(r->Label4, c.dovuto);
        EXPECT_EQ(r->Label5, c.rata);
        EXPECT_EQ(r->Label7, c.rata);
        EXPECT_EQ(r->Label9, c.terza);
        EXPECT_EQ(r->Label6, "66,67");
        EXPECT_EQ(r->Label8, "66,67");
        EXPECT_EQ(r->Label10, "66,67");
        EXPECT_FALSE(r->eccedenza);
        // This variant leaves the June and December instalments unset.
        EXPECT_FALSE(r->RataAcconto);
        EXPECT_FALSE(r->RataSaldo);
    }
}

TEST(TreRate, DeductionEqualToTheTax) {
    // 1.250,00 × 0,16 = 200,00, exactly the deduction. Nothing is due, shown as 0,00, and no
    // excess notice is raised.
    const auto r = CalcolaIMUtreRate(Casa("1.250,00"));
    EXPECT_EQ(r->Label1, "200,00");
    EXPECT_EQ(r->Label2, "200,00");
    EXPECT_EQ(r->Label3, "200,00");
    EXPECT_EQ(r->Label4, "0,00");
    EXPECT_EQ(r->Label5, "0,00");
    EXPECT_EQ(r->Label7, "0,00");
    EXPECT_EQ(r->Label9, "0,00");
    EXPECT_FALSE(r->eccedenza);
    EXPECT_FALSE(r->RataAcconto);
}

TEST(TreRate, DeductionAboveTheTax) {
    // Tax 80, two owners: deduction 100 each, excess 20 for one owner.
    const auto r = CalcolaIMUtreRate(Casa("500,00", "200", "2"));
    // The deduction used stops at the tax, 80,00. With an excess, the amount due and the
    // instalments show a bare 0, and the deduction thirds are 100 / 3 = 33,33.
    EXPECT_EQ(r->Label2, "80,00");
    EXPECT_EQ(r->Label3, "80,00");
    EXPECT_EQ(r->Label4, "0");
    EXPECT_EQ(r->Label5, "0");
    EXPECT_EQ(r->Label7, "0");
    EXPECT_EQ(r->Label9, "0");
    EXPECT_EQ(r->Label6, "33,33");
    EXPECT_EQ(r->Label8, "33,33");
    EXPECT_EQ(r->Label10, "33,33");
    ASSERT_TRUE(r->eccedenza);
    EXPECT_EQ(r->eccedenza->appunti, "20,00");
    EXPECT_EQ(r->eccedenza->titolo, "Fiscorama - Eccedenza imposta detraibile");
    EXPECT_EQ(r->eccedenza->testo,
              "Eccedenza d'imposta detraibile = 20,00 euro\r\n"
              "\r\n"
              "Ai sensi della Circolare dell'Agenzia delle Entrate n. 114 del 25/5/99\r\n"
              "tale eccedenza può essere computata sull'imposta dovuta per UNA pertinenza\r\n"
              "cui va riservato lo stesso trattamento fiscale dell'abitazione principale.\r\n"
              "\r\n"
              "Tale importo verrà copiato negli appunti e potrà essere incollato\r\n"
              "nella voce detrazione nel calcolo della pertinenza dell'abitazione.");
    EXPECT_EQ(r->RataAcconto, "0,00");
    EXPECT_EQ(r->RataSaldo, "0,00");
}

TEST(TreRate, Multiplier160NoReductionsRevaluationAlways) {
    const auto base = CalcolaIMUtreRate(AbitazionePrincipale("1.000,00", "4", 2013));
    // 1.000,00 with revaluation 5 and multiplier 160 at rate 4 gives 1.050 × 160 × 0,004 = 672,00.
    // Changing Option1 and ticking unfit or agreed alters neither the multiplier nor the tax, and
    // the Text5 set for the main home stays applied.
    EXPECT_EQ(base->Label1, "672,00");
    for (int tipo : {1, 2, 4, 6, 7}) {
        auto d = AbitazionePrincipale("1.000,00", "4", 2013);
        d.Option1 = tipo;
        d.chkInagibile = tipo == 1;
        d.chkConcordato = tipo == 2;
        const auto r = CalcolaIMUtreRate(d);
        EXPECT_EQ(r->Label1, "672,00") << tipo;
        EXPECT_EQ(r->lavoro.Moltiplicatore, 160) << tipo;
    }
    auto zero = AbitazionePrincipale("1.000,00", "4", 2013);
    zero.Text5 = "0";
    EXPECT_DOUBLE_EQ(CalcolaIMUtreRate(zero)->lavoro.Base, 1000.0);
}

}  // namespace
