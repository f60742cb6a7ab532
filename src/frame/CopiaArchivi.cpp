/*
 * Copies archive files without leaving a partial destination, and checks that each line of an
 * archive holds 17 separators. It also words the messages for saving, restoring and failed copies.
 * CopiaSicura writes into a temporary file from ApriTemporaneo, and renames it over the
 * destination only after every byte is written and the file is closed.
 */
#include "frame/CopiaArchivi.h"

#include <cstdio>
#include <fstream>
#include <random>

namespace Modulo1 {

namespace fs = std::filesystem;

namespace {

// A new file beside the destination, created exclusively so nothing else is overwritten.
std::FILE* ApriTemporaneo(const fs::path& destinazione, fs::path& temporaneo) {
    // One generator, seeded once and shared by all calls, gives the random suffixes.
    static std::mt19937_64 caso{std::random_device{}()};
    for (int tentativo = 0; tentativo < 16; ++tentativo) {
        char suffisso[20];
        std::snprintf(suffisso, sizeof suffisso, "%016llx",
                      static_cast<unsigned long long>(caso()));
        temporaneo = destinazione.parent_path() /
                     ("." + destinazione.filename().string() + "." + suffisso + ".tmp");
        // With "x", fopen fails when the name exists, so a clash is retried with a new suffix,
        // sixteen times at most.
        if (std::FILE* f = std::fopen(temporaneo.string().c_str(), "wbx")) return f;
    }
    return nullptr;
}

}  // namespace

EsitoCopia CopiaSicura(const fs::path& sorgente, const fs::path& destinazione) {
    std::error_code ec;
    // When the destination exists and is the source itself, nothing is opened or written.
    if (fs::exists(destinazione, ec) && fs::equivalent(sorgente, destinazione, ec))
        return EsitoCopia::StessoFile;
    if (!fs::is_regular_file(sorgente, ec)) return EsitoCopia::Errore;
    std::ifstream in(sorgente, std::ios::binary);
    if (!in) return EsitoCopia::Errore;

    fs::path temporaneo;
    std::FILE* out = ApriTemporaneo(destinazione, temporaneo);
    if (!out) return EsitoCopia::Errore;
    bool riuscito = true;
    char blocco[65536];
    while (riuscito && in) {
        in.read(blocco, sizeof blocco);
        const auto letti = static_cast<std::size_t>(in.gcount());
        if (letti > 0 && std::fwrite(blocco, 1, letti, out) != letti) riuscito = false;
    }
    // The loop ends on a short read, and the copy fails unless that read reached end of file.
    if (in.bad() || !in.eof()) riuscito = false;
    if (std::fclose(out) != 0) riuscito = false;
    if (riuscito) {
        // The copy is made readable and writable by its owner alone before it replaces the
        // destination.
        fs::permissions(temporaneo, fs::perms::owner_read | fs::perms::owner_write, ec);
        fs::rename(temporaneo, destinazione, ec);
        riuscito = !ec;
    }
    if (!riuscito) {
        // On failure the temporary file is removed and the destination is left as it was.
        fs::remove(temporaneo, ec);
        return EsitoCopia::Errore;
    }
    return EsitoCopia::Copiato;
}

// Returns -1 when the file cannot be read, the 1-based number of the first non-empty line without
// exactly 17 semicolons, or nothing when every line passes.
std::optional<int> RigaNonCatastale(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return -1;
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1;
    int riga = 1;
    int separatori = 0;
    bool vuota = true;
    auto chiudi = [&]() -> bool { return vuota || separatori == 17; };
    char c = 0;
    while (in.get(c)) {
        if (c == '\n') {
            if (!chiudi()) return riga;
            ++riga;
            separatori = 0;
            vuota = true;
        } else if (c != '\r' || in.peek() != '\n') {
            vuota = false;
            if (c == ';') ++separatori;
        }
    }
    if (in.bad()) return -1;
    // A last line without a line feed is checked too.
    if (!chiudi()) return riga;
    return std::nullopt;
}

std::string MessaggioSalvataggio(int copiati) {
    // Lines are joined with \r\n, and only 1 takes the singular: 3 gives "Salvati 3 archivi.", and
    // 0 also takes the plural.
    return "Copia di sicurezza effettuata.\r\n" +
           (copiati == 1 ? std::string("Salvato 1 archivio.")
                         : "Salvati " + std::to_string(copiati) + " archivi.");
}

std::string MessaggioRipristino(int copiati) {
    return "Copia di sicurezza ripristinate.\r\n" +
           (copiati == 1 ? std::string("Ripristinato 1 archivio.")
                         : "Ripristinati " + std::to_string(copiati) + " archivi.");
}

std::string MessaggioCopieMancate(const std::vector<CopiaMancata>& mancate) {
    std::string testo = "Non è stato possibile copiare:";
    for (const auto& m : mancate) {
        testo += "\r\n" + m.archivio +
                 (m.esito == EsitoCopia::StessoFile
                      ? " (la cartella di origine è quella di destinazione)"
                      : " (copia non riuscita)");
    }
    testo += "\r\nQuesti file non sono stati modificati.";
    return testo;
}

}  // namespace Modulo1
