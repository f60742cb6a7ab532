#include "app/BloccoArchivi.h"

#include "app/ElencoBlocchi.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Modulo1 {

namespace {

// Never through a link, and never waiting on a pipe put in the lock's place.
constexpr int kModi = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// 0 when this process got the flock; EWOULDBLOCK while another holds it.
int Blocca(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// What a test puts in place of the kernel's list; empty, the list itself.
std::function<FlockInElenco(const std::string&)>& ElencoDiProva() {
    static std::function<FlockInElenco(const std::string&)> elenco;
    return elenco;
}

Presa NonUnFile(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? Presa::Cartella : Presa::NonUnFile;
}

// What the kernel's list of locks says of the flock of the regular file at `nome`, a lock this user
// may not open for writing: an instance of another user's on a shared folder holds it, or one whose
// disk turned read-only. The list, not a try: a flock taken even for a moment would end the
// holder's own start in that instant as a second instance.
FlockInElenco FlockDiAltri(const QByteArray& nome) {
    struct stat st {};
    if (::lstat(nome.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return FlockInElenco::Libero;
    const std::string percorso = nome.toStdString();
    return ElencoDiProva() ? ElencoDiProva()(percorso) : CercaFlock(percorso);
}

bool PiuNomi(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) != 0 || st.st_nlink > 1;
}

}  // namespace

void ImpostaElencoBlocchiDiProva(std::function<FlockInElenco(const std::string& percorso)> elenco) {
    ElencoDiProva() = std::move(elenco);
}

FileBlocco::~FileBlocco() {
    Chiudi();
}

FileBlocco::FileBlocco(FileBlocco&& altro) noexcept
    : fd_(std::exchange(altro.fd_, -1)), percorso_(std::move(altro.percorso_)) {}

FileBlocco& FileBlocco::operator=(FileBlocco&& altro) noexcept {
    if (this != &altro) {
        Chiudi();
        fd_ = std::exchange(altro.fd_, -1);
        percorso_ = std::move(altro.percorso_);
    }
    return *this;
}

Presa FileBlocco::Prendi(const QString& percorso, int& errore) {
    Chiudi();
    const QByteArray nome = QFile::encodeName(percorso);
    struct stat st {};
    // What is no file is known before it is opened: a device or a pipe is never opened as a lock.
    if (::lstat(nome.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return NonUnFile(st);
    // Read-write: a network file system grants an exclusive flock only on a file open for writing.
    const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | kModi, 0600);
    if (fd < 0) {
        errore = errno;
        if (errore == ELOOP) return Presa::NonUnFile;
        if (errore == EISDIR) return Presa::Cartella;
        // A doubt of the list names another user's instance, which only leaves out the advice to
        // delete the lock; on a read-only disk it names the disk, rather than end in silence.
        if ((errore == EACCES || errore == EPERM) && FlockDiAltri(nome) != FlockInElenco::Libero)
            return Presa::AltroUtente;
        if (errore == EROFS && FlockDiAltri(nome) == FlockInElenco::Tenuto) return Presa::Occupata;
        return Presa::Errore;
    }
    // Something else may have been put there between the look and the opening.
    if (::fstat(fd, &st) != 0) {
        errore = errno;
        ::close(fd);
        return Presa::Errore;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return NonUnFile(st);
    }
    if (const int e = Blocca(fd); e != 0) {
        ::close(fd);
        errore = e;
        return e == EWOULDBLOCK ? Presa::Occupata : Presa::Errore;
    }
    // Owner-only, whoever made it; a file of more names keeps its mode, as every other byte.
    if (st.st_nlink == 1 && (st.st_mode & 07777) != 0600) ::fchmod(fd, 0600);
    fd_ = fd;
    percorso_ = percorso;
    return Presa::Tenuta;
}

bool FileBlocco::Leggi(ContenutoBlocco& contenuto, int& errore) const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        errore = errno;
        return false;
    }
    QByteArray testo(kBloccoMassimo, Qt::Uninitialized);
    qsizetype letti = 0;
    while (letti < testo.size()) {
        const ssize_t n = ::pread(fd_, testo.data() + letti, testo.size() - letti, letti);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            errore = errno;
            return false;
        }
        if (n == 0) break;
        letti += n;
    }
    testo.truncate(letti);
    contenuto.testo = std::move(testo);
    contenuto.dimensione = qint64(st.st_size);
    contenuto.scritto = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                                       st.st_mtim.tv_nsec / 1000000);
    return true;
}

bool FileBlocco::UnSoloNome() const {
    return fd_ >= 0 && !PiuNomi(fd_);
}

int FileBlocco::Scrivi(const QByteArray& testo) const {
    // Looked at right before the write: a name given meanwhile makes it another file's bytes.
    if (PiuNomi(fd_)) return 0;
    if (::ftruncate(fd_, 0) != 0) return errno;
    qsizetype scritti = 0;
    while (scritti < testo.size()) {
        const ssize_t n =
            ::pwrite(fd_, testo.constData() + scritti, testo.size() - scritti, scritti);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        scritti += n;
    }
    return 0;
}

bool FileBlocco::AlSuoPosto(const QString& percorso) const {
    struct stat tenuto {};
    struct stat ora {};
    return fd_ >= 0 && ::fstat(fd_, &tenuto) == 0 &&
           ::lstat(QFile::encodeName(percorso).constData(), &ora) == 0 && S_ISREG(ora.st_mode) &&
           ora.st_dev == tenuto.st_dev && ora.st_ino == tenuto.st_ino;
}

void FileBlocco::Svuota() {
    if (fd_ >= 0 && AlSuoPosto(percorso_) && !PiuNomi(fd_)) {
        // A failure leaves the content: the next start finds this machine's lock with its flock
        // free, and overwrites it.
        [[maybe_unused]] const int esito = ::ftruncate(fd_, 0);
    }
    Chiudi();
}

void FileBlocco::Chiudi() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace Modulo1
