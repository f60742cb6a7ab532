// The arithmetic and the enabling rules of the dialogs of the calculation window.
#include "Esempi.h"
#include "calculation/DialoghiDetrazioni.h"
#include "calculation/DialogoAcconto.h"

using namespace esempi;

namespace {

// Opening with "2" enables the first two rows at 12 months and 50,00 each, and leaves row 2
// disabled at 0 months. The children are added to the 200 of the main home: 200 + 100 = 300,00.
TEST(Figli, OpeningSetsOneRowPerChild) {
    const auto f = ApriFigli("2");
    EXPECT_TRUE(f.righe[0].abilitata);
    EXPECT_TRUE(f.righe[1].abilitata);
    EXPECT_FALSE(f.righe[2].abilitata);
    EXPECT_EQ(f.righe[0].txtMesi, "12");
    EXPECT_EQ(f.righe[0].lblDet, "50,00");
    EXPECT_EQ(f.righe[1].lblDet, "50,00");
    EXPECT_EQ(f.righe[2].txtMesi, "0");
    EXPECT_EQ(f.righe[2].lblDet, "0,00");
    EXPECT_EQ(f.lblTotFigli, "100,00");
    EXPECT_EQ(f.lblTotDet, "300,00");

    // With eight children each row counts 50,00, so the children's total is 400,00 and the
    // deduction is 200 + 400 = 600,00.
    const auto otto = ApriFigli("8");
    EXPECT_EQ(otto.lblTotFigli, "400,00");
    EXPECT_EQ(otto.lblTotDet, "600,00");
}

// Each case gives the months typed, the text the box keeps and the row's amount. The amount is
// 50,00 times the months over 12, rounded to the cent, so 1 month gives 4,17 and 5 months give
// 20,83.
TEST(Figli, MonthsOfOneRow) {
    struct Caso {
        const char* mesi;
        const char* testo;
        const char* detrazione;
    } casi[] = {
        {"6", "6", "25,00"},   {"1", "1", "4,17"}, {"5", "5", "20,83"},
        {"15", "12", "50,00"}, {"", "", "0,00"},   {"12", "12", "50,00"},
    };
    // Each case opens a fresh one-child dialog. Months above 12 are cut to "12" (15 gives 50,00),
    // and an empty box stays empty at 0,00.
    for (const auto& c : casi) {
        auto f = ApriFigli("1");
        CambiaMesi(f, 0, c.mesi);
        EXPECT_EQ(f.righe[0].txtMesi, c.testo) << c.mesi;
        EXPECT_EQ(f.righe[0].lblDet, c.detrazione) << c.mesi;
    }
}

TEST(Figli, TotalIsTheSumOfTheShownAmounts) {
    auto f = ApriFigli("3");
    // Each row at 1 month shows 4,17. The total adds those rounded texts, 3 × 4,17 = 12,51, not
    // the unrounded 150/12 = 12,50, and the deduction follows as 200 + 12,51.
    for (std::size_t i = 0; i < 3; ++i) CambiaMesi(f, i, "1");
    EXPECT_EQ(f.lblTotFigli, "12,51");
    EXPECT_EQ(f.lblTotDet, "212,51");
}

// An empty box counts 0; a box that holds no amount leaves no total, and "Copia il totale" names
// it rather than copy a sum that is not the one typed.
TEST(Pertinenze, TotalReadsEachBoxAsAnAmount) {
    // Only the comma is a decimal separator, so "0,5" is fifty cents: 1.000,00 + 0 + 0 + 0,50
    // gives 1.000,50, and no box is refused.
    EXPECT_EQ(TotalePertinenze("1.000,00", "", " ", "0,5"), "1.000,50");
    EXPECT_EQ(ControllaPertinenze("1.000,00", "", " ", "0,5"), std::nullopt);
    const struct {
        std::array<const char*, 4> caselle;
        const char* testo;
        const char* controllo;
    } rifiuti[] = {
        {{"1000.50", "0", "0", "0"},
         "Devi immettere il valore della rendita dell'abitazione principale!",
         "txtPrinc"},
        {{"500", "33.5", "abc", "0"},
         "Devi immettere il valore della rendita della pertinenza 1!",
         "txtPert1"},
        {{"500", "0", "abc", "0"},
         "Devi immettere il valore della rendita della pertinenza 2!",
         "txtPert2"},
        {{"500", "0", "0", "1.00"},
         "Devi immettere il valore della rendita della pertinenza 3!",
         "txtPert3"},
    };
    // Each refused case leaves the total empty and names the first box that holds no amount, in
    // the order main home, then pertinences 1 to 3. The second case has two bad boxes and names
    // only pertinence 1. A dot used as the decimal point ("1000.50", "33.5", "1.00") is refused
    // just like letters.
    for (const auto& r : rifiuti) {
        const auto& c = r.caselle;
        EXPECT_EQ(TotalePertinenze(c[0], c[1], c[2], c[3]), "") << r.controllo;
        const auto m = ControllaPertinenze(c[0], c[1], c[2], c[3]);
        ASSERT_TRUE(m) << r.controllo;
        EXPECT_EQ(m->testo, r.testo);
        EXPECT_EQ(m->controllo, r.controllo);
    }
}

TEST(Acconto, BoxesOpenByMainHomeKindAndYear) {
    struct Caso {
        int tipo;
        bool principale;
        int anno;
        bool stato;
        bool prima;
    } casi[] = {
        {0, true, 2012, false, true},   {0, false, 2012, true, false},
        {6, false, 2013, true, false},  {8, false, 2013, true, false},
        {7, false, 2013, false, false}, {0, false, 2013, false, false},
        {0, true, 2013, false, true},
    };
    // Each case gives the kind, the main home tick, the year and the expected enabling of the
    // State box and of the deduction box. In 2012 the State box opens for the home that is not the
    // main one; in 2013, among the kinds tested, only 6 and 8 open it. The deduction box opens
    // only for the main home.
    for (const auto& c : casi) {
        DatiCalcolo d = Immobile(c.tipo, "1.000,00", "4", c.anno);
        d.Check1 = c.principale;
        const auto a = ApriAcconto(d);
        EXPECT_EQ(a.txtStatoAbilitato, c.stato) << c.tipo << " " << c.anno;
        EXPECT_EQ(a.txtPrimaAbilitato, c.prima) << c.tipo << " " << c.anno;
        EXPECT_EQ(a.txtComune, "0,00");
        EXPECT_EQ(a.txtStato, "0,00");
        EXPECT_EQ(a.txtPrima, "0,00");
        EXPECT_EQ(a.lblTotale, "0,00");
        EXPECT_FALSE(a.chkAcconto);
    }
}

TEST(Acconto, LoadingTheJuneFigures) {
    DialogoAcconto a;
    // Ticking copies the three June figures into the boxes and totals the municipality and the
    // State (571 + 319 = 890). Unticking puts every box back to 0,00.
    SpuntaCaricaAcconti(a, true, "571,00", "319,00", "0,00");
    EXPECT_EQ(a.txtComune, "571,00");
    EXPECT_EQ(a.txtStato, "319,00");
    EXPECT_EQ(a.txtPrima, "0,00");
    EXPECT_EQ(a.lblTotale, "890,00");
    SpuntaCaricaAcconti(a, false, "571,00", "319,00", "0,00");
    EXPECT_EQ(a.txtComune, "0,00");
    EXPECT_EQ(a.txtStato, "0,00");
    EXPECT_EQ(a.txtPrima, "0,00");
    EXPECT_EQ(a.lblTotale, "0,00");
    // An empty figure comes in as "0,00", while any other text is copied as given, so "0" stays
    // "0".
    SpuntaCaricaAcconti(a, true, "", "0", "");
    EXPECT_EQ(a.txtComune, "0,00");
    EXPECT_EQ(a.txtStato, "0");
    EXPECT_EQ(a.txtPrima, "0,00");
}

TEST(Acconto, DeductionNeverChangesTheTotalAndCalcolaReadsTheBoxes) {
    DialogoAcconto a;
    a.txtComune = "600,00";
    a.txtStato = "319,00";
    a.txtPrima = "100,00";
    // The total is the municipality plus the State only: 600 + 319 = 919.
    AggiornaTotale(a);
    EXPECT_EQ(a.lblTotale, "919,00");
    a.txtPrima = "999,00";
    AggiornaTotale(a);
    EXPECT_EQ(a.lblTotale, "919,00");
    // A box changed without the total being redrawn still counts as it stands.
    a.txtComune = "1.000,00";
    // ValoriAcconto parses the boxes, not the label, so the municipality now counts 1.000,00 and
    // the total handed over is 1000 + 319 = 1319. The deduction, 999, is handed over on its own.
    const auto v = ValoriAcconto(a);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->AccontoComuneVersato, 1000);
    EXPECT_EQ(v->AccontoStatoVersato, 319);
    EXPECT_EQ(v->DetrazioneAccontoVersata, 999);
    EXPECT_EQ(v->TotaleAccontoVersato, 1319);
}

// "Calcola" refuses a box that holds no amount, naming it, and never hands over another number;
// an empty box is nothing paid.
TEST(Acconto, ABoxThatHoldsNoAmountIsRefused) {
    // Each case gives the three boxes, the total the label must show after AggiornaTotale ("" when
    // the boxes cannot be summed) and the box refused. The deduction is outside the total, so
    // "33.5" there still shows 600,00 and is still refused.
    const struct {
        const char* comune;
        const char* stato;
        const char* prima;
        const char* totale;
        const char* controllo;  // empty: handed over
    } casi[] = {
        {"600,00", "", "0,00", "600,00", ""},      {"1000.50", "0,00", "0,00", "", "txtComune"},
        {"600,00", "8.6", "0,00", "", "txtStato"}, {"600,00", "0,00", "33.5", "600,00", "txtPrima"},
        {"abc", "0,00", "0,00", "", "txtComune"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.comune + std::string(" ") + c.stato + " " + c.prima);
        DialogoAcconto a;
        a.txtComune = c.comune;
        a.txtStato = c.stato;
        a.txtPrima = c.prima;
        AggiornaTotale(a);
        EXPECT_EQ(a.lblTotale, c.totale);
        const auto v = ValoriAcconto(a);
        // riuscito() is true exactly when no box is expected to be refused, and each accepted case
        // hands over a total of 600.
        EXPECT_EQ(v.riuscito(), *c.controllo == '\0');
        if (v) {
            EXPECT_EQ(v->TotaleAccontoVersato, 600);
        } else {
            EXPECT_EQ(v.rifiuto().controllo, c.controllo);
            EXPECT_TRUE(v.rifiuto().testo.starts_with("Devi immettere il valore della "));
        }
    }
}

TEST(DialogoTerreni, TierFigures) {
    // The income 1.000,00 becomes a value of 93.750,00 (Label10[1]). Above the first 6.000,00 it
    // falls into tiers of 9.500, 10.000, 6.500 and the rest, 61.750. Each tier's tax at 7,6 per
    // thousand is cut by a different share: 72,20 shows as 21,66 (30%), 76,00 as 38,00 (50%),
    // 49,40 as 37,05 (75%), and 469,30 stays whole. Label8 sums them to 566,01.
    const auto f = CalcolaScaglioni("1.000,00", "7,6");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Label10[0], "1.000,00");
    EXPECT_EQ(f->Label10[1], "93.750,00");
    const std::array<std::string, 4> quote = {"9.500,00", "10.000,00", "6.500,00", "61.750,00"};
    const std::array<std::string, 4> imposte = {"21,66", "38,00", "37,05", "469,30"};
    EXPECT_EQ(f->Label3, quote);
    EXPECT_EQ(f->Label6, imposte);
    for (const auto& t : f->Label4) EXPECT_EQ(t, "7,6/1000");
    EXPECT_EQ(f->Label8, "566,01");

    // An income of 64,00 becomes exactly 6.000,00, all of it in the exempt part, so the tax is
    // 0,00. The rate is shown as typed, "4/1000".
    const auto esente = CalcolaScaglioni("64,00", "4");
    EXPECT_EQ(esente->Label10[1], "6.000,00");
    EXPECT_EQ(esente->Label8, "0,00");
    EXPECT_EQ(esente->Label4[0], "4/1000");
    // An empty income or a rate that is not a number yields no figures at all.
    EXPECT_FALSE(CalcolaScaglioni("", "7,6"));
    EXPECT_FALSE(CalcolaScaglioni("1.000,00", "7,,6"));
}

TEST(Scaglioni, Limits) {
    using A = std::array<double, 4>;
    // Scaglioni splits a value into four taxed tiers above 6000: 9500, 10000 and 6500 wide, then
    // the rest. The cases pin each edge with a half euro and with one euro: 15500.5 still lies
    // wholly in the first tier, while 15501 puts 1 in the second.
    EXPECT_EQ(Scaglioni(6000), (A{0, 0, 0, 0}));
    EXPECT_EQ(Scaglioni(6000.5), (A{0, 0, 0, 0}));
    EXPECT_EQ(Scaglioni(6001), (A{1, 0, 0, 0}));
    EXPECT_EQ(Scaglioni(15500.5), (A{9500.5, 0, 0, 0}));
    EXPECT_EQ(Scaglioni(15501), (A{9500, 1, 0, 0}));
    EXPECT_EQ(Scaglioni(25500.5), (A{9500, 10000.5, 0, 0}));
    EXPECT_EQ(Scaglioni(32000.5), (A{9500, 10000, 6500.5, 0}));
    EXPECT_EQ(Scaglioni(93750), (A{9500, 10000, 6500, 61750}));
}

}  // namespace
