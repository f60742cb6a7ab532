// Windows bitmap files read into image data. The file is outside input: every size it states is
// checked against the bytes actually there before anything is read.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pdf/clsPDFWriter.h"

namespace {

// The file header is 14 bytes and the info header at least 40, so a file of 54 bytes holds every
// field read below.
constexpr std::uint64_t kTestataFile = 14;
constexpr std::uint64_t kTestataInfo = 40;

// Little-endian. Every fixed position passed here ends below byte 54, which the size check already
// guarantees.
std::uint32_t Leggi32(std::span<const std::uint8_t> file, std::size_t posizione) {
    return std::uint32_t{file[posizione]} | std::uint32_t{file[posizione + 1]} << 8 |
           std::uint32_t{file[posizione + 2]} << 16 | std::uint32_t{file[posizione + 3]} << 24;
}

std::uint16_t Leggi16(std::span<const std::uint8_t> file, std::size_t posizione) {
    return static_cast<std::uint16_t>(file[posizione] | file[posizione + 1] << 8);
}

// red * 0.33 + green * 0.59 + blue * 0.11, to the nearest whole number (a tie to the even one),
// at most 255.
std::uint8_t Grigio(std::uint8_t rosso, std::uint8_t verde, std::uint8_t blu) {
    // The weights add up to 1.03, so white gives 262.65, which rounds to 263 and is clamped to
    // 255.
    const double valore = rosso * 0.33 + verde * 0.59 + blu * 0.11;
    double intero = std::floor(valore);
    const double resto = valore - intero;
    if (resto > 0.5 || (resto == 0.5 && std::fmod(intero, 2) == 1)) intero += 1;
    return intero > 255 ? 255 : static_cast<std::uint8_t>(intero);
}

}  // namespace

bool clsPDFWriter::ReadBMP(std::span<const std::uint8_t> file, int ColorSpace,
                           ImmagineBmp& immagine) {
    // Reset first, so a failed read leaves nothing from an earlier call.
    immagine = ImmagineBmp{};
    const std::uint64_t dimensione = file.size();
    if (dimensione < 2 || file[0] != 'B' || file[1] != 'M') return false;
    if (dimensione < kTestataFile + kTestataInfo) return false;

    const std::uint64_t inizioDati = Leggi32(file, 10);
    const std::uint64_t testataInfo = Leggi32(file, 14);
    const auto larghezza = static_cast<std::int32_t>(Leggi32(file, 18));
    const auto altezza = static_cast<std::int32_t>(Leggi32(file, 22));
    const std::uint16_t profondita = Leggi16(file, 28);
    const std::uint32_t compressione = Leggi32(file, 30);
    const std::uint64_t coloriUsati = Leggi32(file, 46);

    // Later info headers only add fields after the first 40 bytes; the palette follows them.
    if (testataInfo < kTestataInfo || testataInfo > dimensione - kTestataFile) return false;
    // The palette starts right after the info header, at whatever size that header states.
    const std::uint64_t finePalette0 = kTestataFile + testataInfo;
    // Refusing INT32_MIN keeps the row count inside an int32 when it is stored back as ImgHeight.
    if (larghezza <= 0 || altezza == 0 || altezza == INT32_MIN) return false;
    if (profondita != 1 && profondita != 4 && profondita != 8 && profondita != 24) return false;
    if (compressione != 0) return false;

    // A positive height stores the bottom row first, a negative one the top row first.
    const bool dalBasso = altezza > 0;
    const std::uint64_t righe = dalBasso ? static_cast<std::uint64_t>(altezza)
                                         : static_cast<std::uint64_t>(-std::int64_t{altezza});
    const auto colonne = static_cast<std::uint64_t>(larghezza);
    const std::uint64_t byteRiga = (colonne * profondita + 7) / 8;
    // File rows are padded to four bytes. Width 10 at depth 24 is 30 bytes stepped to 32; at depth
    // 1 it is 2 bytes stepped to 4.
    const std::uint64_t passoRiga = (byteRiga + 3) / 4 * 4;
    if (inizioDati < finePalette0 || inizioDati > dimensione) return false;
    // Dividing instead of multiplying keeps a huge stated height from overflowing. inizioDati was
    // checked against the size first, so the subtraction cannot wrap.
    if (righe > (dimensione - inizioDati) / passoRiga) return false;

    const bool grigio = ColorSpace != 0;
    if (profondita <= 8) {
        // A palette may hold fewer entries than the depth allows; the others stay black.
        const std::uint64_t voci = std::uint64_t{1} << profondita;
        // A colour count of zero, or of at least 2^depth, means a full palette.
        const std::uint64_t scritte = coloriUsati > 0 && coloriUsati < voci ? coloriUsati : voci;
        // Each palette entry in the file takes 4 bytes: blue, green, red and one unused.
        if (scritte * 4 > dimensione - finePalette0) return false;
        immagine.ImgColor.assign(voci * (grigio ? 1 : 3), 0);
        for (std::uint64_t v = 0; v < scritte; ++v) {
            const std::size_t p = finePalette0 + v * 4;
            const std::uint8_t blu = file[p];
            const std::uint8_t verde = file[p + 1];
            const std::uint8_t rosso = file[p + 2];
            if (grigio) {
                immagine.ImgColor[v] = Grigio(rosso, verde, blu);
            } else {
                immagine.ImgColor[v * 3] = rosso;
                immagine.ImgColor[v * 3 + 1] = verde;
                immagine.ImgColor[v * 3 + 2] = blu;
            }
        }
    }

    // Output rows carry no padding. Depths up to 8 copy their byteRiga bytes as they are; 24-bit
    // rows are rebuilt pixel by pixel as RGB or gray.
    const std::uint64_t byteUscita = profondita == 24 ? colonne * (grigio ? 1 : 3) : byteRiga;
    immagine.ImgBuf.resize(byteUscita * righe);
    std::uint8_t* uscita = immagine.ImgBuf.data();
    for (std::uint64_t k = 0; k < righe; ++k) {
        // Output is always bottom row first, so for a top-down file output row 0 comes from the
        // file's last row.
        const std::uint64_t rigaFile = dalBasso ? k : righe - 1 - k;
        const std::uint8_t* riga = file.data() + inizioDati + rigaFile * passoRiga;
        if (profondita != 24) {
            uscita = std::copy(riga, riga + byteRiga, uscita);
            continue;
        }
        for (std::uint64_t c = 0; c < colonne; ++c, riga += 3) {
            if (grigio) {
                *uscita++ = Grigio(riga[2], riga[1], riga[0]);
            } else {
                *uscita++ = riga[2];
                *uscita++ = riga[1];
                *uscita++ = riga[0];
            }
        }
    }
    immagine.ImgWidth = larghezza;
    immagine.ImgHeight = static_cast<std::int32_t>(righe);
    immagine.ImgBPP = static_cast<std::uint8_t>(profondita);
    return true;
}
