// The revaluation boxes: one reading for every variant, and a text that is no number refused
// rather than read as another.
#include "Esempi.h"
#include "calculation/Rivalutazione.h"

#include <functional>
#include <type_traits>

using namespace esempi;

namespace {

TEST(LeggiRivalutazione, NumbersOnlyWithTheirDecimals) {
    const struct {
        const char* testo;
        std::optional<double> valore;
    } casi[] = {
        {"5", 5.0},
        {"25", 25.0},
        {"0", 0.0},
        {"5,5", 5.5},
        {" 5 ", 5.0},
        {"12,25", 12.25},
        {"", std::nullopt},
        {" ", std::nullopt},
        {",5", std::nullopt},
        {".5", std::nullopt},
        {"5.", std::nullopt},
        {"5,", std::nullopt},
        {"-5", std::nullopt},
        {"5,5,5", std::nullopt},
        {"1.000", std::nullopt},
        {"5%", std::nullopt},
    };
    for (const auto& c : casi) EXPECT_EQ(LeggiRivalutazione(c.testo), c.valore) << c.testo;
}

TEST(Rivalutazioni, OfEachKind) {
    for (int k = 0; k < 9; ++k) {
        const auto r = Rivalutazioni(k);
        EXPECT_STREQ(r.catastale, k == 3 || k == 4 ? "0" : "5") << k;
        EXPECT_STREQ(r.dominicale, k == 3 ? "25" : "0") << k;
    }
}

// A variant's taxpayer's tax, or its refusal.
using Calcolo1 = std::function<Esito<std::string>(const DatiCalcolo&)>;

template <class R>
Esito<std::string> Contribuente(const Esito<R>& esito) {
    if (!esito) return esito.rifiuto();
    if constexpr (std::is_same_v<R, RisultatoTreRate>)
        return esito->Label2;
    else
        return esito->Label10;
}

DatiCalcolo Terreno(DatiCalcolo d) {
    d.chkTerreni = true;
    return d;
}

AccontoVersato Pagato() {
    return {100, 0, 0, 100};
}

// Income 1.000,00 and rate 8 in 2013. Each variant reads the revaluation box of its kind: a text
// there that is no number (a record's ".5", loaded as ",5") is refused with the message that says
// how to restore it and the focus on the chosen kind, never calculated as 0 or as 0,5; a number
// with decimals is read with them.
TEST(Rivalutazione, EveryVariantRefusesOneThatIsNoNumber) {
    const struct Variante {
        const char* nome;
        DatiCalcolo dati;
        const char* casella;  // the box the variant reads
        Calcolo1 calcola;
        const char* propria;      // the taxpayer's tax with the kind's revaluation
        const char* cinqueMezzi;  // with "5,5"
    } varianti[] = {
        {"standard", Immobile(0, "1.000,00", "8", 2013), "Text5",
         [](const DatiCalcolo& d) { return Contribuente(CalcolaIMU(d)); }, "1.344,00", "1.350,40"},
        {"acconto fisso", Immobile(0, "1.000,00", "8", 2013), "Text5",
         [](const DatiCalcolo& d) { return Contribuente(CalcolaIMUaccontoFisso(d)); }, "1.344,00",
         "1.350,40"},
        {"tre rate", AbitazionePrincipale("1.000,00", "8", 2013), "Text5",
         [](const DatiCalcolo& d) {
             DatiCalcolo tre = d;
             tre.chkTre = true;
             return Contribuente(CalcolaIMUtreRate(tre));
         },
         "1.344,00", "1.350,40"},
        {"acconto versato", Immobile(0, "1.000,00", "8", 2013), "Text5",
         [](const DatiCalcolo& d) { return Contribuente(Fiscoramamanuale(d, Pagato())); },
         "1.344,00", "1.350,40"},
        {"terreni non condotti", Immobile(3, "1.000,00", "8", 2013), "Text6",
         [](const DatiCalcolo& d) { return Contribuente(CalcolaIMU(d)); }, "1.350,00", "1.139,40"},
        {"terreni", Terreno(Immobile(3, "1.000,00", "8", 2013)), "Text6",
         [](const DatiCalcolo& d) { return Contribuente(CalcolaIMUterreni(d)); }, "595,80",
         "478,80"},
        {"terreni acconto fisso", Terreno(Immobile(3, "1.000,00", "8", 2013)), "Text6",
         [](const DatiCalcolo& d) { return Contribuente(CalcolaIMUterreniAccontoFisso(d)); },
         "595,80", "478,80"},
        {"terreni acconto versato", Terreno(Immobile(3, "1.000,00", "8", 2013)), "Text6",
         [](const DatiCalcolo& d) { return Contribuente(CalcolaIMUterreniManuale(d, Pagato())); },
         "595,80", "478,80"},
    };
    for (const Variante& v : varianti) {
        const bool dominicale = std::string_view(v.casella) == "Text6";
        const auto casella = [&](DatiCalcolo& d) -> std::string& {
            return dominicale ? d.Text6 : d.Text5;
        };
        for (const char* testo : {",5", ".5", "", "5.", "x"}) {
            SCOPED_TRACE(std::string(v.nome) + " '" + testo + "'");
            DatiCalcolo d = v.dati;
            casella(d) = testo;
            const auto esito = v.calcola(d);
            if (esito) {
                ADD_FAILURE() << "calculated: " << *esito;
                continue;
            }
            EXPECT_EQ(esito.rifiuto().testo,
                      std::string("La rivalutazione del reddito ") +
                          (dominicale ? "dominicale" : "catastale") +
                          " non è un numero.\r\nPer ripristinarla scegli di nuovo la tipologia "
                          "dell'immobile.");
            EXPECT_EQ(esito.rifiuto().controllo, "Option1(" + std::to_string(v.dati.Option1) + ")");
            EXPECT_EQ(esito.rifiuto().icona, IconaMessaggio::Esclamazione);
            EXPECT_EQ(esito.rifiuto().titolo, "Fiscorama");
        }
        for (const auto& [testo, atteso] : {std::pair{"", v.propria}, {"5,5", v.cinqueMezzi}}) {
            SCOPED_TRACE(std::string(v.nome) + " '" + testo + "'");
            DatiCalcolo d = v.dati;
            if (*testo) casella(d) = testo;
            const auto esito = v.calcola(d);
            if (!esito) {
                ADD_FAILURE() << esito.rifiuto().testo;
                continue;
            }
            EXPECT_EQ(*esito, atteso);
        }
        // The box the variant does not read may hold anything.
        SCOPED_TRACE(v.nome);
        DatiCalcolo d = v.dati;
        (dominicale ? d.Text5 : d.Text6) = ",5";
        const auto esito = v.calcola(d);
        ASSERT_TRUE(esito) << esito.rifiuto().testo;
        EXPECT_EQ(*esito, v.propria);
    }
}

}  // namespace
