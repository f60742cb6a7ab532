#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Combo boxes as lists of strings: completion of the typed text from the list, and the
// descending sort of the years.
namespace Modulo1 {

// While the completion handles the change of text it caused itself, the length of the part the
// user typed; 0 at every other time.
inline int LunghezzaDigitata = 0;

// The form in which a box compares what is typed with its entries, beyond case (a municipality
// by its one form of the name): given a text, its form when that is not the text in capitals,
// nothing when it is.
using FormaVoce = std::function<std::optional<std::string>(std::string_view)>;

// How a box compares what is typed with its entries; an empty one compares the texts in capitals
// only.
struct Confronto {
    // Entries of the same form as the typed text equal it.
    FormaVoce forma;
    // Typed text that is whole as it stands (a name of the municipality list): no longer entry
    // is offered for it until a further character is typed.
    std::function<bool(std::string_view)> completo;
};

// The entries of a combo box with their capitals and forms, worked out as the list changes, so
// a key compares what is typed without converting a single entry. Only an entry whose capitals
// or form are not its text as it stands keeps them beside it; the texts themselves may be a list
// shared with its owner, never copied.
class VociCombo {
  public:
    using Elenco = std::shared_ptr<const std::vector<std::string>>;

    explicit VociCombo(Confronto confronto = {});
    VociCombo(std::vector<std::string> voci, Confronto confronto = {});

    // The list changes: all of it (a list of its own, or one shared with its owner, who hands it
    // again rather than change it), `voci` put at `posizione`, `numero` entries from `posizione`
    // removed, the entry at `posizione` rewritten. Positions count from 0 and must be in range; a
    // shared list is copied before it is changed in part.
    void Imposta(std::vector<std::string> voci);
    void Imposta(Elenco voci);
    void Inserisci(std::size_t posizione, std::vector<std::string> voci);
    void Rimuovi(std::size_t posizione, std::size_t numero);
    void Cambia(std::size_t posizione, std::string voce);

    const std::vector<std::string>& Testi() const { return *testi_; }
    std::size_t Numero() const { return testi_->size(); }
    const std::string& operator[](std::size_t i) const { return (*testi_)[i]; }
    const Confronto& Regole() const { return confronto_; }

    // The first entry that begins with the prefix, case ignored; -1 when none does or the prefix
    // is empty.
    int TrovaInizio(std::string_view prefisso) const;

    // The first entry equal to the typed text: the same in capitals, or the same by the form. A
    // text ending in a blank is equal only in capitals, since the blank begins the next word of a
    // longer entry, however the form treats blanks. -1 when none is, or the text is empty.
    int TrovaUguale(std::string_view digitato) const;

    // The typed text is whole as it stands; never when it ends in a blank, for the same reason.
    bool Completo(std::string_view digitato) const;

  private:
    // An entry whose capitals or form are not its text.
    struct Diversa {
        std::size_t indice;
        std::optional<std::string> maiuscolo;  // when not the text
        std::optional<std::string> forma;      // when not the capitals
    };

    std::optional<Diversa> Studia(std::size_t indice, const std::string& testo) const;
    void StudiaTutte();
    std::vector<std::string>& Proprie();
    // The first entry, from the top, whose capitals and form pass `prova`; -1 for none.
    template <class Prova>
    int Cerca(Prova prova) const;

    Confronto confronto_;
    Elenco testi_;
    // The same list as testi_ when the list is its own; null when it is shared.
    std::shared_ptr<std::vector<std::string>> proprie_;
    std::vector<Diversa> diverse_;  // in the order of the list
};

// A combo box's text as the completion sees it; positions count characters.
struct StatoCombo {
    int indice = -1;  // the entry chosen in the list, -1 for none
    std::string testo;
    int cursore = 0;
    int selezione = 0;  // from the caret to the right

    bool operator==(const StatoCombo&) const = default;
};

// What changed the combo's text.
enum class Modifica {
    Scrittura,      // characters typed or pasted
    Cancellazione,  // characters removed (Backspace, Delete, a cut)
};

// Run on each change of the combo's text. After characters are typed, the part typed before the
// caret is taken whole when an entry equals it, kept as typed when it is whole on its own,
// otherwise completed with the first entry that begins with it, the completion selected so that
// the next character typed replaces it; with no such entry the text is cut back to the typed
// part. After characters are removed the text stays as the user left it, so a completion deleted
// does not come back until the next character.
void AutoCompletaCombo(const VociCombo& voci, StatoCombo& combo,
                       Modifica modifica = Modifica::Scrittura);

// Sorts the entries from position `primo` (from 0) on, greatest first, by character codes;
// the entries before it keep their place.
void OrdinaCombo(std::vector<std::string>& voci, int primo);

}  // namespace Modulo1
