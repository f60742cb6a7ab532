// libFuzzer target: ReadBMP on arbitrary bytes, in both colour spaces. A refusal must leave
// nothing behind, an acceptance a consistent image; AddressSanitizer watches every read.
#include <cstddef>
#include <cstdint>

#include "../ControlloBmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    for (const int spazio : {0, 1}) {
        ImmagineBmp immagine;
        const bool letto = clsPDFWriter::ReadBMP(file, spazio, immagine);
        if (letto ? !ImmagineCoerente(immagine, spazio) : !ImmagineVuota(immagine))
            __builtin_trap();
    }
    return 0;
}
