#pragma once

#include "frame/StatoCampo.h"

#include <string>
#include <string_view>

// Editing rules of a date box: the text is the mask "  /  /    " with the day, month and year
// typed over its blanks; the caret jumps over the "/" and never passes the first untyped place.
namespace Modulo1 {

inline constexpr std::string_view MascheraData = "  /  /    ";

EsitoTasto DataKeyDown(StatoCampo& campo, Tasto tasto, std::string_view maschera = MascheraData);

EsitoTasto DataKeyPress(StatoCampo& campo, char32_t carattere,
                        std::string_view maschera = MascheraData);

// What a paste into a date box types, one character after another through the same rules as the
// keyboard: the pasted text without the blanks around it and without its "/", which the mask
// holds already.
std::u32string IncollaData(std::string_view testo);

}  // namespace Modulo1
