#include "app/BloccoArchivi.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Modulo1 {

namespace {

// A lock holds a process id, a program name, a host name and two ids: far less than this.
constexpr qsizetype kTestoMassimo = 4096;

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
    QByteArray testo(kTestoMassimo, Qt::Uninitialized);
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
        foto = FotoBlocco{st.st_dev, st.st_ino, std::move(testo), Scritto(st),
                          Blocca(fd) == EWOULDBLOCK};
    }
    ::close(fd);
    return foto;
}

Rimozione RimuoviBlocco(const QString& percorso, const FotoBlocco& foto, int& errore) {
    const QByteArray nome = QFile::encodeName(percorso);
    const int fd = Apri(nome);
    if (fd < 0) {
        errore = errno;
        return errore == ENOENT ? Rimozione::Cambiato : Rimozione::Errore;
    }
    Rimozione esito = Rimozione::Rimosso;
    struct stat aperto {};
    struct stat ora {};
    if (const int e = Blocca(fd); e != 0) {
        errore = e;
        esito = e == EWOULDBLOCK ? Rimozione::InUso : Rimozione::Errore;
    } else if (::fstat(fd, &aperto) != 0 || ::stat(nome.constData(), &ora) != 0 ||
               aperto.st_dev != foto.dispositivo || aperto.st_ino != foto.inode ||
               ora.st_dev != aperto.st_dev || ora.st_ino != aperto.st_ino ||
               Leggi(fd) != foto.testo) {
        // Another start removed it and made its own, or its holder wrote it again, meanwhile.
        esito = Rimozione::Cambiato;
    } else if (::unlink(nome.constData()) != 0) {
        errore = errno;
        esito = errore == ENOENT ? Rimozione::Cambiato : Rimozione::Errore;
    }
    ::close(fd);
    return esito;
}

}  // namespace Modulo1
