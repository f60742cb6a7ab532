/*
 * Reads whole files, rewrites them atomically and splits text into lines over std::filesystem.
 * Filesystem errors come back through std::error_code and are turned into return values.
 */
#include "f24/FileTesto.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace FileF24 {

std::optional<std::string> Leggi(const fs::path& percorso) {
    std::error_code ec;
    // A missing path, a directory or a status error all give nullopt before any open is tried.
    if (!fs::is_regular_file(percorso, ec)) return std::nullopt;
    std::ifstream in(percorso, std::ios::binary);
    if (!in) return std::nullopt;
    std::string dati((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return dati;
}

bool ScriviAtomico(const fs::path& percorso, std::string_view dati) {
    static std::atomic<unsigned> contatore{0};
    // The steady-clock tick count and a process-wide atomic counter keep names distinct within the
    // process: two calls in one tick give "f.fdf.<tick>.0.tmp" and "f.fdf.<tick>.1.tmp".
    const auto istante = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path temporaneo = percorso;
    temporaneo += "." + std::to_string(istante) + "." + std::to_string(contatore++) + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temporaneo, std::ios::binary | std::ios::trunc);
        if (out) out.write(dati.data(), static_cast<std::streamsize>(dati.size()));
        if (out) out.flush();
        if (!out) {
            out.close();
            fs::remove(temporaneo, ec);
            return false;
        }
    }
    // Rights are set on the temporary before the rename, so the target never appears with wider
    // ones. A failure here goes unreported, because rename overwrites ec.
    fs::permissions(temporaneo, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, ec);
    fs::rename(temporaneo, percorso, ec);
    if (ec) {
        fs::remove(temporaneo, ec);
        return false;
    }
    return true;
}

std::vector<std::string> DividiRighe(std::string_view testo) {
    std::vector<std::string> righe;
    while (!testo.empty()) {
        const auto fine = testo.find_first_of("\r\n");
        righe.emplace_back(testo.substr(0, fine));
        if (fine == std::string_view::npos) break;
        // A CR directly followed by LF is one ending. "a\r\rb" gives "a", "", "b", and a trailing
        // "a\n" gives only "a".
        const std::size_t salto = testo.compare(fine, 2, "\r\n") == 0 ? 2 : 1;
        testo.remove_prefix(fine + salto);
    }
    return righe;
}

}  // namespace FileF24
