#include "frame/FileRighe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace Modulo1 {

namespace {

constexpr mode_t kSoloProprietario = S_IRUSR | S_IWUSR;

bool ScriviTutto(int fd, std::string_view dati) {
    while (!dati.empty()) {
        const ssize_t n = ::write(fd, dati.data(), dati.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        dati.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

fs::path NomeTemporaneo(const fs::path& percorso) {
    static std::atomic<unsigned> contatore{0};
    const auto t = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path nome = percorso;
    nome += "." + std::to_string(t) + "." + std::to_string(contatore++) + ".tmp";
    return nome;
}

}  // namespace

std::optional<std::string> LeggiByte(const fs::path& percorso) {
    std::error_code ec;
    if (!fs::is_regular_file(percorso, ec)) return std::nullopt;
    std::ifstream in(percorso, std::ios::binary);
    if (!in) return std::nullopt;
    std::string dati;
    const auto dimensione = fs::file_size(percorso, ec);
    if (!ec) dati.reserve(static_cast<std::size_t>(dimensione));
    // A file that grew meanwhile is read to its end.
    char buf[1 << 16];
    while (in.read(buf, sizeof buf) || in.gcount() > 0)
        dati.append(buf, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return dati;
}

std::vector<std::string> DividiRighe(std::string_view testo) {
    std::vector<std::string> righe;
    PerOgniRiga(testo, [&](std::string_view r) { righe.emplace_back(r); });
    return righe;
}

bool AggiungiRiga(const fs::path& percorso, std::string_view riga) {
    std::error_code ec;
    const bool esisteva = fs::exists(percorso, ec);
    if (ec) return false;
    const auto dimensione = esisteva ? fs::file_size(percorso, ec) : std::uintmax_t{0};
    if (ec) return false;

    std::string dati;
    if (dimensione > 0) {
        std::ifstream in(percorso, std::ios::binary);
        in.seekg(-1, std::ios::end);
        char ultimo = '\n';
        if (!in.get(ultimo)) return false;
        if (ultimo != '\n' && ultimo != '\r') dati = "\r\n";
    }
    dati += riga;
    dati += "\r\n";

    const int fd =
        ::open(percorso.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kSoloProprietario);
    if (fd < 0) return false;
    const bool scritto = ScriviTutto(fd, dati);
    if (::close(fd) != 0 || !scritto) {
        // Take back whatever part of the line reached the disk.
        if (esisteva)
            fs::resize_file(percorso, dimensione, ec);
        else
            fs::remove(percorso, ec);
        return false;
    }
    if (!esisteva)
        fs::permissions(percorso, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace, ec);
    return true;
}

bool RiscriviAtomico(const fs::path& percorso, std::string_view dati) {
    if (percorso.filename().empty()) return false;
    const fs::path temporaneo = NomeTemporaneo(percorso);
    const int fd =
        ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kSoloProprietario);
    if (fd < 0) return false;
    bool riuscito =
        ::fchmod(fd, kSoloProprietario) == 0 && ScriviTutto(fd, dati) && ::fsync(fd) == 0;
    if (::close(fd) != 0) riuscito = false;
    std::error_code ec;
    if (riuscito) {
        fs::rename(temporaneo, percorso, ec);
        riuscito = !ec;
    }
    if (!riuscito) fs::remove(temporaneo, ec);
    return riuscito;
}

}  // namespace Modulo1
