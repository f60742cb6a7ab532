#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Modulo1 {

// A cadastral code typed by hand: the first four characters of the answer (blanks around it
// ignored) in capitals, accepted only as a letter and three digits. An empty answer gives an
// empty code; anything else not of that form gives nothing.
std::optional<std::string> CodiceCatastaleManuale(std::string_view risposta);

// A cadastral code as an archive line may hold it, read as the code: capitals, no blanks
// anywhere (Utf8::SpazioIniziale's: " c337" is C337).
std::string FormaCodice(std::string_view codice);

}  // namespace Modulo1
