// libFuzzer target: the FDF reader on arbitrary bytes, as an FDF in datiF24 brings them; the
// values it reads fill the tests' small form, so they also reach the amounts, the totals and the
// boxes' appearances. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ModelloProva.h"
#include "f24/LetturaFdf.h"
#include "f24/RiempimentoF24.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string modello = ModelloDiProva().Byte();
    const auto valori =
        LetturaFdf::Leggi(std::string_view(reinterpret_cast<const char*>(data), size));
    if (valori && !RiempimentoF24::Riempi(modello, *valori)) __builtin_trap();
    return 0;
}
