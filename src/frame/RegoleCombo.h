#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Combo boxes as lists of strings: completion of the typed text from the list, and the
// descending sort of the years.
namespace Modulo1 {

// While the completion handles the change of text it caused itself, the length of the part the
// user typed; 0 at every other time.
inline int LunghezzaDigitata = 0;

// A combo box as the completion sees it; positions count characters.
struct StatoCombo {
    std::vector<std::string> voci;
    int indice = -1;  // the entry chosen in the list, -1 for none
    std::string testo;
    int cursore = 0;
    int selezione = 0;  // from the caret to the right

    bool operator==(const StatoCombo&) const = default;
};

// The form in which a box compares what is typed with its entries, beyond case (a municipality
// by its one form of the name); none compares the texts in capitals only.
using FormaVoce = std::function<std::string(std::string_view)>;

// What changed the combo's text.
enum class Modifica {
    Scrittura,      // characters typed or pasted
    Cancellazione,  // characters removed (Backspace, Delete, a cut)
};

// The first entry that begins with the prefix, case ignored; -1 when none does or the prefix is
// empty.
int TrovaInizio(const std::vector<std::string>& voci, std::string_view prefisso);

// The first entry equal to the typed text: the same in capitals, or the same by `forma`. A text
// ending in a blank is equal only in capitals, since the blank begins the next word of a longer
// entry, however `forma` treats blanks. -1 when none is, or the text is empty.
int TrovaUguale(const std::vector<std::string>& voci, std::string_view digitato,
                const FormaVoce& forma = {});

// Run on each change of the combo's text. After characters are typed, the part typed before the
// caret is taken whole when an entry equals it, otherwise completed with the first entry that
// begins with it, the completion selected so that the next character typed replaces it; with no
// such entry the text is cut back to the typed part. After characters are removed the text stays
// as the user left it, so a completion deleted does not come back until the next character.
void AutoCompletaCombo(StatoCombo& combo, Modifica modifica = Modifica::Scrittura,
                       const FormaVoce& forma = {});

// Sorts the entries from position `primo` (from 0) on, greatest first, by character codes;
// the entries before it keep their place.
void OrdinaCombo(std::vector<std::string>& voci, int primo);

}  // namespace Modulo1
