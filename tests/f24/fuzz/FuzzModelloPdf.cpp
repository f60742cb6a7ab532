// libFuzzer target: the template reader and the filler on arbitrary bytes, as a damaged or
// crafted template brings them. A template that is read is filled with a value for each of its
// fields (amounts, accents and parentheses, text wider than any box); the filled file must begin
// with the template's bytes, or be them when no value changes a field. The same bytes are read
// again under small bounds: a template read holds to every one of them, and the work done never
// passes them. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "LimitiFuzz.h"
#include "f24/LetturaFdf.h"
#include "f24/ModelloPdf.h"
#include "f24/RiempimentoF24.h"

namespace {

void Controlla(std::string_view byte, const LimitiCampi::Limiti& limiti) {
    LimitiCampi::Lavoro lavoro;
    const auto letto = ModelloPdf::Leggi(byte, limiti, &lavoro);
    if (lavoro.oggetti > limiti.oggetti + 1 || lavoro.campi > limiti.campi + 1) __builtin_trap();
    // Each object parsed once: no byte goes through the parser more than twice (the trailer, and
    // an object the table places after it).
    if (lavoro.byte > 2 * byte.size()) __builtin_trap();
    const auto* modello = std::get_if<ModelloPdf::Modello>(&letto);
    if (!modello) return;
    if (byte.size() > limiti.byte) __builtin_trap();
    std::size_t caselle = 0;
    for (const auto& c : modello->campi) {
        if (c.nome.size() > limiti.nome || c.valore.size() > limiti.valore) __builtin_trap();
        caselle += c.caselle.size();
    }
    if (caselle > limiti.campi) __builtin_trap();
    static const std::string esempi[] = {
        "1234567", "D'ACCORSO (PI\xC8) \\ N\xD2 \x80",
        "VIALE DELLA REPUBBLICA PARTIGIANA DELL'OSSOLA 128 INTERNO 5 SCALA B PIANO 3"};
    std::vector<LetturaFdf::ValoreFdf> valori;
    for (std::size_t i = 0; i < modello->campi.size(); ++i)
        valori.push_back({modello->campi[i].nome, esempi[i % std::size(esempi)]});
    if (!RiempimentoF24::RiempiModello(*modello, byte, valori).starts_with(byte)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view byte(reinterpret_cast<const char*>(data), size);
    Controlla(byte, LimitiCampi::kModello);
    Controlla(byte, kLimitiFuzz);
    return 0;
}
