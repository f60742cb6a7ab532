/*
 * Converts between Italian amount texts and doubles without the process locale. Lettura reads a
 * number after mapping each character: LetturaSemplice maps nothing, while ValoreImporto turns "."
 * into a blank and "," into ".". CifreDecimali writes a value's digits at 15 significant figures.
 * FormatoNumero rounds those digits by hand and groups them with Raggruppa. ArrotondaCentesimo
 * formats and then reads back, and the remaining routines split lines into fields and replace
 * text.
 */
#include "frame/TestoImporti.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Modulo1 {

namespace {

// Lettura skips all four of these blanks, while Trim strips only spaces.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trim(std::string_view t) {
    std::size_t a = 0;
    std::size_t b = t.size();
    while (a < b && t[a] == ' ') ++a;
    while (b > a && t[b - 1] == ' ') --b;
    return std::string(t.substr(a, b - a));
}

// The caller's string is changed in place, and the result is a trimmed copy of it.
std::string ScambiaPrimo(std::string& testo, char da, char a) {
    const auto pos = testo.find(da);
    if (pos != std::string::npos) testo[pos] = a;
    return Trim(testo);
}

}  // namespace

std::string Raggruppa(const std::string& cifre) {
    std::string out;
    const std::size_t n = cifre.size();
    for (std::size_t i = 0; i < n; ++i) {
        // For "1234567", n is 7, so dots go before i=1 (6%3==0) and i=4 (3%3==0), giving
        // "1.234.567"; an empty string gives "".
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += cifre[i];
    }
    return out;
}

std::string Campo(std::string_view riga, std::string_view separatore, int n) {
    if (n < 1 || separatore.empty()) return {};
    std::size_t inizio = 0;
    // Each pass skips one separator, so fewer than n-1 separators gives "". For example,
    // Campo("a,b,c", ",", 2) starts at 2, ends at 3 and gives "b".
    for (int k = 1; k < n; ++k) {
        const auto pos = riga.find(separatore, inizio);
        if (pos == std::string_view::npos) return {};
        inizio = pos + separatore.size();
    }
    const auto fine = riga.find(separatore, inizio);
    return std::string(
        riga.substr(inizio, fine == std::string_view::npos ? riga.npos : fine - inizio));
}

std::string_view CampoArchivio(std::string_view riga, int n) {
    // memchr straight away: the last field of a line is 33 separators in, and searches read it
    // for every line of the archive.
    if (riga.empty()) return {};
    const char* inizio = riga.data();
    const char* const fine = inizio + riga.size();
    for (int k = 1; k < n; ++k) {
        const void* separatore = std::memchr(inizio, ';', static_cast<std::size_t>(fine - inizio));
        if (!separatore) return {};
        inizio = static_cast<const char*>(separatore) + 1;
    }
    const void* separatore = std::memchr(inizio, ';', static_cast<std::size_t>(fine - inizio));
    // The view points into the caller's line, so it is valid only while that storage lives; an n
    // below 1 gives the first field.
    return {inizio, separatore ? static_cast<const char*>(separatore) : fine};
}

std::string Sostituisci(std::string& testo, std::string_view cerca, std::string_view sostituto) {
    // An empty pattern would match at every position, so it returns the text unchanged, as does a
    // pattern longer than the text.
    if (cerca.empty() || cerca.size() > testo.size()) return testo;
    std::string out;
    out.reserve(testo.size());
    std::size_t pos = 0;
    while (true) {
        const auto trovato = testo.find(cerca, pos);
        if (trovato == std::string::npos) break;
        out.append(testo, pos, trovato - pos);
        out.append(sostituto);
        // Resuming past the match keeps the replacement out of the search, so replacing "a" with
        // "aa" still ends.
        pos = trovato + cerca.size();
    }
    out.append(testo, pos);
    testo = out;
    return testo;
}

std::string PuntoInVirgola(std::string& testo) {
    return ScambiaPrimo(testo, '.', ',');
}
std::string VirgolaInPunto(std::string& testo) {
    return ScambiaPrimo(testo, ',', '.');
}

namespace {

// The number at the start of the text, each character first changed by `muta`: blanks skipped
// anywhere, an optional sign, digits and one ".". The digits are gathered on the stack unless the
// text is unusually long.
template <class Muta>
double Lettura(std::string_view testo, Muta muta) {
    char breve[48];
    std::string lungo;
    char* numero = breve;
    // Slot 0 plus at most one slot per input character fits in size+1 bytes, so only a text longer
    // than 47 characters needs the heap buffer.
    if (testo.size() + 1 > sizeof breve) {
        lungo.resize(testo.size() + 1);
        numero = lungo.data();
    }
    // Position 0 is kept for the "0" put before a leading ".".
    std::size_t n = 1;
    std::size_t i = 0;
    auto salta = [&] {
        while (i < testo.size() && IsBlank(muta(testo[i]))) ++i;
    };
    salta();
    bool negativo = false;
    if (i < testo.size() && (muta(testo[i]) == '-' || muta(testo[i]) == '+')) {
        negativo = muta(testo[i]) == '-';
        ++i;
    }
    bool punto = false;
    for (salta(); i < testo.size(); ++i, salta()) {
        const char c = muta(testo[i]);
        if (c >= '0' && c <= '9') {
            numero[n++] = c;
        } else if (c == '.' && !punto) {
            punto = true;
            numero[n++] = c;
        } else {
            break;
        }
    }
    // A text with no digits ("", "-", ".") reads 0.
    if (n == 1 || (n == 2 && numero[1] == '.')) return 0.0;
    std::size_t primo = 1;
    // The "0" in slot 0 makes ".5" read as "0.5".
    if (numero[1] == '.') {
        numero[0] = '0';
        primo = 0;
    }
    double valore = 0.0;
    std::from_chars(numero + primo, numero + n, valore);
    return negativo ? -valore : valore;
}

}  // namespace

double LetturaSemplice(std::string_view testo) {
    return Lettura(testo, [](char c) { return c; });
}

double ValoreImporto(std::string_view testo) {
    // "." groups the thousands and "," marks the decimals.
    return Lettura(testo, [](char c) { return c == '.' ? ' ' : c == ',' ? '.' : c; });
}

void CifreDecimali(double valore, std::string& intera, std::string& frazione) {
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(valore), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    const std::string cifre = sci.substr(0, 1) + sci.substr(2, e - 2);
    const int virgola = std::atoi(sci.c_str() + e + 1) + 1;
    frazione.clear();
    // For 0.05 the exponent is -2, so virgola is -1, giving intera "0" and frazione "0" followed
    // by "500…".
    if (virgola <= 0) {
        intera = "0";
        frazione = std::string(static_cast<std::size_t>(-virgola), '0') + cifre;
    } else if (virgola >= static_cast<int>(cifre.size())) {
        intera = cifre + std::string(static_cast<std::size_t>(virgola) - cifre.size(), '0');
    } else {
        intera = cifre.substr(0, static_cast<std::size_t>(virgola));
        frazione = cifre.substr(static_cast<std::size_t>(virgola));
    }
}

std::string FormatoNumero(double valore, int decimali) {
    if (!std::isfinite(valore)) valore = 0.0;
    decimali = decimali < 0 ? 0 : (decimali > 9 ? 9 : decimali);
    std::string intera;
    std::string frazione;
    CifreDecimali(valore, intera, frazione);
    // This pads with zeros or cuts, keeping one digit beyond decimali that decides the rounding.
    frazione.resize(static_cast<std::size_t>(decimali) + 1, '0');

    // Half away from zero on the digit after the last kept decimal.
    const bool suLa = frazione.back() >= '5';
    frazione.pop_back();
    if (suLa) {
        std::string tutto = intera + frazione;
        // The carry runs through the 9s. For intera "9", frazione "99" and a next digit of 5,
        // tutto goes "999" → "000" → "1000", so intera becomes "10" and frazione "00".
        int k = static_cast<int>(tutto.size()) - 1;
        while (k >= 0 && tutto[static_cast<std::size_t>(k)] == '9')
            tutto[static_cast<std::size_t>(k--)] = '0';
        if (k < 0)
            tutto.insert(tutto.begin(), '1');
        else
            ++tutto[static_cast<std::size_t>(k)];
        intera = tutto.substr(0, tutto.size() - frazione.size());
        frazione = tutto.substr(tutto.size() - frazione.size());
    }
    const auto nz = intera.find_first_not_of('0');
    intera = nz == std::string::npos ? "0" : intera.substr(nz);

    // A value that rounds to zero, such as -0.001 at two decimals, gets no sign and so writes
    // "0,00".
    const bool zero = intera == "0" && frazione.find_first_not_of('0') == std::string::npos;
    std::string out = (valore < 0 && !zero) ? "-" : "";
    out += Raggruppa(intera);
    if (decimali > 0) out += "," + frazione;
    return out;
}

std::string FormatoImporto(double valore) {
    return FormatoNumero(valore, 2);
}
std::string FormatoIntero(double valore) {
    return FormatoNumero(valore, 0);
}

std::string FormattaMigliaia(std::string_view testo) {
    // "1.234,56" reads 1234.56 and is written at 0 decimals as "1.235".
    return FormatoIntero(ValoreImporto(testo));
}

double ArrotondaCentesimo(double valore) {
    // 1.005 is stored just below 1.005 but is written at 15 digits as 1.00500000000000, so it
    // rounds up to "1,01" and reads back as 1.01.
    return ValoreImporto(FormatoImporto(valore));
}

}  // namespace Modulo1
