// Damaged bitmap files: every truncation and a range of corrupted header fields of valid files.
// Each variant sits in a buffer of its own exact size, so that a read past its end shows under
// AddressSanitizer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "BitmapProva.h"
#include "ControlloBmp.h"

namespace {

using Byte = std::vector<std::uint8_t>;

// Valid files of every depth and layout the reader takes.
std::vector<Byte> Validi() {
    // Builds `quante` rows of `byte` bytes each, where byte j of row i holds the low 8 bits of
    // i*31+j; for example, row 1, byte 2 holds 33. No two rows of the sizes used here come out
    // equal.
    const auto righe = [](std::size_t quante, std::size_t byte) {
        std::vector<Byte> r(quante, Byte(byte));
        for (std::size_t i = 0; i < quante; ++i)
            for (std::size_t j = 0; j < byte; ++j) r[i][j] = static_cast<std::uint8_t>(i * 31 + j);
        return r;
    };
    // A 256-entry palette whose entry i is {i, 255-i, 9}. The same palette is passed to every
    // paletted variant below, whatever its depth.
    std::vector<std::array<std::uint8_t, 3>> palette(256);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 9};
    return {
        BitmapProva{9, 3, 1, 40, 0, 0, palette, righe(3, 2)}.Byte(),
        BitmapProva{5, 2, 4, 40, 0, 0, palette, righe(2, 3)}.Byte(),
        BitmapProva{3, 3, 8, 40, 0, 0, palette, righe(3, 3)}.Byte(),
        BitmapProva{3, 3, 8, 40, 0, 5, palette, righe(3, 3)}.Byte(),
        BitmapProva{2, 2, 8, 124, 0, 0, palette, righe(2, 2)}.Byte(),
        BitmapProva{3, 2, 24, 40, 0, 0, {}, righe(2, 9)}.Byte(),
        BitmapProva{2, -3, 24, 40, 0, 0, {}, righe(3, 6)}.Byte(),
    };
}

// Reads a copy of exactly these bytes in both colour spaces: a refusal leaves nothing, an
// acceptance gives a consistent image.
void Leggi(const Byte& byte, const std::string& descrizione, int& accettati) {
    const Byte copia(byte);
    for (const int spazio : {0, 1}) {
        ImmagineBmp immagine;
        // ImgBuf starts non-empty. On a refusal, ImmagineVuota therefore checks an image the
        // reader had to clear, not one that was already empty.
        immagine.ImgBuf = {42};
        // Each of the two colour-space values is tried separately, and each acceptance adds one. A
        // file both reads take adds 2, which is the count the tests compare against.
        if (clsPDFWriter::ReadBMP(copia, spazio, immagine)) {
            ++accettati;
            EXPECT_TRUE(ImmagineCoerente(immagine, spazio)) << descrizione;
        } else {
            EXPECT_TRUE(ImmagineVuota(immagine)) << descrizione;
        }
    }
}

}  // namespace

// For each valid variant, the whole file must pass in both colour spaces, and then every strict
// prefix from 0 bytes up to one short of the full size must fail in both.
TEST(ReadBmpRobustezza, EveryTruncationIsRefused) {
    for (const Byte& valido : Validi()) {
        int accettati = 0;
        Leggi(valido, "whole", accettati);
        EXPECT_EQ(accettati, 2);
        for (std::size_t lunghezza = 0; lunghezza < valido.size(); ++lunghezza) {
            accettati = 0;
            // The iterator range gives a vector of exactly `lunghezza` bytes, including the empty
            // one at length 0.
            Leggi(Byte(valido.begin(), valido.begin() + static_cast<long>(lunghezza)),
                  "cut at " + std::to_string(lunghezza), accettati);
            // The data of these files ends with the file: any cut loses some of it.
            EXPECT_EQ(accettati, 0) << "cut at " << lunghezza << " of " << valido.size();
        }
    }
}

// Each header field is overwritten in turn with each value, one change per file. The only per-case
// check is Leggi's: a refused file leaves an empty image, and an accepted one is consistent.
TEST(ReadBmpRobustezza, CorruptedHeaderFieldsNeverReadPastTheEnd) {
    const std::size_t campi32[] = {
        CampoBmp::kDimensioneFile,     CampoBmp::kInizioDati, CampoBmp::kTestataInfo,
        CampoBmp::kLarghezza,          CampoBmp::kAltezza,    CampoBmp::kCompressione,
        CampoBmp::kDimensioneImmagine, CampoBmp::kColoriUsati};
    for (const Byte& valido : Validi()) {
        const auto dimensione = static_cast<std::uint32_t>(valido.size());
        // The values cover small counts, the file's own size and its neighbours, and the edges of
        // the signed and unsigned 16- and 32-bit ranges. These are where arithmetic on sizes and
        // offsets changes sign, wraps, or lands exactly on the last byte.
        const std::uint32_t valori[] = {0,
                                        1,
                                        2,
                                        3,
                                        4,
                                        8,
                                        12,
                                        16,
                                        24,
                                        32,
                                        40,
                                        54,
                                        124,
                                        255,
                                        256,
                                        257,
                                        dimensione - 1,
                                        dimensione,
                                        dimensione + 1,
                                        0x7FFF,
                                        0xFFFF,
                                        0x10000,
                                        0x7FFFFFFF,
                                        0x80000000,
                                        0x80000001,
                                        0xFFFFFFF0,
                                        0xFFFFFFFE,
                                        0xFFFFFFFF};
        // The count is shared by every corruption of one variant and is only checked after all of
        // them.
        int accettati = 0;
        for (const std::size_t campo : campi32) {
            for (const std::uint32_t valore : valori) {
                Byte file = valido;
                Scrivi32(file, campo, valore);
                Leggi(file, "field " + std::to_string(campo) + " = " + std::to_string(valore),
                      accettati);
            }
        }
        // These two fields are 16 bits wide, so each value is cut to its low half. For example,
        // 0x10000 becomes 0 and 0x80000001 becomes 1, which repeats some cases.
        for (const std::size_t campo : {CampoBmp::kPiani, CampoBmp::kProfondita}) {
            for (const std::uint32_t valore : valori) {
                Byte file = valido;
                Scrivi16(file, campo, static_cast<std::uint16_t>(valore));
                Leggi(file, "field " + std::to_string(campo) + " = " + std::to_string(valore),
                      accettati);
            }
        }
        // Every byte of both headers, one at a time.
        for (std::size_t posizione = 0; posizione < 54; ++posizione) {
            // Zero, one, the two values on either side of the sign bit, and all ones.
            for (const std::uint8_t valore : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                Byte file = valido;
                file[posizione] = valore;
                Leggi(file, "byte " + std::to_string(posizione), accettati);
            }
        }
        // Some changes keep the file readable (the unused fields, smaller sizes).
        EXPECT_GT(accettati, 0);
    }
}

TEST(ReadBmpRobustezza, RandomDamageNeverReadsPastTheEnd) {
    // A fixed seed makes the same damage repeat on every run, so a failing trial number can be
    // reproduced.
    std::mt19937 generatore(2012);
    int accettati = 0;
    for (const Byte& valido : Validi()) {
        for (int prova = 0; prova < 3000; ++prova) {
            Byte file = valido;
            // Each trial changes 1 to 4 bytes. Each change lands in the first 64 bytes, or
            // anywhere in the file if it is shorter than that.
            const int modifiche = 1 + static_cast<int>(generatore() % 4);
            for (int m = 0; m < modifiche; ++m)
                file[generatore() % std::min<std::size_t>(file.size(), 64)] =
                    static_cast<std::uint8_t>(generatore());
            // About one trial in three is also cut to a random length below its current size,
            // which can be zero. The size is never zero before this cut, because the valid files
            // are not empty.
            if (generatore() % 3 == 0) file.resize(generatore() % file.size());
            Leggi(file, "random damage " + std::to_string(prova), accettati);
        }
    }
    // Acceptances are counted over all variants and trials together, so at least one damaged file
    // must still be readable somewhere.
    EXPECT_GT(accettati, 0);
}

TEST(ReadBmpRobustezza, FuzzerSeedsAreValidBitmaps) {
    int semi = 0;
    // Every file in the seed directory must be read in both colour spaces.
    for (const auto& voce : std::filesystem::directory_iterator(CARTELLA_SEMI_BMP)) {
        std::ifstream file(voce.path(), std::ios::binary);
        // istreambuf_iterator copies the raw bytes unchanged, with no whitespace skipped and no
        // text conversion.
        const Byte byte{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        int accettati = 0;
        Leggi(byte, voce.path().filename().string(), accettati);
        EXPECT_EQ(accettati, 2) << voce.path();
        ++semi;
    }
    // Without this, an empty or missing set of seeds would let the test pass while checking
    // nothing.
    EXPECT_GT(semi, 0);
}
