#pragma once

#include <array>
#include <cstdint>

// Width tables of the built-in fonts, in thousandths of the font size and in code order.
namespace LarghezzeFont {

using Tabella224 = std::array<std::int16_t, 224>;  // codes 32 to 255
using Tabella226 = std::array<std::int16_t, 226>;  // codes 30 to 255

// Arial: regular and italic share one table, bold and bold italic the other.
extern const Tabella224 kArialNormale;
extern const Tabella224 kArialGrassetto;

// Times New Roman, one table per style (regular, bold, italic, bold italic); generated.
extern const std::array<Tabella224, 4> kTimesNewRoman;

// Symbol, every style; generated.
extern const Tabella226 kSymbol;

}  // namespace LarghezzeFont
