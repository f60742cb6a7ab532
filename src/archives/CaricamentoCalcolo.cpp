/*
 * Turns one stored calculation line into an ordered plan of writes to the calculation window's
 * controls, and reads its F24 share fields. Numbers are parsed strictly by NumeroCampo, so a
 * malformed field is either skipped or counted as 0, depending on the control. Several display
 * values are not copied but worked out again from the stored amounts. Examples are December's
 * instalment, which takes June's rounding leftover, and the tax due, which is the total minus the
 * deduction. The global flags in the plan bracket the writes they govern, so the plan must be
 * applied in order.
 */
#include "archives/CaricamentoCalcolo.h"

#include "calculation/RateAlloStato.h"
#include "frame/Arrotonda.h"
#include "frame/TestoImporti.h"

#include <cmath>

namespace Archivi {

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Pulito(std::string_view t) {
    while (!t.empty() && Blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && Blank(t.back())) t.remove_suffix(1);
    return t;
}

// The leading whole number of a text, 0 when there is none.
long Intero(std::string_view t) {
    // Only leading digits count, so "12abc" gives 12 and "abc" gives 0. Growth stops once past a
    // million, which keeps the value well inside a long.
    t = Pulito(t);
    bool negativo = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    long n = 0;
    for (const char c : t) {
        if (c < '0' || c > '9' || n > 1000000) break;
        n = n * 10 + (c - '0');
    }
    return negativo ? -n : n;
}

}  // namespace

// Returns nothing for text that is not a number. With an exponent, "1,5e2" splits into the
// mantissa "1,5" and the exponent 2, and the result is the mantissa's amount times 100.
std::optional<double> NumeroCampo(std::string_view testo) {
    testo = Pulito(testo);
    std::string_view mantissa = testo;
    int esponente = 0;
    if (const auto e = testo.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view exp = testo.substr(e + 1);
        mantissa = testo.substr(0, e);
        if (!exp.empty() && (exp.front() == '+' || exp.front() == '-')) exp.remove_prefix(1);
        // An exponent with no digits, or with more than three, makes the whole field no number
        // rather than overflowing pow.
        if (exp.empty() || exp.size() > 3) return std::nullopt;
        for (const char c : exp)
            if (c < '0' || c > '9') return std::nullopt;
        esponente = static_cast<int>(Intero(testo.substr(e + 1)));
    }
    std::string_view corpo = mantissa;
    if (!corpo.empty() && (corpo.front() == '-' || corpo.front() == '+')) corpo.remove_prefix(1);
    bool cifra = false, virgola = false;
    // Digits may appear anywhere, at most one comma is allowed, and dots only before the comma:
    // "1.234,5" passes, "1,2.3" and "" do not.
    for (const char c : corpo) {
        if (c >= '0' && c <= '9') {
            cifra = true;
        } else if (c == ',' && !virgola) {
            virgola = true;
        } else if (c != '.' || virgola) {
            return std::nullopt;
        }
    }
    if (!cifra) return std::nullopt;
    return Modulo1::ValoreImporto(mantissa) * std::pow(10.0, esponente);
}

// Controls are named as strings. The NoAutoCompleta flag is on only while the three combos are
// filled, and CaricaDaArchivio stays on until the tipology and the main-home box are set.
std::vector<Scrittura> PianoCaricamento(std::string_view riga) {
    auto campo = [&](int n) { return Modulo1::Campo(riga, ";", n); };
    auto numero = [&](int n) { return NumeroCampo(campo(n)); };
    auto zero = [&](int n) { return numero(n).value_or(0.0); };
    auto arrotondato = [](double v) { return DrawText::Arrotonda(v); };
    auto mostrato = [](double v) { return Modulo1::FormatoImporto(v); };
    auto virgola = [&](int n) {
        std::string t = campo(n);
        return Modulo1::PuntoInVirgola(t);
    };

    std::vector<Scrittura> piano;
    auto testo = [&](const char* controllo, std::string valore) {
        Scrittura s;
        s.controllo = controllo;
        s.testo = std::move(valore);
        piano.push_back(std::move(s));
    };
    auto spunta = [&](const char* controllo, bool valore) {
        Scrittura s;
        s.tipo = Scrittura::Tipo::Spunta;
        s.controllo = controllo;
        s.spunta = valore;
        piano.push_back(std::move(s));
    };
    auto globale = [&](Scrittura::Tipo tipo, std::string valore, bool acceso = false) {
        Scrittura s;
        s.tipo = tipo;
        s.testo = std::move(valore);
        s.spunta = acceso;
        piano.push_back(std::move(s));
    };

    globale(Scrittura::Tipo::NoAutoCompleta, {}, true);
    globale(Scrittura::Tipo::CaricaDaArchivio, {}, true);
    testo("Combo1", campo(1));
    testo("Combo3", campo(2));
    testo("Combo2", campo(3));
    globale(Scrittura::Tipo::NoAutoCompleta, {}, false);
    testo("Text2", campo(4));
    testo("Text3", campo(5));
    testo("Text4", virgola(6));
    testo("Text5", virgola(7));
    testo("Text6", virgola(8));
    testo("Text7", campo(9));
    testo("Text8", campo(10));
    testo("Text1", campo(11));
    testo("Text10", campo(12));
    testo("Text9", virgola(13));
    // A tipology outside 0 to 8, or a field that is not a number, leaves the current choice
    // untouched.
    if (const long k = Intero(campo(14)); k >= 0 && k <= 8) {
        Scrittura s;
        s.tipo = Scrittura::Tipo::Tipologia;
        s.numero = static_cast<int>(k);
        piano.push_back(std::move(s));
    }
    // The main-home box is written only for 0 or 1; any other value leaves it as it was.
    if (const long principale = Intero(campo(15)); principale == 0 || principale == 1)
        spunta("Check1", principale == 1);
    // The flag is for this load only: a later tick of the main-home box by the user must give
    // the usual defaults, not keep the zeros of a record that was no main home.
    globale(Scrittura::Tipo::CaricaDaArchivio, {}, false);
    testo("Label8", campo(16));
    testo("Label10", campo(17));
    testo("Label11", campo(18));
    globale(Scrittura::Tipo::RataAcconto, campo(19));
    if (const auto giugno = numero(19)) testo("Label12", mostrato(arrotondato(*giugno)));
    testo("Label13", campo(20));
    globale(Scrittura::Tipo::RataSaldo, campo(21));
    // December takes what June's rounding left over.
    const std::string dicembre = mostrato(arrotondato(zero(21) + zero(19) - arrotondato(zero(19))));
    testo("Label14", dicembre);
    testo("Label15", campo(22));
    testo("txtNum", campo(23));
    testo("txtFigli", campo(24));
    // The tax due appears only when both the total and the deduction parse; otherwise Label18
    // keeps its text.
    if (const auto imposta = numero(17), detrazione = numero(18); imposta && detrazione)
        testo("Label18", mostrato(*imposta - *detrazione));
    testo("lblF24Stato", campo(25));
    if (const auto c = numero(26)) testo("lblF24Com1", mostrato(arrotondato(*c)));
    if (const auto s = numero(27)) testo("lblF24Stato1", mostrato(arrotondato(*s)));
    // The municipality's December share takes the leftover of its June rounding, the same way as
    // the total above.
    testo("lblF24Com2", mostrato(arrotondato(zero(28) + zero(26) - arrotondato(zero(26)))));
    // A December instalment that is the State's, as every instalment is where its share is the
    // whole tax: the State's December part is that instalment as shown, as the calculation shows
    // it.
    const bool rateAlloStato =
        zero(21) > 0 &&
        Calcolo::RateTutteAlloStato({zero(19), zero(21), zero(27), zero(29), zero(26), zero(28)});
    testo("lblF24Stato2", rateAlloStato ? dicembre : mostrato(arrotondato(zero(25) - zero(27))));
    testo("lblCodCom", campo(30));
    testo("lblCodSta", campo(31));
    const std::string opzioni = campo(32);
    // The option digit packs three boxes: 1 single, 2 unusable, 3 both of these, 4 agreed rent, 5
    // single and agreed rent. Any other value writes none of the three.
    if (opzioni.size() == 1 && opzioni[0] >= '1' && opzioni[0] <= '5') {
        const char o = opzioni[0];
        spunta("chkUnica", o == '1' || o == '3' || o == '5');
        spunta("chkInagibile", o == '2' || o == '3');
        spunta("chkConcordato", o == '4' || o == '5');
    }
    // This only ever ticks the box and never clears it.
    if (campo(33) == "1") spunta("chkFisso", true);
    testo("lblCodCat", campo(34));
    return piano;
}

// Fields 25 to 29 in order; any field that does not parse counts as 0.
QuoteArchiviate Quote(std::string_view riga) {
    auto n = [&](int k) { return NumeroCampo(Modulo1::Campo(riga, ";", k)).value_or(0.0); };
    return {n(25), n(26), n(27), n(28), n(29)};
}

}  // namespace Archivi
