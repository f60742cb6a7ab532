#include "calculation/Letture.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "frame/Arrotonda.h"
#include "frame/TestoImporti.h"

namespace Calcolo {

bool ImportoLeggibile(std::string_view t) {
    std::size_t a = 0;
    std::size_t b = t.size();
    while (a < b && t[a] == ' ') ++a;
    while (b > a && t[b - 1] == ' ') --b;
    t = t.substr(a, b - a);
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    bool cifra = false;
    bool virgola = false;
    for (const char c : t) {
        if (c >= '0' && c <= '9') {
            cifra = true;
        } else if (c == '.' && !virgola) {
            // thousands separator, only before the decimals
        } else if (c == ',' && !virgola) {
            virgola = true;
        } else {
            return false;
        }
    }
    return cifra;
}

std::optional<double> LeggiImporto(std::string_view testo) {
    if (!ImportoLeggibile(testo)) return std::nullopt;
    return Modulo1::ValoreImporto(testo);
}

double NumeroIniziale(std::string_view testo) {
    double n = 0.0;
    for (const char c : testo) {
        if (c < '0' || c > '9') break;
        n = n * 10.0 + (c - '0');
    }
    return n;
}

std::string ScriviIntero(double valore) {
    std::string s = Modulo1::FormatoNumero(valore, 0);
    std::erase(s, '.');
    return s;
}

std::string TestoNumero(double valore) {
    if (!std::isfinite(valore) || valore == 0.0) return "0";
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(valore), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    std::string cifre = sci.substr(0, 1) + sci.substr(2, e - 2);
    const int esponente = std::atoi(sci.c_str() + e + 1);
    while (cifre.size() > 1 && cifre.back() == '0') cifre.pop_back();

    std::string intera;
    std::string frazione;
    const int virgola = esponente + 1;
    if (virgola <= 0) {
        intera = "0";
        frazione = std::string(static_cast<std::size_t>(-virgola), '0') + cifre;
    } else if (virgola >= static_cast<int>(cifre.size())) {
        intera = cifre + std::string(static_cast<std::size_t>(virgola) - cifre.size(), '0');
    } else {
        intera = cifre.substr(0, static_cast<std::size_t>(virgola));
        frazione = cifre.substr(static_cast<std::size_t>(virgola));
    }
    std::string out = valore < 0 ? "-" : "";
    out += intera;
    if (!frazione.empty()) out += "," + frazione;
    return out;
}

std::string ImportoEuro(double valore) {
    return Modulo1::FormatoImporto(DrawText::Arrotonda(valore));
}

}  // namespace Calcolo
