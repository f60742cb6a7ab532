#pragma once

#include <cstdint>
#include <vector>

// A bitmap as the image registration takes it: the rows bottom row first, each starting on a byte
// boundary with no padding; 24-bit pixels as red, green, blue (one gray byte when converted);
// palette indices for depths 1, 4 and 8, with a palette of 2^depth entries of red, green, blue
// (one gray byte each when converted).
struct ImmagineBmp {
    std::vector<std::uint8_t> ImgBuf;
    std::vector<std::uint8_t> ImgColor;
    std::int32_t ImgWidth = 0;
    std::int32_t ImgHeight = 0;
    std::uint8_t ImgBPP = 0;
};
