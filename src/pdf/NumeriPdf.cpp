// The number and string text of the file, and the user units.
#include "pdf/NumeriPdf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "pdf/clsPDFWriter.h"

namespace {

constexpr int kMassimoDecimali = 20;

// A finite value as its significant digits: ±d0.d1d2... × 10^esponente. Digits past `quante`
// are zeros.
struct Cifre {
    bool negativo = false;
    // Forty digits hold more than the 17 significant digits of the shortest text of a double.
    char cifre[40];
    int quante = 0;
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
        if (*p != '.' && c.quante < static_cast<int>(sizeof c.cifre)) c.cifre[c.quante++] = *p;
    // from_chars does not take a leading '+', so it is skipped. Example: "-1.2345e+02" gives the
    // minus sign, digits 12345 and exponent 2.
    if (p < fine) std::from_chars(p + (p[1] == '+' ? 2 : 1), fine, c.esponente);
    return c;
}

// Rounds to `decimali` places, an exact tie to the even digit; false when nothing but zeros is
// left.
bool Arrotonda(Cifre& c, int decimali) {
    const int tenute = c.esponente + decimali + 1;  // digits at or above the last place kept
    if (tenute < 0) return false;
    // Example: 123.45 to one place keeps 1234 and sees a bare 5 after an even 4, so it stays
    // 123.4. 0.0006 to three places keeps no digit and rounds up through the carry branch to
    // 0.001.
    if (tenute < c.quante) {
        const char prima = c.cifre[tenute];
        bool restoNonNullo = false;
        for (int i = tenute + 1; i < c.quante; ++i)
            restoNonNullo = restoNonNullo || c.cifre[i] != '0';
        bool suPiu = prima > '5' || (prima == '5' && restoNonNullo);
        if (prima == '5' && !restoNonNullo)
            suPiu = tenute > 0 && (c.cifre[tenute - 1] - '0') % 2 == 1;
        c.quante = tenute;
        if (suPiu) {
            int i = tenute - 1;
            for (; i >= 0 && c.cifre[i] == '9'; --i) c.cifre[i] = '0';
            if (i >= 0) {
                ++c.cifre[i];
            } else {
                // All nines (or nothing kept): the carry makes a new leading digit.
                std::copy_backward(c.cifre, c.cifre + c.quante, c.cifre + c.quante + 1);
                c.cifre[0] = '1';
                ++c.quante;
                ++c.esponente;
            }
        }
    }
    // A value that rounds to zero returns false whatever its sign, and the caller writes a bare
    // "0", never "-0".
    return std::any_of(c.cifre, c.cifre + c.quante, [](char d) { return d != '0'; });
}

// Writes the rounded digits in the shortest plain form.
template <typename Uscita>
void Componi(const Cifre& c, Uscita& testo) {
    if (c.negativo) testo += '-';
    // Example: digit 1 with exponent -3 gives "0.001". Digits 15 with exponent 3 give "1500", with
    // no point, since nothing past the units is non-zero.
    if (c.esponente < 0) {
        testo += '0';
    } else {
        for (int i = 0; i <= c.esponente; ++i) testo += i < c.quante ? c.cifre[i] : '0';
    }
    int ultima = c.quante - 1;  // last non-zero digit
    while (ultima >= 0 && c.cifre[ultima] == '0') --ultima;
    if (ultima <= c.esponente) return;
    testo += '.';
    for (int i = c.esponente + 1; i <= ultima; ++i) testo += i < 0 ? '0' : c.cifre[i];
}

}  // namespace

NumeroPdf TestoNumero(float valore, int decimali) {
    NumeroPdf testo;
    // Infinities and NaN are written as 0.
    if (!std::isfinite(valore)) {
        testo += '0';
        return testo;
    }
    char scientifico[32];
    // Precision 6 gives seven significant digits, which the rounding then cuts to the places asked
    // for.
    const auto r = std::to_chars(scientifico, scientifico + sizeof scientifico, valore,
                                 std::chars_format::scientific, 6);
    Cifre c = Scomponi(scientifico, r.ptr);
    // Negative places count as 0.
    if (Arrotonda(c, std::clamp(decimali, 0, kMassimoDecimali))) {
        Componi(c, testo);
    } else {
        testo += '0';
    }
    return testo;
}

std::string clsPDFWriter::FormatNum(float value, int decimals) {
    return std::string(std::string_view(TestoNumero(value, decimals)));
}

std::string clsPDFWriter::FormatNum(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    char scientifico[40];
    // With no precision given, the text is the shortest that reads back to the same double.
    const auto r = std::to_chars(scientifico, scientifico + sizeof scientifico, value,
                                 std::chars_format::scientific);
    Cifre c = Scomponi(scientifico, r.ptr);
    if (!Arrotonda(c, std::clamp(decimals, 0, kMassimoDecimali))) return "0";
    std::string testo;
    Componi(c, testo);
    return testo;
}

std::string clsPDFWriter::EscapeText(std::string_view text) {
    std::string testo;
    testo.reserve(text.size() + 8);
    for (const char c : text) {
        // Only backslash and the parentheses are escaped, so "a(b)" becomes "a\(b\)"; every other
        // byte passes unchanged.
        if (c == '\\' || c == '(' || c == ')') testo += '\\';
        testo += c;
    }
    return testo;
}

// Mode 0 is points, 1 inches, 2 millimetres and 3 centimetres; any other mode gives 0. Example:
// 25.4 in mode 2 gives 72. The work is done in double and narrowed at the end.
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

// The inverse of ToPoints, mode by mode; an unknown mode also gives 0.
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
