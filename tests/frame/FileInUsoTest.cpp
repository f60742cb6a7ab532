/*
 * Tests how a path is judged missing, free or locked by another process, and that
 * ControllaFileInUso shows its message, which the fixture's finta records, only for a locked file.
 * A child process holds an exclusive flock on the file as a viewer would. The probe must leave no
 * lock behind, and a FIFO must not make it wait.
 */
#include "CartelleDiProva.h"
#include "frame/FileInUso.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace FileInUso;

namespace {

const QString kMessaggio = QStringLiteral(
    "Il file è già aperto e in uso.\rChiudere il file aperto e rilanciare la stampa.");

// Another process that holds an exclusive flock on a file until it is released.
class AltroProcesso {
  public:
    // The child opens and locks the file, reports 'k' or 'e' on the first pipe, then blocks
    // reading the second pipe until the parent closes its end; reading that report before
    // returning means the lock is already held when the test probes.
    explicit AltroProcesso(const QString& percorso) {
        const QByteArray p = QFile::encodeName(percorso);
        int pronto[2];
        int fine[2];
        // A failed pipe or fork leaves ok_ false, so Pronto() makes the test's assertion fail.
        if (::pipe(pronto) != 0 || ::pipe(fine) != 0) return;
        pid_ = ::fork();
        if (pid_ < 0) return;
        if (pid_ == 0) {
            // Only async-signal-safe calls in the child.
            ::close(pronto[0]);
            ::close(fine[1]);
            const int fd = ::open(p.constData(), O_RDONLY);
            const char esito = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'k' : 'e';
            [[maybe_unused]] auto w = ::write(pronto[1], &esito, 1);
            char c;
            [[maybe_unused]] auto r = ::read(fine[0], &c, 1);
            ::_exit(0);
        }
        ::close(pronto[1]);
        ::close(fine[0]);
        fine_ = fine[1];
        char esito = 0;
        ok_ = ::read(pronto[0], &esito, 1) == 1 && esito == 'k';
        ::close(pronto[0]);
    }
    ~AltroProcesso() { Rilascia(); }
    bool Pronto() const { return ok_; }
    // Closing fine_ gives the child end of file, so it exits and its lock goes with it; waiting
    // for it means the file is free on return, and setting pid_ to -1 keeps the destructor from
    // doing this twice.
    void Rilascia() {
        if (pid_ <= 0) return;
        ::close(fine_);
        int stato = 0;
        ::waitpid(pid_, &stato, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int fine_ = -1;
    bool ok_ = false;
};

}  // namespace

using FileInUsoProva = CartelleDiProva;

TEST_F(FileInUsoProva, AFileLockedByAnotherProcessIsInUseWithTheMessage) {
    const QString report = InTemp(QStringLiteral("fiscorama.pdf"));
    Scrivi(report, "%PDF-1.3");
    {
        AltroProcesso viewer(report);
        ASSERT_TRUE(viewer.Pronto());
        EXPECT_EQ(FileBloccato(report), StatoFile::Bloccato);
        EXPECT_TRUE(ControllaFileInUso(report));
        ASSERT_EQ(finta.messaggi.size(), 1u);
        EXPECT_EQ(finta.messaggi[0].testo, kMessaggio);
        EXPECT_EQ(finta.messaggi[0].titolo, QStringLiteral("Fiscorama"));
        EXPECT_EQ(finta.messaggi[0].icona, Icona::Informazione);
        EXPECT_EQ(finta.messaggi[0].pulsanti, Pulsanti::Ok);
        viewer.Rilascia();
        // The viewer has closed the file: free, silently.
        EXPECT_EQ(FileBloccato(report), StatoFile::Libero);
        EXPECT_FALSE(ControllaFileInUso(report));
    }
    // Only the locked check produced a message; the check on the freed file added none.
    EXPECT_EQ(finta.messaggi.size(), 1u);
}

TEST_F(FileInUsoProva, MissingAndFreeFilesPassSilently) {
    const QString manca = InTemp(QStringLiteral("comuneimu.pdf"));
    EXPECT_FALSE(TrovaFile(manca));
    EXPECT_EQ(FileBloccato(manca), StatoFile::Mancante);
    EXPECT_FALSE(ControllaFileInUso(manca));
    EXPECT_EQ(FileBloccato(QString()), StatoFile::Mancante);

    const QString libero = InTemp(QStringLiteral("archivioimu.pdf"));
    Scrivi(libero, "x");
    EXPECT_TRUE(TrovaFile(libero));
    EXPECT_EQ(FileBloccato(libero), StatoFile::Libero);
    EXPECT_FALSE(ControllaFileInUso(libero));
    // The probe keeps no lock: this process can take one at once.
    const int fd = ::open(QFile::encodeName(libero).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(FileInUsoProva, OddEntries) {
    // A dangling link is found but cannot be opened; a FIFO is probed without waiting.
    const QString rotto = InTemp(QStringLiteral("rotto.pdf"));
    ASSERT_TRUE(QFile::link(InTemp(QStringLiteral("manca")), rotto));
    EXPECT_TRUE(TrovaFile(rotto));
    // A link to nothing is found, yet it cannot be opened, and that counts as locked.
    EXPECT_EQ(FileBloccato(rotto), StatoFile::Bloccato);

    const QString fifo = InTemp(QStringLiteral("tubo.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(TrovaFile(fifo));
    EXPECT_NE(FileBloccato(fifo), StatoFile::Mancante);
}
