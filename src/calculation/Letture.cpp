/*
 * Reads amounts from the window's texts and writes numbers back as text. ImportoLeggibile trims
 * the spaces and one sign before handing the digits to the shared CifreImporto check. LeggiImporto
 * reads only a text that passes that check. LeggiCasella adds the rule that a blank box is 0, and
 * ImportoLasciato builds on it. The writers format through the shared routines: ScriviIntero
 * strips the grouping dots, TestoNumero trims trailing zeros, and ImportoEuro rounds to the euro.
 */
#include "calculation/Letture.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "frame/Arrotonda.h"
#include "frame/FormaImporto.h"
#include "frame/TestoImporti.h"

namespace Calcolo {

bool ImportoLeggibile(std::string_view t) {
    std::size_t a = 0;
    std::size_t b = t.size();
    while (a < b && t[a] == ' ') ++a;
    while (b > a && t[b - 1] == ' ') --b;
    t = t.substr(a, b - a);
    // Only one sign is removed, so "--5" still reaches the digit check with a "-" in front.
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    return Modulo1::CifreImporto(t);
}

std::optional<double> LeggiImporto(std::string_view testo) {
    if (!ImportoLeggibile(testo)) return std::nullopt;
    // The value is read from the text as passed, with its blanks and sign still there. The trimmed
    // view is used only for the check.
    return Modulo1::ValoreImporto(testo);
}

std::optional<double> LeggiCasella(std::string_view testo) {
    // An empty or all-space text returns 0 here, before LeggiImporto, which would refuse it.
    if (testo.find_first_not_of(' ') == std::string_view::npos) return 0.0;
    return LeggiImporto(testo);
}

std::string ImportoLasciato(std::string_view testo) {
    const auto valore = LeggiCasella(testo);
    // A text that is no amount comes back exactly as typed, spaces included.
    return valore ? Modulo1::FormatoImporto(*valore) : std::string(testo);
}

double NumeroIniziale(std::string_view testo) {
    double n = 0.0;
    for (const char c : testo) {
        // Reading stops at the first non-digit: "3 figli" gives 3, "" gives 0, and "-2" gives 0
        // because the sign stops it.
        if (c < '0' || c > '9') break;
        n = n * 10.0 + (c - '0');
    }
    return n;
}

std::string ScriviIntero(double valore) {
    std::string s = Modulo1::FormatoNumero(valore, 0);
    // Any "." the formatter puts between digit groups is removed: "1.234" becomes "1234".
    std::erase(s, '.');
    return s;
}

std::string TestoNumero(double valore) {
    // NaN, both infinities and zero (including -0.0) all give "0".
    if (!std::isfinite(valore) || valore == 0.0) return "0";
    std::string intera;
    std::string frazione;
    Modulo1::CifreDecimali(valore, intera, frazione);
    while (!frazione.empty() && frazione.back() == '0') frazione.pop_back();
    // The sign is added here in front of the whole part.
    std::string out = valore < 0 ? "-" : "";
    out += intera;
    if (!frazione.empty()) out += "," + frazione;
    return out;
}

std::string ImportoEuro(double valore) {
    return Modulo1::FormatoImporto(DrawText::Arrotonda(valore));
}

}  // namespace Calcolo
