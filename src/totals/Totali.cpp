/*
 * Sums the imu.dat lines chosen by the caller into the captions of the totals window, and decides
 * which F24 commands those captions enable. SommaTotali reads each line with Leggi and adds it to
 * the overall totals and to one of five property groups. Along the way it counts buildings by
 * June, December, municipality and State payments. It then formats every EtichetteTotali field,
 * writing "--" for empty amounts and balancing December against the rounded June figure. The year
 * decides both where kind-6 properties go and which counts fill the count row. VersamentoDovuto
 * and RegolaAbilitazione read Label4 back from its formatted text.
 */
#include "totals/Totali.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "calculation/Letture.h"
#include "calculation/RateAlloStato.h"
#include "calculation/SchedaImu.h"
#include "frame/Arrotonda.h"
#include "frame/CaratteriUtf8.h"
#include "frame/TestoImporti.h"
#include "totals/LetturaArchivio.h"

namespace Totali {

namespace {

constexpr const char* kNessuno = "--";

// The six fields summed per group: 19, 21, 26, 27, 28, 29.
struct Somme {
    // r19 and r21 are the advance and balance instalments, c26 and c28 the municipality shares,
    // and s27 and s29 the State shares of June and December. numero counts the lines in the group.
    double r19 = 0, r21 = 0, c26 = 0, s27 = 0, c28 = 0, s29 = 0;
    int numero = 0;
};

// Every rounded figure passes through this one rounding, so the shown amounts and the balancing in
// Saldo agree.
double R(double x) {
    return DrawText::Arrotonda(x);
}
std::string Arrotondato(double x) {
    return Modulo1::FormatoImporto(R(x));
}
std::string Esatto(double x) {
    return Modulo1::FormatoImporto(x);
}
std::string Conteggio(double x) {
    return Calcolo::ScriviIntero(x);
}

// "--" when the quantity is 0, else the rounded amount of the value.
std::string ArrotondatoO(double quantita, double valore) {
    return quantita == 0 ? kNessuno : Arrotondato(valore);
}
std::string ConteggioO(int n) {
    return n == 0 ? kNessuno : Conteggio(n);
}
std::string SempliceO(double x, const char* nessuno) {
    return x == 0 ? nessuno : Calcolo::TestoNumero(x);
}
std::string EsattoO(double x) {
    return x == 0 ? kNessuno : Esatto(x);
}

// The December share, balanced so that June and December give the rounded amount of the year.
std::string Saldo(double giugno, double dicembre) {
    // Example: with giugno 50.40 and dicembre 50.40, if R gives 50 for June, December shows the
    // rounding of 50.80. June's own label shows R(50.40).
    return dicembre == 0 ? kNessuno : Arrotondato(giugno + dicembre - R(giugno));
}

// Group D instalments that are all the State's (a rate at or below the State's): its December State
// share is then balanced as the other groups' are, so that its rows ask for the instalments.
bool RateTutteAlloStato(const Somme& g) {
    return Calcolo::RateTutteAlloStato({g.r19, g.r21, g.s27, g.s29, g.c26, g.c28});
}

// Group D municipality amounts of 1 euro or less show no amount.
std::string OltreUno(double x) {
    // A value of exactly 1, or below it, gives "--".
    return x > 1 ? Arrotondato(x) : kNessuno;
}

// The numeric fields of one line; unreadable ones count as 0 and are reported.
struct Campi {
    double tipo, principale, t17, r19, d20, r21, d22, c26, s27, c28, s29;
    bool illeggibile = false;
};

Campi Leggi(const SchedaImu& s) {
    // Zero-initialised, so every field starts at 0 and illeggibile at false before reading.
    Campi c{};
    auto leggi = [&c](const std::string& testo) {
        const auto v = LeggiNumero(testo);
        // One unreadable field is enough to flag the whole line, and SommaTotali counts the line
        // once.
        if (!v) c.illeggibile = true;
        return v.value_or(0.0);
    };
    c.tipo = leggi(s.TipologiaImmobile);
    c.principale = leggi(s.AbitazionePrincipale);
    c.t17 = leggi(s.TotaleContribuente);
    c.r19 = leggi(s.RataAcconto);
    c.d20 = leggi(s.DetrazioneAcconto);
    c.r21 = leggi(s.RataSaldo);
    c.d22 = leggi(s.DetrazioneSaldo);
    c.c26 = leggi(s.QuotaComuneAcconto);
    c.s27 = leggi(s.QuotaStatoAcconto);
    c.c28 = leggi(s.QuotaComuneSaldo);
    c.s29 = leggi(s.QuotaStatoSaldo);
    return c;
}

void Aggiungi(Somme& g, const Campi& c) {
    g.r19 += c.r19;
    g.r21 += c.r21;
    g.c26 += c.c26;
    g.s27 += c.s27;
    g.c28 += c.c28;
    g.s29 += c.s29;
}

}  // namespace

int AnnoNumerico(std::string_view anno) {
    // The year comes from the file and may hold any number of digits: it is bounded before it
    // becomes an int, so a huge number compares with a real year as the number does.
    const double valore = Modulo1::LetturaSemplice(anno);
    // A year that does not parse (NaN) gives 0, which is neither 2012 nor after it.
    if (std::isnan(valore)) return 0;
    return static_cast<int>(std::clamp(valore, double{std::numeric_limits<int>::min()},
                                       double{std::numeric_limits<int>::max()}));
}

std::string FormaComune(std::string_view comune, const modCodFis::TabellaComuni* elenco) {
    return elenco ? elenco->FormaNome(comune) : Utf8::Maiuscolo(comune);
}

RisultatoTotali SommaTotali(const std::vector<const std::string*>& scelte, std::string_view anno) {
    // After 2012, kind-6 properties join the productive buildings and the count row switches to
    // municipality and State counts.
    const bool dopo2012 = AnnoNumerico(anno) > 2012;

    double t17 = 0, r19 = 0, d20 = 0, r21 = 0, d22 = 0;
    Somme terre, aree, stru, altri, princ;
    int numGiugno = 0, numDicembre = 0, numComune = 0, numStato = 0;
    RisultatoTotali esito;

    for (const std::string* riga : scelte) {
        const Campi c = Leggi(SchedaImu::DaRiga(*riga));
        if (c.illeggibile) ++esito.righeIlleggibili;
        t17 += c.t17;
        r19 += c.r19;
        d20 += c.d20;
        r21 += c.r21;
        d22 += c.d22;

        // Land (3) and building areas (4) are not buildings, so they never enter the June,
        // December or municipality counts below.
        const bool edificio = !(c.tipo == 3 || c.tipo == 4);
        if (c.tipo == 3) {
            Aggiungi(terre, c);
            ++terre.numero;
        } else if (c.tipo == 4) {
            Aggiungi(aree, c);
            ++aree.numero;
        } else if (c.tipo == 7 || c.tipo == 8 || (c.tipo == 6 && dopo2012)) {
            Aggiungi(stru, c);
            ++stru.numero;
            // numStato counts productive and other buildings that have a June State share; land
            // and areas never add to it.
            if (c.s27 != 0) ++numStato;
        } else if (c.tipo == 0 && c.principale == 1) {
            // Only the instalments are summed for the main home. It has no State share, and its
            // State labels are fixed to "--" below.
            princ.r19 += c.r19;
            princ.r21 += c.r21;
            ++princ.numero;
        } else {
            Aggiungi(altri, c);
            ++altri.numero;
            if (c.s27 != 0) ++numStato;
        }
        if (edificio) {
            if (c.r19 != 0 || c.d20 != 0) ++numGiugno;
            if (c.r21 != 0 || c.d22 != 0) ++numDicembre;
            if (c.c26 != 0) ++numComune;
        }
    }

    EtichetteTotali& e = esito.etichette;
    const double dovuto = r19 + r21;
    e.lblNter = std::to_string(terre.numero);
    e.lblNafa = std::to_string(aree.numero);
    e.lblNpr = std::to_string(princ.numero);
    e.lblNaltri = std::to_string(altri.numero);
    e.lblNstru = std::to_string(stru.numero);

    e.Label4 = Esatto(dovuto);
    e.Label22 = EsattoO(t17);
    e.Label5 = Esatto(d20 + d22);
    e.Label6 = Arrotondato(r19);
    e.Label7 = Arrotondato(d20);
    // The balance is the total due minus the advance as shown, so the two captions add up to the
    // rounded total. Example: due 201.00 with the advance shown as 100 gives a balance of 101.
    e.Label8 = Arrotondato(dovuto - Modulo1::ValoreImporto(e.Label6));
    e.Label9 = Arrotondato(d22);
    e.Label30 = Arrotondato(r19 + r21);
    e.Label29 = Arrotondato(d20 + d22);

    // After 2012 these cells count municipality and State payers. Up to 2012 both columns count
    // the June or December payers.
    e.Label12 = ConteggioO(dopo2012 ? numComune : numGiugno);
    e.Label42 = ConteggioO(dopo2012 ? numStato : numGiugno);
    e.Label17 = ConteggioO(dopo2012 ? numComune : numDicembre);
    e.Label47 = ConteggioO(dopo2012 ? numStato : numDicembre);
    if (dopo2012) {
        e.Label28 = ConteggioO(numComune);
        e.Label36 = ConteggioO(numStato);
    } else {
        // Up to 2012 the single-payment count is the mean of the June and December counts when any
        // December payment exists. For example, 3 and 1 give 2.
        e.Label28 =
            numDicembre != 0 ? Conteggio((numGiugno + numDicembre) / 2.0) : ConteggioO(numGiugno);
        e.Label36 = e.Label28;
    }

    e.Label13 = ArrotondatoO(terre.c26, terre.c26);
    e.Label41 = ArrotondatoO(terre.s27, terre.s27);
    e.Label14 = ArrotondatoO(aree.c26, aree.c26);
    e.Label40 = ArrotondatoO(aree.s27, aree.s27);
    e.Label15 = ArrotondatoO(princ.r19, princ.r19);
    e.Label39 = kNessuno;
    e.Label16 = ArrotondatoO(altri.c26, altri.c26);
    e.Label38 = ArrotondatoO(altri.s27, altri.s27);
    // After 2012 the municipality share of productive buildings shows only above 1 euro. Up to
    // 2012 the whole advance instalment is shown, and Label55 carries no State share.
    e.Label54 = dopo2012 ? OltreUno(stru.c26) : ArrotondatoO(stru.r19, stru.r19);
    e.Label55 = dopo2012 ? ArrotondatoO(stru.s27, stru.s27) : kNessuno;

    e.Label18 = Saldo(terre.c26, terre.c28);
    e.Label46 = Saldo(terre.s27, terre.s29);
    e.Label19 = Saldo(aree.c26, aree.c28);
    e.Label45 = Saldo(aree.s27, aree.s29);
    e.Label20 = Saldo(princ.r19, princ.r21);
    e.Label44 = kNessuno;
    e.Label21 = Saldo(altri.c26, altri.c28);
    e.Label43 = Saldo(altri.s27, altri.s29);
    e.Label56 = dopo2012 ? OltreUno(stru.c28) : ArrotondatoO(stru.r21, stru.r21);
    // After 2012 the December State share is balanced against June only when RateTutteAlloStato
    // holds. Otherwise the December State share is shown on its own.
    e.Label57 = !dopo2012                  ? kNessuno
                : RateTutteAlloStato(stru) ? Saldo(stru.s27, stru.s29)
                                           : ArrotondatoO(stru.s29, stru.s29);

    // A single-payment cell is the rounded sum of both halves, or "--" when that sum is 0.
    auto unica = [](double a, double b) { return ArrotondatoO(a + b, a + b); };
    e.Label27 = unica(terre.c26, terre.c28);
    e.Label35 = unica(terre.s27, terre.s29);
    e.Label26 = unica(aree.c26, aree.c28);
    e.Label34 = unica(aree.s27, aree.s29);
    e.Label25 = unica(princ.r19, princ.r21);
    e.Label33 = kNessuno;
    e.Label24 = unica(altri.c26, altri.c28);
    e.Label32 = unica(altri.s27, altri.s29);
    e.Label58 = OltreUno(stru.c26 + stru.c28);
    e.Label59 = unica(stru.s27, stru.s29);

    e.lblTerre1 = SempliceO(terre.r19, kNessuno);
    e.lblTerre2 = SempliceO(terre.r21, kNessuno);
    e.lblTerreU = EsattoO(terre.r19 + terre.r21);
    e.lblAree1 = SempliceO(aree.r19, kNessuno);
    e.lblAree2 = SempliceO(aree.r21, kNessuno);
    e.lblAreeU = EsattoO(aree.r19 + aree.r21);
    e.lblAltri1 = SempliceO(altri.r19, kNessuno);
    e.lblAltri2 = SempliceO(altri.r21, kNessuno);
    e.lblAltriU = EsattoO(altri.r19 + altri.r21);
    // Productive buildings use "---" instead of "--" for an empty instalment.
    e.lblStru1 = SempliceO(stru.r19, "---");
    e.lblStru2 = SempliceO(stru.r21, "---");
    e.lblStruU = EsattoO(stru.r19 + stru.r21);

    // Label4 is tested through its formatted text, the same way the enabling rules read it.
    esito.avvisoMinimo = !VersamentoDovuto(e.Label4);
    return esito;
}

std::string TestoAvvisoMinimo() {
    return "I versamenti NON debbono essere eseguiti\r\nper importi annui pari o inferiori a 12.00 "
           "euro.";
}

std::string TestoRigheIlleggibili(int righe) {
    const std::string quanti = righe == 1 ? "Un immobile selezionato ha"
                                          : std::to_string(righe) + " immobili selezionati hanno";
    return quanti +
           " nell'archivio imu.dat importi che non sono numeri validi: nei totali valgono zero.\r\n"
           "Ricalcolare e archiviare di nuovo quegli immobili.";
}

bool VersamentoDovuto(std::string_view label4) {
    // Strictly above 12: exactly 12.00 is not due.
    return Modulo1::ValoreImporto(label4) > 12.0;
}

AbilitazioneF24 RegolaAbilitazione(std::string_view label4, int comuniMemorizzati) {
    AbilitazioneF24 a;
    // An empty caption, as before any selection, leaves every command disabled.
    if (label4.empty()) return a;
    a.chkMulti = true;
    // A caption of 12.00 or less still allows the multi-municipality switch but no form command.
    if (!VersamentoDovuto(label4)) return a;
    a.cmdF24 = true;
    a.cmdMemo = true;
    a.cmdAzzera = comuniMemorizzati > 0;
    // Compiling for several municipalities needs at least two memorised.
    a.cmdF24Comuni = comuniMemorizzati >= 2;
    return a;
}

}  // namespace Totali
