#include "frame/ProvaScrittura.h"

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Modulo1 {

namespace {

// Makes the folder, and its missing parents first: a parent that cannot be made is the real cause
// of a missing path ("permesso negato" on a read-only parent), not the missing path itself.
int CreaCartella(const std::filesystem::path& cartella, mode_t modo) {
    if (::mkdir(cartella.c_str(), modo) == 0 || errno == EEXIST) return 0;
    if (errno != ENOENT) return errno;
    const std::filesystem::path genitore = cartella.parent_path();
    if (genitore.empty() || genitore == cartella) return ENOENT;
    if (const int errore = CreaCartella(genitore, 0777)) return errore;
    return ::mkdir(cartella.c_str(), modo) == 0 || errno == EEXIST ? 0 : errno;
}

}  // namespace

int ErroreScritturaCartella(const std::filesystem::path& cartella) {
    if (const int errore = CreaCartella(cartella.lexically_normal(), 0700)) return errore;
    std::string nome = (cartella / ".fiscorama-prova-XXXXXX").string();
    const int fd = ::mkstemp(nome.data());
    if (fd < 0) return errno;
    // A full disk still lets an empty file be made: only its bytes meet the lack of room.
    const std::array<char, 4096> blocco{};
    int errore = 0;
    const ssize_t scritti = ::write(fd, blocco.data(), blocco.size());
    if (scritti < 0)
        errore = errno;
    else if (static_cast<std::size_t>(scritti) < blocco.size())
        errore = ENOSPC;
    else if (::fsync(fd) != 0)
        errore = errno;
    ::close(fd);
    ::unlink(nome.c_str());
    return errore;
}

std::string CausaErroreScrittura(int codice) {
    switch (codice) {
        case 0:
            return "motivo sconosciuto";
        case EROFS:
            return "disco in sola lettura";
        case ENOSPC:
        case EDQUOT:
            return "disco pieno";
        case EACCES:
        case EPERM:
            return "permesso negato";
        case ENOENT:
            return "percorso inesistente";
        case ENOTDIR:
            return "non è una cartella";
        default:
            return std::strerror(codice);
    }
}

}  // namespace Modulo1
