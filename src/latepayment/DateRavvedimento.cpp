/*
 * Parses, writes and tests the dates of the late-payment window. LeggiData is the one parser, used
 * by DataNormalizzata, the two deadline functions and AnterioreAl2011. ScriviData is the one
 * writer, so a date read and written back always comes out as dd/mm/yyyy.
 */
#include "latepayment/DateRavvedimento.h"

#include <cstdio>
#include <vector>

namespace CalcoloRavvedimento {

namespace {

using namespace std::chrono;

std::string_view Spunta(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A part of one to four digits.
std::optional<int> Numero(std::string_view s) {
    if (s.empty() || s.size() > 4) return std::nullopt;
    int n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

int Anno(Data d) {
    return static_cast<int>(d.year());
}
unsigned Mese(Data d) {
    return static_cast<unsigned>(d.month());
}
unsigned Giorno(Data d) {
    return static_cast<unsigned>(d.day());
}

}  // namespace

std::optional<Data> LeggiData(std::string_view testo) {
    std::vector<std::string_view> parti;
    for (std::size_t inizio = 0;;) {
        const std::size_t barra = testo.find('/', inizio);
        // For the last part barra is npos, and substr clamps that oversized length to the end of
        // the text.
        parti.push_back(Spunta(testo.substr(inizio, barra - inizio)));
        if (barra == std::string_view::npos) break;
        inizio = barra + 1;
    }
    if (parti.size() != 3) return std::nullopt;
    const auto g = Numero(parti[0]);
    const auto m = Numero(parti[1]);
    auto a = Numero(parti[2]);
    // Day and month take one or two digits, the year two or four. E.g. " 1/ 2/  24" reads as 1
    // February 2024, while the empty mask "  /  /    " fails because its parts are empty.
    if (!g || !m || !a || parti[0].size() > 2 || parti[1].size() > 2 || parti[2].size() == 1 ||
        parti[2].size() == 3)
        return std::nullopt;
    if (parti[2].size() == 2) *a += *a < 30 ? 2000 : 1900;
    // A four-digit year below 100, such as "0099", is refused; two-digit years are already 1930 or
    // later here.
    if (*a < 100) return std::nullopt;
    const Data d{year{*a}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*g)}};
    if (!d.ok()) return std::nullopt;
    return d;
}

std::string ScriviData(Data data) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", Giorno(data), Mese(data), Anno(data));
    return buf;
}

std::optional<std::string> DataNormalizzata(std::string_view testo) {
    const auto d = LeggiData(testo);
    if (!d) return std::nullopt;
    return ScriviData(*d);
}

bool TestoVuoto(std::string_view testo) {
    return Spunta(testo).empty();
}

Data ScadenzaAcconto(std::string_view dataRavvedimento, Data oggi) {
    const Data r = LeggiData(dataRavvedimento).value_or(oggi);
    // E.g. a correction on 10/03/2025 settles the June instalment of 2024, one on 05/09/2025 that
    // of 2025.
    const int anno = Mese(r) >= 7 ? Anno(r) : Anno(r) - 1;
    return Data{year{anno}, June, day{16}};
}

Data ScadenzaSaldo(std::string_view dataRavvedimento, Data oggi) {
    const Data r = LeggiData(dataRavvedimento).value_or(oggi);
    const bool fineAnno = Mese(r) == 12 && Giorno(r) >= 21;
    // E.g. 20/12/2025 gives 16/12/2024, while 21/12/2025 gives 16/12/2025.
    return Data{year{fineAnno ? Anno(r) : Anno(r) - 1}, December, day{16}};
}

std::string AnniRavvedibili(Data oggi) {
    const int y = Anno(oggi);
    const std::string anno = std::to_string(y);
    const std::string precedente = std::to_string(y - 1);
    if (Mese(oggi) <= 6) return precedente;
    // E.g. March 2025 gives "2024", 21 December 2025 gives "2025 e 2024", and August 2025 gives
    // "2025 (acconto)  e 2024".
    if (Mese(oggi) == 12 && Giorno(oggi) >= 21) return anno + " e " + precedente;
    return anno + " (acconto)  e " + precedente;
}

bool AnterioreAl2011(std::string_view dataVersamento) {
    const auto d = LeggiData(dataVersamento);
    // An unreadable date is not refused here.
    return d && Anno(*d) < 2011;
}

}  // namespace CalcoloRavvedimento
