#pragma once

#include <array>
#include <cstdint>
#include <string>

// The metrics of one font in one style: what the font dictionary and its descriptor say about the
// font, and the widths that measure text set in it.
struct FontMetrics {
    // Name after "/BaseFont /" and "/FontName /": the family's name and the style's suffix.
    std::string BaseFont;
    // The codes that have a width of their own.
    std::uint8_t FirstChar = 0;
    std::uint8_t LastChar = 0;
    // The descriptor's entries after /FontName, on one line.
    std::string Descriptor;
    // Advance widths in thousandths of the font size, indexed by the Windows-1252 byte; the codes
    // below FirstChar stay 0 and are never read.
    std::array<std::int32_t, 256> Widths{};
    // Width of a code outside FirstChar..LastChar; the descriptor's /MissingWidth.
    std::int32_t DefaultWidth = 0;

    friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};
