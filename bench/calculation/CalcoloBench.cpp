// One standard calculation, and loading, appending to and rewriting an archive of 100,000 records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "calculation/ArchivioImu.h"
#include "calculation/Calcoli.h"
#include "calculation/Controlli.h"
#include "calculation/SchedaImu.h"
#include "frame/TabellaComuni.h"

namespace fs = std::filesystem;
using namespace Calcolo;

namespace {

// Record count of the shared archive; the loading benchmark checks the number of lines read
// against it.
constexpr int kSchede = 100'000;

// Second-home inputs that vary with `i`: taxpayers repeat every 20,000, addresses every 50,000 and
// municipalities every 800, and years cycle 2012 to 2016. For example, i=20,001 gives taxpayer 1,
// address 20001, municipality 1 and year 2013.
DatiCalcolo SecondaCasa(int i) {
    DatiCalcolo d;
    d.Combo1 = "CONTRIBUENTE NUMERO " + std::to_string(i % 20'000);
    d.Combo3 = "VIA DELL'ABBAZIA DI SANT'ANTONIO " + std::to_string(i % 50'000);
    d.Combo2 = "COMUNE DI CITTÀ " + std::to_string(i % 800);
    d.lblCodCat = "F205";
    d.Text2 = std::to_string(2012 + i % 5);
    d.Text3 = "1.000,00";
    d.Text4 = "10,6";
    d.aliquote = ImpostaAliquoteStato(d.Text2, {});
    return d;
}

// A folder holding imu.dat with 100,000 records, made once and removed at exit.
class Cartella {
  public:
    // The folder name carries the process id. All records are calculated and written in one
    // `Riscrivi`; a nonzero return throws. The file's bytes are then kept for `Ripristina`.
    Cartella()
        : percorso_(fs::temp_directory_path() / ("fiscorama-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(percorso_);
        std::vector<std::string> righe;
        righe.reserve(kSchede);
        for (int i = 0; i < kSchede; ++i) {
            const auto d = SecondaCasa(i);
            righe.push_back(ComponiScheda(d, *CalcolaIMU(d)).Riga());
        }
        ArchivioImu a(percorso_);
        if (a.Riscrivi(std::move(righe))) throw std::runtime_error("archive not written");
        originale_ = Byte();
    }
    // The `error_code` overload keeps a failed removal from throwing out of the destructor.
    ~Cartella() {
        std::error_code ec;
        fs::remove_all(percorso_, ec);
    }
    const fs::path& Percorso() const { return percorso_; }
    // Truncates `imu.dat` and writes back the bytes captured at construction, undoing the appends
    // and replacements done by the other benchmarks.
    void Ripristina() const {
        std::ofstream(percorso_ / ArchivioImu::kNomeFile, std::ios::binary | std::ios::trunc)
            << originale_;
    }

  private:
    std::string Byte() const {
        std::ifstream in(percorso_ / ArchivioImu::kNomeFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path percorso_;
    std::string originale_;
};

// A function-local static: the 100,000-record archive is built by the first benchmark that asks
// for it, only once, and removed at program exit.
const Cartella& Archivio() {
    static const Cartella c;
    return c;
}

void BM_CalcolaIMU(benchmark::State& state) {
    const auto d = SecondaCasa(1);
    for (auto _ : state) {
        auto r = CalcolaIMU(d);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CalcolaIMU);

// Main-residence case: `Check1` set with `Text7`, `txtNum` and a rate of 4. Each iteration times
// validation followed by calculation.
void BM_ControllaECalcolaAbitazionePrincipale(benchmark::State& state) {
    auto d = SecondaCasa(1);
    d.Check1 = true;
    d.Text7 = "200";
    d.txtNum = "1";
    d.Text4 = "4";
    for (auto _ : state) {
        auto c = ControllaDati(d);
        auto r = CalcolaIMU(d);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ControllaECalcolaAbitazionePrincipale);

// What opening the calculation window does with the archive: read it, build the three lists.
void BM_Carica100000ConElenchi(benchmark::State& state) {
    const auto& c = Archivio();
    for (auto _ : state) {
        ArchivioImu a(c.Percorso());
        auto elenchi = CaricaElenchi(a.Righe());
        benchmark::DoNotOptimize(elenchi);
        if (a.Righe().size() != kSchede) state.SkipWithError("wrong number of lines");
    }
    // Items are counted as iterations times 100,000, so throughput is reported per record read.
    state.SetItemsProcessed(state.iterations() * kSchede);
}
BENCHMARK(BM_Carica100000ConElenchi)->Unit(benchmark::kMillisecond);

// The file is restored before and after, so later benchmarks start from 100,000 records. Each
// iteration appends one more record, numbered from 100,000 upward, so the file grows across
// iterations.
void BM_Aggiungi100000(benchmark::State& state) {
    const auto& c = Archivio();
    c.Ripristina();
    ArchivioImu a(c.Percorso());
    int i = kSchede;
    for (auto _ : state) {
        const auto d = SecondaCasa(i++);
        auto s = ComponiScheda(d, *CalcolaIMU(d));
        if (a.Aggiungi(s)) state.SkipWithError("append failed");
    }
    c.Ripristina();
}
BENCHMARK(BM_Aggiungi100000)->Unit(benchmark::kMicrosecond);

// Replacing a record rewrites the whole file through a temporary one.
void BM_Sostituisci100000(benchmark::State& state) {
    const auto& c = Archivio();
    c.Ripristina();
    ArchivioImu a(c.Percorso());
    const auto d = SecondaCasa(7);
    const auto s = ComponiScheda(d, *CalcolaIMU(d));
    const modCodFis::TabellaComuni elenco;
    for (auto _ : state) {
        // The key is looked up against the municipality table on every iteration. If no index is
        // found, or `Sostituisci` returns nonzero, the benchmark stops with an error.
        const auto indice = a.Trova(s.Chiave(), elenco);
        if (!indice || a.Sostituisci(*indice, s)) state.SkipWithError("replace failed");
    }
    c.Ripristina();
}
BENCHMARK(BM_Sostituisci100000)->Unit(benchmark::kMillisecond);

}  // namespace
