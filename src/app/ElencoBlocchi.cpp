#include "app/ElencoBlocchi.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Passes enough for a list that settles at all: a busy one may never give two alike.
constexpr int kPassate = 5;
// Longer than a quiet list of thousands of locks takes to be read twice; a doubt costs only the
// advice to delete the lock.
constexpr std::chrono::seconds kTempoPassate{1};

// Whether the list names any lock: each of its lines begins with a number and ':'.
bool MostraBlocchi(std::string_view blocchi) {
    for (std::size_t inizio = 0; inizio < blocchi.size();) {
        const std::size_t fine = std::min(blocchi.find('\n', inizio), blocchi.size());
        const auto campi = Campi(blocchi.substr(inizio, fine - inizio));
        inizio = fine + 1;
        if (campi.size() >= 2 && campi[0].size() > 1 && campi[0].back() == ':') return true;
    }
    return false;
}

// The whole of a list of the system's into `testo`, whose room is kept from one pass to the next.
// The lists give no size: read to the end, a page or so at a time.
bool LeggiTesto(const char* percorso, std::string& testo) {
    constexpr std::size_t kPasso = 64 * 1024;
    const int fd = ::open(percorso, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t letti = 0;
    bool letto = true;
    for (;;) {
        if (testo.size() < letti + kPasso) testo.resize(std::max(testo.size() * 2, letti + kPasso));
        const ssize_t n = ::read(fd, testo.data() + letti, testo.size() - letti);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) letto = false;
        if (n <= 0) break;
        letti += std::size_t(n);
    }
    ::close(fd);
    testo.resize(letti);
    return letto;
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

FlockInElenco CercaFlock(std::string_view montaggi, const PassataElenco& passata,
                         const FileNelMontaggio& file, const Orologio& orologio) {
    const auto inizio = orologio();
    std::string prima;
    std::string ora;
    for (int n = 0; n < kPassate; ++n) {
        if (!passata(ora)) return FlockInElenco::Dubbio;
        const FlockInElenco esito = CercaFlock(montaggi, ora, file);
        if (esito == FlockInElenco::Tenuto) return esito;
        if (n > 0 && ora == prima) return MostraBlocchi(ora) ? esito : FlockInElenco::Dubbio;
        if (orologio() - inizio >= kTempoPassate) break;
        std::swap(prima, ora);
    }
    return FlockInElenco::Dubbio;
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
    // A mount the table misses only makes a flock on the inode a doubt: one read will do.
    std::string montaggi;
    if (file.montaggio && !LeggiTesto("/proc/self/mountinfo", montaggi)) montaggi.clear();
    return CercaFlock(
        montaggi, [](std::string& testo) { return LeggiTesto("/proc/locks", testo); }, file);
}

}  // namespace Modulo1
