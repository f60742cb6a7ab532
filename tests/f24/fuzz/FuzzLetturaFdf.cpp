// libFuzzer target: the FDF reader on arbitrary bytes, as an FDF in datiF24 brings them; the
// values it reads fill the tests' small form, so they also reach the amounts, the totals and the
// boxes' appearances. The same bytes are read again under small bounds: the values read hold to
// every one of them, and the work done never passes them. Nothing may crash, hang or read out of
// bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "LimitiFuzz.h"
#include "ModelloProva.h"
#include "f24/LetturaFdf.h"
#include "f24/ModelloPdf.h"
#include "f24/RiempimentoF24.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string modello = ModelloDiProva().Byte();
    static const auto letto = ModelloPdf::Leggi(modello);
    const auto* forma = std::get_if<ModelloPdf::Modello>(&letto);
    if (!forma) __builtin_trap();
    const std::string_view byte(reinterpret_cast<const char*>(data), size);
    const auto valori = LetturaFdf::Leggi(byte);
    if (valori && !RiempimentoF24::RiempiModello(*forma, modello, *valori).starts_with(modello))
        __builtin_trap();

    LimitiCampi::Lavoro lavoro;
    const auto stretti = LetturaFdf::Leggi(byte, kLimitiFuzz, &lavoro);
    if (lavoro.oggetti > kLimitiFuzz.oggetti + 1 || lavoro.campi > kLimitiFuzz.campi + 1 ||
        lavoro.byte > byte.size())
        __builtin_trap();
    if (stretti) {
        if (byte.size() > kLimitiFuzz.byte || stretti->size() > kLimitiFuzz.campi) __builtin_trap();
        for (const auto& v : *stretti)
            if (v.nome.size() > kLimitiFuzz.nome || v.valore.size() > kLimitiFuzz.valore)
                __builtin_trap();
    }
    return 0;
}
