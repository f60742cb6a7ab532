#pragma once

#include <string>
#include <string_view>
#include <vector>

// Combo boxes as lists of strings: membership, completion of the typed text from the list, and
// the descending sort of the years.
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

// An entry equals the value exactly (case and whole text).
bool InCombo(std::string_view valore, const std::vector<std::string>& voci);

// The first entry that begins with the prefix, case ignored; -1 when none does or the prefix is
// empty.
int TrovaInizio(const std::vector<std::string>& voci, std::string_view prefisso);

// Run on each change of the combo's text: the part typed before the caret is completed with the
// first entry that begins with it, and the completion is selected so that the next character
// typed replaces it. With no such entry the text is cut back to the typed part.
void AutoCompletaCombo(StatoCombo& combo);

// Sorts the entries from position `primo` (from 0) on, greatest first, by character codes;
// the entries before it keep their place.
void OrdinaCombo(std::vector<std::string>& voci, int primo);

}  // namespace Modulo1
