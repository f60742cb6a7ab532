#pragma once

#include "f24/LimitiCampi.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The field values an FDF file carries, as the program's FDF writer makes them and as the format
// allows: fields nested through /Kids or named with dotted full names.
namespace LetturaFdf {

// Names and values are Windows-1252 text: a string in UTF-16 (beginning with FE FF) is decoded,
// a character the code page lacks becoming "?"; any other string keeps its bytes.
struct ValoreFdf {
    // Full name, partial names joined by ".".
    std::string nome;
    // The value's text; a name value without its "/".
    std::string valore;
};

// The values in file order (a name may come more than once; the last one counts), or nothing
// when the bytes are no FDF, or go beyond `limiti` (file size, objects, fields, full names,
// values; names and values counted in characters). `lavoro`, when given, receives what the reading
// did.
std::optional<std::vector<ValoreFdf>> Leggi(std::string_view byte,
                                            const LimitiCampi::Limiti& limiti = LimitiCampi::kFdf,
                                            LimitiCampi::Lavoro* lavoro = nullptr);

}  // namespace LetturaFdf
