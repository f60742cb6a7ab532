// libFuzzer target: the template reader and the filler on arbitrary bytes, as a damaged or
// crafted template brings them. A template that is read is filled with a value for each of its
// fields (amounts, accents and parentheses, text wider than any box); the filled file must begin
// with the template's bytes. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "f24/LetturaFdf.h"
#include "f24/ModelloPdf.h"
#include "f24/RiempimentoF24.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view byte(reinterpret_cast<const char*>(data), size);
    const auto letto = ModelloPdf::Leggi(byte);
    const auto* modello = std::get_if<ModelloPdf::Modello>(&letto);
    if (!modello) return 0;
    static const std::string esempi[] = {
        "1234567", "D'ACCORSO (PI\xC8) \\ N\xD2 \x80",
        "VIALE DELLA REPUBBLICA PARTIGIANA DELL'OSSOLA 128 INTERNO 5 SCALA B PIANO 3"};
    std::vector<LetturaFdf::ValoreFdf> valori;
    for (std::size_t i = 0; i < modello->campi.size(); ++i)
        valori.push_back({modello->campi[i].nome, esempi[i % std::size(esempi)]});
    const auto pieno = RiempimentoF24::Riempi(byte, valori);
    if (!pieno || !pieno->starts_with(byte)) __builtin_trap();
    return 0;
}
