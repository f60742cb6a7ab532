/*
 * Keeps a combo box's entries beside a sparse, index-ordered record of those whose capitals or
 * form differ from their text, and uses it to complete typed text. Every list change updates that
 * record so its indices stay ascending and match the list, which Cerca relies on to walk both in
 * one pass. AutoCompletaCombo tries an equal entry, then a prefix; with neither it rewrites the
 * text through CambiaTesto, which calls it again, the shared LunghezzaDigitata carrying the typed
 * length into that nested run.
 */
#include "frame/RegoleCombo.h"

#include "frame/CaratteriUtf8.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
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
    // The nested run sees the same typed part, matches nothing again and calls back with an
    // unchanged text, which returns at the check above, so the recursion stops one level down.
    AutoCompletaCombo(voci, combo, Modifica::Scrittura);
}

}  // namespace

VociCombo::VociCombo(Confronto confronto)
    : confronto_(std::move(confronto)), proprie_(std::make_shared<std::vector<std::string>>()) {
    // Both pointers start on one empty list of its own, so testi_ is never null.
    testi_ = proprie_;
}

VociCombo::VociCombo(std::vector<std::string> voci, Confronto confronto)
    : VociCombo(std::move(confronto)) {
    Imposta(std::move(voci));
}

// A record only when the capitals differ from the text or the form differs from the capitals:
// "roma" keeps maiuscolo "ROMA", and a form equal to "ROMA" is dropped.
std::optional<VociCombo::Diversa> VociCombo::Studia(std::size_t indice,
                                                    const std::string& testo) const {
    Diversa d{indice, std::nullopt, std::nullopt};
    if (!Utf8::InMaiuscolo(testo)) d.maiuscolo = Utf8::Maiuscolo(testo);
    if (confronto_.forma) {
        d.forma = confronto_.forma(testo);
        const std::string& maiuscolo = d.maiuscolo ? *d.maiuscolo : testo;
        if (d.forma && *d.forma == maiuscolo) d.forma.reset();
    }
    if (!d.maiuscolo && !d.forma) return std::nullopt;
    return d;
}

void VociCombo::StudiaTutte() {
    diverse_.clear();
    const std::vector<std::string>& testi = *testi_;
    for (std::size_t i = 0; i < testi.size(); ++i)
        if (auto d = Studia(i, testi[i])) diverse_.push_back(std::move(*d));
}

std::vector<std::string>& VociCombo::Proprie() {
    if (!proprie_) {
        // The first partial change of a shared list copies it; later changes reuse the copy, and
        // the owner's list is never touched.
        proprie_ = std::make_shared<std::vector<std::string>>(*testi_);
        testi_ = proprie_;
    }
    return *proprie_;
}

void VociCombo::Imposta(std::vector<std::string> voci) {
    proprie_ = std::make_shared<std::vector<std::string>>(std::move(voci));
    testi_ = proprie_;
    StudiaTutte();
}

void VociCombo::Imposta(Elenco voci) {
    proprie_.reset();
    // A null list becomes an empty one, keeping testi_ dereferenceable.
    testi_ = voci ? std::move(voci) : std::make_shared<const std::vector<std::string>>();
    StudiaTutte();
}

void VociCombo::Inserisci(std::size_t posizione, std::vector<std::string> voci) {
    std::vector<std::string>& testi = Proprie();
    // Relies on diverse_ ascending by indice: new entries are studied at their final indices,
    // later records shift by the count, and the new ones go between, so records at 1 and 4 with
    // two entries inserted at 3 become 1, any new at 3 or 4, then 6.
    const auto da = std::partition_point(diverse_.begin(), diverse_.end(),
                                         [&](const Diversa& d) { return d.indice < posizione; });
    std::vector<Diversa> nuove;
    for (std::size_t k = 0; k < voci.size(); ++k)
        if (auto d = Studia(posizione + k, voci[k])) nuove.push_back(std::move(*d));
    for (auto d = da; d != diverse_.end(); ++d) d->indice += voci.size();
    diverse_.insert(da, std::make_move_iterator(nuove.begin()),
                    std::make_move_iterator(nuove.end()));
    testi.insert(testi.begin() + static_cast<std::ptrdiff_t>(posizione),
                 std::make_move_iterator(voci.begin()), std::make_move_iterator(voci.end()));
}

void VociCombo::Rimuovi(std::size_t posizione, std::size_t numero) {
    std::vector<std::string>& testi = Proprie();
    testi.erase(testi.begin() + static_cast<std::ptrdiff_t>(posizione),
                testi.begin() + static_cast<std::ptrdiff_t>(posizione + numero));
    // Records of removed entries go and later ones shift down: records at 2, 5 and 9 with three
    // entries removed from 4 become 2 and 6.
    const auto da = std::partition_point(diverse_.begin(), diverse_.end(),
                                         [&](const Diversa& d) { return d.indice < posizione; });
    const auto a = std::partition_point(
        da, diverse_.end(), [&](const Diversa& d) { return d.indice < posizione + numero; });
    for (auto d = a; d != diverse_.end(); ++d) d->indice -= numero;
    diverse_.erase(da, a);
}

void VociCombo::Cambia(std::size_t posizione, std::string voce) {
    std::vector<std::string>& testi = Proprie();
    auto d = std::partition_point(diverse_.begin(), diverse_.end(),
                                  [&](const Diversa& x) { return x.indice < posizione; });
    // The old record is dropped; the iterator returned marks where a new one keeps the order.
    if (d != diverse_.end() && d->indice == posizione) d = diverse_.erase(d);
    if (auto nuova = Studia(posizione, voce)) diverse_.insert(d, std::move(*nuova));
    testi[posizione] = std::move(voce);
}

template <class Prova>
int VociCombo::Cerca(Prova prova) const {
    const std::vector<std::string>& testi = *testi_;
    std::size_t i = 0;
    // Entries with no record are their own capitals and form, so their text is passed as both; i
    // runs through the gaps while d steps to each record.
    for (auto d = diverse_.begin();; ++d) {
        // The entries before the next one of its own capitals or form compare as they stand.
        const std::size_t fine = d == diverse_.end() ? testi.size() : d->indice;
        for (; i < fine; ++i)
            if (prova(testi[i], testi[i])) return static_cast<int>(i);
        if (d == diverse_.end()) return -1;
        // A missing field falls back: no capitals means the text, no form means the capitals.
        const std::string& maiuscolo = d->maiuscolo ? *d->maiuscolo : testi[i];
        if (prova(maiuscolo, d->forma ? *d->forma : maiuscolo)) return static_cast<int>(i);
        ++i;
    }
}

int VociCombo::TrovaInizio(std::string_view prefisso) const {
    if (prefisso.empty()) return -1;
    // Whole characters of valid UTF-8 on both sides: a prefix of the bytes is one of the letters.
    const std::string cercato = Utf8::Maiuscolo(prefisso);
    // The first byte tells most entries apart before the rest is compared.
    return Cerca([&](const std::string& maiuscolo, const std::string&) {
        return maiuscolo.size() >= cercato.size() && maiuscolo[0] == cercato[0] &&
               std::memcmp(maiuscolo.data(), cercato.data(), cercato.size()) == 0;
    });
}

int VociCombo::TrovaUguale(std::string_view digitato) const {
    if (digitato.empty()) return -1;
    const auto uguali = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() &&
               (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
    };
    const std::string cercato = Utf8::Maiuscolo(digitato);
    const int uguale = Cerca([&](const std::string& maiuscolo, const std::string&) {
        return uguali(maiuscolo, cercato);
    });
    // The form is tried only when no entry matches in capitals, a form rule exists and the text
    // does not end in a blank.
    if (uguale >= 0 || !confronto_.forma || digitato.back() == ' ') return uguale;
    // A text whose form is its capitals (nullopt) is compared by those capitals.
    const std::string cercatoForma = confronto_.forma(digitato).value_or(cercato);
    return Cerca(
        [&](const std::string&, const std::string& forma) { return uguali(forma, cercatoForma); });
}

bool VociCombo::Completo(std::string_view digitato) const {
    // A box with no completo rule never treats a text as whole.
    return !digitato.empty() && digitato.back() != ' ' && confronto_.completo &&
           confronto_.completo(digitato);
}

void AutoCompletaCombo(const VociCombo& voci, StatoCombo& combo, Modifica modifica) {
    if (modifica == Modifica::Cancellazione) {
        // What is left is the user's: the entry chosen is the one it spells, if any.
        const auto& testi = voci.Testi();
        // An exact byte comparison, so only an entry spelled with the same case is chosen.
        const auto voce = std::find(testi.begin(), testi.end(), combo.testo);
        combo.indice = voce == testi.end() ? -1 : static_cast<int>(voce - testi.begin());
        combo.cursore = std::clamp(combo.cursore, 0, Utf8::Lunghezza(combo.testo));
        combo.selezione = 0;
        LunghezzaDigitata = 0;
        return;
    }
    int a = combo.cursore;
    // Non-zero only in the nested run from CambiaTesto: the caret returns to the typed length, the
    // selection dropped.
    if (LunghezzaDigitata != 0) {
        combo.cursore = LunghezzaDigitata;
        combo.selezione = 0;
        a = LunghezzaDigitata;
    }
    // Positions count characters, so the text is decoded before cutting: with "Mil" and the caret
    // at 3, digitato is "Mil", whatever follows.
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
        // Set before CambiaTesto so its nested run keeps the caret at the typed length.
        LunghezzaDigitata = a;
        combo.indice = -1;
        CambiaTesto(voci, combo, digitato);
    }
    combo.cursore = std::min(a, Utf8::Lunghezza(combo.testo));
    // The completed tail is selected: typing "Mil" with entry "MILANO" gives cursore 3, selezione
    // 3.
    combo.selezione = Utf8::Lunghezza(combo.testo) - combo.cursore;
    LunghezzaDigitata = 0;
}

void OrdinaCombo(std::vector<std::string>& voci, int primo) {
    const auto n = voci.size();
    // Exchange sort by std::string's byte order, quadratic in the count; a negative primo counts
    // as 0.
    for (std::size_t i = static_cast<std::size_t>(std::max(primo, 0)); i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (voci[i] < voci[j]) std::swap(voci[i], voci[j]);
}

}  // namespace Modulo1
