#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Windows bitmap files built byte by byte for the tests.
struct BitmapProva {
    std::int32_t larghezza = 1;
    std::int32_t altezza = 1;  // negative: rows stored top row first
    std::uint16_t profondita = 24;
    std::uint32_t testataInfo = 40;
    std::uint32_t compressione = 0;
    std::uint32_t coloriUsati = 0;
    // Palette entries as blue, green, red; written as many as coloriUsati says, or 2^depth.
    std::vector<std::array<std::uint8_t, 3>> palette;
    // The data bytes of each row in file order, without padding (padding is added as 0xEE).
    std::vector<std::vector<std::uint8_t>> righe;

    std::vector<std::uint8_t> Byte() const;
};

// Field offsets of the two headers.
namespace CampoBmp {
constexpr std::size_t kDimensioneFile = 2;
constexpr std::size_t kInizioDati = 10;
constexpr std::size_t kTestataInfo = 14;
constexpr std::size_t kLarghezza = 18;
constexpr std::size_t kAltezza = 22;
constexpr std::size_t kPiani = 26;
constexpr std::size_t kProfondita = 28;
constexpr std::size_t kCompressione = 30;
constexpr std::size_t kDimensioneImmagine = 34;
constexpr std::size_t kColoriUsati = 46;
}  // namespace CampoBmp

void Scrivi32(std::vector<std::uint8_t>& byte, std::size_t posizione, std::uint32_t valore);
void Scrivi16(std::vector<std::uint8_t>& byte, std::size_t posizione, std::uint16_t valore);
