// ASCII85 text of binary data, which keeps image streams printable.
#include <cstdint>

#include "pdf/clsPDFWriter.h"

namespace {

// The five base-85 digits of a group, most significant first.
void Cifre85(std::uint32_t valore, char cifre[5]) {
    for (int i = 4; i >= 0; --i) {
        cifre[i] = static_cast<char>('!' + valore % 85);
        valore /= 85;
    }
}

}  // namespace

std::string clsPDFWriter::ASCII85Encode(std::span<const std::uint8_t> byte) {
    std::string testo;
    testo.reserve(byte.size() / 4 * 5 + 7);
    const std::size_t interi = byte.size() / 4 * 4;
    char cifre[5];
    for (std::size_t i = 0; i < interi; i += 4) {
        const std::uint32_t valore = std::uint32_t{byte[i]} << 24 |
                                     std::uint32_t{byte[i + 1]} << 16 |
                                     std::uint32_t{byte[i + 2]} << 8 | byte[i + 3];
        // Only a final group of zeros is shortened; earlier ones keep their five digits.
        if (valore == 0 && i + 4 == byte.size()) {
            testo += 'z';
            continue;
        }
        Cifre85(valore, cifre);
        testo.append(cifre, 5);
    }
    const std::size_t resto = byte.size() - interi;
    if (resto > 0) {
        std::uint32_t valore = 0;
        for (std::size_t k = 0; k < 4; ++k)
            valore = valore << 8 | (k < resto ? byte[interi + k] : 0U);
        Cifre85(valore, cifre);
        testo.append(cifre, resto + 1);
    }
    testo += "~>";
    return testo;
}
