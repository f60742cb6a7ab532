#include "frame/ProvaScrittura.h"

#include "frame/PuntoCrash.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Modulo1 {

namespace {

constexpr const char* kPrefissoProva = ".fiscorama-prova-";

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

// The trial file: one with no name where the file system makes such files and `file` allows it, so
// nothing is left whatever ends the process meanwhile; else a named one, which the caller removes
// and start-up maintenance removes after a start that died holding it. `nome` is empty for the
// unnamed file.
int ApriFileDiProva(const std::filesystem::path& cartella, FileDiProva file, std::string& nome) {
    nome.clear();
#ifdef O_TMPFILE
    if (file == FileDiProva::SenzaNomeDovePossibile) {
        const int fd = ::open(cartella.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        // A file system without unnamed files says so in one of these ways.
        if (errno != EOPNOTSUPP && errno != ENOTSUP && errno != EISDIR && errno != EINVAL)
            return -1;
    }
#endif
    nome = (cartella / (std::string(kPrefissoProva) + "XXXXXX")).string();
    return ::mkostemp(nome.data(), O_CLOEXEC);
}

}  // namespace

bool NomeDiProva(std::string_view nome) {
    const std::string_view prefisso = kPrefissoProva;
    if (!nome.starts_with(prefisso) || nome.size() != prefisso.size() + 6) return false;
    // The letters mkostemp puts in, not those of the locale: a Latin-1 "à" is none of them.
    const auto carattere = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    return std::ranges::all_of(nome.substr(prefisso.size()), carattere);
}

int ErroreScritturaCartella(const std::filesystem::path& cartella, FileDiProva file) {
    if (const int errore = CreaCartella(cartella.lexically_normal(), 0700)) return errore;
    std::string nome;
    const int fd = ApriFileDiProva(cartella, file, nome);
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
    PuntoCrash("prova-scrittura");
    ::close(fd);
    if (!nome.empty()) ::unlink(nome.c_str());
    return errore;
}

std::string DopoIlNomeLaCausa(int codice) {
    return codice != 0 ? ": " + CausaErroreScrittura(codice) : std::string();
}

std::string CausaErroreScrittura(int codice) {
    struct Causa {
        int codice;
        const char* testo;
    };
    // Some numbers are one on some systems (EAGAIN and EWOULDBLOCK, ENOTSUP and EOPNOTSUPP): the
    // first entry with the number is the one said.
    static constexpr Causa cause[] = {
        {0, "motivo sconosciuto"},
        {EROFS, "disco in sola lettura"},
        {ENOSPC, "disco pieno"},
        {EDQUOT, "disco pieno"},
        {EACCES, "permesso negato"},
        {EPERM, "permesso negato"},
        {ENOENT, "percorso inesistente"},
        {ENOTDIR, "non è una cartella"},
        {EISDIR, "è una cartella"},
        {ELOOP, "collegamento simbolico non valido o non ammesso"},
        {ENAMETOOLONG, "nome troppo lungo"},
        {EEXIST, "esiste già"},
        {ENOTEMPTY, "cartella non vuota"},
        {EBUSY, "in uso dal sistema"},
        {ETXTBSY, "file in uso"},
        {EWOULDBLOCK, "aperto da un altro processo"},
        {EAGAIN, "aperto da un altro processo"},
        {ENOLCK, "il disco non ammette blocchi"},
        {EMFILE, "troppi file aperti"},
        {ENFILE, "troppi file aperti nel sistema"},
        {ENOMEM, "memoria insufficiente"},
        {EIO, "errore di lettura o scrittura sul disco"},
        {EFBIG, "file troppo grande"},
        {EOVERFLOW, "file troppo grande"},
        {EMLINK, "troppi collegamenti"},
        {EXDEV, "dischi diversi"},
        {ENXIO, "dispositivo non disponibile"},
        {ENODEV, "dispositivo non disponibile"},
        {ENOTSUP, "operazione non ammessa dal disco"},
        {EOPNOTSUPP, "operazione non ammessa dal disco"},
        {ENOSYS, "operazione non ammessa dal sistema"},
        {EINVAL, "operazione non valida per questo file"},
        {EBADF, "file non aperto"},
        {EINTR, "operazione interrotta"},
        {ESTALE, "file di rete non più valido"},
        {ETIMEDOUT, "il disco di rete non risponde"},
        {EHOSTDOWN, "il disco di rete non risponde"},
        {EHOSTUNREACH, "il disco di rete non è raggiungibile"},
        {ENETDOWN, "la rete non è disponibile"},
        {ENETUNREACH, "la rete non è disponibile"},
        {ECONNREFUSED, "il disco di rete ha rifiutato la connessione"},
        {ECONNRESET, "il disco di rete ha interrotto la connessione"},
        {ENOTCONN, "il disco di rete non è collegato"},
    };
    for (const Causa& causa : cause)
        if (causa.codice == codice) return causa.testo;
    return "errore di sistema " + std::to_string(codice);
}

}  // namespace Modulo1
