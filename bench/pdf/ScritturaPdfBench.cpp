// 1,000 A4 pages of 60 lines of text, written by clsPDFWriter and, for comparison, by libharu.
#include <benchmark/benchmark.h>
#include <hpdf.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/Cp1252.h"
#include "pdf/clsPDFWriter.h"

namespace {

// 60,000 lines in all, each written once per iteration.
constexpr int kPagine = 1000;
constexpr int kRighe = 60;

// The lines of every page, in UTF-8; accented letters and a euro sign included.
const std::vector<std::string>& Righe() {
    // Built on the first call and kept; both benchmarks call it before their timed loop.
    static const std::vector<std::string> righe = [] {
        std::vector<std::string> r;
        r.reserve(kPagine * kRighe);
        for (int p = 1; p <= kPagine; ++p)
            for (int k = 1; k <= kRighe; ++k)
                r.push_back("Pagina " + std::to_string(p) + ", riga " + std::to_string(k) +
                            ": città di Forlì, perché l'imposta è più alta - 1.234,56 €");
        return r;
    }();
    return righe;
}

std::filesystem::path File(const char* nome) {
    // The process id keeps concurrent runs from writing the same file.
    return std::filesystem::temp_directory_path() /
           (std::string("fiscorama-bench-") + std::to_string(getpid()) + "-" + nome);
}

// Baselines from 28 cm down, 0.45 cm apart, 1.5 cm from the left edge.
float Riga(int k) {
    // k = 0 gives 28 cm and k = 59 gives 28 - 26.55 = 1.45 cm.
    return 28.0F - 0.45F * static_cast<float>(k);
}

void BM_clsPDFWriter(benchmark::State& stato) {
    const auto& righe = Righe();
    const auto percorso = File("writer.pdf");
    for (auto _ : stato) {
        // A new writer each iteration, so every iteration writes the whole file from the start.
        clsPDFWriter w;
        w.Title("Prova di velocità");
        w.ScaleMode(3);
        w.PaperSize(0);
        std::string nome = percorso.string();
        w.InitPDFFile(nome);
        w.LoadFont("Fnt1", "Arial", 0);
        std::size_t i = 0;
        for (int p = 0; p < kPagine; ++p) {
            w.BeginPage();
            for (int k = 0; k < kRighe; ++k)
                w.DrawText(1.5F, Riga(k), righe[i++], "Fnt1", 10, 0, 0);
            w.EndPage();
        }
        if (!w.ClosePDFFile()) stato.SkipWithError(w.Errore().c_str());
    }
    // The size of the file from the last iteration.
    stato.counters["byte"] = static_cast<double>(std::filesystem::file_size(percorso));
    std::filesystem::remove(percorso);
}

void BM_libharu(benchmark::State& stato) {
    // libharu takes the text as bytes of its encoding: converted before the clock runs.
    std::vector<std::string> righe;
    // WinAnsiEncoding matches CP1252, so the accents and the euro sign keep their single-byte
    // codes.
    for (const auto& r : Righe()) righe.push_back(Cp1252::DaUtf8(r));
    const auto percorso = File("libharu.pdf");
    for (auto _ : stato) {
        HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
        HPDF_SetInfoAttr(pdf, HPDF_INFO_TITLE, "Prova di velocita");
        HPDF_Font font = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
        std::size_t i = 0;
        for (int p = 0; p < kPagine; ++p) {
            HPDF_Page pagina = HPDF_AddPage(pdf);
            HPDF_Page_SetSize(pagina, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
            HPDF_Page_BeginText(pagina);
            HPDF_Page_SetFontAndSize(pagina, font, 10);
            for (int k = 0; k < kRighe; ++k)
                HPDF_Page_TextOut(pagina, 1.5F * 72 / 2.54F, Riga(k) * 72 / 2.54F,
                                  righe[i++].c_str());
            HPDF_Page_EndText(pagina);
        }
        if (HPDF_SaveToFile(pdf, percorso.c_str()) != HPDF_OK)
            stato.SkipWithError("HPDF_SaveToFile");
        // The document is released every iteration, so memory does not build up across runs.
        HPDF_Free(pdf);
    }
    stato.counters["byte"] = static_cast<double>(std::filesystem::file_size(percorso));
    std::filesystem::remove(percorso);
}

}  // namespace

// Wall time, because the file writing counts as well as CPU time.
BENCHMARK(BM_clsPDFWriter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_libharu)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
