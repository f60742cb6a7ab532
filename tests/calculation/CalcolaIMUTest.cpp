// The worked examples of the standard calculation.
#include "Esempi.h"

using namespace esempi;

namespace {

// One worked example: its name, the inputs, the texts expected in named labels and the stored
// amounts expected; by default no amount is checked.
struct Caso {
    std::string nome;
    DatiCalcolo dati;
    Testi testi;
    Valori valori = {};
};

// Lets gtest print a case by its name alone.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

// Takes the inputs by value, so each case changes its own copy; the lambdas passed capture nothing
// and so convert to the function pointer.
DatiCalcolo Con(DatiCalcolo d, void (*modifica)(DatiCalcolo&)) {
    modifica(d);
    return d;
}

// 1.000,00 raised by 5% and multiplied by 160 gives 168.000, and at 4 per thousand that is 672,00.
// The 200,00 deduction leaves 472,00, paid as two instalments of 236,00 that each use 100,00 of
// deduction; the State gets nothing.
const Testi kAbitazione2012 = {
    {"Label8", "672,00"},      {"Label10", "672,00"},    {"Label11", "200,00"},
    {"Label18", "472,00"},     {"Label12", "236,00"},    {"Label14", "236,00"},
    {"Label13", "100,00"},     {"Label15", "100,00"},    {"lblCodCom", "3912"},
    {"lblCodSta", "0"},        {"lblF24Stato", "0,00"},  {"lblF24Stato1", "0,00"},
    {"lblF24Stato2", "0,00"},  {"lblF24Com1", "236,00"}, {"lblF24Com2", "236,00"},
    {"RataAcconto", "236,00"}, {"RataSaldo", "236,00"},
};

// Tax of 168,00 on 500,00 at 2 per thousand; 8 months of 12 give 112,00. The deduction for 8
// months, 133,33, exceeds that, so 112,00 of it is used, split 84,00 to 28,00 as 6 months to 2,
// and nothing is due.
const Testi kEccedenza2012 = {
    {"Label8", "168,00"},    {"Label10", "112,00"}, {"Label11", "112,00"}, {"Label18", "0"},
    {"Label12", "0"},        {"Label14", "0"},      {"Label13", "84,00"},  {"Label15", "28,00"},
    {"RataAcconto", "0,00"}, {"RataSaldo", "0,00"}, {"lblCodCom", "3912"}, {"lblCodSta", "0"},
};

// Both excess cases store zero for every share.
const Valori kNessunImporto = {{"QuotaStatoAnno", 0},
                               {"QuotaComuneAcconto", 0},
                               {"QuotaStatoAcconto", 0},
                               {"QuotaComuneSaldo", 0},
                               {"QuotaStatoSaldo", 0}};

// Instalment labels show whole euros: the advance is its amount rounded and the balance is the
// rounded year total less the rounded advance, so 890,40 and 890,40 of 1.780,80 show as 890,00 and
// 891,00, and 36,22 and 84,51 of 120,73 as 36,00 and 85,00.
std::vector<Caso> Casi() {
    // The State's 2012 share works out at 3,8 per thousand of the base, 168.000 gives 638,40, paid
    // as 319,20 twice; the municipality's advance is the instalment less the State's rounded one,
    // 890,40 − 319,00 = 571,40. Group D in 2013 follows suit: 709.800 at 7,6 per thousand is
    // 5.394,48, and 3.761,94 − 2.697,00 = 1.064,94.
    return {
        {"AbitazionePrincipale2012", AbitazionePrincipale("1.000,00", "4", 2012), kAbitazione2012},
        {"AbitazionePrincipaleInagibile",
         Con(AbitazionePrincipale("1.000,00", "4", 2012),
             [](DatiCalcolo& d) { d.chkInagibile = true; }),
         {{"Label8", "336,00"}, {"Label18", "136,00"}, {"Label12", "68,00"}, {"Label14", "68,00"}}},
        {"SecondaCasa2012",
         Immobile(0, "1.000,00", "10,6", 2012),
         {{"Label8", "1.780,80"},
          {"Label12", "890,00"},
          {"Label14", "891,00"},
          {"RataAcconto", "890,40"},
          {"RataSaldo", "890,40"},
          {"lblF24Stato", "638,00"},
          {"lblF24Stato1", "319,00"},
          {"lblF24Stato2", "319,00"},
          {"lblF24Com1", "571,00"},
          {"lblF24Com2", "571,00"},
          {"lblCodCom", "3918"},
          {"lblCodSta", "3919"}},
         {{"QuotaStatoAnno", 638.40},
          {"QuotaComuneAcconto", 571.40},
          {"QuotaStatoAcconto", 319.20},
          {"QuotaComuneSaldo", 571.40},
          {"QuotaStatoSaldo", 319.20}}},
        {"SecondaCasa2013",
         Immobile(0, "1.000,00", "10,6", 2013),
         {{"lblCodCom", "3918"},
          {"lblCodSta", "0"},
          {"lblF24Stato", "0"},
          {"lblF24Stato1", "0"},
          {"lblF24Stato2", "0"},
          {"lblF24Com1", "890,00"},
          {"lblF24Com2", "891,00"}},
         {{"QuotaComuneAcconto", 890.40},
          {"QuotaComuneSaldo", 890.40},
          {"QuotaStatoAcconto", 0},
          {"QuotaStatoSaldo", 0}}},
        {"SecondaCasaUnica2012",
         Con(Immobile(0, "1.000,00", "10,6", 2012), [](DatiCalcolo& d) { d.chkUnica = true; }),
         {{"Label12", "1.781,00"},
          {"Label13", "0,00"},
          {"Label14", "0,00"},
          {"Label15", "0"},
          {"RataAcconto", "1.780,80"},
          {"RataSaldo", "0,00"},
          {"lblF24Stato", "638,00"},
          {"lblF24Stato1", "638,00"},
          {"lblF24Com1", "1.142,00"},
          {"lblF24Stato2", "0"},
          {"lblF24Com2", "0"}},
         {{"QuotaStatoAcconto", 638.40},
          {"QuotaComuneAcconto", 1142.40},
          {"QuotaStatoSaldo", 0},
          {"QuotaComuneSaldo", 0}}},
        {"AbitazionePrincipaleUnica2012",
         Con(AbitazionePrincipale("1.000,00", "4", 2012),
             [](DatiCalcolo& d) { d.chkUnica = true; }),
         {{"Label12", "472,00"},
          {"Label13", "200,00"},
          {"Label14", "0,00"},
          {"Label15", "0"},
          {"lblF24Stato", "0"},
          {"lblF24Stato1", "0"},
          {"lblF24Stato2", "0"},
          {"lblF24Com1", "472,00"},
          {"lblF24Com2", "0,00"}}},
        {"Eccedenza2012", Mesi(AbitazionePrincipale("500,00", "2", 2012), "8", "6", "2"),
         Unisci(kEccedenza2012, EtichetteF24("0,00")), kNessunImporto},
        {"Eccedenza2013", Mesi(AbitazionePrincipale("500,00", "2", 2013), "8", "6", "2"),
         Unisci(kEccedenza2012, EtichetteF24("0")), kNessunImporto},
        {"EccedenzaDueProprietari",
         Con(AbitazionePrincipale("200,00", "2", 2012),
             [](DatiCalcolo& d) {
                 // Two owners and a 50% share: the year's 67,20 halves to 33,60, all of it offset
                 // by deduction.
                 d.txtNum = "2";
                 d.Text9 = "50";
             }),
         {{"Label10", "33,60"}, {"Label13", "16,80"}, {"Label15", "16,80"}}},
        {"D10_2012",
         Immobile(7, "10.000,00", "2", 2012),
         {{"Label8", "1.260,00"},
          {"Label12", "378,00"},
          {"Label14", "882,00"},
          {"Label13", "0"},
          {"Label15", "0"},
          {"lblCodCom", "3913"},
          {"lblCodSta", "0"},
          {"lblF24Com1", "378,00"},
          {"lblF24Com2", "882,00"},
          {"lblF24Stato", "0,00"},
          {"lblF24Stato1", "0,00"},
          {"lblF24Stato2", "0,00"}},
         {{"QuotaStatoAnno", 0}}},
        {"D10_2012_Reddito958",
         Immobile(7, "958,19", "2", 2012),
         {{"Label8", "120,73"},
          {"RataAcconto", "36,22"},
          {"Label12", "36,00"},
          {"RataSaldo", "84,51"},
          {"Label14", "85,00"}}},
        {"D10_2012_Reddito958OttoMesi",
         Mesi(Immobile(7, "958,19", "2", 2012), "8", "6", "2"),
         {{"Label10", "80,49"},
          {"RataAcconto", "24,15"},
          {"RataSaldo", "56,34"},
          {"Label12", "24,00"},
          {"Label14", "56,00"}}},
        {"D10_2013",
         Immobile(7, "10.000,00", "2", 2013),
         {{"Label12", "630,00"},
          {"Label14", "630,00"},
          {"lblCodCom", "0"},
          {"lblCodSta", "3925"},
          {"lblF24Stato", "1.260,00"},
          {"lblF24Stato1", "630,00"},
          {"lblF24Stato2", "630,00"},
          {"lblF24Com1", "0"},
          {"lblF24Com2", "0"}},
         {{"QuotaStatoAnno", 1260}}},
        {"D10_2013_Unica",
         Con(Immobile(7, "10.000,00", "2", 2013), [](DatiCalcolo& d) { d.chkUnica = true; }),
         {{"lblF24Stato", "1.260,00"},
          {"lblF24Stato1", "1.260,00"},
          {"lblF24Stato2", "0"},
          {"lblF24Com1", "0"},
          {"lblF24Com2", "0"}},
         {{"QuotaStatoAcconto", 1260}, {"QuotaComuneAcconto", 0}}},
        {"GruppoD2013",
         Immobile(6, "10.400,00", "10,6", 2013),
         {{"Label8", "7.523,88"},
          {"RataAcconto", "3.761,94"},
          {"Label12", "3.762,00"},
          {"Label14", "3.762,00"},
          {"lblCodCom", "3930"},
          {"lblCodSta", "3925"},
          {"lblF24Stato", "5.394,00"},
          {"lblF24Stato1", "2.697,00"},
          {"lblF24Stato2", "2.697,00"},
          {"lblF24Com1", "1.065,00"},
          {"lblF24Com2", "1.065,00"}},
         {{"QuotaStatoAnno", 5394.48}, {"QuotaComuneAcconto", 1064.94}}},
        {"GruppoD2012",
         Immobile(6, "10.400,00", "10,6", 2012),
         {{"Label8", "6.945,12"}, {"lblCodCom", "3918"}, {"lblCodSta", "3919"}},
         {{"QuotaStatoAnno", 2489.76}}},
        // Below 7,6 the State takes the whole tax: each instalment is the State's, with its cents,
        // and its labels are the instalments shown.
        {"GruppoD2013AliquotaBassa",
         Immobile(6, "10.400,00", "5,6", 2013),
         {{"Label12", "1.987,00"},
          {"Label14", "1.988,00"},
          {"lblF24Stato", "3.975,00"},
          {"lblF24Stato1", "1.987,00"},
          {"lblF24Stato2", "1.988,00"},
          {"lblF24Com1", "0,00"},
          {"lblF24Com2", "0,00"}},
         {{"QuotaStatoAnno", 3974.88},
          {"QuotaStatoAcconto", 1987.44},
          {"QuotaStatoSaldo", 1987.44},
          {"QuotaComuneAcconto", 0},
          {"QuotaComuneSaldo", 0}}},
        {"TerreniAgricoli2012",
         Con(Immobile(3, "448,00", "7,6", 2012), [](DatiCalcolo& d) { d.Text9 = "50"; }),
         {{"Label8", "574,56"},
          {"Label10", "287,28"},
          {"Label12", "144,00"},
          {"Label14", "143,00"},
          {"lblCodCom", "3914"},
          {"lblCodSta", "3915"},
          {"lblF24Stato", "144,00"},
          {"lblF24Stato1", "72,00"},
          {"lblF24Stato2", "72,00"},
          {"lblF24Com1", "72,00"},
          {"lblF24Com2", "72,00"}},
         {{"QuotaStatoAnno", 143.64}}},
        {"AreaFabbricabile2013",
         Immobile(4, "50.000,00", "10,6", 2013),
         {{"Label8", "530,00"},
          {"Label12", "265,00"},
          {"Label14", "265,00"},
          {"lblCodCom", "3916"},
          {"lblCodSta", "0"}}},
        {"Concordato2013",
         Con(Immobile(0, "1.000,00", "10,6", 2013), [](DatiCalcolo& d) { d.chkConcordato = true; }),
         {{"Label8", "1.335,60"}}},
    };
}

// More traces: 10.400,00 raised by 5% times 65 is 709.800, at 10,6 per thousand 7.523,88, and
// 6.945,12 with 60 in 2012; kind 7 in 2012 splits its 1.260,00 into 378,00 and 882,00, 30% and
// 70%; farmland 448,00 raised by 25% times 135 at 7,6 per thousand is 574,56, halved by the 50%
// share.
class EsempiCalcolaIMU : public ::testing::TestWithParam<Caso> {};

TEST_P(EsempiCalcolaIMU, EveryLabelAndStoredAmount) {
    const auto esito = CalcolaIMU(GetParam().dati);
    // A refusal fails the case and prints its text.
    ASSERT_TRUE(esito) << esito.rifiuto().testo;
    Verifica(*esito, GetParam().testi, GetParam().valori);
}

// The last argument names each instance after its case, so a failure shows which example it was.
INSTANTIATE_TEST_SUITE_P(Esempi, EsempiCalcolaIMU, ::testing::ValuesIn(Casi()),
                         [](const auto& info) { return info.param.nome; });

// 448 × 1,25 = 560; 1.000 × 1,05 = 1.050, reduced by a quarter for chkConcordato to 787,5; Text5
// "0" takes the 5% away and leaves 1.000. The kind-6 multiplier is 65 in 2013 and 60 in 2012.
TEST(CalcolaIMU, BaseAfterReductionAndRevaluation) {
    auto farm = Immobile(3, "448,00", "7,6", 2012);
    EXPECT_DOUBLE_EQ(CalcolaIMU(farm)->lavoro.Base, 560.0);
    auto concordato = Immobile(0, "1.000,00", "10,6", 2013);
    concordato.chkConcordato = true;
    EXPECT_DOUBLE_EQ(CalcolaIMU(concordato)->lavoro.Base, 787.5);
    auto senzaRivalutazione = Immobile(0, "1.000,00", "10,6", 2013);
    senzaRivalutazione.Text5 = "0";
    EXPECT_DOUBLE_EQ(CalcolaIMU(senzaRivalutazione)->lavoro.Base, 1000.0);
    EXPECT_EQ(CalcolaIMU(Immobile(6, "10.400,00", "10,6", 2013))->lavoro.Moltiplicatore, 65);
    EXPECT_EQ(CalcolaIMU(Immobile(6, "10.400,00", "10,6", 2012))->lavoro.Moltiplicatore, 60);
}

TEST(CalcolaIMU, ExcessNoticeAndClipboard) {
    const auto una = CalcolaIMU(Mesi(AbitazionePrincipale("500,00", "2", 2012), "8", "6", "2"));
    // With 8 months, 500,00 gives 112,00 of tax while the deduction is 200 × 8/12 = 133,33; the
    // 21,33 left over is what the notice shows and what goes to the clipboard.
    ASSERT_TRUE(una->eccedenza);
    EXPECT_EQ(una->eccedenza->titolo, "Fiscorama - Eccedenza imposta detraibile");
    EXPECT_EQ(una->eccedenza->appunti, "21,33");
    EXPECT_EQ(una->eccedenza->testo,
              "Eccedenza d'imposta detraibile = 21,33 euro\r\n"
              "(21,33 euro x proprietari: 1)\r\n"
              "\r\n"
              "Ai sensi della Circolare dell'Agenzia delle Entrate n. 114 del 25/5/99\r\n"
              "tale eccedenza può essere computata sull'imposta dovuta per UNA pertinenza\r\n"
              "cui va riservato lo stesso trattamento fiscale dell'abitazione principale.\r\n"
              "\r\n"
              "Tale importo verrà copiato negli appunti e potrà essere incollato\r\n"
              "nella voce detrazione nel calcolo della pertinenza dell'abitazione.");
    // The deduction is kept unrounded.
    EXPECT_NEAR(una->lavoro.Detrazione, 133.3333333, 1e-6);

    auto d = AbitazionePrincipale("200,00", "2", 2012);
    d.txtNum = "2";
    d.Text9 = "50";
    const auto due = CalcolaIMU(d);
    ASSERT_TRUE(due->eccedenza);
    // 66,40 for each of 2 owners gives 132,80; only the text before the first blank line is
    // compared.
    EXPECT_EQ(due->eccedenza->appunti, "132,80");
    EXPECT_EQ(due->eccedenza->testo.substr(0, due->eccedenza->testo.find("\r\n\r\n")),
              "Eccedenza d'imposta detraibile = 132,80 euro\r\n(66,40 euro x proprietari: 2)");

    // Where the deduction does not exceed the tax there is no notice.
    EXPECT_FALSE(CalcolaIMU(AbitazionePrincipale("1.000,00", "4", 2012))->eccedenza);
}

TEST(CalcolaIMU, RefusesWhatItCannotComputeWith) {
    struct Caso {
        void (*modifica)(DatiCalcolo&);
        const char* controllo;
    } casi[] = {
        {[](DatiCalcolo& d) { d.Text3 = ""; }, "Text3"},
        {[](DatiCalcolo& d) { d.Text3 = "abc"; }, "Text3"},
        {[](DatiCalcolo& d) { d.Text4 = "1,2,3"; }, "Text4"},
        {[](DatiCalcolo& d) { d.Text9 = ""; }, "Text9"},
        {[](DatiCalcolo& d) { d.txtNum = "00"; }, "txtNum"},
        {[](DatiCalcolo& d) { d.Text7 = "due"; }, "Text7"},
        {[](DatiCalcolo& d) { d.Option1 = 9; }, "Option1(0)"},
    };
    // Each case spoils one input of a valid main-home example, and the refusal must name the
    // control holding it; a kind of 9 names "Option1(0)". Owners "00" and a rate with two commas
    // are refused as well as empty or non-numeric texts.
    for (const auto& c : casi) {
        auto d = AbitazionePrincipale("1.000,00", "4", 2012);
        c.modifica(d);
        const auto esito = CalcolaIMU(d);
        ASSERT_FALSE(esito) << c.controllo;
        EXPECT_EQ(esito.rifiuto().controllo, c.controllo);
    }
}

}  // namespace
