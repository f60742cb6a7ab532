/*
 * Serialises a BitmapProva into the bytes of a BMP file. A zero-filled buffer holds both headers
 * and the palette, and Scrivi32 and Scrivi16 write little-endian values at the CampoBmp offsets.
 * Each row is then appended and padded. The file size and image size are written last, once the
 * total length is known.
 */
#include "BitmapProva.h"

void Scrivi32(std::vector<std::uint8_t>& byte, std::size_t posizione, std::uint32_t valore) {
    for (int i = 0; i < 4; ++i) byte[posizione + i] = static_cast<std::uint8_t>(valore >> (8 * i));
}

void Scrivi16(std::vector<std::uint8_t>& byte, std::size_t posizione, std::uint16_t valore) {
    byte[posizione] = static_cast<std::uint8_t>(valore);
    byte[posizione + 1] = static_cast<std::uint8_t>(valore >> 8);
}

std::vector<std::uint8_t> BitmapProva::Byte() const {
    std::size_t voci = 0;
    // Palette entries exist only up to 8 bits: coloriUsati if nonzero, else 2^depth; depth 4 with
    // coloriUsati 0 gives 16 entries, 64 bytes.
    if (profondita <= 8) voci = coloriUsati > 0 ? coloriUsati : std::size_t{1} << profondita;
    const std::size_t inizioDati = 14 + testataInfo + 4 * voci;
    std::vector<std::uint8_t> byte(inizioDati, 0);
    byte[0] = 'B';
    byte[1] = 'M';
    Scrivi32(byte, CampoBmp::kInizioDati, static_cast<std::uint32_t>(inizioDati));
    Scrivi32(byte, CampoBmp::kTestataInfo, testataInfo);
    Scrivi32(byte, CampoBmp::kLarghezza, static_cast<std::uint32_t>(larghezza));
    Scrivi32(byte, CampoBmp::kAltezza, static_cast<std::uint32_t>(altezza));
    Scrivi16(byte, CampoBmp::kPiani, 1);
    Scrivi16(byte, CampoBmp::kProfondita, profondita);
    Scrivi32(byte, CampoBmp::kCompressione, compressione);
    Scrivi32(byte, CampoBmp::kColoriUsati, coloriUsati);
    for (std::size_t v = 0; v < voci && v < palette.size(); ++v)
        for (std::size_t c = 0; c < 3; ++c) byte[14 + testataInfo + 4 * v + c] = palette[v][c];
    for (const auto& riga : righe) {
        byte.insert(byte.end(), riga.begin(), riga.end());
        while ((byte.size() - inizioDati) % 4 != 0) byte.push_back(0xEE);
    }
    Scrivi32(byte, CampoBmp::kDimensioneFile, static_cast<std::uint32_t>(byte.size()));
    Scrivi32(byte, CampoBmp::kDimensioneImmagine,
             static_cast<std::uint32_t>(byte.size() - inizioDati));
    return byte;
}
