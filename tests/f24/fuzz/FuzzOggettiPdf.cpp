// libFuzzer target: the PDF object reader on arbitrary bytes, as a template or an FDF in datiF24
// brings them. Nothing may crash, hang or read out of bounds; and since the filler writes back
// the objects it read, an object written and read again must be written the same. A reading with
// a bound on the objects parsed stops at it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "LimitiFuzz.h"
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
    // The same bytes within a bound: never one object past it.
    OggettiPdf::Conteggio conto{0, kLimitiFuzz.oggetti};
    pos = 0;
    while (pos < byte.size() && OggettiPdf::LeggiOggetto(byte, pos, &conto)) {
    }
    if (conto.letti > conto.massimi + 1) __builtin_trap();
    // The same bytes as an indirect object, "n g obj ...".
    std::size_t p = 0;
    if (const auto numero = OggettiPdf::InteroSemplice(byte, p))
        (void)OggettiPdf::LeggiOggettoIndiretto(byte, 0, *numero);
    return 0;
}
