// The number and string text of the file, and the user units.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "pdf/clsPDFWriter.h"

namespace {

// A finite value as its significant digits: ±d0.d1d2... × 10^esponente.
struct Cifre {
    bool negativo = false;
    std::string cifre;
    int esponente = 0;
};

// Reads the scientific text of std::to_chars ("-1.2345e+02").
Cifre Scomponi(const char* inizio, const char* fine) {
    Cifre c;
    const char* p = inizio;
    if (p < fine && *p == '-') {
        c.negativo = true;
        ++p;
    }
    for (; p < fine && *p != 'e'; ++p)
        if (*p != '.') c.cifre += *p;
    if (p < fine) std::from_chars(p + (p[1] == '+' ? 2 : 1), fine, c.esponente);
    return c;
}

// Rounds to `decimali` places, an exact tie to the even digit, and writes the shortest form.
std::string Arrotondato(Cifre c, int decimali) {
    if (decimali < 0) decimali = 0;
    const int tenute = c.esponente + decimali + 1;  // digits at or above the last place kept
    if (tenute < 0) return "0";
    const int presenti = static_cast<int>(c.cifre.size());
    bool suPiu = false;
    if (tenute < presenti) {
        const char prima = c.cifre[static_cast<std::size_t>(tenute)];
        const bool restoNonNullo = c.cifre.find_first_not_of('0', static_cast<std::size_t>(tenute) +
                                                                      1) != std::string::npos;
        if (prima > '5' || (prima == '5' && restoNonNullo)) {
            suPiu = true;
        } else if (prima == '5') {
            suPiu = tenute > 0 && ((c.cifre[static_cast<std::size_t>(tenute) - 1] - '0') % 2 == 1);
        }
        c.cifre.resize(static_cast<std::size_t>(tenute));
    } else {
        c.cifre.append(static_cast<std::size_t>(tenute - presenti), '0');
    }
    if (suPiu) {
        int i = tenute - 1;
        for (; i >= 0; --i) {
            char& d = c.cifre[static_cast<std::size_t>(i)];
            if (d != '9') {
                ++d;
                break;
            }
            d = '0';
        }
        if (i < 0) {
            c.cifre.insert(c.cifre.begin(), '1');
            ++c.esponente;
        }
    }
    if (c.cifre.find_first_not_of('0') == std::string::npos) return "0";

    std::string testo;
    if (c.negativo) testo += '-';
    const int n = static_cast<int>(c.cifre.size());
    if (c.esponente >= 0) {
        testo.append(c.cifre, 0, static_cast<std::size_t>(c.esponente) + 1);
    } else {
        testo += '0';
    }
    std::string frazione;
    if (c.esponente < -1) frazione.append(static_cast<std::size_t>(-c.esponente - 1), '0');
    for (int i = std::max(c.esponente + 1, 0); i < n; ++i)
        frazione += c.cifre[static_cast<std::size_t>(i)];
    const auto fine = frazione.find_last_not_of('0');
    if (fine != std::string::npos) {
        testo += '.';
        testo.append(frazione, 0, fine + 1);
    }
    return testo;
}

}  // namespace

std::string clsPDFWriter::FormatNum(float value, int decimals) {
    if (!std::isfinite(value)) return "0";
    char testo[32];
    const auto r =
        std::to_chars(testo, testo + sizeof testo, value, std::chars_format::scientific, 6);
    return Arrotondato(Scomponi(testo, r.ptr), decimals);
}

std::string clsPDFWriter::FormatNum(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    char testo[40];
    const auto r = std::to_chars(testo, testo + sizeof testo, value, std::chars_format::scientific);
    return Arrotondato(Scomponi(testo, r.ptr), decimals);
}

std::string clsPDFWriter::EscapeText(std::string_view text) {
    std::string testo;
    testo.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '\\' || c == '(' || c == ')') testo += '\\';
        testo += c;
    }
    return testo;
}

float clsPDFWriter::ToPoints(float value) const {
    const double v = value;
    switch (ScaleMode_) {
        case 0:
            return value;
        case 1:
            return static_cast<float>(v * 72);
        case 2:
            return static_cast<float>(v * 72 / 25.4);
        case 3:
            return static_cast<float>(v * 72 / 2.54);
        default:
            return 0;
    }
}

float clsPDFWriter::FromPoints(float value) const {
    const double v = value;
    switch (ScaleMode_) {
        case 0:
            return value;
        case 1:
            return static_cast<float>(v / 72);
        case 2:
            return static_cast<float>(v / 72 * 25.4);
        case 3:
            return static_cast<float>(v / 72 * 2.54);
        default:
            return 0;
    }
}
