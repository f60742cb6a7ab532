#pragma once

#include <cstdint>

#include "pdf/clsPDFWriter.h"

// Whether what ReadBMP gave back is an image LoadImgFromArray takes: positive sizes, a known
// depth, and exactly the bytes that size and depth announce.
inline bool ImmagineCoerente(const ImmagineBmp& immagine, int ColorSpace) {
    if (immagine.ImgWidth <= 0 || immagine.ImgHeight <= 0) return false;
    const auto colonne = static_cast<std::uint64_t>(immagine.ImgWidth);
    const auto righe = static_cast<std::uint64_t>(immagine.ImgHeight);
    const std::uint64_t componenti = ColorSpace == 0 ? 3 : 1;
    switch (immagine.ImgBPP) {
        case 24:
            return immagine.ImgColor.empty() &&
                   immagine.ImgBuf.size() == colonne * righe * componenti;
        case 1:
        case 4:
        case 8:
            return immagine.ImgColor.size() == (std::uint64_t{1} << immagine.ImgBPP) * componenti &&
                   immagine.ImgBuf.size() == (colonne * immagine.ImgBPP + 7) / 8 * righe;
        default:
            return false;
    }
}

// What ReadBMP must leave when it refuses a file.
inline bool ImmagineVuota(const ImmagineBmp& immagine) {
    return immagine.ImgBuf.empty() && immagine.ImgColor.empty() && immagine.ImgWidth == 0 &&
           immagine.ImgHeight == 0 && immagine.ImgBPP == 0;
}
