// One normal F24 sheet (payer, four rows, deduction) filled from its FDF values: the FDF parsed,
// the shipped template read, every field and box written. The budget is 20 ms a form.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "f24/CompilazioneF24.h"
#include "f24/LetturaFdf.h"
#include "f24/ModelloPdf.h"
#include "f24/RiempimentoF24.h"
#include "frame/Cp1252.h"

namespace {

// Missing or unreadable files give an empty string, which RiempiF24Normale checks for.
std::string Leggi(const std::string& percorso) {
    std::ifstream in(percorso, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The FDF of a full sheet, as the compilation writes it.
std::string FdfFoglioPieno() {
    SchedaF24 p;
    p.CodiceFiscale = "RSSMRA80A01H501U";
    p.Cognome = "ROSSI";
    p.Nome = "MARIO";
    p.DataNascita = "01/01/1980";
    p.Sesso = "M";
    p.ComuneNascita = "ROMA";
    p.ProvinciaNascita = "RM";
    p.ComuneDomicilio = "FORLÌ";
    p.ProvinciaDomicilio = "FC";
    p.Indirizzo = "VIA DELL'ABBAZIA (INTERNO 3), 12";
    p.Delega = "BANCA POPOLARE DI SONDRIO";
    p.Agenzia = "SEDE";
    p.ProvinciaAgenzia = "SO";
    p.Iban = "IT60X0542811101000000123456";
    // Four tax rows and the deduction row, as semicolon-separated fields.
    const std::vector<std::string> righe = {"H501;X;;1;3912;2013;1234", "H501;X;;2;3914;2013;650",
                                            "H501;X;;1;3916;2013;12345",
                                            "H501;X;;3;3918;2013;98765", "4;200;1;"};
    // Only the first sheet's fields go into the FDF.
    const auto fogli = CompilazioneF24::PianoCompilazione(righe, 4, false, false, p);
    std::string fdf = "%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<</FDF<</Fields[\r\n";
    for (const auto& c : fogli.front().campi)
        fdf += "<</T(" + c.nome + ")/V(" + Cp1252::DaUtf8(c.valore) + ")>>\r\n";
    return fdf + "]/F(x.pdf)>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n";
}

void RiempiF24Normale(benchmark::State& state) {
    const std::string modello = Leggi(CARTELLA_MODULI "/f24imu.pdf");
    if (modello.empty()) {
        state.SkipWithError("f24imu.pdf missing");
        return;
    }
    const std::string fdf = FdfFoglioPieno();
    std::size_t byte = 0;
    // Each iteration parses the FDF, reads the template and fills it, so all three steps are
    // timed, not only the filling.
    for (auto _ : state) {
        const auto valori = LetturaFdf::Leggi(fdf);
        const auto letto = ModelloPdf::Leggi(modello);
        const auto* forma = std::get_if<ModelloPdf::Modello>(&letto);
        if (!valori || !forma) {
            state.SkipWithError("template or FDF refused");
            return;
        }
        // Keeps the size of the last filled PDF for the counter and stops the filling from being
        // optimised away.
        byte = RiempimentoF24::RiempiModello(*forma, modello, *valori).size();
        benchmark::DoNotOptimize(byte);
    }
    state.counters["pdf_bytes"] = static_cast<double>(byte);
}
BENCHMARK(RiempiF24Normale)->Unit(benchmark::kMillisecond);

}  // namespace
