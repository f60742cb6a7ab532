// Hostile templates and FDF files through the compilation's reader and filler (the path the
// list of forms made takes when a form is opened): the time of the answer, the heap it took at
// its peak (counted operator new) and the process's peak resident memory during it. Reported,
// not asserted; the tests bound the same shapes by counts of work.
//
//   lettori_ostili_bench
#include "ContaMemoria.h"
#include "FormeOstili.h"
#include "f24/LimitiCampi.h"
#include "f24/RiempimentoF24.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The temporary stream writes and closes the file within this one statement, replacing any earlier
// content.
void Scrivi(const fs::path& p, const std::string& byte) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << byte;
}

// "0 " `n` times, written in pieces so the file never stands whole in memory.
void ScriviZeri(std::ofstream& out, std::size_t n) {
    // One piece is 65,536 "0 " pairs (131,072 bytes). Whole pieces are written while at least that
    // many pairs remain, then the rest: for n = 100,000, one piece and then 34,464 pairs (68,928
    // bytes), 2n bytes in all.
    const std::string pezzo(2 * 65536, ' ');
    std::string zeri = pezzo;
    for (std::size_t i = 0; i < zeri.size(); i += 2) zeri[i] = '0';
    for (; n >= 65536; n -= 65536) out << zeri;
    out << zeri.substr(0, 2 * n);
}

// An FDF of about `byte` bytes whose one field carries an array of tiny objects.
void FdfGrande(const fs::path& p, std::size_t byte) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << "%FDF-1.2\r\n1 0 obj<</FDF<</Fields[<</T(a)/V(1)/X[";
    // Half the size in pairs gives about `byte` bytes of array: 40,000,000 gives 20,000,000 "0 "
    // pairs.
    ScriviZeri(out, byte / 2);
    out << "]>>]/F(c:/x.pdf)>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n";
}

// A template of about `byte` bytes whose one field carries an array of tiny objects.
void ModelloGrande(const fs::path& p, std::size_t byte) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    // Running byte count, so each object's offset and the xref's offset can be recorded as they
    // are written.
    std::size_t scritti = 0;
    const auto metti = [&](const std::string& s) {
        out << s;
        scritti += s.size();
    };
    metti("%PDF-1.4\r\n");
    std::vector<std::size_t> posizioni(11, 0);
    for (const auto& [n, corpo] : FormeOstili::Scheletro("10 0 R")) {
        // Offset of object n for its xref entry; entries left at 0 are written as free.
        posizioni[static_cast<std::size_t>(n)] = scritti;
        metti(std::to_string(n) + " 0 obj" + corpo + "\r\nendobj\r\n");
    }
    posizioni[10] = scritti;
    metti("10 0 obj<</FT/Tx/T(a)/Subtype/Widget/Rect[10 10 90 30]/P 6 0 R/X[");
    ScriviZeri(out, byte / 2);
    // ScriviZeri writes past metti, so its 2*(byte/2) bytes are added by hand; without this, the
    // xref offset and startxref would fall short.
    scritti += 2 * (byte / 2);
    metti("]>>\r\nendobj\r\n");
    const std::size_t xref = scritti;
    metti("xref\r\n0 11\r\n0000000000 65535 f\r\n");
    char riga[32];
    for (std::size_t n = 1; n < 11; ++n) {
        // Each entry is 10 digits, a space, 5 digits, a space, a flag and CRLF (20 bytes), so
        // riga[32] holds it.
        std::snprintf(riga, sizeof riga, "%010zu 00000 %c\r\n", posizioni[n],
                      posizioni[n] ? 'n' : 'f');
        metti(riga);
    }
    metti("trailer\r\n<</Size 11/Root 1 0 R/Info 3 0 R>>\r\nstartxref\r\n" + std::to_string(xref) +
          "\r\n%%EOF\r\n");
}

std::string Valore(std::size_t n) {
    // An FDF whose field "a" has a value of n 'W' characters.
    return FormeOstili::Fdf("<</T(a)/V(" + std::string(n, 'W') + ")>>");
}

// Peak resident memory since the last reset, in KB.
long PiccoResidente() {
    // Reads the VmHWM line of Linux's process status; std::stol skips the spaces after the label
    // and stops before " kB". Gives -1 when the line is absent.
    std::ifstream in("/proc/self/status");
    for (std::string riga; std::getline(in, riga);)
        if (riga.rfind("VmHWM:", 0) == 0) return std::stol(riga.substr(6));
    return -1;
}

void AzzeraPiccoResidente() {
    // On Linux, writing "5" to clear_refs resets the peak resident size that VmHWM reports.
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Forma {
    const char* nome;
    // Writes the template and the FDF for one shape into the given paths.
    std::function<void(const fs::path& modello, const fs::path& fdf)> prepara;
};

}  // namespace

int main() {
    const fs::path cartella = fs::temp_directory_path() / "lettori-ostili-bench";
    fs::create_directories(cartella);
    // One object past LimitiCampi::kOggettiMassimi, and one field short of
    // LimitiCampi::kCampiMassimi.
    const std::size_t oggettiOltre = LimitiCampi::kOggettiMassimi + 1;
    const std::size_t casellePiene = LimitiCampi::kCampiMassimi - 1;
    const std::vector<Forma> forme = {
        {"FDF of 40 MB, tiny objects",
         [](const fs::path& m, const fs::path& f) {
             Scrivi(m, FormeOstili::ModelloMolteCaselle(1));
             FdfGrande(f, 40'000'000);
         }},
        {"FDF within its size, objects beyond",
         [&](const fs::path& m, const fs::path& f) {
             Scrivi(m, FormeOstili::ModelloMolteCaselle(1));
             Scrivi(f, FormeOstili::FdfOggettiMinuti(oggettiOltre));
         }},
        {"template of 20 MB, tiny objects",
         [](const fs::path& m, const fs::path& f) {
             ModelloGrande(m, 20'000'000);
             Scrivi(f, Valore(1));
         }},
        {"template within its size, objects beyond",
         [&](const fs::path& m, const fs::path& f) {
             Scrivi(m, FormeOstili::ModelloOggettiMinuti(oggettiOltre));
             Scrivi(f, Valore(1));
         }},
        {"12,000 page-tree nodes, one padded array",
         [](const fs::path& m, const fs::path& f) {
             Scrivi(m, FormeOstili::ModelloKidsCondivisi(FormeOstili::Condivisore::NodiPagine,
                                                         12'000, 700'000));
             Scrivi(f, Valore(1));
         }},
        {"2,000 boxes, value of 1 MB",
         [](const fs::path& m, const fs::path& f) {
             Scrivi(m, FormeOstili::ModelloMolteCaselle(2000));
             Scrivi(f, Valore(1'000'000));
         }},
        {"2,000 boxes, longest value",
         [](const fs::path& m, const fs::path& f) {
             Scrivi(m, FormeOstili::ModelloMolteCaselle(2000));
             Scrivi(f, Valore(LimitiCampi::kValoreMassimo));
         }},
        {"most boxes, comb, longest value",
         [&](const fs::path& m, const fs::path& f) {
             Scrivi(m, FormeOstili::ModelloMolteCaselle(
                           casellePiene, static_cast<int>(LimitiCampi::kValoreMassimo)));
             Scrivi(f, Valore(LimitiCampi::kValoreMassimo));
         }},
    };
    std::printf("%-42s %10s %10s %-28s %9s %9s %9s\n", "shape", "template", "FDF", "answer", "ms",
                "heap MB", "RSS MB");
    for (const Forma& forma : forme) {
        const fs::path modello = cartella / "modello.pdf";
        const fs::path fdf = cartella / "valori.fdf";
        const fs::path uscita = cartella / "pieno.pdf";
        // Removed so each shape starts without the previous shape's output file.
        fs::remove(uscita);
        forma.prepara(modello, fdf);
        // Reset after the files are written, so the resident peak covers only the three runs.
        AzzeraPiccoResidente();
        // The reported time is the best of the three runs, while memoria and esito keep what the
        // last run gave.
        double migliore = 1e300;
        std::string esito;
        ContaMemoria::Misura memoria;
        for (int volta = 0; volta < 3; ++volta) {
            const auto inizio = std::chrono::steady_clock::now();
            memoria = ContaMemoria::Misurando(
                [&] { esito = RiempimentoF24::CompilaModello(modello, fdf, uscita); });
            migliore = std::min(migliore, std::chrono::duration<double, std::milli>(
                                              std::chrono::steady_clock::now() - inizio)
                                              .count());
        }
        const long residente = PiccoResidente();
        std::string risposta;
        // An empty message means the form was filled; otherwise the message is sorted by whether
        // it mentions "FDF".
        if (esito.empty())
            risposta = "filled, " + std::to_string(fs::file_size(uscita) / 1000) + " KB";
        else
            risposta = esito.find("FDF") != std::string::npos ? "FDF refused" : "template refused";
        // The heap peak is in bytes and the resident peak in KB, so dividing by 1e6 and 1e3 gives
        // MB.
        std::printf("%-42s %10ju %10ju %-28s %9.1f %9.1f %9.1f\n", forma.nome,
                    static_cast<std::uintmax_t>(fs::file_size(modello)),
                    static_cast<std::uintmax_t>(fs::file_size(fdf)), risposta.c_str(), migliore,
                    static_cast<double>(memoria.picco) / 1e6, static_cast<double>(residente) / 1e3);
    }
    fs::remove_all(cartella);
    return 0;
}
