#include "app/BloccoArchivi.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Modulo1 {

namespace {

// Without /proc, the descriptors looked at for the lock's: a start-up has opened far fewer.
constexpr int kDescrittoriSenzaProc = 1024;

// Read-write where the user may: a network file system grants an exclusive flock only on a file
// open for writing. Never through a link, and never waiting on a pipe put in the lock's place.
int Apri(const QByteArray& nome) {
    constexpr int modi = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(nome.constData(), O_RDWR | modi);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(nome.constData(), O_RDONLY | modi);
    return fd;
}

QByteArray Leggi(int fd) {
    QByteArray testo(kBloccoMassimo, Qt::Uninitialized);
    qsizetype letti = 0;
    while (letti < testo.size()) {
        const ssize_t n = ::pread(fd, testo.data() + letti, testo.size() - letti, letti);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        letti += n;
    }
    testo.truncate(letti);
    return testo;
}

// 0 when this process got the flock; EWOULDBLOCK while another holds it.
int Blocca(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

QDateTime Scritto(const struct stat& st) {
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                          st.st_mtim.tv_nsec / 1000000);
}

// The descriptors of this process open on the file `st` describes.
std::vector<int> DescrittoriSu(const struct stat& st) {
    std::vector<int> trovati;
    const auto prova = [&](int fd) {
        struct stat aperto {};
        if (::fstat(fd, &aperto) == 0 && S_ISREG(aperto.st_mode) && aperto.st_dev == st.st_dev &&
            aperto.st_ino == st.st_ino)
            trovati.push_back(fd);
    };
    if (DIR* cartella = ::opendir("/proc/self/fd")) {
        const int propria = ::dirfd(cartella);
        while (const dirent* voce = ::readdir(cartella)) {
            char* fine = nullptr;
            const long fd = std::strtol(voce->d_name, &fine, 10);
            if (fine != voce->d_name && *fine == '\0' && fd != propria) prova(static_cast<int>(fd));
        }
        ::closedir(cartella);
    } else {
        for (int fd = 0; fd < kDescrittoriSenzaProc; ++fd) prova(fd);
    }
    return trovati;
}

}  // namespace

std::optional<FotoBlocco> FotografaBlocco(const QString& percorso, int& errore) {
    const int fd = Apri(QFile::encodeName(percorso));
    if (fd < 0) {
        errore = errno;
        return std::nullopt;
    }
    std::optional<FotoBlocco> foto;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        errore = errno;
    } else if (!S_ISREG(st.st_mode)) {
        errore = 0;
    } else {
        QByteArray testo = Leggi(fd);
        foto = FotoBlocco{.dispositivo = st.st_dev,
                          .inode = st.st_ino,
                          .dimensione = qint64(st.st_size),
                          .testo = std::move(testo),
                          .scritto = Scritto(st),
                          .tenuto = Blocca(fd) == EWOULDBLOCK};
    }
    ::close(fd);
    return foto;
}

Rimozione RimuoviBlocco(const QString& percorso, const FotoBlocco& foto, int& errore) {
    const QByteArray nome = QFile::encodeName(percorso);
    const int fd = Apri(nome);
    if (fd < 0) {
        errore = errno;
        return errore == ENOENT ? Rimozione::Sparito : Rimozione::Errore;
    }
    Rimozione esito = Rimozione::Rimosso;
    struct stat aperto {};
    struct stat ora {};
    if (const int e = Blocca(fd); e != 0) {
        errore = e;
        esito = e == EWOULDBLOCK ? Rimozione::InUso : Rimozione::Errore;
    } else if (::fstat(fd, &aperto) != 0 || aperto.st_dev != foto.dispositivo ||
               aperto.st_ino != foto.inode) {
        // Another start removed it and made its own meanwhile.
        esito = Rimozione::Cambiato;
    } else if (::stat(nome.constData(), &ora) != 0) {
        esito = errno == ENOENT ? Rimozione::Sparito : Rimozione::Cambiato;
    } else if (ora.st_dev != aperto.st_dev || ora.st_ino != aperto.st_ino ||
               Leggi(fd) != foto.testo) {
        // Replaced since it was opened, or written again by its holder.
        esito = Rimozione::Cambiato;
    } else if (::unlink(nome.constData()) != 0) {
        errore = errno;
        esito = errore == ENOENT ? Rimozione::Sparito : Rimozione::Errore;
    }
    ::close(fd);
    return esito;
}

int TieniBlocco(const QString& percorso) {
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0) return errno;
    // A descriptor whose flock is held keeps it; one without takes it unless another process
    // holds it.
    int errore = EBADF;
    for (const int fd : DescrittoriSu(st)) {
        errore = Blocca(fd);
        if (errore == 0) break;
    }
    return errore;
}

}  // namespace Modulo1
