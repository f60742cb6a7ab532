#include "app/ElencoBlocchi.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace Modulo1 {

namespace {

struct Dispositivo {
    unsigned maggiore = 0;
    unsigned minore = 0;
    bool operator==(const Dispositivo&) const = default;
};

std::vector<std::string_view> Campi(std::string_view riga) {
    std::vector<std::string_view> campi;
    for (std::size_t inizio = 0; inizio < riga.size();) {
        const std::size_t fine = riga.find_first_of(" \t", inizio);
        const std::size_t lunghezza = (fine == riga.npos ? riga.size() : fine) - inizio;
        if (lunghezza > 0) campi.push_back(riga.substr(inizio, lunghezza));
        inizio += lunghezza + 1;
    }
    return campi;
}

template <typename T>
bool Numero(std::string_view testo, T& valore, int base = 10) {
    const char* fine = testo.data() + testo.size();
    const auto [dove, errore] = std::from_chars(testo.data(), fine, valore, base);
    return !testo.empty() && errore == std::errc() && dove == fine;
}

// "8:1" in the mount table, decimal; "08:01" in the list of locks, hexadecimal.
std::optional<Dispositivo> LeggiDispositivo(std::string_view testo, int base) {
    const std::size_t due = testo.find(':');
    Dispositivo dispositivo;
    if (due == testo.npos || !Numero(testo.substr(0, due), dispositivo.maggiore, base) ||
        !Numero(testo.substr(due + 1), dispositivo.minore, base))
        return std::nullopt;
    return dispositivo;
}

// The device of the file system of mount `id`. A line of the table reads
// "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": its id, its parent's, and
// the device of the file system's superblock, the one the list of locks gives.
std::optional<Dispositivo> DispositivoDelMontaggio(std::string_view montaggi, std::uint64_t id) {
    for (std::size_t inizio = 0; inizio < montaggi.size();) {
        const std::size_t fine = std::min(montaggi.find('\n', inizio), montaggi.size());
        const auto campi = Campi(montaggi.substr(inizio, fine - inizio));
        inizio = fine + 1;
        std::uint64_t questo = 0;
        if (campi.size() >= 3 && Numero(campi[0], questo) && questo == id)
            return LeggiDispositivo(campi[2], 10);
    }
    return std::nullopt;
}

std::optional<std::string> LeggiTesto(const char* percorso) {
    std::ifstream file(percorso, std::ios::binary);
    if (!file) return std::nullopt;
    // The system's lists give no size: read to the end.
    std::ostringstream testo;
    testo << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return std::move(testo).str();
}

}  // namespace

FlockInElenco CercaFlock(std::string_view montaggi, std::string_view blocchi,
                         const FileNelMontaggio& file) {
    const std::optional<Dispositivo> dispositivo =
        file.montaggio ? DispositivoDelMontaggio(montaggi, *file.montaggio) : std::nullopt;
    bool dubbio = false;
    // A line reads "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a process waiting for a
    // lock held by the line before it has "->" after the number, and holds nothing. POSIX and
    // OFD locks are not the instance's.
    for (std::size_t inizio = 0; inizio < blocchi.size();) {
        const std::size_t fine = std::min(blocchi.find('\n', inizio), blocchi.size());
        const auto campi = Campi(blocchi.substr(inizio, fine - inizio));
        inizio = fine + 1;
        if (campi.size() < 6 || campi[1] != "FLOCK") continue;
        const std::string_view nome = campi[5];
        const std::size_t due = nome.rfind(':');
        std::uint64_t inode = 0;
        if (due == nome.npos || !Numero(nome.substr(due + 1), inode) || inode != file.inode)
            continue;
        if (!dispositivo) {
            dubbio = true;
            continue;
        }
        if (LeggiDispositivo(nome.substr(0, due), 16) == dispositivo) return FlockInElenco::Tenuto;
    }
    return dubbio ? FlockInElenco::Dubbio : FlockInElenco::Libero;
}

FlockInElenco CercaFlock(const std::string& percorso) {
    FileNelMontaggio file;
    struct statx stx {};
    if (::statx(AT_FDCWD, percorso.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_MNT_ID, &stx) ==
            0 &&
        (stx.stx_mask & STATX_INO)) {
        file.inode = stx.stx_ino;
        if (stx.stx_mask & STATX_MNT_ID) file.montaggio = stx.stx_mnt_id;
    } else {
        // A system too old to name the mount: the inode alone.
        struct stat st {};
        if (::lstat(percorso.c_str(), &st) != 0) return FlockInElenco::Dubbio;
        file.inode = st.st_ino;
    }
    const std::optional<std::string> blocchi = LeggiTesto("/proc/locks");
    if (!blocchi) return FlockInElenco::Dubbio;
    const std::optional<std::string> montaggi =
        file.montaggio ? LeggiTesto("/proc/self/mountinfo") : std::nullopt;
    return CercaFlock(montaggi.value_or(std::string()), *blocchi, file);
}

}  // namespace Modulo1
