#include "frame/RegoleCombo.h"

#include "frame/CaratteriUtf8.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace Modulo1 {

namespace {

// Changing the text notifies the change again, as the window would; an unchanged text does not.
void CambiaTesto(const VociCombo& voci, StatoCombo& combo, std::string testo) {
    if (testo == combo.testo) return;
    combo.testo = std::move(testo);
    combo.cursore = 0;
    combo.selezione = 0;
    AutoCompletaCombo(voci, combo, Modifica::Scrittura);
}

}  // namespace

VociCombo::VociCombo(Confronto confronto) : confronto_(std::move(confronto)) {}

VociCombo::VociCombo(std::vector<std::string> voci, Confronto confronto)
    : confronto_(std::move(confronto)) {
    Imposta(std::move(voci));
}

std::string VociCombo::Forma(std::string_view testo) const {
    return confronto_.forma ? confronto_.forma(testo) : std::string();
}

void VociCombo::Imposta(std::vector<std::string> voci) {
    testi_.clear();
    maiuscoli_.clear();
    forme_.clear();
    Inserisci(0, std::move(voci));
}

void VociCombo::Inserisci(std::size_t posizione, std::vector<std::string> voci) {
    const auto da = static_cast<std::ptrdiff_t>(posizione);
    std::vector<std::string> maiuscoli, forme;
    maiuscoli.reserve(voci.size());
    forme.reserve(voci.size());
    for (const std::string& v : voci) {
        maiuscoli.push_back(Utf8::Maiuscolo(v));
        forme.push_back(Forma(v));
    }
    testi_.insert(testi_.begin() + da, std::make_move_iterator(voci.begin()),
                  std::make_move_iterator(voci.end()));
    maiuscoli_.insert(maiuscoli_.begin() + da, std::make_move_iterator(maiuscoli.begin()),
                      std::make_move_iterator(maiuscoli.end()));
    forme_.insert(forme_.begin() + da, std::make_move_iterator(forme.begin()),
                  std::make_move_iterator(forme.end()));
}

void VociCombo::Rimuovi(std::size_t posizione, std::size_t numero) {
    const auto da = static_cast<std::ptrdiff_t>(posizione);
    const auto a = static_cast<std::ptrdiff_t>(posizione + numero);
    testi_.erase(testi_.begin() + da, testi_.begin() + a);
    maiuscoli_.erase(maiuscoli_.begin() + da, maiuscoli_.begin() + a);
    forme_.erase(forme_.begin() + da, forme_.begin() + a);
}

void VociCombo::Cambia(std::size_t posizione, std::string voce) {
    maiuscoli_[posizione] = Utf8::Maiuscolo(voce);
    forme_[posizione] = Forma(voce);
    testi_[posizione] = std::move(voce);
}

int VociCombo::TrovaInizio(std::string_view prefisso) const {
    if (prefisso.empty()) return -1;
    // Whole characters of valid UTF-8 on both sides: a prefix of the bytes is one of the letters.
    const std::string cercato = Utf8::Maiuscolo(prefisso);
    for (std::size_t i = 0; i < maiuscoli_.size(); ++i)
        if (maiuscoli_[i].starts_with(cercato)) return static_cast<int>(i);
    return -1;
}

int VociCombo::TrovaUguale(std::string_view digitato) const {
    if (digitato.empty()) return -1;
    const std::string cercato = Utf8::Maiuscolo(digitato);
    for (std::size_t i = 0; i < maiuscoli_.size(); ++i)
        if (maiuscoli_[i] == cercato) return static_cast<int>(i);
    if (!confronto_.forma || digitato.back() == ' ') return -1;
    const std::string cercatoForma = Forma(digitato);
    for (std::size_t i = 0; i < forme_.size(); ++i)
        if (forme_[i] == cercatoForma) return static_cast<int>(i);
    return -1;
}

bool VociCombo::Completo(std::string_view digitato) const {
    return !digitato.empty() && digitato.back() != ' ' && confronto_.completo &&
           confronto_.completo(digitato);
}

void AutoCompletaCombo(const VociCombo& voci, StatoCombo& combo, Modifica modifica) {
    if (modifica == Modifica::Cancellazione) {
        // What is left is the user's: the entry chosen is the one it spells, if any.
        const auto& testi = voci.Testi();
        const auto voce = std::find(testi.begin(), testi.end(), combo.testo);
        combo.indice = voce == testi.end() ? -1 : static_cast<int>(voce - testi.begin());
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
    if (const int uguale = voci.TrovaUguale(digitato); uguale >= 0) {
        combo.indice = uguale;
        combo.testo = voci[static_cast<std::size_t>(uguale)];
        combo.cursore = Utf8::Lunghezza(combo.testo);
        combo.selezione = 0;
        LunghezzaDigitata = 0;
        return;
    }
    // A name whole on its own is kept as typed, like a text no entry begins with.
    const int trovato = voci.Completo(digitato) ? -1 : voci.TrovaInizio(digitato);
    if (trovato >= 0) {
        combo.indice = trovato;
        combo.testo = voci[static_cast<std::size_t>(trovato)];
    } else {
        LunghezzaDigitata = a;
        combo.indice = -1;
        CambiaTesto(voci, combo, digitato);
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
