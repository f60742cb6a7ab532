#pragma once

#include "frame/StatoCampo.h"

#include <string_view>

// Editing rules of an amount box: the whole part is typed in overwrite mode and regrouped in
// threes as the user types, the caret never rests just before a "." and one decimal comma is
// allowed when the box takes decimals. `lunghezzaMassima` 0 means no limit; a digit or comma that
// would make the amount greater than `massimo` (when above 0) is refused with a beep.
namespace Modulo1 {

EsitoTasto ImportoKeyDown(StatoCampo& campo, Tasto tasto);

EsitoTasto ImportoKeyPress(StatoCampo& campo, char32_t carattere, int lunghezzaMassima,
                           bool decimali, double massimo = 0);

// A pasted text goes through the typing rules character by character, "." being read as the
// grouping of the pasted amount; a paste holding a character the rules refuse changes nothing.
EsitoTasto IncollaImporto(StatoCampo& campo, std::string_view testo, int lunghezzaMassima,
                          bool decimali, double massimo = 0);

}  // namespace Modulo1
