#include "archives/CelleCsv.h"

namespace Catastale {

namespace {

bool Cifre(std::string_view testo) {
    return !testo.empty() && testo.find_first_not_of("0123456789") == std::string_view::npos;
}

// The whole part without its marks: plain digits, or groups of three after the first.
std::optional<std::string> Intera(std::string_view testo) {
    if (testo.find('.') == std::string_view::npos)
        return Cifre(testo) ? std::optional<std::string>(testo) : std::nullopt;
    std::string cifre;
    std::size_t inizio = 0;
    for (bool primo = true;; primo = false) {
        const auto punto = testo.find('.', inizio);
        const std::string_view gruppo = testo.substr(inizio, punto - inizio);
        if (!Cifre(gruppo) || (primo ? gruppo.size() > 3 : gruppo.size() != 3)) return std::nullopt;
        cifre += gruppo;
        if (punto == std::string_view::npos) return cifre;
        inizio = punto + 1;
    }
}

}  // namespace

std::optional<std::string> NumeroCsv(std::string_view testo) {
    const bool percento = testo.ends_with('%');
    if (percento) testo.remove_suffix(1);
    const auto virgola = testo.find(',');
    auto numero = Intera(testo.substr(0, virgola));
    if (!numero) return std::nullopt;
    if (virgola != std::string_view::npos) {
        const std::string_view decimali = testo.substr(virgola + 1);
        if (!Cifre(decimali)) return std::nullopt;
        *numero += '.';
        *numero += decimali;
    }
    if (percento) *numero += '%';
    return numero;
}

std::string CellaCsv(std::string_view testo) {
    std::string cella;
    // A spreadsheet may run a cell that starts like this as a formula; some pass over a TAB or a
    // CR in front of it first.
    if (!testo.empty() && std::string_view("=+-@\t\r").find(testo[0]) != std::string_view::npos)
        cella += '\'';
    cella += testo;
    // A line break inside a cell would end the row, and the guarded text would start the next.
    if (cella.find_first_of(",\"\r\n") == std::string::npos) return cella;
    std::string citata = "\"";
    for (const char c : cella) {
        if (c == '"') citata += '"';
        citata += c;
    }
    citata += '"';
    return citata;
}

}  // namespace Catastale
