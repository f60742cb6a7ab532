// libFuzzer target: the PDF object reader on arbitrary bytes, as a template or an FDF in datiF24
// brings them. Nothing may crash, hang or read out of bounds; and since the filler writes back
// the objects it read, an object written and read again must be written the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "f24/OggettiPdf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view byte(reinterpret_cast<const char*>(data), size);
    std::size_t pos = 0;
    while (pos < byte.size()) {
        const std::size_t prima = pos;
        const auto o = OggettiPdf::LeggiOggetto(byte, pos);
        if (!o) break;
        if (pos <= prima || pos > byte.size()) __builtin_trap();
        (void)o->Valore();
        const std::string scritto = OggettiPdf::Scrivi(*o);
        std::size_t p = 0;
        const auto riletto = OggettiPdf::LeggiOggetto(scritto, p);
        if (!riletto || OggettiPdf::Scrivi(*riletto) != scritto) __builtin_trap();
    }
    // The same bytes as an indirect object, "n g obj ...".
    std::size_t p = 0;
    if (const auto numero = OggettiPdf::InteroSemplice(byte, p))
        (void)OggettiPdf::LeggiOggettoIndiretto(byte, 0, *numero);
    return 0;
}
