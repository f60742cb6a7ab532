/*
 * Colours packed as 0xRRGGBB in a 32-bit integer, and a row-major picture of them. At indexes y *
 * larghezza + x without a bounds check, so callers test Contiene first.
 */
#pragma once

#include <cstdint>
#include <vector>

// A colour as 0xRRGGBB.
using ColoreRgb = std::uint32_t;

// Each channel keeps its low 8 bits only: Rgb(192, 192, 192) is 0xC0C0C0, Rgb(256, 0, 0) is 0 and
// -1 gives 0xFF.
constexpr ColoreRgb Rgb(int rosso, int verde, int blu) {
    return (static_cast<ColoreRgb>(rosso & 0xFF) << 16) |
           (static_cast<ColoreRgb>(verde & 0xFF) << 8) | static_cast<ColoreRgb>(blu & 0xFF);
}

// A picture as rows of 0xRRGGBB pixels, top row first.
struct ImmagineRgb {
    int larghezza = 0;
    int altezza = 0;
    std::vector<ColoreRgb> pixel;

    ImmagineRgb() = default;
    ImmagineRgb(int l, int a, ColoreRgb sfondo = 0)
        : larghezza(l),
          altezza(a),
          pixel(static_cast<std::size_t>(l) * static_cast<std::size_t>(a), sfondo) {}

    bool Contiene(int x, int y) const { return x >= 0 && y >= 0 && x < larghezza && y < altezza; }
    ColoreRgb& At(int x, int y) { return pixel[static_cast<std::size_t>(y) * larghezza + x]; }
    ColoreRgb At(int x, int y) const { return pixel[static_cast<std::size_t>(y) * larghezza + x]; }
};
