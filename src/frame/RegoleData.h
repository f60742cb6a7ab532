#pragma once

#include "frame/StatoCampo.h"

#include <string_view>

// Editing rules of a date box: the text is the mask "  /  /    " with the day, month and year
// typed over its blanks; the caret jumps over the "/" and never passes the first untyped place.
namespace Modulo1 {

inline constexpr std::string_view MascheraData = "  /  /    ";

EsitoTasto DataKeyDown(StatoCampo& campo, Tasto tasto, std::string_view maschera = MascheraData);

EsitoTasto DataKeyPress(StatoCampo& campo, char32_t carattere,
                        std::string_view maschera = MascheraData);

// A pasted date goes through the typing rules, its "/" skipped; a paste holding any other
// character the rules refuse changes nothing.
EsitoTasto IncollaData(StatoCampo& campo, std::string_view testo,
                       std::string_view maschera = MascheraData);

}  // namespace Modulo1
