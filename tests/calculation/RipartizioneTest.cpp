// The F24 split of every variant over kinds, rates, incomes, months and years: the State share
// never exceeds the tax, State and municipality make up each instalment, and where the State's
// share is the whole tax each instalment is the State's; then the worked cases of a rate below the
// State rate.
#include <cmath>
#include <vector>

#include "Esempi.h"
#include "QuoteF24.h"
#include "calculation/Letture.h"
#include "calculation/RateAlloStato.h"
#include "frame/TestoImporti.h"

using namespace esempi;
using Modulo1::ArrotondaCentesimo;
using Modulo1::FormatoImporto;
using Modulo1::ValoreImporto;

namespace {

// Rates below, at and above the State rate of each kind.
std::vector<std::string> Aliquote(int tipo) {
    if (tipo == 7) return {"1", "2", "4", "10,6"};
    if (tipo == 6 || tipo == 8) return {"1", "4,6", "7,6", "10,6"};
    return {"1", "3,8", "4,6", "10,6"};
}

// Every kind, the main home among them, in every year, with a whole and two part years; land is
// farmed directly except for 7 months. Incomes whose instalments end in 49 and in 50 cents.
std::vector<DatiCalcolo> Griglia() {
    std::vector<DatiCalcolo> casi;
    for (int anno = 2012; anno <= 2026; ++anno) {
        for (int tipo = 0; tipo <= 9; ++tipo) {
            const int kind = tipo == 9 ? 0 : tipo;
            for (const std::string& aliquota : Aliquote(kind)) {
                for (const char* rendita : {"958,19", "2.000,00", "3.000,00"}) {
                    for (const std::string mesi : {"12", "8", "7"}) {
                        DatiCalcolo d = tipo == 9 ? AbitazionePrincipale(rendita, aliquota, anno)
                                                  : Immobile(kind, rendita, aliquota, anno);
                        if (kind == 3) d.chkTerreni = mesi != "7";
                        if (mesi == "8") d = Mesi(d, "8", "6", "2");
                        if (mesi == "7") d = Mesi(d, "7", "4", "3");
                        casi.push_back(d);
                    }
                }
            }
        }
    }
    return casi;
}

std::string Descrivi(const DatiCalcolo& d, const char* variante) {
    return std::string(variante) + ": kind " + std::to_string(d.Option1) +
           (d.Check1 ? " main home" : "") + (d.chkTerreni ? " farmed" : "") + ", income " +
           d.Text3 + ", rate " + d.Text4 + ", " + d.Text2 + ", months " + d.Text8;
}

// Amounts paid in June: nothing, less than the State half, the standard instalment, more than the
// whole tax; the State part as the dialog would load it.
std::vector<AccontoVersato> Versamenti(const RisultatoCalcolo& normale) {
    const double giugno = normale.lavoro.ImportoGiugno;
    const double stato = ValoreImporto(normale.lblF24Stato1);
    std::vector<AccontoVersato> v;
    for (const double totale : {0.0, std::floor(giugno / 4), giugno,
                                std::ceil(normale.lavoro.ImpostaContribuente * 1.5)}) {
        const double s = std::min(stato, totale);
        v.push_back({totale - s, s, 0.0, totale});
    }
    return v;
}

// At the State rate of D/10 the State takes the whole tax: each instalment to the cent and as the
// window shows it, the municipality "0" and no municipality code, normal, single and paid.
void VerificaD10AliquotaStato(const DatiCalcolo& d) {
    const auto r = CalcolaIMU(d);
    ASSERT_TRUE(r);
    const double ss = r->lavoro.ImpostaContribuente;
    const double giugno = ArrotondaCentesimo(ss / 2);
    const double dicembre = ArrotondaCentesimo(ss - giugno);
    Verifica(*r,
             {{"lblCodCom", "0"},
              {"lblCodSta", "3925"},
              {"lblF24Stato", ImportoEuro(ss)},
              {"lblF24Stato1", r->Label12},
              {"lblF24Stato2", r->Label14},
              {"lblF24Com1", "0"},
              {"lblF24Com2", "0"}},
             {{"QuotaStatoAnno", ss},
              {"QuotaStatoAcconto", giugno},
              {"QuotaStatoSaldo", dicembre},
              {"QuotaComuneAcconto", 0},
              {"QuotaComuneSaldo", 0}});

    auto unica = d;
    unica.chkUnica = true;
    Verifica(*CalcolaIMU(unica),
             {{"lblCodCom", "0"},
              {"lblF24Stato", ImportoEuro(ss)},
              {"lblF24Stato1", ImportoEuro(ss)},
              {"lblF24Stato2", "0"},
              {"lblF24Com1", "0"},
              {"lblF24Com2", "0"}},
             {{"QuotaStatoAcconto", ArrotondaCentesimo(ss)},
              {"QuotaComuneAcconto", 0},
              {"QuotaStatoSaldo", 0},
              {"QuotaComuneSaldo", 0}});

    const auto versato = Fiscoramamanuale(d, {0, giugno, 0, giugno});
    ASSERT_TRUE(versato);
    Verifica(*versato,
             {{"lblCodCom", "0"},
              {"lblF24Stato1", versato->Label12},
              {"lblF24Stato2", versato->Label14},
              {"lblF24Com1", "0"},
              {"lblF24Com2", "0"}},
             {{"QuotaComuneAcconto", 0}, {"QuotaComuneSaldo", 0}});
}

TEST(RipartizioneF24, EveryVariantKindRateAndYear) {
    for (const DatiCalcolo& base : Griglia()) {
        const bool terreni = base.Option1 == 3 && base.chkTerreni;
        const auto normale = terreni ? CalcolaIMUterreni(base) : CalcolaIMU(base);
        ASSERT_TRUE(normale);
        {
            SCOPED_TRACE(Descrivi(base, "normal"));
            VerificaQuoteF24(base, *normale);
            if (base.Option1 == 7 && base.Text4 == "2" && base.Text2 > "2012") {
                VerificaD10AliquotaStato(base);
            }
        }

        auto unica = base;
        unica.chkUnica = true;
        {
            SCOPED_TRACE(Descrivi(base, "single payment"));
            const auto r = terreni ? CalcolaIMUterreni(unica) : CalcolaIMU(unica);
            ASSERT_TRUE(r);
            VerificaQuoteF24(unica, *r);
        }

        if (base.Option1 != 7 && base.Option1 != 8) {
            auto fisso = base;
            fisso.chkFisso = true;
            SCOPED_TRACE(Descrivi(base, "fixed advance"));
            const auto r =
                terreni ? CalcolaIMUterreniAccontoFisso(fisso) : CalcolaIMUaccontoFisso(fisso);
            ASSERT_TRUE(r);
            VerificaQuoteF24(fisso, *r);
        }

        auto manuale = base;
        manuale.chkManuale = true;
        for (const AccontoVersato& versato : Versamenti(*normale)) {
            SCOPED_TRACE(Descrivi(base, "advance paid") + ", paid " +
                         FormatoImporto(versato.TotaleAccontoVersato));
            const auto r = terreni ? CalcolaIMUterreniManuale(manuale, versato)
                                   : Fiscoramamanuale(manuale, versato);
            ASSERT_TRUE(r);
            VerificaQuoteF24(manuale, *r);
        }

        if (base.Check1) {
            // Three instalments go to the municipality alone, and add up to the payment due.
            auto tre = base;
            tre.chkTre = true;
            SCOPED_TRACE(Descrivi(base, "three instalments"));
            const auto r = CalcolaIMUtreRate(tre);
            ASSERT_TRUE(r);
            const double rate[] = {ValoreImporto(r->Label5), ValoreImporto(r->Label7),
                                   ValoreImporto(r->Label9)};
            for (const double rata : rate) EXPECT_GE(rata, 0);
            if (!r->eccedenza) {
                EXPECT_NEAR(rate[0] + rate[1] + rate[2], ValoreImporto(r->Label4), 1.5);
            }
        }
    }
}

// Every instalment the State's, found again in amounts read back from an archive line or summed
// over its records: a State part within half a cent of its instalment is that instalment.
TEST(RateAlloStato, TheSplitAndWhereItIsFoundAgain) {
    const QuoteRate rate = RateAlloStato(80.48796, 80.49204);
    EXPECT_EQ(rate.statoGiugno, 80.49);
    EXPECT_EQ(rate.statoDicembre, 80.49);
    EXPECT_EQ(rate.comuneGiugno, 0);
    EXPECT_EQ(rate.comuneDicembre, 0);
    EXPECT_TRUE(RateTutteAlloStato(rate));

    const struct {
        const char* nome;
        QuoteRate quote;
        bool alloStato;
    } casi[] = {
        {"as stored", {80.49, 80.49, 80.49, 80.49, 0, 0}, true},
        {"as calculated", {592.815, 1749.045, 592.82, 1749.05, 0, 0}, true},
        {"three records summed", {0.1 + 0.2 + 45.5, 0.2 + 0.1 + 45.5, 45.8, 45.8, 0, 0}, true},
        {"December only", {0, 45.5, 0, 45.5, 0, 0}, true},
        {"a cent to the municipality", {80.49, 80.49, 80.48, 80.49, 0.01, 0}, false},
        {"a cent short", {80.49, 80.49, 80.49, 80.48, 0, 0}, false},
        {"the municipality's December credit", {80.49, -10, 80.49, 0, 0, -10}, false},
        {"nothing due", {0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto& c : casi) EXPECT_EQ(RateTutteAlloStato(c.quote), c.alloStato) << c.nome;
}

struct Caso {
    std::string nome;
    DatiCalcolo dati;
    Testi testi;
    Valori valori;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class EsempiQuotaStato : public ::testing::TestWithParam<Caso> {};

TEST_P(EsempiQuotaStato, EveryLabelAndStoredAmount) {
    const auto r = CalcolaIMU(GetParam().dati);
    ASSERT_TRUE(r);
    Verifica(*r, GetParam().testi, GetParam().valori);
}

DatiCalcolo Unica(DatiCalcolo d) {
    d.chkUnica = true;
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Esempi, EsempiQuotaStato,
    ::testing::Values(
        // Rate 1 in 2026: the State takes the whole tax of 126,00 and asks for no more.
        Caso{"D10_Aliquota1",
             Immobile(7, "2.000,00", "1", 2026),
             {{"Label8", "126,00"},
              {"Label12", "63,00"},
              {"Label14", "63,00"},
              {"lblCodCom", "0"},
              {"lblCodSta", "3925"},
              {"lblF24Stato", "126,00"},
              {"lblF24Stato1", "63,00"},
              {"lblF24Stato2", "63,00"},
              {"lblF24Com1", "0"},
              {"lblF24Com2", "0"}},
             {{"QuotaStatoAnno", 126}, {"QuotaStatoAcconto", 63}, {"QuotaStatoSaldo", 63}}},
        // Rate 10,6: 378,00 to the State at 2 per thousand, the rest to the municipality.
        Caso{"D10_Aliquota10_6",
             Immobile(7, "3.000,00", "10,6", 2014),
             {{"Label8", "2.003,40"},
              {"Label12", "1.002,00"},
              {"Label14", "1.001,00"},
              {"lblCodCom", "3930"},
              {"lblCodSta", "3925"},
              {"lblF24Stato", "378,00"},
              {"lblF24Stato1", "189,00"},
              {"lblF24Stato2", "189,00"},
              {"lblF24Com1", "813,00"},
              {"lblF24Com2", "813,00"}},
             {{"QuotaStatoAnno", 378},
              {"QuotaStatoAcconto", 189},
              {"QuotaComuneAcconto", 812.7},
              {"QuotaStatoSaldo", 189},
              {"QuotaComuneSaldo", 812.7}}},
        Caso{"D10_Aliquota10_6_Unica",
             Unica(Immobile(7, "3.000,00", "10,6", 2014)),
             {{"Label12", "2.003,00"},
              {"lblCodCom", "3930"},
              {"lblF24Stato", "378,00"},
              {"lblF24Stato1", "378,00"},
              {"lblF24Com1", "1.625,00"},
              {"lblF24Stato2", "0"},
              {"lblF24Com2", "0"}},
             {{"QuotaStatoAcconto", 378},
              {"QuotaComuneAcconto", 1625.4},
              {"QuotaStatoSaldo", 0},
              {"QuotaComuneSaldo", 0}}},
        // Group D at 4,6 in 2020: the State share at 7,6 (2.593,50) would exceed the tax.
        Caso{"GruppoD_Aliquota4_6",
             Immobile(6, "5.000,00", "4,6", 2020),
             {{"Label8", "1.569,75"},
              {"Label12", "785,00"},
              {"Label14", "785,00"},
              {"lblCodCom", "3930"},
              {"lblF24Stato", "1.570,00"},
              {"lblF24Stato1", "785,00"},
              {"lblF24Stato2", "785,00"},
              {"lblF24Com1", "0,00"},
              {"lblF24Com2", "0,00"}},
             {{"QuotaStatoAnno", 1569.75},
              {"QuotaStatoAcconto", 784.88},
              {"QuotaStatoSaldo", 784.87},
              {"QuotaComuneAcconto", 0},
              {"QuotaComuneSaldo", 0}}},
        // Up to 2012 every kind but the main home, here a dwelling at rate 1 (State rate 3,8):
        // each instalment is the State's, the 49 cents of each included.
        Caso{"Abitazione2012_Aliquota1",
             Immobile(0, "958,19", "1", 2012),
             {{"Label8", "160,98"},
              {"Label12", "80,00"},
              {"Label14", "81,00"},
              {"lblCodCom", "3918"},
              {"lblCodSta", "3919"},
              {"lblF24Stato", "161,00"},
              {"lblF24Stato1", "80,00"},
              {"lblF24Stato2", "81,00"},
              {"lblF24Com1", "0,00"},
              {"lblF24Com2", "0,00"}},
             {{"QuotaStatoAnno", 160.97592},
              {"QuotaStatoAcconto", 80.49},
              {"QuotaComuneAcconto", 0},
              {"QuotaStatoSaldo", 80.49},
              {"QuotaComuneSaldo", 0}}},
        // Group D at 1 per thousand for 8 months: halves of 45,50, shown 46,00 and 45,00.
        Caso{"GruppoD2013_Aliquota1_OttoMesi",
             Mesi(Immobile(6, "2.000,00", "1", 2013), "8", "6", "2"),
             {{"Label10", "91,00"},
              {"Label12", "46,00"},
              {"Label14", "45,00"},
              {"lblCodCom", "3930"},
              {"lblCodSta", "3925"},
              {"lblF24Stato", "91,00"},
              {"lblF24Stato1", "46,00"},
              {"lblF24Stato2", "45,00"},
              {"lblF24Com1", "0,00"},
              {"lblF24Com2", "0,00"}},
             {{"QuotaStatoAnno", 91},
              {"QuotaStatoAcconto", 45.5},
              {"QuotaComuneAcconto", 0},
              {"QuotaStatoSaldo", 45.5},
              {"QuotaComuneSaldo", 0}}}));

}  // namespace
