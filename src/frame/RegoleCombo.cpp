#include "frame/RegoleCombo.h"

#include "frame/CaratteriUtf8.h"

#include <algorithm>
#include <utility>

namespace Modulo1 {

namespace {

std::u32string Maiuscolo(std::string_view testo) {
    return Utf8::Decodifica(Utf8::Maiuscolo(testo));
}

// Changing the text notifies the change again, as the window would; an unchanged text does not.
void CambiaTesto(StatoCombo& combo, std::string testo, const FormaVoce& forma) {
    if (testo == combo.testo) return;
    combo.testo = std::move(testo);
    combo.cursore = 0;
    combo.selezione = 0;
    AutoCompletaCombo(combo, Modifica::Scrittura, forma);
}

}  // namespace

int TrovaInizio(const std::vector<std::string>& voci, std::string_view prefisso) {
    if (prefisso.empty()) return -1;
    const std::u32string cercato = Maiuscolo(prefisso);
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const std::u32string voce = Maiuscolo(voci[i]);
        if (voce.compare(0, cercato.size(), cercato) == 0) return static_cast<int>(i);
    }
    return -1;
}

int TrovaUguale(const std::vector<std::string>& voci, std::string_view digitato,
                const FormaVoce& forma) {
    if (digitato.empty()) return -1;
    const std::string cercato = Utf8::Maiuscolo(digitato);
    for (std::size_t i = 0; i < voci.size(); ++i)
        if (Utf8::Maiuscolo(voci[i]) == cercato) return static_cast<int>(i);
    if (!forma || digitato.back() == ' ') return -1;
    const std::string cercatoForma = forma(digitato);
    for (std::size_t i = 0; i < voci.size(); ++i)
        if (forma(voci[i]) == cercatoForma) return static_cast<int>(i);
    return -1;
}

void AutoCompletaCombo(StatoCombo& combo, Modifica modifica, const FormaVoce& forma) {
    if (modifica == Modifica::Cancellazione) {
        // What is left is the user's: the entry chosen is the one it spells, if any.
        const auto voce = std::find(combo.voci.begin(), combo.voci.end(), combo.testo);
        combo.indice = voce == combo.voci.end() ? -1 : static_cast<int>(voce - combo.voci.begin());
        combo.cursore = std::clamp(combo.cursore, 0, Utf8::Lunghezza(combo.testo));
        combo.selezione = 0;
        LunghezzaDigitata = 0;
        return;
    }
    int a = combo.cursore;
    if (LunghezzaDigitata != 0) {
        combo.cursore = LunghezzaDigitata;
        combo.selezione = 0;
        a = LunghezzaDigitata;
    }
    const std::u32string testo = Utf8::Decodifica(combo.testo);
    a = std::clamp(a, 0, static_cast<int>(testo.size()));
    const std::string digitato = Utf8::Codifica(testo.substr(0, static_cast<std::size_t>(a)));

    // An entry the user has typed whole is taken, over a longer one that begins with it.
    if (const int uguale = TrovaUguale(combo.voci, digitato, forma); uguale >= 0) {
        combo.indice = uguale;
        combo.testo = combo.voci[static_cast<std::size_t>(uguale)];
        combo.cursore = Utf8::Lunghezza(combo.testo);
        combo.selezione = 0;
        LunghezzaDigitata = 0;
        return;
    }
    const int trovato = TrovaInizio(combo.voci, digitato);
    if (trovato >= 0) {
        combo.indice = trovato;
        combo.testo = combo.voci[static_cast<std::size_t>(trovato)];
    } else {
        LunghezzaDigitata = a;
        combo.indice = -1;
        CambiaTesto(combo, digitato, forma);
    }
    combo.cursore = std::min(a, Utf8::Lunghezza(combo.testo));
    combo.selezione = Utf8::Lunghezza(combo.testo) - combo.cursore;
    LunghezzaDigitata = 0;
}

void OrdinaCombo(std::vector<std::string>& voci, int primo) {
    const auto n = voci.size();
    for (std::size_t i = static_cast<std::size_t>(std::max(primo, 0)); i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (voci[i] < voci[j]) std::swap(voci[i], voci[j]);
}

}  // namespace Modulo1
