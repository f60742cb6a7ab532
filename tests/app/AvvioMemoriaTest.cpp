// Start-up out of memory: the program's own main, run in a child process whose address space is
// bounded, with an archive too large to read there.
#include "ProgrammaInFiglio.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define FISCORAMA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FISCORAMA_ASAN 1
#endif
#endif

namespace {

// Room the child has beyond what it maps when it starts: start-up and its messages need far less,
// an archive line of kRiga bytes read and split needs more.
constexpr std::size_t kMargine = std::size_t{256} << 20;
constexpr std::size_t kRiga = std::size_t{160} << 20;

// Where the child notes the title and text of each box it closes.
QString g_diario;

std::size_t SpazioIndirizzi() {
    long pagine = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pagine) != 1) pagine = 0;
        std::fclose(f);
    }
    return static_cast<std::size_t>(pagine) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Notes and answers each box the child shows, and closes the main window should it come up.
void RispondiAiMessaggi() {
    auto* attesa = new QTimer(QCoreApplication::instance());
    QObject::connect(attesa, &QTimer::timeout, [] {
        if (ProgrammaInFiglio::AnnotaERispondi(g_diario)) return;
        if (QThread::currentThread()->loopLevel() == 0) return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Principale") && w->isVisible()) w->close();
    });
    attesa->start(20);
}

// The exit status of the program run with `dati` as the user's data home and `temp` as TMPDIR,
// its address space bounded; -1 when it did not end by itself.
int EseguiConMemoriaLimitata(const QString& dati, const QString& temp) {
    return ProgrammaInFiglio::Esegui(dati, temp, RispondiAiMessaggi, [] {
        const rlim_t limite = SpazioIndirizzi() + kMargine;
        const rlimit r{limite, limite};
        return ::setrlimit(RLIMIT_AS, &r) == 0;
    });
}

QByteArray Leggi(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// An archive of one line larger than the memory left: the start-up error message tells it, the
// program ends with status 1, the archive keeps its bytes and the lock is left empty and free.
TEST(AvvioMemoria, UnArchivioTroppoGrandeSiDiceEFinisceConStato1) {
#ifdef FISCORAMA_ASAN
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#endif
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    const QString cartella = casa.filePath("dati/Fiscorama");
    ASSERT_TRUE(QDir().mkpath(cartella));
    ASSERT_TRUE(QDir().mkpath(casa.filePath("temp")));
    g_diario = casa.filePath("diario.txt");
    // One line ended by CR LF; its hole reads as NUL bytes and takes no disk space.
    const QByteArray archivio = QFile::encodeName(cartella + "/imu.dat");
    const int fd = ::open(archivio.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "\r\n", 2, static_cast<off_t>(kRiga)), 2);
    ::close(fd);

    EXPECT_EQ(EseguiConMemoriaLimitata(casa.filePath("dati"), casa.filePath("temp")), 1);

    EXPECT_EQ(Leggi(g_diario),
              "Errore durante il caricamento dell'applicazione\nMemoria insufficiente - 0\n");
    struct stat st {};
    ASSERT_EQ(::stat(archivio.constData(), &st), 0);
    EXPECT_EQ(st.st_size, static_cast<off_t>(kRiga + 2));
    const QByteArray blocco = QFile::encodeName(cartella + "/fiscorama.lock");
    ASSERT_EQ(::stat(blocco.constData(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    const int lock = ::open(blocco.constData(), O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    ::close(lock);
    QDirIterator comuni(casa.filePath("temp"), {"codfis.imu"}, QDir::Files,
                        QDirIterator::Subdirectories);
    EXPECT_FALSE(comuni.hasNext());
}
