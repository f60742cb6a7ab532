#pragma once

#include "frame/StatoCampo.h"

#include <string>
#include <string_view>

// Editing rules of an amount box: the whole part is typed in overwrite mode and regrouped in
// threes as the user types, the caret never rests just before a "." and one decimal comma is
// allowed when the box takes decimals. `lunghezzaMassima` 0 means no limit; a digit or comma that
// would make the amount greater than `massimo` (when above 0) is refused with a beep.
namespace Modulo1 {

EsitoTasto ImportoKeyDown(StatoCampo& campo, Tasto tasto);

EsitoTasto ImportoKeyPress(StatoCampo& campo, char32_t carattere, int lunghezzaMassima,
                           bool decimali, double massimo = 0);

// What a paste into an amount box types, one character after another through the same rules as
// the keyboard: the pasted text without the blanks around it. When it is an Italian amount whose
// "." stand only between groups of three digits before the "," ("1.234,56", "1.000"), its "." are
// left out: they are the grouping the box writes itself. Any other "." is typed, and so taken as
// typing takes it ("1000.50" gives "1.000,50"). A paste over the whole text replaces it: its first
// key is worked on an empty box.
struct IncolloImporto {
    bool svuota = false;
    std::u32string caratteri;

    bool operator==(const IncolloImporto&) const = default;
};

IncolloImporto IncollaImporto(const StatoCampo& campo, std::string_view testo);

}  // namespace Modulo1
