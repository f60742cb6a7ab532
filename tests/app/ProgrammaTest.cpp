// The program as the user launches it: its own main, run in a child process on the offscreen
// platform with a data folder and a temporary folder of its own, and ended as the user ends it, by
// closing the main window.
#include "ProgrammaInFiglio.h"
#include "app/Principale.h"
#include "frame/IstanzaForm.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The program waits for the user with its main window on screen.
bool InAttesaConLaFinestraPrincipale() {
    return QThread::currentThread()->loopLevel() > 0 && Modulo1::Caricata<Principale>() &&
           Modulo1::Form<Principale>().isVisible();
}

// Closes the main window, as its close box does, once the program waits for the user with it on
// screen.
void ChiudiLaFinestraPrincipale() {
    auto* attesa = new QTimer(QCoreApplication::instance());
    QObject::connect(attesa, &QTimer::timeout, [attesa] {
        if (!InAttesaConLaFinestraPrincipale()) return;
        attesa->stop();
        Modulo1::Form<Principale>().close();
    });
    attesa->start(20);
}

// The exit status of the program run with `dati` as the user's data home and `temp` as TMPDIR;
// -1 when it did not end by itself.
int Esegui(const QString& dati, const QString& temp) {
    return ProgrammaInFiglio::Esegui(dati, temp, ChiudiLaFinestraPrincipale);
}

// Where the child notes the title and text of each box it answers.
QString g_diario;

// Notes and answers each box, as the user would read and close it, and closes the main window
// once the program waits for the user with it on screen.
void AnnotaEChiudi() {
    auto* attesa = new QTimer(QCoreApplication::instance());
    QObject::connect(attesa, &QTimer::timeout, [] {
        if (ProgrammaInFiglio::AnnotaERispondi(g_diario)) return;
        if (!InAttesaConLaFinestraPrincipale()) return;
        Modulo1::Form<Principale>().close();
    });
    attesa->start(20);
}

// The window the window manager closes while the start-up shows it, and at which of its events.
const char* g_daChiudere = "";
QEvent::Type g_al = QEvent::None;

void Annota(const QByteArray& riga) {
    QFile file(g_diario);
    if (file.open(QIODevice::Append)) file.write(riga + '\n');
}

// In the child: sends the window manager's close to that window at the first such event of it or
// of a control in it, the close arriving among the events handled next, as one from outside does.
class ChiusuraDurante : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        auto* w = qobject_cast<QWidget*>(oggetto);
        if (inviata_ || !w || evento->type() != g_al ||
            w->window()->objectName() != QLatin1String(g_daChiudere) ||
            !w->window()->windowHandle())
            return false;
        inviata_ = true;
        Annota("chiusa " + w->window()->objectName().toUtf8());
        QWindow* finestra = w->window()->windowHandle();
        QMetaObject::invokeMethod(
            finestra, [finestra] { finestra->close(); }, Qt::QueuedConnection);
        return false;
    }

  private:
    bool inviata_ = false;
};

// A close while the start-up shows a window; then, should the main window be on screen with the
// program waiting for the user, the user closes it.
void ChiudiDuranteLAvvio() {
    qApp->installEventFilter(new ChiusuraDurante(qApp));
    auto* attesa = new QTimer(QCoreApplication::instance());
    QObject::connect(attesa, &QTimer::timeout, [attesa] {
        if (!InAttesaConLaFinestraPrincipale()) return;
        attesa->stop();
        Annota("in vista");
        Modulo1::Form<Principale>().close();
    });
    attesa->start(20);
}

QByteArray Leggi(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Scrivi(const QString& percorso, const QByteArray& contenuto) {
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contenuto);
}

struct stat Stato(const QString& percorso) {
    struct stat st {};
    ::lstat(QFile::encodeName(percorso).constData(), &st);
    return st;
}

bool FlockLibero(const QString& percorso) {
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool libero = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return libero;
}

// A socket bound at `percorso`, as a program that listens there leaves it.
bool CreaSocket(const QString& percorso) {
    const QByteArray nome = QFile::encodeName(percorso);
    sockaddr_un indirizzo{};
    indirizzo.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(nome.size()) >= sizeof indirizzo.sun_path) return false;
    std::memcpy(indirizzo.sun_path, nome.constData(), static_cast<std::size_t>(nome.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool legato =
        ::bind(fd, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) == 0;
    ::close(fd);
    return legato;
}

QByteArray Record(int quanti) {
    QByteArray testo;
    for (int r = 0; r < quanti; ++r) {
        QByteArray riga("ROSSI MARIO");
        for (int i = 1; i < 34; ++i) riga += ";" + QByteArray::number(i);
        testo += riga + "\r\n";
    }
    return testo;
}

}  // namespace

// A clean end, the main window closed, leaves the lock in place and empty, with its flock free; a
// lock that is a second name of an archive or of a document elsewhere keeps that file's bytes
// through the start and the end.
TEST(Programma, UnaFinePulitaSvuotaSoloIlProprioBlocco) {
    enum class Blocco { Nessuno, Archivio, Documento };
    struct Caso {
        const char* nome;
        Blocco blocco;
    };
    const Caso casi[] = {
        {"nessun blocco", Blocco::Nessuno},
        {"secondo nome di imu.dat", Blocco::Archivio},
        {"secondo nome di un documento", Blocco::Documento},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir casa;
        ASSERT_TRUE(casa.isValid());
        const QString cartella = casa.filePath("dati/Fiscorama");
        ASSERT_TRUE(QDir().mkpath(cartella));
        ASSERT_TRUE(QDir().mkpath(casa.filePath("temp")));
        const QString lock = cartella + "/fiscorama.lock";
        const QString archivio = cartella + "/imu.dat";
        const QString documento = casa.filePath("lettera.txt");
        const QByteArray record = Record(2);
        const QByteArray lettera = "1234\nfiscorama\nufficio-2\nabcdef\nCaro Mario,\n";
        Scrivi(archivio, record);
        ::chmod(QFile::encodeName(archivio).constData(), 0600);
        Scrivi(documento, lettera);
        if (caso.blocco != Blocco::Nessuno) {
            const QString primo = caso.blocco == Blocco::Archivio ? archivio : documento;
            ASSERT_EQ(
                ::link(QFile::encodeName(primo).constData(), QFile::encodeName(lock).constData()),
                0)
                << std::strerror(errno);
        }

        EXPECT_EQ(Esegui(casa.filePath("dati"), casa.filePath("temp")), 0);

        EXPECT_EQ(Leggi(archivio), record);
        EXPECT_EQ(Leggi(documento), lettera);
        EXPECT_TRUE(S_ISREG(Stato(lock).st_mode));
        EXPECT_TRUE(FlockLibero(lock));
        if (caso.blocco == Blocco::Nessuno) {
            EXPECT_EQ(Stato(lock).st_size, 0);
        } else {
            EXPECT_EQ(Stato(lock).st_nlink, 2u);
        }
    }
}

// A folder, a fifo or a socket at an archive's name: the start never waits on it, tells a fifo or
// a socket as it tells a folder there, and leaves each where it is.
TEST(Programma, UnNonFileAlNomeDiUnArchivioNonFermaLAvvio) {
    enum class Genere { Cartella, Fifo, Socket };
    const struct {
        const char* nome;
        Genere genere;
        mode_t tipo;
    } generi[] = {
        // The folder comes first: the fifo and the socket must give what it gives.
        {"cartella", Genere::Cartella, S_IFDIR},
        {"fifo", Genere::Fifo, S_IFIFO},
        {"socket", Genere::Socket, S_IFSOCK},
    };
    for (const char* archivio : {"imu.dat", "imucat.dat", "imuf24.dat"}) {
        // The exit status and the boxes with a folder at the name.
        std::optional<std::pair<int, QByteArray>> comeCartella;
        for (const auto& g : generi) {
            SCOPED_TRACE(std::string(g.nome) + " at " + archivio);
            QTemporaryDir casa;
            ASSERT_TRUE(casa.isValid());
            const QString cartella = casa.filePath("dati/Fiscorama");
            ASSERT_TRUE(QDir().mkpath(cartella));
            ASSERT_TRUE(QDir().mkpath(casa.filePath("temp")));
            g_diario = casa.filePath("diario.txt");
            const QString percorso = cartella + "/" + archivio;
            const QByteArray nome = QFile::encodeName(percorso);
            switch (g.genere) {
                case Genere::Cartella:
                    ASSERT_TRUE(QDir().mkdir(percorso));
                    break;
                case Genere::Fifo:
                    ASSERT_EQ(::mkfifo(nome.constData(), 0600), 0) << std::strerror(errno);
                    break;
                case Genere::Socket:
                    ASSERT_TRUE(CreaSocket(percorso)) << std::strerror(errno);
                    break;
            }

            const int stato = ProgrammaInFiglio::Esegui(casa.filePath("dati"),
                                                        casa.filePath("temp"), AnnotaEChiudi);
            // Every further hang would cost the whole bound again.
            ASSERT_NE(stato, -1) << "hung: the program did not end by itself within "
                                 << ProgrammaInFiglio::kSecondi << " s";

            EXPECT_EQ(Stato(percorso).st_mode & S_IFMT, g.tipo);
            const QByteArray diario = Leggi(g_diario);
            if (!comeCartella) {
                EXPECT_EQ(stato, 0);
                EXPECT_EQ(diario, QByteArray()) << diario.toStdString();
                comeCartella = {stato, diario};
            } else {
                EXPECT_EQ(stato, comeCartella->first);
                EXPECT_EQ(diario, comeCartella->second) << diario.toStdString();
            }
        }
    }
}

// The window manager closes a window while the start-up shows it, as on a slow machine. Closing
// the main window ends the program there, with status 0, the lock free and empty and no file of
// the start left behind; closing the splash lets the start go on to the main window.
TEST(Programma, UnaChiusuraDuranteLAvvioNonLasciaUnProgrammaSenzaFinestra) {
    const struct {
        const char* finestra;
        QEvent::Type evento;
        QByteArray diario;
    } casi[] = {
        {"Principale", QEvent::Show, "chiusa Principale\n"},
        {"Principale", QEvent::Paint, "chiusa Principale\n"},
        {"Splash", QEvent::Show, "chiusa Splash\nin vista\n"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.finestra) +
                     (caso.evento == QEvent::Show ? ", alla comparsa" : ", al disegno"));
        QTemporaryDir casa;
        ASSERT_TRUE(casa.isValid());
        const QString cartella = casa.filePath("dati/Fiscorama");
        ASSERT_TRUE(QDir().mkpath(cartella));
        ASSERT_TRUE(QDir().mkpath(casa.filePath("temp")));
        g_diario = casa.filePath("diario.txt");
        g_daChiudere = caso.finestra;
        g_al = caso.evento;

        const int stato = ProgrammaInFiglio::Esegui(casa.filePath("dati"), casa.filePath("temp"),
                                                    ChiudiDuranteLAvvio);
        // Every further hang would cost the whole bound again.
        ASSERT_NE(stato, -1) << "the program crashed, or did not end by itself within "
                             << ProgrammaInFiglio::kSecondi << " s";

        EXPECT_EQ(stato, 0);
        EXPECT_EQ(Leggi(g_diario), caso.diario);
        const QString lock = cartella + "/fiscorama.lock";
        EXPECT_TRUE(S_ISREG(Stato(lock).st_mode));
        EXPECT_EQ(Stato(lock).st_size, 0);
        EXPECT_TRUE(FlockLibero(lock));
        QStringList rimasti;
        QDirIterator file(casa.filePath("temp"), QDir::Files | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
        while (file.hasNext()) rimasti << file.next();
        EXPECT_EQ(rimasti, QStringList());
    }
}
