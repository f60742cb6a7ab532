/*
 * Reads an Italian-formatted number by rebuilding it as plain C text, with the dots dropped and
 * the comma turned into a point. That text is handed to std::from_chars, which ignores the locale,
 * and only a finite result is accepted.
 */
#include "totals/LetturaArchivio.h"

#include <charconv>
#include <cmath>

namespace Totali {

std::optional<double> LeggiNumero(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    std::string numero;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) numero += t[i++];
    bool cifre = false;
    bool virgola = false;
    // Dots before the comma are skipped wherever they stand, so "1.2.3" reads 123. After the comma
    // a dot ends the digits, and the text is then rejected.
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            numero += c;
            cifre = true;
        } else if (c == '.' && !virgola) {
            // thousands separator
        } else if (c == ',' && !virgola) {
            virgola = true;
            numero += '.';
        } else {
            break;
        }
    }
    // A sign alone, or dots and a comma with no digit, gives nothing.
    if (!cifre) return std::nullopt;
    if (i < t.size()) {
        if (t[i] != 'E' && t[i] != 'e') return std::nullopt;
        numero += 'e';
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) numero += t[i++];
        const std::size_t inizio = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') numero += t[i++];
        // An exponent needs at least one digit and must end the text, so both "1E" and "1E5x" are
        // rejected.
        if (i == inizio || i != t.size()) return std::nullopt;
    }
    const char* p = numero.data();
    // from_chars does not accept a leading '+', so it is skipped here, while '-' is passed on.
    if (*p == '+') ++p;
    double valore = 0.0;
    const auto esito = std::from_chars(p, numero.data() + numero.size(), valore);
    // An overflow such as "1E999" fails here, through from_chars' error or the finiteness test.
    if (esito.ec != std::errc() || esito.ptr != numero.data() + numero.size() ||
        !std::isfinite(valore))
        return std::nullopt;
    return valore;
}

}  // namespace Totali
