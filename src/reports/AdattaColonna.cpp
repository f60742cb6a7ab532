#include "reports/AdattaColonna.h"

#include "frame/CaratteriUtf8.h"
#include "pdf/clsPDFWriter.h"

#include <algorithm>
#include <cmath>

namespace Stampe {

std::string TagliaALarghezza(const clsPDFWriter& w, std::string_view testo, std::string_view font,
                             float corpo, float larghezza) {
    if (w.Length(testo, font, corpo) <= larghezza) return std::string(testo);
    constexpr std::string_view kPuntini = "...";
    const std::u32string caratteri = Utf8::Decodifica(testo);
    // The widths only grow with the characters kept: the longest start that fits is found by
    // halving.
    std::size_t dentro = 0;
    std::size_t fuori = caratteri.size();
    while (fuori - dentro > 1) {
        const std::size_t mezzo = (dentro + fuori) / 2;
        const std::string prova =
            Utf8::Codifica(caratteri.substr(0, mezzo)) + std::string(kPuntini);
        if (w.Length(prova, font, corpo) <= larghezza)
            dentro = mezzo;
        else
            fuori = mezzo;
    }
    std::u32string inizio = caratteri.substr(0, dentro);
    // Cut at a blank, "..." reads better after the word than after a space.
    while (!inizio.empty() && inizio.back() == U' ') inizio.pop_back();
    return Utf8::Codifica(inizio) + std::string(kPuntini);
}

float CorpoPerLarghezza(const clsPDFWriter& w, std::string_view testo, std::string_view font,
                        float corpo, float larghezza, float minimo) {
    const float misura = w.Length(testo, font, corpo);
    if (misura <= larghezza || misura <= 0) return corpo;
    // The width grows with the size: the fitting size, rounded down to a tenth of a point.
    const float adatto = std::floor(corpo * larghezza / misura * 10.0F) / 10.0F;
    return std::max(adatto, minimo);
}

}  // namespace Stampe
