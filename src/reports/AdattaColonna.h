#pragma once

#include <string>
#include <string_view>

class clsPDFWriter;

// Text fitted to a column of a report by the writer's own measure, so what it draws never
// crosses the column's rule. Widths are in the writer's units.
namespace Stampe {

// The text when it fits in `larghezza`; otherwise its longest start that fits followed by "...".
std::string TagliaALarghezza(const clsPDFWriter& w, std::string_view testo, std::string_view font,
                             float corpo, float larghezza);

// `corpo` when the text fits in `larghezza` at that size; otherwise the largest size, in tenths
// of a point and not below `minimo`, at which it does.
float CorpoPerLarghezza(const clsPDFWriter& w, std::string_view testo, std::string_view font,
                        float corpo, float larghezza, float minimo = 6.0F);

}  // namespace Stampe
