// The worked examples of the fixed advance, the advance actually paid and land farmed directly.
#include "CasiVarianti.h"

#include <functional>
#include <type_traits>

using namespace esempi;

namespace {

// Land farmed directly: dominical income 448 with the revaluation of 25 (value 42000), share 50.
DatiCalcolo Terreno(std::string aliquota, int anno) {
    // The share 50 in Text9 halves the tax: in TerreniFisso2012 the whole tax of 181,80 becomes
    // the taxpayer's 90,90.
    DatiCalcolo d = Immobile(3, "448,00", std::move(aliquota), anno);
    d.chkTerreni = true;
    d.Text9 = "50";
    return d;
}

// Income 1.000,00 with the default revaluation of 25 gives a base of 1.250, as the Terreni test
// checks through base × 75 = 93.750. At rate 7,6 the whole tax is 566,01, paid in halves of
// 283,01.
DatiCalcolo Terreno1000(int anno) {
    DatiCalcolo d = Immobile(3, "1.000,00", "7,6", anno);
    d.chkTerreni = true;
    return d;
}

// The same data with the single payment ticked.
DatiCalcolo Unica(DatiCalcolo d) {
    d.chkUnica = true;
    return d;
}

// The total paid is the municipality's part plus the State's. Versato(600, 319) totals 919, the
// June instalment that Manuale_Versati919 expects.
AccontoVersato Versato(double comune, double stato, double detrazione = 0) {
    return {comune, stato, detrazione, comune + stato};
}

// Main home of 500,00 at rate 2 for 8 months: 500 × 1,05 × 160 × 0,002 = 168 a year, so 112,00 for
// 8 months. The deduction used is capped at the tax and split 84,00 and 28,00, in the ratio of
// Mesi's 6 and 2. Nothing is due, and no State code is given.
const Testi kEccedenza = {
    {"Label11", "112,00"}, {"Label18", "0"},     {"Label12", "0"},        {"Label14", "0"},
    {"Label13", "84,00"},  {"Label15", "28,00"}, {"RataAcconto", "0,00"}, {"RataSaldo", "0,00"},
    {"lblCodCom", "3912"}, {"lblCodSta", "0"},
};
// All five stored amounts at zero, for cases where nothing goes to either party.
const Valori kNessunImporto = {{"QuotaStatoAnno", 0},
                               {"QuotaComuneAcconto", 0},
                               {"QuotaStatoAcconto", 0},
                               {"QuotaComuneSaldo", 0},
                               {"QuotaStatoSaldo", 0}};

// Each case names the variant Chi runs, its data, and the labels and stored amounts to expect. For
// the paid variants it also gives the amounts paid.
std::vector<Caso> Casi() {
    // The excess data serve both the fixed and the paid variant. Their F24 labels differ by year:
    // 0,00 in 2012 and a bare 0 in 2013.
    const auto eccedenza2012 = Mesi(AbitazionePrincipale("500,00", "2", 2012), "8", "6", "2");
    const auto eccedenza2013 = Mesi(AbitazionePrincipale("500,00", "2", 2013), "8", "6", "2");
    return {
        // Fixed advance.
        {"Fisso_AbitazionePrincipale",
         Chi::AccontoFisso,
         AbitazionePrincipale("1.000,00", "6", 2012),
         {{"Label8", "1.008,00"},
          {"Label10", "1.008,00"},
          {"Label18", "808,00"},
          {"Label12", "236,00"},
          {"Label14", "572,00"},
          {"Label13", "100,00"},
          {"Label15", "100,00"},
          {"RataAcconto", "236,00"},
          {"RataSaldo", "572,00"},
          {"lblCodCom", "3912"},
          {"lblCodSta", "0"},
          {"lblF24Stato", "0,00"},
          {"lblF24Stato1", "0,00"},
          {"lblF24Stato2", "0,00"},
          {"lblF24Com1", "236,00"},
          {"lblF24Com2", "572,00"}}},
        {"Fisso_SecondaCasa",
         Chi::AccontoFisso,
         Immobile(0, "1.000,00", "10,6", 2012),
         {{"Label8", "1.780,80"},
          {"RataAcconto", "638,40"},
          {"Label12", "638,00"},
          {"RataSaldo", "1.142,40"},
          {"Label14", "1.143,00"},
          {"lblF24Stato", "638,00"},
          {"lblF24Stato1", "319,00"},
          {"lblF24Stato2", "319,00"},
          {"lblF24Com1", "319,00"},
          {"lblF24Com2", "823,00"},
          {"lblCodCom", "3918"},
          {"lblCodSta", "3919"}},
         {{"QuotaStatoAnno", 638.40}}},
        {"Fisso_AliquotaSottoLaFissa",
         Chi::AccontoFisso,
         AbitazionePrincipale("1.000,00", "2", 2012),
         {{"Label10", "336,00"},
          {"Label12", "236,00"},
          {"RataSaldo", "-100,00"},
          {"Label14", "-100,00"},
          {"lblF24Com2", "-100,00"}},
         {{"QuotaComuneSaldo", -100}}},
        {"Fisso_GiugnoAZero",
         Chi::AccontoFisso,
         AbitazionePrincipale("250,00", "6", 2012),
         {{"Label12", "0,00"}, {"RataAcconto", "0,00"}, {"Label14", "52,00"}}},
        {"Fisso_Eccedenza", Chi::AccontoFisso, eccedenza2012,
         Unisci(kEccedenza, EtichetteF24("0,00")), kNessunImporto},
        {"Fisso_GruppoD2013",
         Chi::AccontoFisso,
         Immobile(6, "10.400,00", "10,6", 2013),
         {{"Label8", "7.523,88"},
          {"RataAcconto", "2.697,24"},
          {"Label12", "2.697,00"},
          {"Label14", "4.827,00"},
          {"lblF24Stato", "5.394,00"},
          {"lblF24Stato1", "2.697,00"},
          {"lblF24Stato2", "2.697,00"},
          {"lblF24Com1", "0,00"},
          {"lblF24Com2", "2.130,00"},
          {"lblCodCom", "3930"},
          {"lblCodSta", "3925"}},
         {{"QuotaStatoAnno", 5394.48}}},
        {"Fisso_GruppoD2013AliquotaBassa",
         Chi::AccontoFisso,
         Immobile(6, "10.400,00", "5,6", 2013),
         // The State's 3.974,88 is the whole tax: each instalment is the State's.
         {{"Label12", "2.697,00"},
          {"Label14", "1.278,00"},
          {"lblF24Stato", "3.975,00"},
          {"lblF24Stato1", "2.697,00"},
          {"lblF24Com1", "0,00"},
          {"lblF24Stato2", "1.278,00"},
          {"lblF24Com2", "0,00"}},
         {{"QuotaStatoAcconto", 2697.24},
          {"QuotaComuneAcconto", 0},
          {"QuotaStatoSaldo", 1277.64},
          {"QuotaComuneSaldo", 0}}},
        {"TerreniFisso2012",
         Chi::TerreniAccontoFisso,
         Terreno("8", 2012),
         {{"Label8", "181,80"},
          {"Label10", "90,90"},
          {"Label11", "0,00"},
          {"Label13", "0,00"},
          {"Label15", "0,00"},
          {"Label18", "90,90"},
          {"Label12", "43,18"},
          {"Label14", "48,00"},
          {"RataAcconto", "43,18"},
          {"RataSaldo", "47,72"},
          {"lblF24Stato", "43,00"},
          {"lblF24Stato1", "22,00"},
          {"lblF24Stato2", "22,00"},
          {"lblF24Com1", "22,00"},
          {"lblF24Com2", "26,00"},
          {"lblCodCom", "3914"},
          {"lblCodSta", "3915"}},
         {{"QuotaStatoAnno", 43.1775}}},
        {"TerreniFisso2013",
         Chi::TerreniAccontoFisso,
         Terreno("8", 2013),
         {{"lblF24Stato", "0"},
          {"lblF24Stato1", "0"},
          {"lblF24Stato2", "0"},
          {"lblF24Com1", "43,00"},
          {"lblF24Com2", "48,00"},
          {"lblCodCom", "3914"},
          {"lblCodSta", "0"}}},
        {"TerreniFisso_SottoLaFranchigia",
         Chi::TerreniAccontoFisso,
         [] {
             // Income 64,00 gives a value of 64 × 1,25 × 75 = 6.000, and every amount comes out
             // zero, all five stored amounts included.
             auto d = Terreno("8", 2012);
             d.Text3 = "64,00";
             return d;
         }(),
         {{"Label8", "0,00"},
          {"Label10", "0,00"},
          {"Label12", "0,00"},
          {"Label14", "0,00"},
          {"RataAcconto", "0,00"},
          {"RataSaldo", "0,00"},
          {"lblF24Stato", "0,00"},
          {"lblF24Stato1", "0,00"},
          {"lblF24Stato2", "0,00"},
          {"lblF24Com1", "0,00"},
          {"lblF24Com2", "0,00"}},
         kNessunImporto},

        // Land farmed directly.
        {"Terreni_QuattroScaglioni",
         Chi::Terreni,
         Terreno1000(2012),
         {{"Label8", "566,01"}, {"Label12", "283,01"}, {"Label14", "283,01"}}},
        {"Terreni_QuotaStato2012",
         Chi::Terreni,
         Terreno1000(2012),
         {{"lblF24Stato", "283,00"},
          {"lblF24Stato1", "142,00"},
          {"lblF24Stato2", "142,00"},
          {"lblCodCom", "3914"},
          {"lblCodSta", "3915"}},
         {{"QuotaStatoAnno", 283.005}, {"QuotaStatoAcconto", 141.50}, {"QuotaStatoSaldo", 141.50}}},
        {"Terreni_2013",
         Chi::Terreni,
         Terreno1000(2013),
         {{"lblCodSta", "0"},
          {"lblF24Stato", "0"},
          {"lblF24Stato1", "0"},
          {"lblF24Stato2", "0"},
          {"lblF24Com1", "283,00"},
          {"lblF24Com2", "283,00"}},
         {{"QuotaStatoAnno", 0}, {"QuotaComuneAcconto", 283.01}, {"QuotaComuneSaldo", 283.01}}},
        {"Terreni_Unica2013",
         Chi::Terreni,
         Unica(Terreno1000(2013)),
         {{"Label12", "283,01"},
          {"Label14", "283,01"},
          {"RataAcconto", "283,01"},
          {"RataSaldo", "283,01"},
          {"lblF24Stato", "0"},
          {"lblF24Stato1", "0"},
          {"lblF24Stato2", "0"},
          {"lblF24Com1", "566,00"},
          {"lblF24Com2", "0"}},
         {{"QuotaComuneAcconto", 283.01}, {"QuotaComuneSaldo", 283.01}}},
        {"Terreni_Unica2012",
         Chi::Terreni,
         Unica(Terreno1000(2012)),
         {{"Label12", "283,01"},
          {"Label14", "283,01"},
          {"lblF24Stato", "283,00"},
          {"lblF24Stato1", "283,00"},
          {"lblF24Stato2", "0"},
          {"lblF24Com1", "283,00"},
          {"lblF24Com2", "0"}}},
        {"Terreni_AliquotaSottoQuellaDelloStato",
         Chi::Terreni,
         [] {
             // Only the rate drops from 7,6 to 2, so the tax scales to 566,01 × 2 / 7,6 = 148,95.
             // It is shown as 149,00, with halves of 74,475 shown as 74,00.
             auto d = Terreno1000(2012);
             d.Text4 = "2";
             return d;
         }(),
         // The State share at 3,8 would be 283,005: the State takes the whole tax instead.
         {{"Label8", "148,95"},
          {"lblF24Stato", "149,00"},
          {"lblF24Stato1", "74,00"},
          {"lblF24Stato2", "74,00"},
          {"lblF24Com1", "0,00"},
          {"lblF24Com2", "0,00"}},
         {{"QuotaStatoAnno", 148.95}, {"QuotaComuneAcconto", 0}, {"QuotaComuneSaldo", 0}}},

        // Advance actually paid.
        {"Manuale_Versati919",
         Chi::Manuale,
         Immobile(0, "1.000,00", "10,6", 2012),
         {{"Label8", "1.780,80"},
          {"Label12", "919,00"},
          {"Label14", "862,00"},
          {"RataAcconto", "919,00"},
          {"RataSaldo", "861,80"},
          {"Label13", "0,00"},
          {"Label15", "0,00"},
          {"lblF24Stato", "638,00"},
          {"lblF24Stato1", "319,00"},
          {"lblF24Stato2", "319,00"},
          {"lblF24Com1", "600,00"},
          {"lblF24Com2", "543,00"},
          {"lblCodCom", "3918"},
          {"lblCodSta", "3919"}},
         {{"QuotaStatoAnno", 638.40}},
         Versato(600, 319)},
        {"Manuale_Versati300",
         Chi::Manuale,
         Immobile(0, "1.000,00", "10,6", 2012),
         // June holds less than the State's half: December takes the rest of the State share.
         {{"Label12", "300,00"},
          {"Label14", "1.481,00"},
          {"lblF24Stato1", "300,00"},
          {"lblF24Com1", "0,00"},
          {"lblF24Stato2", "338,00"},
          {"lblF24Com2", "1.143,00"}},
         {{"QuotaStatoAcconto", 300},
          {"QuotaComuneAcconto", 0},
          {"QuotaStatoSaldo", 338.4},
          {"QuotaComuneSaldo", 1142.8}},
         Versato(300, 0)},
        {"Manuale_AbitazionePrincipale",
         Chi::Manuale,
         AbitazionePrincipale("1.000,00", "6", 2012),
         {{"Label18", "808,00"},
          {"Label12", "350,00"},
          {"Label14", "458,00"},
          {"Label13", "100,00"},
          {"Label15", "100,00"},
          {"lblCodCom", "3912"},
          {"lblCodSta", "0"},
          {"lblF24Stato", "0,00"},
          {"lblF24Stato1", "0,00"},
          {"lblF24Stato2", "0,00"},
          {"lblF24Com1", "350,00"},
          {"lblF24Com2", "458,00"}},
         {},
         Versato(350, 0, 100)},
        {"Manuale_ComeIlCalcoloStandard",
         Chi::Manuale,
         AbitazionePrincipale("1.000,00", "6", 2012),
         {{"Label14", "404,00"}},
         {},
         Versato(404, 0, 100)},
        {"Manuale_D10_2012",
         Chi::Manuale,
         Mesi(Immobile(7, "1.000,00", "2", 2012), "6", "6", "0"),
         {{"Label10", "63,00"},
          {"Label12", "20,00"},
          {"Label14", "43,00"},
          {"Label13", "0"},
          {"Label15", "0"},
          {"lblCodCom", "3913"},
          {"lblCodSta", "0"},
          {"lblF24Stato", "0,00"},
          {"lblF24Stato1", "0,00"},
          {"lblF24Stato2", "0,00"},
          {"lblF24Com1", "20,00"},
          {"lblF24Com2", "43,00"}},
         {},
         Versato(20, 0)},
        {"Manuale_D10_2013",
         Chi::Manuale,
         Immobile(7, "1.000,00", "2", 2013),
         {{"Label10", "126,00"},
          {"Label12", "63,00"},
          {"Label14", "63,00"},
          {"lblCodCom", "0"},
          {"lblCodSta", "3925"},
          {"lblF24Stato", "126,00"},
          {"lblF24Stato1", "63,00"},
          {"lblF24Stato2", "63,00"},
          {"lblF24Com1", "0"},
          {"lblF24Com2", "0"}},
         {{"QuotaStatoAnno", 126}},
         Versato(0, 63)},
        {"Manuale_Eccedenza2012", Chi::Manuale, eccedenza2012,
         Unisci(kEccedenza, EtichetteF24("0,00")), kNessunImporto, Versato(123, 45, 67)},
        {"Manuale_Eccedenza2013", Chi::Manuale, eccedenza2013,
         Unisci(kEccedenza, EtichetteF24("0")), kNessunImporto, Versato(123, 45, 67)},
        {"TerreniManuale2012",
         Chi::TerreniManuale,
         Terreno("8", 2012),
         {{"Label10", "90,90"},
          {"Label12", "46,00"},
          {"Label14", "44,90"},
          {"lblF24Stato", "43,00"},
          {"lblF24Stato1", "22,00"},
          {"lblF24Stato2", "21,00"},
          {"lblF24Com1", "24,00"},
          {"lblF24Com2", "24,00"},
          {"lblCodCom", "3914"},
          {"lblCodSta", "3915"}},
         {{"QuotaStatoAnno", 43.1775}, {"QuotaStatoSaldo", 21.18}, {"QuotaComuneSaldo", 23.72}},
         Versato(24, 22)},
        {"TerreniManuale2013",
         Chi::TerreniManuale,
         Terreno("8", 2013),
         {{"Label12", "45,45"},
          {"Label14", "45,45"},
          {"lblF24Stato", "0"},
          {"lblF24Stato1", "0"},
          {"lblF24Stato2", "0"},
          {"lblF24Com1", "45,00"},
          {"lblF24Com2", "45,00"},
          {"lblCodCom", "3914"},
          {"lblCodSta", "0"}},
         {},
         Versato(45.45, 0)},
    };
}

class EsempiVarianti : public ::testing::TestWithParam<Caso> {};

TEST_P(EsempiVarianti, EveryLabelAndStoredAmount) {
    // A refusal from Esegui stops the case and prints its message. Otherwise every listed label
    // and stored amount is compared.
    const auto esito = Esegui(GetParam());
    ASSERT_TRUE(esito) << esito.rifiuto().testo;
    Verifica(*esito, GetParam().testi, GetParam().valori);
}

// Each case is named by nome, so names must stay unique and made only of letters, digits and
// underscores, as GoogleTest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Esempi, EsempiVarianti, ::testing::ValuesIn(Casi()),
                         [](const auto& info) { return info.param.nome; });

// At rate 4 in 2012, which the test name takes as the fixed rate, the fixed advance and the
// standard calculation match. They are compared on every label and amount that Etichette and
// Importi list, through member pointers.
TEST(AccontoFisso, WithTheTypedRateEqualToTheFixedOneItIsTheStandardCalculation) {
    const auto d = AbitazionePrincipale("1.000,00", "4", 2012);
    const auto fisso = CalcolaIMUaccontoFisso(d);
    const auto standard = CalcolaIMU(d);
    for (const auto& [nome, campo] : Etichette())
        EXPECT_EQ((*fisso).*campo, (*standard).*campo) << nome;
    for (const auto& [nome, campo] : Importi())
        EXPECT_EQ((*fisso).*campo, (*standard).*campo) << nome;
}

// A deduction of 200 for 8 of 12 months is 133,33; less the tax of 112,00, it leaves 21,33, the
// text placed in appunti.
TEST(AccontoFisso, ExcessNoticeAsTheStandardCalculation) {
    const auto r =
        CalcolaIMUaccontoFisso(Mesi(AbitazionePrincipale("500,00", "2", 2012), "8", "6", "2"));
    ASSERT_TRUE(r->eccedenza);
    EXPECT_EQ(r->eccedenza->appunti, "21,33");
}

// Paying 500 and declaring a deduction of 300 still leaves the excess at 21,33, since it depends
// only on the tax and the deduction.
TEST(AccontoVersato, ExcessIgnoresTheAmountsPaid) {
    const auto r = Fiscoramamanuale(Mesi(AbitazionePrincipale("500,00", "2", 2012), "8", "6", "2"),
                                    Versato(500, 0, 300));
    ASSERT_TRUE(r->eccedenza);
    EXPECT_EQ(r->eccedenza->appunti, "21,33");
}

// Land not farmed directly goes through the buildings' paid variant with multiplier 135 and codes
// 3914 and 3915. Ticking chkTerreni and calling the land variant uses multiplier 75.
TEST(AccontoVersato, FarmLandNotFarmedDirectlyIsTaxedAsInTheBuildingsVariant) {
    auto d = Immobile(3, "448,00", "7,6", 2012);
    const auto r = Fiscoramamanuale(d, Versato(100, 0));
    EXPECT_EQ(r->lavoro.Moltiplicatore, 135);
    EXPECT_EQ(r->lblCodCom, "3914");
    EXPECT_EQ(r->lblCodSta, "3915");
    d.chkTerreni = true;
    EXPECT_EQ(CalcolaIMUterreniManuale(d, Versato(100, 0))->lavoro.Moltiplicatore, 75);
}

TEST(Terreni, ValueAndBaseFollowTheRevaluationBox) {
    // Base × 75 = 93.750 means a base of 1.250, the income with its revaluation of 25. With Text6
    // "0", the base is the income itself.
    auto d = Terreno1000(2012);
    EXPECT_DOUBLE_EQ(CalcolaIMUterreni(d)->lavoro.Base * 75, 93750.0);
    d.Text6 = "0";
    EXPECT_DOUBLE_EQ(CalcolaIMUterreni(d)->lavoro.Base, 1000.0);
    // 64,00 revalued by 25 comes to a tax of 0,00, and that zero raises no excess notice.
    d.Text3 = "64,00";
    d.Text6 = "25";
    const auto esente = CalcolaIMUterreni(d);
    EXPECT_EQ(esente->Label8, "0,00");
    EXPECT_FALSE(esente->eccedenza);
}

// A share is a percentage: above 100, as a register's record may bring it, every variant refuses
// it as an unreadable one, naming the share's box, and gives no results; up to 100 it calculates.
TEST(Quota, EveryVariantRefusesAShareAbove100) {
    // Reads the taxpayer's tax of any variant: Label2 for the three-instalment result and Label10
    // otherwise, passing a refusal through unchanged.
    const auto contribuente = [](const auto& esito) -> Esito<std::string> {
        if (!esito) return esito.rifiuto();
        // decay_t strips the const and reference that decltype(*esito) carries, which would make
        // is_same false. if constexpr keeps the discarded branch from being instantiated for a
        // result type that lacks that label.
        if constexpr (std::is_same_v<std::decay_t<decltype(*esito)>, RisultatoTreRate>)
            return esito->Label2;
        else
            return esito->Label10;
    };
    // The three-instalment variant here runs on a second home without chkTre. Its whole tax, 1.000
    // × 1,05 × 160 × 0,010 = 1.680,00, matches the other building variants.
    const struct Variante {
        const char* nome;
        DatiCalcolo dati;
        std::function<Esito<std::string>(const DatiCalcolo&)> calcola;
        const char* cento;    // the taxpayer's tax at 100
        const char* unTerzo;  // at 33,33
    } varianti[] = {
        {"standard", Immobile(0, "1.000,00", "10", 2013),
         [&](const DatiCalcolo& d) { return contribuente(CalcolaIMU(d)); }, "1.680,00", "559,94"},
        {"acconto fisso", Immobile(0, "1.000,00", "10", 2013),
         [&](const DatiCalcolo& d) { return contribuente(CalcolaIMUaccontoFisso(d)); }, "1.680,00",
         "559,94"},
        {"tre rate", Immobile(0, "1.000,00", "10", 2013),
         [&](const DatiCalcolo& d) { return contribuente(CalcolaIMUtreRate(d)); }, "1.680,00",
         "559,94"},
        {"acconto versato", Immobile(0, "1.000,00", "10", 2013),
         [&](const DatiCalcolo& d) { return contribuente(Fiscoramamanuale(d, Versato(100, 0))); },
         "1.680,00", "559,94"},
        {"terreni", Terreno1000(2013),
         [&](const DatiCalcolo& d) { return contribuente(CalcolaIMUterreni(d)); }, "566,01",
         "188,65"},
        {"terreni acconto fisso", Terreno1000(2013),
         [&](const DatiCalcolo& d) { return contribuente(CalcolaIMUterreniAccontoFisso(d)); },
         "566,01", "188,65"},
        {"terreni acconto versato", Terreno1000(2013),
         [&](const DatiCalcolo& d) {
             return contribuente(CalcolaIMUterreniManuale(d, Versato(100, 0)));
         },
         "566,01", "188,65"},
    };
    for (const Variante& v : varianti) {
        // Shares of 250 and 100,01 are refused with the message for a missing share, the focus on
        // Text9 and an exclamation icon.
        for (const char* quota : {"250", "100,01"}) {
            SCOPED_TRACE(std::string(v.nome) + " " + quota);
            DatiCalcolo d = v.dati;
            d.Text9 = quota;
            const auto esito = v.calcola(d);
            // A variant that calculates anyway is reported with its result, and the loop goes on,
            // so one failure does not hide the others.
            if (esito) {
                ADD_FAILURE() << "calculated: " << *esito;
                continue;
            }
            EXPECT_EQ(esito.rifiuto().testo, "Devi immettere il valore della quota di possesso!");
            EXPECT_EQ(esito.rifiuto().controllo, "Text9");
            EXPECT_EQ(esito.rifiuto().icona, IconaMessaggio::Esclamazione);
        }
        // At 33,33 the tax is cut to about a third: 1.680,00 × 0,3333 = 559,944, shown as 559,94,
        // and 566,01 × 0,3333 gives 188,65.
        for (const auto& [quota, atteso] : {std::pair{"100", v.cento}, {"33,33", v.unTerzo}}) {
            SCOPED_TRACE(std::string(v.nome) + " " + quota);
            // Each case starts from a fresh copy of the variant's data, so one share does not
            // carry into the next.
            DatiCalcolo d = v.dati;
            d.Text9 = quota;
            const auto esito = v.calcola(d);
            if (!esito) {
                ADD_FAILURE() << esito.rifiuto().testo;
                continue;
            }
            EXPECT_EQ(*esito, atteso);
        }
    }
}

TEST(Terreni, UnreadableTextsAreRefusedZerosAreNot) {
    struct Caso {
        void (*modifica)(DatiCalcolo&);
        const char* controllo;
    } casi[] = {
        {[](DatiCalcolo& d) { d.Text3 = ""; }, "Text3"},
        {[](DatiCalcolo& d) { d.Text4 = "7,,6"; }, "Text4"},
        {[](DatiCalcolo& d) { d.Text6 = "x"; }, "Option1(3)"},
        {[](DatiCalcolo& d) { d.Text9 = "1,2,3"; }, "Text9"},
    };
    // An empty income, a rate with two commas and a share with two commas are each refused by all
    // three land variants, with the focus on their own box. A revaluation that is no number points
    // at the kind option, Option1(3).
    for (const auto& c : casi) {
        auto d = Terreno1000(2012);
        c.modifica(d);
        // The paid land variant is called with an empty AccontoVersato, and the unreadable text is
        // still what it refuses.
        for (const auto& esito : {CalcolaIMUterreni(d), CalcolaIMUterreniAccontoFisso(d),
                                  CalcolaIMUterreniManuale(d, {})}) {
            ASSERT_FALSE(esito) << c.controllo;
            EXPECT_EQ(esito.rifiuto().controllo, c.controllo);
        }
    }
    // Zero income and zero rate are readable numbers, so they calculate, to a tax of 0,00, instead
    // of being refused.
    auto zero = Terreno1000(2012);
    zero.Text3 = "0";
    zero.Text4 = "0";
    const auto r = CalcolaIMUterreni(zero);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Label8, "0,00");
}

}  // namespace
