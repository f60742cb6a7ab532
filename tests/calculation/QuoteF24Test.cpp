// The F24 split of every variant against amounts worked out by hand: the ordinary split and its
// whole-euro State labels, the State share that takes the whole tax (each instalment the State's to
// the cent), a State part moved to the other instalment where its own cannot hold it, a December
// credit left to the municipality, and D/10 above the State rate. Each row is also run through the
// checks every variant's split must pass.
#include "CasiVarianti.h"
#include "QuoteF24.h"

using namespace esempi;

namespace {

// The inputs with one more box ticked.
DatiCalcolo Con(DatiCalcolo d, bool DatiCalcolo::*casella) {
    d.*casella = true;
    return d;
}

// A dwelling, not a main home, of income 958,19 at 1 per thousand in 2012: base 1.006,0995, tax
// 160,97592. The State share at 3,8 per thousand (611,71) would exceed it: the State takes
// 160,97592, the whole tax.
DatiCalcolo Abitazione1PerMille() {
    return Immobile(0, "958,19", "1", 2012);
}

// Land farmed directly, dominical income 1.000,00 with the revaluation of 25 (value 93.750, tier
// amounts 9.500, 10.000, 6.500 and 61.750) in 2012. At 2 per thousand the tiers tax 5,70 + 10,00 +
// 9,75 + 123,50 = 148,95, less than the State's 283,005 at 3,8: the State takes 148,95.
DatiCalcolo Terreno(std::string aliquota) {
    return Con(Immobile(3, "1.000,00", std::move(aliquota), 2012), &DatiCalcolo::chkTerreni);
}

Valori Quote(double anno, double statoGiugno, double comuneGiugno, double statoDicembre,
             double comuneDicembre) {
    return {{"QuotaStatoAnno", anno},
            {"QuotaStatoAcconto", statoGiugno},
            {"QuotaComuneAcconto", comuneGiugno},
            {"QuotaStatoSaldo", statoDicembre},
            {"QuotaComuneSaldo", comuneDicembre}};
}

Testi Mostrato(const char* codice, const char* stato, const char* stato1, const char* comune1,
               const char* stato2, const char* comune2) {
    return {{"lblCodCom", codice},   {"lblF24Stato", stato},   {"lblF24Stato1", stato1},
            {"lblF24Com1", comune1}, {"lblF24Stato2", stato2}, {"lblF24Com2", comune2}};
}

std::vector<Caso> Casi() {
    return {
        // Income 1.000,00 at 10,6 (tax 1.780,80, halves 890,40), State share 638,40 at 3,8: each
        // half gives the State 319,20, shown 319,00, and the municipality the rest after the
        // label, 890,40 - 319,00.
        {"OrdinarySplit", Chi::Normale, Immobile(0, "1.000,00", "10,6", 2012),
         Mostrato("3918", "638,00", "319,00", "571,00", "319,00", "571,00"),
         Quote(638.40, 319.20, 571.40, 319.20, 571.40)},
        // The same paid at once: the State share and the rest, 1.780,80 - 638,40, in June.
        {"OrdinarySingle", Chi::Normale,
         Con(Immobile(0, "1.000,00", "10,6", 2012), &DatiCalcolo::chkUnica),
         Mostrato("3918", "638,00", "638,00", "1.142,00", "0", "0"),
         Quote(638.40, 638.40, 1142.40, 0, 0)},
        // Halves 80,48796: June 80,49, December 160,97592 - 80,49 = 80,48592, also 80,49; the
        // labels are those of the instalments, 80,00 and 81,00 (160,97592 - 80,00).
        {"WholeTaxToTheState", Chi::Normale, Abitazione1PerMille(),
         Mostrato("3918", "161,00", "80,00", "0,00", "81,00", "0,00"),
         Quote(160.97592, 80.49, 0, 80.49, 0)},
        // Paid at once: 160,98, shown 161,00, all the State's.
        {"WholeTaxToTheStateSingle", Chi::Normale,
         Con(Abitazione1PerMille(), &DatiCalcolo::chkUnica),
         Mostrato("3918", "161,00", "161,00", "0,00", "0", "0"), Quote(160.97592, 160.98, 0, 0, 0)},
        // 100,00 paid in June leaves 60,97592, so 60,98 in December: both the State's.
        {"WholeTaxToTheStatePaid", Chi::Manuale,
         Con(Abitazione1PerMille(), &DatiCalcolo::chkManuale),
         Mostrato("3918", "161,00", "100,00", "0,00", "61,00", "0,00"),
         Quote(160.97592, 100, 0, 60.98, 0), AccontoVersato{100, 0, 0, 100}},
        // Income 1.000,00 at 10,6 (tax 1.780,80, State share 638,40, halves 319,20) with 300,00
        // paid in June: June holds 300,00 of the State's half and the 19,20 it cannot hold moves to
        // December, 319,20 + 19,20 = 338,40, shown 338,00. The municipality has nothing in June
        // (300,00 - 300,00) and in December 1.780,80 - 300,00 - 338,00 = 1.142,80.
        {"PaidBelowTheStateHalfMovesTheStateToDecember", Chi::Manuale,
         Con(Immobile(0, "1.000,00", "10,6", 2012), &DatiCalcolo::chkManuale),
         Unisci(Mostrato("3918", "638,00", "300,00", "0,00", "338,00", "1.143,00"),
                {{"Label12", "300,00"}, {"Label14", "1.481,00"}}),
         Quote(638.40, 300, 0, 338.40, 1142.80), AccontoVersato{300, 0, 0, 300}},
        // 200,00 paid leaves a December credit of 39,02 (shown -39,00), the municipality's: the
        // State's December half, 80,49, joins its June half, 160,98 shown 161,00, and the
        // municipality has the rest of June, 200,00 - 161,00.
        {"PaidBeyondTheTax", Chi::Manuale, Con(Abitazione1PerMille(), &DatiCalcolo::chkManuale),
         Mostrato("3918", "161,00", "161,00", "39,00", "0,00", "-39,00"),
         Quote(160.97592, 160.98, 39.00, 0, -39.02), AccontoVersato{200, 0, 0, 200}},
        // June at the fixed 7,6 per thousand: half of 1.223,416992, 611,71; December 160,97592 -
        // 611,71 is a credit of 450,73. As above, the whole State share goes in June: 160,98, shown
        // 161,00, and June's rest, 611,71 - 161,00, is the municipality's.
        {"FixedAdvanceBeyondTheTax", Chi::AccontoFisso,
         Con(Abitazione1PerMille(), &DatiCalcolo::chkFisso),
         Mostrato("3918", "161,00", "161,00", "451,00", "0,00", "-450,00"),
         Quote(160.97592, 160.98, 450.71, 0, -450.73)},
        // Income 1.000,00 at 4: tax 672,00, June at 7,6 half of 1.276,80, 638,40, December 33,60.
        // The State share at 3,8 is 638,40: of its December half, 319,20, December holds 33,60 and
        // June takes the other 285,60, so June's State part is 604,80, shown 605,00. The
        // municipality has 638,40 - 605,00 in June, and in December 33,60 - 34,00, raised to 0.
        {"FixedAdvanceStateMovedToJune", Chi::AccontoFisso,
         Con(Immobile(0, "1.000,00", "4", 2012), &DatiCalcolo::chkFisso),
         Mostrato("3918", "638,00", "605,00", "33,00", "34,00", "0,00"),
         Quote(638.40, 604.80, 33.40, 33.60, 0)},
        // D/10 in 2013, income 958,19 at 3: tax 181,09791, halves 90,55. The State share at 2 per
        // thousand, 120,73194, gives 60,37 in June and 60,36 in December; the municipality takes
        // the rest of each to the cent under 3930.
        {"D10AboveTheStateRate", Chi::Normale, Immobile(7, "958,19", "3", 2013),
         Mostrato("3930", "121,00", "60,00", "30,00", "60,00", "30,00"),
         Quote(120.73194, 60.37, 30.18, 60.36, 30.19)},
        // Land at 7,6: tax 566,01, halves 283,005; the State share 283,005 gives 141,50 a half
        // and the municipality each half less half the State share, 141,5025, so 141,50.
        {"LandOrdinarySplit", Chi::Terreni, Terreno("7,6"),
         Mostrato("3914", "283,00", "142,00", "142,00", "142,00", "142,00"),
         Quote(283.005, 141.50, 141.50, 141.50, 141.50)},
        // Land at 2: halves 74,475, each the State's, 74,48, shown 74,00.
        {"LandWholeTaxToTheState", Chi::Terreni, Terreno("2"),
         Mostrato("3914", "149,00", "74,00", "0,00", "74,00", "0,00"),
         Quote(148.95, 74.48, 0, 74.48, 0)},
        // Paid at once, the labels alone carry it: 148,95 to the State, nothing to the
        // municipality.
        {"LandWholeTaxToTheStateSingle", Chi::Terreni, Con(Terreno("2"), &DatiCalcolo::chkUnica),
         Mostrato("3914", "149,00", "149,00", "0,00", "0", "0"), Quote(148.95, 74.48, 0, 74.48, 0)},
        // 70,00 paid in June leaves 78,95: both the State's.
        {"LandWholeTaxToTheStatePaid", Chi::TerreniManuale, Terreno("2"),
         Mostrato("3914", "149,00", "70,00", "0,00", "79,00", "0,00"),
         Quote(148.95, 70, 0, 78.95, 0), AccontoVersato{0, 70, 0, 70}},
        // June at the fixed 7,6: half of 566,01, 283,005; December 148,95 - 283,005 = -134,055, a
        // credit of 134,06. The State's two halves of 74,48 go in June, 148,96, shown 149,00; the
        // municipality has June's rest, 283,005 - 148,96 = 134,045, so 134,05.
        {"LandFixedAdvanceBeyondTheTax", Chi::TerreniAccontoFisso, Terreno("2"),
         Mostrato("3914", "149,00", "149,00", "134,00", "0,00", "-134,00"),
         Quote(148.95, 148.96, 134.05, 0, -134.06)},
    };
}

class RipartizioneAMano : public ::testing::TestWithParam<Caso> {};

TEST_P(RipartizioneAMano, StateAndMunicipalityAmountsAndLabels) {
    const Caso& c = GetParam();
    const auto r = Esegui(c);
    ASSERT_TRUE(r);
    Verifica(*r, c.testi, c.valori);
    VerificaQuoteF24(c.dati, *r);
}

INSTANTIATE_TEST_SUITE_P(Tabella, RipartizioneAMano, ::testing::ValuesIn(Casi()),
                         [](const ::testing::TestParamInfo<Caso>& info) {
                             return info.param.nome;
                         });

}  // namespace
