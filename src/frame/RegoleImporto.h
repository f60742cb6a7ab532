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
// the keyboard: the pasted text without the blanks around it. Its figures, the digits, "." and ","
// (the box refuses every other character), decide what its "." are. In an Italian amount whose
// "." stand only between groups of three digits before the "," ("Euro 1.234,56", "1.000") they
// are left out: they are the grouping the box writes itself. A single "." or "," is typed, and so
// taken as typing takes it ("1000.50" gives "1.000,50"). More separators in no such amount
// ("1,234.56", "1.234.56") have no reading to count on, and typing them would give a number a
// thousand times smaller: the paste is refused whole. A paste over the whole text replaces it:
// its first key is worked on an empty box. A paste whose figures do not all fit the box, its
// length or its bound (`massimo`, as for ImportoKeyPress), is refused whole too: typed, the box
// would keep a smaller number.
struct IncolloImporto {
    bool rifiutato = false;
    bool svuota = false;
    std::u32string caratteri;

    bool operator==(const IncolloImporto&) const = default;
};

IncolloImporto IncollaImporto(const StatoCampo& campo, std::string_view testo, int lunghezzaMassima,
                              bool decimali, double massimo = 0);

}  // namespace Modulo1
