// The single-instance lock at start-up: a data folder that takes no lock, a lock held by a running
// instance, one left behind here or on another machine, what is no lock at all at its place, and
// other starts or a lock that goes while a question is open.
#include "../support/MontaggiPropri.h"
#include "CorniceProva.h"
#include "GuastiSistema.h"

#include "app/BloccoArchivi.h"
#include "frame/PuntoCrash.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QSysInfo>
#include <QThreadPool>
#include <QTimer>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// What start-up did in a child process: starts that need another user or a mount of their own.
struct EsitoFiglio {
    pid_t pid = -1;
    QString saltato;  // why the child could not set itself up; empty when it ran
    bool avviato = false;
    int stato = 0;
    bool finestre = false;
    QList<InterazioneFinta::MessaggioMostrato> messaggi;
    qint64 letti = -1;  // bytes the start read up to its splash, when the system counts them
};

// A child whose start has not ended by then hangs: the alarm ends it, and the test fails.
constexpr unsigned kSecondiFiglio = 60;

bool ScriviTutto(int fd, const QByteArray& dati) {
    qsizetype fatti = 0;
    while (fatti < dati.size()) {
        const ssize_t n = ::write(fd, dati.constData() + fatti, dati.size() - fatti);
        if (n <= 0) return false;
        fatti += n;
    }
    return true;
}

QByteArray LeggiTutto(int fd) {
    QByteArray dati;
    char blocco[4096];
    ssize_t n;
    while ((n = ::read(fd, blocco, sizeof blocco)) > 0) dati.append(blocco, n);
    return dati;
}

QString ErroreDi(const char* cosa) {
    return QString::fromLocal8Bit(MontaggiPropri::ErroreDi(cosa));
}

// A fork whose child may paint windows: the painter hands work to the global thread pool, whose
// threads a child does not inherit, so the pool is left with none before the fork.
pid_t Fork() {
    QThreadPool::globalInstance()->waitForDone();
    return ::fork();
}

// The bytes this process has read from files and pipes so far; -1 where the system does not say.
qint64 ByteLetti() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& riga : io.readAll().split('\n'))
        if (riga.startsWith("rchar:")) return riga.mid(6).trimmed().toLongLong();
    return -1;
}

Modulo1::OpzioniAvvio OpzioniFiglio() {
    Modulo1::OpzioniAvvio opzioni;
    opzioni.pausaSplash = 0;
    opzioni.dimensioneSchermo = [] { return QSize(1280, 800); };
    return opzioni;
}

void ScriviEsito(QDataStream& uscita, const Modulo1::EsitoAvvio& esito,
                 const InterazioneFinta& finta, qint64 letti = -1) {
    uscita << static_cast<bool>(esito) << esito.stato << Modulo1::Caricata<Principale>() << letti
           << qint32(finta.messaggi.size());
    for (const auto& m : finta.messaggi)
        uscita << m.testo << m.titolo << qint32(m.icona) << qint32(m.pulsanti);
}

void LeggiEsito(QDataStream& ingresso, EsitoFiglio& esito) {
    qint32 quanti = 0;
    ingresso >> esito.avviato >> esito.stato >> esito.finestre >> esito.letti >> quanti;
    for (qint32 i = 0; i < quanti; ++i) {
        InterazioneFinta::MessaggioMostrato m;
        qint32 icona = 0;
        qint32 pulsanti = 0;
        ingresso >> m.testo >> m.titolo >> icona >> pulsanti;
        m.icona = static_cast<Icona>(icona);
        m.pulsanti = static_cast<Pulsanti>(pulsanti);
        esito.messaggi.append(m);
    }
}

// Waits for a child; false, with a failure, when its alarm ended it or it did not end normally.
bool FinitoBene(pid_t pid, EsitoFiglio& esito) {
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    if (WIFSIGNALED(stato) && WTERMSIG(stato) == SIGALRM) {
        esito.saltato = QStringLiteral("the child's start did not end in %1 s").arg(kSecondiFiglio);
        ADD_FAILURE() << esito.saltato.toStdString();
        return false;
    }
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
        esito.saltato = QStringLiteral("the child did not end normally");
        ADD_FAILURE() << esito.saltato.toStdString();
        return false;
    }
    return true;
}

// Runs `prepara` and then start-up in a child; `prepara` returns why it could not set up.
EsitoFiglio AvvioNelFiglio(const InterazioneFinta& finta, const std::function<QString()>& prepara) {
    EsitoFiglio esito;
    int tubo[2];
    if (::pipe(tubo) != 0) {
        esito.saltato = ErroreDi("pipe");
        return esito;
    }
    const pid_t pid = Fork();
    if (pid == 0) {
        ::alarm(kSecondiFiglio);
        ::close(tubo[0]);
        QByteArray dati;
        QDataStream uscita(&dati, QIODevice::WriteOnly);
        const QString saltato = prepara();
        uscita << saltato;
        if (saltato.isEmpty()) {
            // What the start read while it dealt with the lock, up to its splash.
            const qint64 prima = ByteLetti();
            qint64 letti = -1;
            auto opzioni = OpzioniFiglio();
            opzioni.primaDelCalcolo = [&] {
                if (const qint64 ora = ByteLetti(); prima >= 0 && ora >= 0) letti = ora - prima;
            };
            const auto avvio = Modulo1::Main(opzioni);
            ScriviEsito(uscita, avvio, finta, letti);
        }
        ::_exit(ScriviTutto(tubo[1], dati) ? 0 : 1);
    }
    ::close(tubo[1]);
    esito.pid = pid;
    const QByteArray dati = LeggiTutto(tubo[0]);
    ::close(tubo[0]);
    if (!FinitoBene(pid, esito)) return esito;
    QDataStream ingresso(dati);
    ingresso >> esito.saltato;
    if (esito.saltato.isEmpty()) LeggiEsito(ingresso, esito);
    return esito;
}

// The data folder becomes a small memory disk of the child's own.
QString DiscoInMemoria(const QString& cartella, unsigned long opzioni) {
    return QString::fromLocal8Bit(
        MontaggiPropri::DiscoInMemoria(QFile::encodeName(cartella).toStdString(), opzioni));
}

// An empty lock, as a clean end leaves it, made before the folder turns unwritable.
QString LasciaBloccoVuoto(const QString& cartella) {
    const QByteArray nome = QFile::encodeName(QDir(cartella).filePath("fiscorama.lock"));
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return ErroreDi("lock");
    ::close(fd);
    return {};
}

QString SolaLettura(const QString& cartella, bool conBlocco) {
    if (!conBlocco) return DiscoInMemoria(cartella, MS_RDONLY);
    if (QString errore = DiscoInMemoria(cartella, 0); !errore.isEmpty()) return errore;
    if (QString errore = LasciaBloccoVuoto(cartella); !errore.isEmpty()) return errore;
    if (::mount(nullptr, QFile::encodeName(cartella).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                nullptr) != 0)
        return ErroreDi("remount");
    return {};
}

QString DiscoPieno(const QString& cartella, bool conBlocco) {
    if (QString errore = DiscoInMemoria(cartella, 0); !errore.isEmpty()) return errore;
    if (conBlocco) {
        if (QString errore = LasciaBloccoVuoto(cartella); !errore.isEmpty()) return errore;
    }
    QFile riempimento(QDir(cartella).filePath(QStringLiteral("riempimento")));
    if (!riempimento.open(QIODevice::WriteOnly)) return QStringLiteral("fill");
    const QByteArray blocco(1024, 'x');
    while (riempimento.write(blocco) == blocco.size() && riempimento.flush()) {
    }
    return {};
}

const uid_t kNessuno = 65534;

// Root passes over permissions: as root, the child goes on as an unprivileged user.
QString SenzaPrivilegi() {
    if (::geteuid() != 0) return {};
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNessuno) != 0 || ::setuid(kNessuno) != 0)
        return ErroreDi("setuid");
    return {};
}

// The start runs on a folder of the user's that the user may not write to; the lock there, when
// there is one, the user may write.
QString SenzaPermesso(const QString& cartella, bool conBlocco) {
    const QByteArray nome = QFile::encodeName(cartella);
    const QByteArray blocco = QFile::encodeName(QDir(cartella).filePath("fiscorama.lock"));
    if (conBlocco) {
        if (QString errore = LasciaBloccoVuoto(cartella); !errore.isEmpty()) return errore;
    }
    if (::geteuid() == 0 && (::chown(nome.constData(), kNessuno, kNessuno) != 0 ||
                             (conBlocco && ::chown(blocco.constData(), kNessuno, kNessuno) != 0)))
        return ErroreDi("chown");
    if (::chmod(nome.constData(), 0500) != 0) return ErroreDi("chmod");
    return SenzaPrivilegi();
}

}  // namespace

// A folder the start may not write gets its message naming it, whether or not a lock is already
// there: every archive is written through a temporary file in that folder.
TEST_F(CorniceProva, CartellaDeiDatiNonScrivibileLoDiceEFinisceConErrore) {
    struct Caso {
        const char* nome;
        QString (*prepara)(const QString&, bool);
        const char* causa;
        bool suDisco;  // the folder stays the test's, not a disk of the child's own
    };
    const Caso casi[] = {
        {"senza permesso", SenzaPermesso, "permesso negato", true},
        {"sola lettura", SolaLettura, "disco in sola lettura", false},
        {"disco pieno", DiscoPieno, "disco pieno", false},
    };
    int eseguiti = 0;
    const QString cartella = programma.path();
    const QByteArray nome = QFile::encodeName(cartella);
    for (const Caso& caso : casi) {
        for (const bool conBlocco : {false, true}) {
            SCOPED_TRACE(std::string(caso.nome) + (conBlocco ? ", con il blocco" : ""));
            QFile::remove(Prog("fiscorama.lock"));
            const EsitoFiglio esito =
                AvvioNelFiglio(finta, [&] { return caso.prepara(cartella, conBlocco); });
            ::chmod(nome.constData(), 0700);
            if (::geteuid() == 0) ::chown(nome.constData(), 0, 0);
            if (!esito.saltato.isEmpty()) {
                std::printf("[ SKIPPED  ] %s: %s\n", caso.nome, qPrintable(esito.saltato));
                continue;
            }
            ++eseguiti;
            // The lock the user could write is still there, as it was.
            if (caso.suDisco) {
                EXPECT_EQ(QFileInfo(Prog("fiscorama.lock")).isFile(), conBlocco);
                if (conBlocco) {
                    EXPECT_EQ(Leggi(Prog("fiscorama.lock")), "");
                }
            }
            EXPECT_FALSE(esito.avviato);
            EXPECT_EQ(esito.stato, 1);
            EXPECT_FALSE(esito.finestre);
            EXPECT_EQ(esito.messaggi.size(), 1);
            if (esito.messaggi.size() != 1) continue;
            const auto& m = esito.messaggi[0];
            EXPECT_EQ(m.titolo, "Fiscorama");
            EXPECT_EQ(m.icona, Icona::Critico);
            EXPECT_EQ(m.pulsanti, Pulsanti::Ok);
            for (const QString& parte :
                 {QStringLiteral("la cartella dei dati"), QDir::toNativeSeparators(cartella),
                  QString::fromUtf8(caso.causa)})
                EXPECT_TRUE(m.testo.contains(parte))
                    << parte.toStdString() << " in " << m.testo.toStdString();
        }
    }
    if (eseguiti == 0) GTEST_SKIP() << "no way here to make a folder unwritable";
}

namespace {

const QByteArray kAltraMacchina = "0123456789abcdef0123456789abcdef";

// The advice that goes with a lock that deleting mends.
const QString kConsiglio =
    QStringLiteral("Se Fiscorama non è aperto, eliminalo e avvia di nuovo il programma.");

QByteArray BloccoDi(qint64 pid, const QByteArray& host, const QByteArray& macchina,
                    const QByteArray& avvio, const QByteArray& programma = "fiscorama") {
    QByteArray testo = QByteArray::number(pid) + "\n" + programma + "\n" + host + "\n";
    if (!macchina.isEmpty()) testo += macchina + "\n" + avvio + "\n";
    return testo;
}

// A lock written on this machine, in this boot, by process `pid` of this program.
QByteArray BloccoQui(qint64 pid) {
    return BloccoDi(pid, QSysInfo::machineHostName().toUtf8(), QSysInfo::machineUniqueId(),
                    QSysInfo::bootUniqueId(),
                    QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8());
}

// The archive of the data folder `cartella` was upgraded once: its three lines of 34 fields, the
// old file kept whole as the one backup.
void AggiornatoUnaVolta(const QString& cartella, const QByteArray& vecchio) {
    const QDir dati(cartella);
    const auto leggi = [&dati](const char* nome) {
        QFile file(dati.filePath(QString::fromLatin1(nome)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray dopo = leggi("imu.dat");
    EXPECT_EQ(dopo.count("\r\n"), 3);
    for (const QByteArray& riga : dopo.split('\n')) {
        if (!riga.isEmpty()) {
            EXPECT_EQ(riga.count(';'), 33) << riga.toStdString();
        }
    }
    EXPECT_EQ(leggi("imuold.dat"), vecchio);
    EXPECT_EQ(dati.entryList({QStringLiteral("imuold*")}, QDir::Files),
              QStringList({"imuold.dat"}));
}

// A process id that has just ended.
qint64 PidFinito() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// The file at `percorso`: its device and inode; zeros when there is none.
std::pair<dev_t, ino_t> Identita(const QString& percorso) {
    struct stat st {};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0) return {};
    return {st.st_dev, st.st_ino};
}

bool StessoFile(int descrittore, const std::pair<dev_t, ino_t>& file) {
    struct stat st {};
    return ::fstat(descrittore, &st) == 0 && std::pair(st.st_dev, st.st_ino) == file;
}

// Holds the flock of the file at `percorso`, as a running instance does, until it goes.
class FlockTenuto {
  public:
    explicit FlockTenuto(const QString& percorso)
        : fd_(::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC)) {
        tenuto_ = fd_ >= 0 && GuastiSistema::Flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~FlockTenuto() {
        if (fd_ >= 0) ::close(fd_);
    }
    FlockTenuto(const FlockTenuto&) = delete;
    FlockTenuto& operator=(const FlockTenuto&) = delete;
    bool Tenuto() const { return tenuto_; }

  private:
    int fd_;
    bool tenuto_ = false;
};

// Whether a process holds the flock of the file at `percorso`.
bool FlockOccupato(const QString& percorso) {
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool occupato = GuastiSistema::Flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return occupato;
}

}  // namespace

class BloccoLasciato : public CorniceProva {
  protected:
    const QDateTime quando{QDate(2026, 3, 5), QTime(9, 41)};
    // A flock of another program's, as every machine has one: a list of locks that shows none at
    // all is a doubt, which would take the advice away from a lock another user left.
    QTemporaryFile altroProgramma;
    const bool altroBlocco =
        altroProgramma.open() && GuastiSistema::Flock(altroProgramma.handle(), LOCK_EX) == 0;

    void Lascia(const QByteArray& contenuto) {
        Scrivi(Prog("fiscorama.lock"), contenuto);
        QFile file(Prog("fiscorama.lock"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(quando, QFileDevice::FileModificationTime));
    }

    // The process id the lock names on its first line; 0 when none.
    static qint64 PidDelBlocco(const QString& percorso) {
        const QByteArray testo = Leggi(percorso);
        return testo.left(testo.indexOf('\n')).toLongLong();
    }
};

// Where its holder cannot be looked for, the lock's fate is the user's: Sì takes the archives over.
TEST_F(BloccoLasciato, DiUnAltroComputerSiChiedeSePrenderlo) {
    const QByteArray nostroHost = QSysInfo::machineHostName().toUtf8();
    struct Caso {
        const char* nome;
        QByteArray blocco;
        QString host;
    };
    const Caso casi[] = {
        {"altro computer", BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio"), "ufficio-2"},
        {"stesso nome, altra macchina", BloccoDi(4242, nostroHost, kAltraMacchina, "avvio"),
         QString::fromUtf8(nostroHost)},
        {"formato senza macchina", BloccoDi(4242, "ufficio-2", {}, {}), "ufficio-2"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Lascia(caso.blocco);
        const auto prima = Identita(Prog("fiscorama.lock"));
        finta.messaggi.clear();
        finta.risposte = {Risposta::Si};
        const auto esito = Modulo1::Main(Opzioni());
        EXPECT_TRUE(esito);
        ASSERT_EQ(finta.messaggi.size(), 1u);
        const auto& domanda = finta.messaggi[0];
        EXPECT_EQ(domanda.icona, Icona::Domanda);
        EXPECT_EQ(domanda.pulsanti, Pulsanti::SiNoPredefinitoNo);
        EXPECT_EQ(domanda.titolo, "Fiscorama");
        for (const QString& parte : {QDir::toNativeSeparators(programma.path()), caso.host,
                                     QStringLiteral("05/03/2026"), QStringLiteral("09:41")})
            EXPECT_TRUE(domanda.testo.contains(parte))
                << parte.toStdString() << " in " << domanda.testo.toStdString();
        EXPECT_TRUE(Modulo1::Caricata<Principale>());
        EXPECT_EQ(Leggi(Prog("fiscorama.lock")), BloccoQui(QCoreApplication::applicationPid()));
        // Taken over in place: the file another start may hold open is never removed.
        EXPECT_EQ(Identita(Prog("fiscorama.lock")), prima);
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
    }
}

// No leaves the archives and the lock to the other computer, and the flock free for a later start.
TEST_F(BloccoLasciato, DiUnAltroComputerNoLasciaTuttoComE) {
    const QByteArray blocco = BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio");
    Lascia(blocco);
    Scrivi(Prog("imu.dat"), "ROSSI MARIO;1;2\r\n");
    finta.risposte = {Risposta::No};
    const auto esito = Modulo1::Main(Opzioni());
    EXPECT_FALSE(esito);
    EXPECT_EQ(esito.stato, 0);
    EXPECT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(Leggi(Prog("fiscorama.lock")), blocco);
    EXPECT_EQ(Leggi(Prog("imu.dat")), "ROSSI MARIO;1;2\r\n");
    EXPECT_FALSE(Modulo1::Caricata<Principale>());
    EXPECT_FALSE(QFile::exists(Temp("codfis.imu")));
    EXPECT_FALSE(FlockOccupato(Prog("fiscorama.lock")));
}

// Enter on the real question keeps the archives where they are: No is the default.
TEST_F(BloccoLasciato, DiUnAltroComputerInvioNonLoPrende) {
    const QByteArray blocco = BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio");
    Lascia(blocco);
    bool predefinitoNo = false;
    bool domandaVista = false;
    QTimer::singleShot(0, qApp, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        domandaVista = true;
        predefinitoNo =
            static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::No);
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    ImpostaInterazione(nullptr);
    const auto esito = Modulo1::Main(Opzioni());
    ImpostaInterazione(&finta);
    EXPECT_TRUE(domandaVista);
    EXPECT_TRUE(predefinitoNo);
    EXPECT_FALSE(esito);
    EXPECT_EQ(esito.stato, 0);
    EXPECT_EQ(Leggi(Prog("fiscorama.lock")), blocco);
    EXPECT_FALSE(Modulo1::Caricata<Principale>());
}

namespace {

// Makes `percorso` a file of `dimensione` bytes that begins with `inizio`, the rest a hole.
void FileGrande(const QString& percorso, const QByteArray& inizio, qint64 dimensione) {
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(inizio), inizio.size());
    ASSERT_TRUE(file.resize(dimensione));
}

}  // namespace

// A lock whose flock is free has no running holder, whatever it says, unless it names another
// machine: one naming this machine (the start's own process id, as after a crash in a pid namespace
// of its own, a live process, one that has ended), or naming no one (empty as a clean end leaves
// it, damaged, far larger than a lock) is overwritten without a word, having read no more of it
// than a lock holds.
TEST_F(BloccoLasciato, SenzaFlockSuQuestoComputerSiSovrascriveInSilenzio) {
    constexpr qint64 kGrande = 64 << 20;
    struct Caso {
        const char* nome;
        std::function<QByteArray()> blocco;  // run in the child: its own pid is getpid()
        qint64 dimensione = 0;               // a hole up to this size after the text
    };
    const qint64 vivo = QCoreApplication::applicationPid();
    const qint64 finito = PidFinito();
    const Caso casi[] = {
        {"il processo stesso", [] { return BloccoQui(::getpid()); }},
        {"il processo 1", [] { return BloccoQui(1); }},
        {"un processo vivo del programma", [vivo] { return BloccoQui(vivo); }},
        {"un processo finito", [finito] { return BloccoQui(finito); }},
        {"un avvio precedente",
         [vivo] {
             return BloccoDi(vivo, QSysInfo::machineHostName().toUtf8(),
                             QSysInfo::machineUniqueId(), "avvio-precedente");
         }},
        {"vuoto", [] { return QByteArray(); }},
        {"solo testo", [] { return QByteArray("abc"); }},
        {"zero", [] { return QByteArray("0\nfiscorama\nufficio-2\n"); }},
        {"negativo", [] { return QByteArray("-5\nfiscorama\nufficio-2\n"); }},
        {"venti cifre", [] { return QByteArray("12345678901234567890\nfiscorama\nufficio-2\n"); }},
        {"molto grande, una riga sola", [] { return QByteArray("abc"); }, kGrande},
        {"molto grande, di un altro computer",
         [] { return BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio"); }, kGrande},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(Prog("fiscorama.lock"));
        const QString percorso = Prog("fiscorama.lock");
        const EsitoFiglio esito = AvvioNelFiglio(finta, [&] {
            if (caso.dimensione > 0)
                FileGrande(percorso, caso.blocco(), caso.dimensione);
            else
                Lascia(caso.blocco());
            return QString();
        });
        if (!esito.saltato.isEmpty()) continue;
        EXPECT_TRUE(esito.avviato);
        EXPECT_TRUE(esito.finestre);
        EXPECT_EQ(esito.stato, 0);
        EXPECT_TRUE(esito.messaggi.empty());
        for (const auto& m : esito.messaggi) ADD_FAILURE() << m.testo.toStdString();
        EXPECT_EQ(PidDelBlocco(percorso), esito.pid);
        EXPECT_LT(QFileInfo(percorso).size(), Modulo1::kBloccoMassimo);
        if (caso.dimensione > 0 && esito.letti >= 0) {
            EXPECT_LT(esito.letti, kGrande / 8);
        }
    }
}

// A lock whose flock a live process holds belongs to a running instance, wherever it runs and
// whatever it says: the start ends as a second instance does, without a word, leaving it as it is.
TEST_F(BloccoLasciato, TenutoDaUnProcessoFinisceInSilenzio) {
    const QByteArray casi[] = {
        BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio"),
        BloccoQui(PidFinito()),
        "",
        "abc",
    };
    for (const QByteArray& blocco : casi) {
        SCOPED_TRACE(blocco.toStdString());
        Lascia(blocco);
        Scrivi(Prog("imu.dat"), "ROSSI MARIO;1;2\r\n");
        const FlockTenuto altra(Prog("fiscorama.lock"));
        ASSERT_TRUE(altra.Tenuto());
        finta.messaggi.clear();
        finta.risposte = {Risposta::Si};
        const auto esito = Modulo1::Main(Opzioni());
        EXPECT_FALSE(esito);
        EXPECT_EQ(esito.stato, 0);
        EXPECT_TRUE(finta.messaggi.empty());
        EXPECT_EQ(Leggi(Prog("fiscorama.lock")), blocco);
        EXPECT_EQ(Leggi(Prog("imu.dat")), "ROSSI MARIO;1;2\r\n");
        EXPECT_FALSE(Modulo1::Caricata<Principale>());
        EXPECT_FALSE(QFile::exists(Temp("codfis.imu")));
    }
}

// A folder, a link or a pipe in the lock's place is never opened as a lock nor replaced: it is
// named, with what it is, and the start ends with an error, at once.
TEST_F(CorniceProva, AlPostoDelBloccoQualcosaCheNonEUnFile) {
    const QString blocco = Prog("fiscorama.lock");
    const QByteArray nome = QFile::encodeName(blocco);
    const QByteArray altrove = QFile::encodeName(Prog("altrove.lock"));
    struct Caso {
        const char* nome;
        std::function<int()> crea;
        const char* causa;
    };
    const Caso casi[] = {
        {"cartella", [&] { return ::mkdir(nome.constData(), 0700); }, "è una cartella"},
        {"collegamento a nulla", [&] { return ::symlink("altrove.lock", nome.constData()); },
         "non è un file"},
        {"collegamento a un file",
         [&] {
             Scrivi(Prog("altrove.lock"), "");
             return ::symlink("altrove.lock", nome.constData());
         },
         "non è un file"},
        {"pipe", [&] { return ::mkfifo(nome.constData(), 0600); }, "non è un file"},
        {"collegamento a una pipe",
         [&] {
             if (::mkfifo(altrove.constData(), 0600) != 0) return -1;
             return ::symlink("altrove.lock", nome.constData());
         },
         "non è un file"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ASSERT_EQ(caso.crea(), 0) << strerror(errno);
        const auto prima = Identita(blocco);
        const EsitoFiglio esito = AvvioNelFiglio(finta, [] { return QString(); });
        EXPECT_EQ(Identita(blocco), prima);
        if (::rmdir(nome.constData()) != 0) ::unlink(nome.constData());
        ::unlink(altrove.constData());
        if (!esito.saltato.isEmpty()) continue;
        EXPECT_FALSE(esito.avviato);
        EXPECT_EQ(esito.stato, 1);
        EXPECT_FALSE(esito.finestre);
        EXPECT_EQ(esito.messaggi.size(), 1);
        if (esito.messaggi.size() != 1) continue;
        const auto& m = esito.messaggi[0];
        EXPECT_EQ(m.titolo, "Fiscorama");
        EXPECT_EQ(m.icona, Icona::Critico);
        // Deleting what stands there mends it.
        for (const QString& parte :
             {QDir::toNativeSeparators(blocco), QString::fromUtf8(caso.causa), kConsiglio})
            EXPECT_TRUE(m.testo.contains(parte))
                << parte.toStdString() << " in " << m.testo.toStdString();
    }
}

// Beside the lock nothing is the start's business: a pipe or a huge file whose name begins with the
// lock's, next to a stale lock, neither stops nor hangs it, and stays as it is.
TEST_F(BloccoLasciato, AccantoAlBloccoNullaConta) {
    const QString aiuto = Prog("fiscorama.lock.rmlock");
    const QString accanto = Prog("fiscorama.lock.rmlock.rmlock");
    const QByteArray nome = QFile::encodeName(accanto);
    struct Caso {
        const char* nome;
        std::function<void()> crea;
    };
    const Caso casi[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(nome.constData(), 0600), 0); }},
        {"due gigabyte", [&] { FileGrande(accanto, "1\n", qint64(2) << 30); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Lascia(BloccoQui(PidFinito()));
        Scrivi(aiuto, BloccoQui(PidFinito()));
        caso.crea();
        const auto prima = Identita(accanto);
        const EsitoFiglio esito = AvvioNelFiglio(finta, [] { return QString(); });
        EXPECT_EQ(Identita(accanto), prima);
        EXPECT_TRUE(QFileInfo::exists(aiuto));
        ::unlink(nome.constData());
        if (!esito.saltato.isEmpty()) continue;
        EXPECT_TRUE(esito.avviato);
        EXPECT_TRUE(esito.finestre);
        EXPECT_TRUE(esito.messaggi.empty());
        EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), esito.pid);
    }
}

// A lock this user may not open for writing is looked up for its flock all the same, whether the
// user may read it or not. Held, another user's instance runs on these archives: it is named as
// such, with no advice to delete it. Free, it is a lock another user left: it is named with the
// cause and the advice, for deleting it mends that. It is never removed nor written, and the start
// ends with an error.
TEST_F(BloccoLasciato, DiUnAltroUtenteLoDiceEFinisceConErrore) {
    const QByteArray contenuto = BloccoQui(4242);
    const QString cartella = programma.path();
    const QByteArray blocco = QFile::encodeName(Prog("fiscorama.lock"));
    int eseguiti = 0;
    for (const bool tenuto : {false, true}) {
        for (const mode_t modo : {mode_t(0600), mode_t(0644)}) {
            SCOPED_TRACE(std::string(tenuto ? "tenuto, " : "lasciato, ") + std::to_string(modo));
            Lascia(contenuto);
            std::optional<FlockTenuto> altraIstanza;
            if (tenuto) {
                altraIstanza.emplace(Prog("fiscorama.lock"));
                ASSERT_TRUE(altraIstanza->Tenuto());
            }
            const EsitoFiglio esito = AvvioNelFiglio(finta, [&] {
                // The lock stays root's; the folder becomes the user's, as the folder of that
                // user is.
                if (::chmod(blocco.constData(), ::geteuid() == 0 ? modo : 0) != 0)
                    return ErroreDi("chmod");
                if (::geteuid() == 0 &&
                    ::chown(QFile::encodeName(cartella).constData(), kNessuno, kNessuno) != 0)
                    return ErroreDi("chown");
                return SenzaPrivilegi();
            });
            altraIstanza.reset();
            ::chmod(blocco.constData(), 0600);
            if (::geteuid() == 0) ::chown(QFile::encodeName(cartella).constData(), 0, 0);
            if (!esito.saltato.isEmpty()) continue;
            ++eseguiti;
            EXPECT_FALSE(esito.avviato);
            EXPECT_EQ(esito.stato, 1);
            EXPECT_FALSE(esito.finestre);
            EXPECT_EQ(Leggi(Prog("fiscorama.lock")), contenuto);
            ASSERT_EQ(esito.messaggi.size(), 1);
            const auto& m = esito.messaggi[0];
            EXPECT_EQ(m.icona, Icona::Critico);
            EXPECT_EQ(m.titolo, "Fiscorama");
            if (tenuto) {
                EXPECT_EQ(m.testo, QStringLiteral("Gli archivi della cartella\r\n%1\r\nsono aperti "
                                                  "da Fiscorama di un altro utente.")
                                       .arg(QDir::toNativeSeparators(cartella)));
                continue;
            }
            for (const QString& parte : {QDir::toNativeSeparators(Prog("fiscorama.lock")),
                                         QStringLiteral("permesso negato"), kConsiglio})
                EXPECT_TRUE(m.testo.contains(parte))
                    << parte.toStdString() << " in " << m.testo.toStdString();
        }
    }
    if (eseguiti == 0) GTEST_SKIP() << "no other user here";
}

namespace {

// A btrfs image made by mkfs.btrfs in `cartella`: its path, or why there is none.
std::pair<QString, QString> ImmagineBtrfs(const QString& cartella) {
    QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.btrfs"));
    if (mkfs.isEmpty())
        mkfs = QStandardPaths::findExecutable(
            QStringLiteral("mkfs.btrfs"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (mkfs.isEmpty()) return {{}, QStringLiteral("mkfs.btrfs is not installed")};
    const QString immagine = QDir(cartella).filePath(QStringLiteral("btrfs.img"));
    QFile file(immagine);
    // The smallest size mkfs.btrfs takes; sparse, so only what is written takes room.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(128) << 20))
        return {{}, QStringLiteral("no room for a btrfs image")};
    file.close();
    QProcess processo;
    processo.start(mkfs, {QStringLiteral("-q"), immagine});
    if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit ||
        processo.exitCode() != 0)
        return {{},
                QStringLiteral("mkfs.btrfs failed: ") +
                    QString::fromLocal8Bit(processo.readAllStandardError()).trimmed()};
    return {immagine, {}};
}

}  // namespace

// The same on file systems whose stat gives a file a device other than the one the kernel's list of
// locks gives it: btrfs, at the top and in a subvolume, and overlay. The start's look at the lock
// never takes its flock, not even for a moment: the owner's own start in that moment would end as
// a second instance.
TEST_F(BloccoLasciato, DiUnAltroUtenteSuOgniFileSystem) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system and being another user need root";
    QTemporaryDir dischi;
    const auto [immagine, senzaBtrfs] = ImmagineBtrfs(dischi.path());
    const std::string cartella = QFile::encodeName(programma.path()).toStdString();
    const std::string strati = QFile::encodeName(dischi.path()).toStdString();
    struct Caso {
        const char* nome;
        std::function<QString()> monta;  // in the child: the data folder's file system
        const char* sottocartella;       // the data folder within it
    };
    const auto btrfs = [&, &immagine = immagine, &senzaBtrfs = senzaBtrfs] {
        return immagine.isEmpty() ? senzaBtrfs
                                  : QString::fromLocal8Bit(MontaggiPropri::Btrfs(
                                        QFile::encodeName(immagine).toStdString(), cartella));
    };
    const Caso casi[] = {
        {"btrfs", btrfs, ""},
        {"btrfs, sottovolume",
         [&] {
             if (QString errore = btrfs(); !errore.isEmpty()) return errore;
             if (QFileInfo::exists(programma.filePath(QStringLiteral("dati")))) return QString();
             return QString::fromLocal8Bit(MontaggiPropri::Sottovolume(cartella, "dati"));
         },
         "dati"},
        {"overlay",
         [&] { return QString::fromLocal8Bit(MontaggiPropri::Overlay(strati, cartella)); }, ""},
    };
    const QByteArray contenuto = BloccoQui(4242);
    const QString flockPreso = QStringLiteral("la prova ha preso il flock del blocco");
    int eseguiti = 0;
    for (const Caso& caso : casi) {
        for (const bool tenuto : {false, true}) {
            for (const mode_t modo : {mode_t(0600), mode_t(0644)}) {
                SCOPED_TRACE(std::string(caso.nome) + (tenuto ? ", tenuto, " : ", lasciato, ") +
                             std::to_string(modo));
                const QString dati = *caso.sottocartella
                                         ? programma.filePath(QString::fromUtf8(caso.sottocartella))
                                         : programma.path();
                std::optional<FlockTenuto> altraIstanza;
                const EsitoFiglio esito = AvvioNelFiglio(finta, [&]() -> QString {
                    if (QString errore = caso.monta(); !errore.isEmpty()) return errore;
                    Modulo1::ImpostaCartelleDiProva(dati, temporanea.path());
                    const QString lock = QDir(dati).filePath(QStringLiteral("fiscorama.lock"));
                    QFile::remove(lock);
                    Scrivi(lock, contenuto);
                    const QByteArray nome = QFile::encodeName(lock);
                    if (::chmod(nome.constData(), modo) != 0) return ErroreDi("chmod");
                    // Another user's instance: this child's own other open of the lock.
                    if (tenuto && !altraIstanza.emplace(lock).Tenuto()) return ErroreDi("flock");
                    if (::chown(QFile::encodeName(dati).constData(), kNessuno, kNessuno) != 0)
                        return ErroreDi("chown");
                    const auto identita = Identita(lock);
                    GuastiSistema::primaDelFlock = [this, identita, flockPreso](int descrittore) {
                        if (StessoFile(descrittore, identita))
                            finta.messaggi.push_back({flockPreso, {}, Icona::Critico, {}, {}});
                    };
                    return SenzaPrivilegi();
                });
                if (!esito.saltato.isEmpty()) {
                    std::printf("[ SKIPPED  ] %s: %s\n", caso.nome, qPrintable(esito.saltato));
                    continue;
                }
                ++eseguiti;
                EXPECT_FALSE(esito.avviato);
                EXPECT_EQ(esito.stato, 1);
                EXPECT_FALSE(esito.finestre);
                QStringList messaggi;
                for (const auto& m : esito.messaggi) messaggi.append(m.testo);
                EXPECT_EQ(messaggi.removeAll(flockPreso), 0) << "the start took the lock's flock";
                EXPECT_EQ(messaggi.size(), 1) << messaggi.join('|').toStdString();
                if (messaggi.size() != 1) continue;
                const QString testo = messaggi[0];
                if (tenuto) {
                    EXPECT_EQ(testo.toStdString(),
                              QStringLiteral("Gli archivi della cartella\r\n%1\r\nsono aperti da "
                                             "Fiscorama di un altro utente.")
                                  .arg(QDir::toNativeSeparators(dati))
                                  .toStdString());
                    continue;
                }
                for (const QString& parte : {QStringLiteral("permesso negato"), kConsiglio})
                    EXPECT_TRUE(testo.contains(parte))
                        << parte.toStdString() << " in " << testo.toStdString();
            }
        }
    }
    if (eseguiti == 0) GTEST_SKIP() << "no btrfs nor overlay could be mounted here";
}

// A data folder that cannot be made because of a parent the user may not write or enter says so,
// not "percorso inesistente".
TEST_F(CorniceProva, CartellaSuperioreSenzaPermessoNeDiceLaCausa) {
    struct Caso {
        const char* nome;
        mode_t modo;
        bool intermedia;  // the folder between the parent and the data folder exists
    };
    const Caso casi[] = {
        {"superiore in sola lettura", 0555, false},
        {"superiore non accessibile", 0, true},
    };
    const QByteArray radice = QFile::encodeName(programma.path());
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString superiore = programma.filePath(QString::fromUtf8(caso.nome));
        ASSERT_TRUE(QDir().mkpath(caso.intermedia ? superiore + "/share" : superiore));
        const QByteArray nomeSuperiore = QFile::encodeName(superiore);
        ASSERT_EQ(::chmod(nomeSuperiore.constData(), caso.modo), 0);
        const QString dati = superiore + "/share/Fiscorama";
        const EsitoFiglio esito = AvvioNelFiglio(finta, [&] {
            // The parent's parent must stay open to the unprivileged user.
            if (::chmod(radice.constData(), 0755) != 0) return ErroreDi("chmod");
            Modulo1::ImpostaCartelleDiProva(dati, temporanea.path());
            return SenzaPrivilegi();
        });
        ::chmod(radice.constData(), 0700);
        ::chmod(nomeSuperiore.constData(), 0700);
        if (!esito.saltato.isEmpty()) GTEST_SKIP() << esito.saltato.toStdString();
        EXPECT_FALSE(esito.avviato);
        EXPECT_EQ(esito.stato, 1);
        EXPECT_FALSE(esito.finestre);
        ASSERT_EQ(esito.messaggi.size(), 1);
        const auto& m = esito.messaggi[0];
        EXPECT_TRUE(m.testo.contains(QDir::toNativeSeparators(dati))) << m.testo.toStdString();
        EXPECT_TRUE(m.testo.contains(QStringLiteral("permesso negato"))) << m.testo.toStdString();
    }
}

namespace {

// The user, who does something while the lock's question is open before answering it.
class DomandaCon : public InterazioneFinta {
  public:
    std::function<void()> mentreChiede;

    Risposta Messaggio(const QString& testo, const QString& titolo, Icona icona,
                       Pulsanti pulsanti) override {
        if (icona == Icona::Domanda && mentreChiede) mentreChiede();
        return InterazioneFinta::Messaggio(testo, titolo, icona, pulsanti);
    }
};

}  // namespace

// What happens to the lock while its question is open is judged again once the user has answered
// Sì: the start holds the flock of the file it asked about, and makes sure before going on that the
// lock's path still names it. Gone: the start makes the lock afresh and starts. Replaced by a lock
// a running instance holds: it ends as a second instance, leaving that alone. Replaced by another
// computer's lock: the user is asked about that one. Replaced by a folder: named. Written again in
// place: this start holds its flock, so it is still the lock asked about.
TEST_F(BloccoLasciato, CambiatoDuranteLaDomandaSiGiudicaDiNuovo) {
    const QByteArray blocco = BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio");
    const QByteArray altro = BloccoDi(4343, "ufficio-3", kAltraMacchina, "avvio");
    const QString percorso = Prog("fiscorama.lock");
    const QByteArray nome = QFile::encodeName(percorso);
    std::optional<FlockTenuto> altraIstanza;
    const auto sostituisci = [&](const QByteArray& testo) {
        Scrivi(Prog("nuovo.lock"), testo);
        ASSERT_EQ(::rename(QFile::encodeName(Prog("nuovo.lock")).constData(), nome.constData()), 0);
    };
    enum class Fine { Parte, InSilenzio, Errore };
    struct Caso {
        const char* nome;
        std::function<void()> cambia;
        std::deque<Risposta> risposte;
        Fine fine;
        int domande;
        QByteArray dopo;  // the lock afterwards; empty: this start's
    };
    const Caso casi[] = {
        {"sparito",
         [&] { ASSERT_TRUE(QFile::remove(percorso)); },
         {Risposta::Si},
         Fine::Parte,
         1,
         {}},
        {"sostituito da uno tenuto",
         [&] {
             sostituisci(altro);
             altraIstanza.emplace(percorso);
             ASSERT_TRUE(altraIstanza->Tenuto());
         },
         {Risposta::Si},
         Fine::InSilenzio,
         1,
         altro},
        {"sostituito da uno di un altro computer, poi No",
         [&] { sostituisci(altro); },
         {Risposta::Si, Risposta::No},
         Fine::InSilenzio,
         2,
         altro},
        {"sostituito da uno di un altro computer, poi Sì",
         [&] { sostituisci(altro); },
         {Risposta::Si, Risposta::Si},
         Fine::Parte,
         2,
         {}},
        {"sostituito da una cartella",
         [&] {
             ASSERT_TRUE(QFile::remove(percorso));
             ASSERT_EQ(::mkdir(nome.constData(), 0700), 0);
         },
         {Risposta::Si},
         Fine::Errore,
         1,
         {}},
        {"riscritto", [&] { Scrivi(percorso, altro); }, {Risposta::Si}, Fine::Parte, 1, {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Lascia(blocco);
        Modulo1::EsitoAvvio esito;
        std::vector<InterazioneFinta::MessaggioMostrato> messaggi;
        {
            DomandaCon utente;
            utente.risposte = caso.risposte;
            utente.mentreChiede = [&, fatto = false]() mutable {
                if (!std::exchange(fatto, true)) caso.cambia();
            };
            esito = Modulo1::Main(Opzioni());
            messaggi = utente.messaggi;
        }
        ImpostaInterazione(&finta);
        altraIstanza.reset();
        int domande = 0;
        for (const auto& m : messaggi) domande += m.icona == Icona::Domanda;
        EXPECT_EQ(domande, caso.domande);
        if (caso.domande == 2 && messaggi.size() >= 2) {
            EXPECT_TRUE(messaggi[1].testo.contains(QStringLiteral("ufficio-3")))
                << messaggi[1].testo.toStdString();
        }
        EXPECT_EQ(static_cast<bool>(esito), caso.fine == Fine::Parte);
        EXPECT_EQ(Modulo1::Caricata<Principale>(), caso.fine == Fine::Parte);
        EXPECT_EQ(esito.stato, caso.fine == Fine::Errore ? 1 : 0);
        if (caso.fine == Fine::Errore) {
            EXPECT_EQ(messaggi.size(), 2u);
            EXPECT_TRUE(messaggi.back().testo.contains(QStringLiteral("è una cartella")))
                << messaggi.back().testo.toStdString();
            EXPECT_TRUE(QFileInfo(percorso).isDir());
        } else {
            EXPECT_EQ(Leggi(percorso), caso.dopo.isEmpty()
                                           ? BloccoQui(QCoreApplication::applicationPid())
                                           : caso.dopo);
        }
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
        ::rmdir(nome.constData());
    }
}

// The archive upgrade's question is the last before the windows: a lock removed while it is open
// is made afresh, so a later start finds it held.
TEST_F(BloccoLasciato, SparitoDuranteLAggiornamentoSiRifa) {
    QByteArray riga("ROSSI MARIO");
    for (int i = 1; i < 33; ++i) riga += ";" + QByteArray::number(i);
    Scrivi(Prog("imu.dat"), riga + "\r\n");
    Modulo1::EsitoAvvio esito;
    {
        DomandaCon utente;
        utente.risposte = {Risposta::Si};
        utente.mentreChiede = [&] { ASSERT_TRUE(QFile::remove(Prog("fiscorama.lock"))); };
        esito = Modulo1::Main(Opzioni());
    }
    ImpostaInterazione(&finta);
    EXPECT_TRUE(esito);
    EXPECT_EQ(Leggi(Prog("fiscorama.lock")), BloccoQui(QCoreApplication::applicationPid()));
    EXPECT_TRUE(FlockOccupato(Prog("fiscorama.lock")));
}

namespace {

// A start-up in a child process, as a user's: it may wait for a signal to begin, its lock question
// stays open until the test answers it, and once started the child keeps running, holding its
// lock, until the test ends it. Its alarm ends it if it hangs.
class AvvioSospeso {
  public:
    // With `via`, the child begins once every write end of that pipe is closed; it closes
    // `viaScrittura`, its own copy.
    explicit AvvioSospeso(int via = -1, int viaScrittura = -1) {
        int comandi[2];
        int eventi[2];
        if (::pipe(comandi) != 0 || ::pipe(eventi) != 0) {
            ADD_FAILURE() << ErroreDi("pipe").toStdString();
            return;
        }
        pid_ = Fork();
        if (pid_ == 0) {
            ::alarm(kSecondiFiglio);
            ::close(comandi[1]);
            ::close(eventi[0]);
            if (viaScrittura >= 0) ::close(viaScrittura);
            if (via >= 0) {
                char c = 0;
                [[maybe_unused]] const ssize_t n = ::read(via, &c, 1);
                ::close(via);
            }
            Figlio(comandi[0], eventi[1]);
        }
        ::close(comandi[0]);
        ::close(eventi[1]);
        comandi_ = comandi[1];
        eventi_ = eventi[0];
    }
    ~AvvioSospeso() {
        if (pid_ <= 0) return;
        // Answers a question still open with No, then ends the child.
        ScriviTutto(comandi_, "FF");
        ::close(comandi_);
        ::close(eventi_);
        EsitoFiglio esito;
        FinitoBene(pid_, esito);
    }
    AvvioSospeso(const AvvioSospeso&) = delete;
    AvvioSospeso& operator=(const AvvioSospeso&) = delete;

    pid_t Pid() const { return pid_; }

    // True once the child's question is open.
    bool DomandaAperta() const {
        char c = 0;
        return ::read(eventi_, &c, 1) == 1 && c == 'D';
    }

    // What start-up did, once it has ended or the windows are up.
    EsitoFiglio Esito() const {
        EsitoFiglio esito;
        esito.pid = pid_;
        qint32 lunghezza = 0;
        if (::read(eventi_, &lunghezza, sizeof lunghezza) != sizeof lunghezza) {
            esito.saltato = QStringLiteral("the child did not answer");
            ADD_FAILURE() << esito.saltato.toStdString();
            return esito;
        }
        QByteArray dati(lunghezza, Qt::Uninitialized);
        for (qint32 letti = 0; letti < lunghezza;) {
            const ssize_t n = ::read(eventi_, dati.data() + letti, lunghezza - letti);
            if (n <= 0) break;
            letti += static_cast<qint32>(n);
        }
        QDataStream ingresso(dati);
        LeggiEsito(ingresso, esito);
        return esito;
    }

    // Answers Sì; what start-up did then.
    EsitoFiglio RispondiSi() const {
        if (!ScriviTutto(comandi_, "S")) {
            EsitoFiglio esito;
            esito.saltato = QStringLiteral("the child is gone");
            ADD_FAILURE() << esito.saltato.toStdString();
            return esito;
        }
        return Esito();
    }

    // Ends the child as a crash does.
    void Uccidi() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(comandi_);
        ::close(eventi_);
        pid_ = -1;
    }

  private:
    [[noreturn]] static void Figlio(int comandi, int eventi) {
        DomandaCon utente;
        utente.mentreChiede = [&] {
            char c = 'D';
            if (::write(eventi, &c, 1) == 1 && ::read(comandi, &c, 1) == 1)
                utente.risposte = {c == 'S' ? Risposta::Si : Risposta::No};
        };
        const auto esito = Modulo1::Main(OpzioniFiglio());
        QByteArray dati;
        QDataStream uscita(&dati, QIODevice::WriteOnly);
        ScriviEsito(uscita, esito, utente);
        const qint32 lunghezza = static_cast<qint32>(dati.size());
        const bool scritto = ScriviTutto(
            eventi, QByteArray(reinterpret_cast<const char*>(&lunghezza), sizeof lunghezza) + dati);
        char fine = 0;
        [[maybe_unused]] const ssize_t n = ::read(comandi, &fine, 1);
        ::_exit(scritto ? 0 : 1);
    }

    pid_t pid_ = -1;
    int comandi_ = -1;
    int eventi_ = -1;
};

// Names and contents of a folder's files.
QMap<QString, QByteArray> Contenuto(const QString& cartella) {
    QMap<QString, QByteArray> file;
    for (const QFileInfo& info : QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile f(info.filePath());
        file.insert(info.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return file;
}

}  // namespace

// Only the start that holds the flock asks about another computer's lock: a second start meanwhile
// ends as a second instance, at once and without a word, and the first takes the archives on Sì.
TEST_F(BloccoLasciato, MentreUnAvvioChiedeUnAltroFinisceInSilenzio) {
    Lascia(BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio"));
    QByteArray riga("ROSSI MARIO");
    for (int i = 1; i < 34; ++i) riga += ";" + QByteArray::number(i);
    Scrivi(Prog("imu.dat"), riga + "\r\n");

    AvvioSospeso primo;
    ASSERT_TRUE(primo.DomandaAperta());
    const auto dati = Contenuto(programma.path());
    const EsitoFiglio secondo = AvvioNelFiglio(finta, [] { return QString(); });
    EXPECT_FALSE(secondo.avviato);
    EXPECT_EQ(secondo.stato, 0);
    EXPECT_FALSE(secondo.finestre);
    EXPECT_TRUE(secondo.messaggi.empty());
    EXPECT_EQ(Contenuto(programma.path()), dati);

    const EsitoFiglio partito = primo.RispondiSi();
    EXPECT_TRUE(partito.avviato);
    EXPECT_TRUE(partito.finestre);
    EXPECT_EQ(partito.messaggi.size(), 1);
    EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), primo.Pid());
    EXPECT_EQ(Leggi(Prog("imu.dat")), riga + "\r\n");
}

// Many starts at once, on no lock or on the empty one a clean end leaves: exactly one runs, and
// the others end as second instances, without a word.
TEST_F(BloccoLasciato, TantiAvviiInsiemeNeParteUnoSolo) {
    constexpr int kAvvii = 8;
    for (const bool vuoto : {false, true}) {
        SCOPED_TRACE(vuoto ? "blocco vuoto" : "nessun blocco");
        QFile::remove(Prog("fiscorama.lock"));
        if (vuoto) Lascia("");
        int via[2];
        ASSERT_EQ(::pipe(via), 0);
        std::vector<std::unique_ptr<AvvioSospeso>> avvii;
        for (int i = 0; i < kAvvii; ++i)
            avvii.push_back(std::make_unique<AvvioSospeso>(via[0], via[1]));
        ::close(via[0]);
        ::close(via[1]);
        int partiti = 0;
        pid_t chi = -1;
        for (const auto& avvio : avvii) {
            const EsitoFiglio esito = avvio->Esito();
            EXPECT_TRUE(esito.messaggi.empty());
            EXPECT_EQ(esito.stato, 0);
            EXPECT_EQ(esito.avviato, esito.finestre);
            if (esito.avviato) {
                ++partiti;
                chi = avvio->Pid();
            }
        }
        EXPECT_EQ(partiti, 1);
        EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), chi);
    }
}

// A start whose flock fails, because another start took it at that very moment, ends as a second
// instance and leaves the lock where it is: the one that came runs alone, and a start after finds
// it held.
TEST_F(BloccoLasciato, UnFlockCheFallisceMentreArrivaUnAltroAvvio) {
    const QString percorso = Prog("fiscorama.lock");
    std::optional<AvvioSospeso> arrivato;
    EsitoFiglio esitoArrivato;
    bool fatto = false;
    std::pair<dev_t, ino_t> identita;
    GuastiSistema::primaDelFlock = [&](int descrittore) {
        if (fatto || !StessoFile(descrittore, Identita(percorso))) return;
        // Set before the fork: the child's own flock goes on as usual.
        fatto = true;
        arrivato.emplace();
        esitoArrivato = arrivato->Esito();
        identita = Identita(percorso);
    };
    int rimozioni = 0;
    GuastiSistema::unlinkFinto = [&](const char* nome) {
        rimozioni += QByteArray(nome).endsWith("/fiscorama.lock");
        return false;
    };
    const auto esito = Modulo1::Main(Opzioni());
    GuastiSistema::primaDelFlock = nullptr;
    GuastiSistema::unlinkFinto = nullptr;
    ASSERT_TRUE(fatto);
    EXPECT_FALSE(esito);
    EXPECT_EQ(esito.stato, 0);
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_FALSE(Modulo1::Caricata<Principale>());
    EXPECT_EQ(rimozioni, 0);

    EXPECT_TRUE(esitoArrivato.avviato);
    EXPECT_TRUE(esitoArrivato.finestre);
    EXPECT_TRUE(esitoArrivato.messaggi.empty());
    EXPECT_EQ(Identita(percorso), identita);
    EXPECT_EQ(PidDelBlocco(percorso), arrivato->Pid());

    const EsitoFiglio dopo = AvvioNelFiglio(finta, [] { return QString(); });
    EXPECT_FALSE(dopo.avviato);
    EXPECT_EQ(dopo.stato, 0);
    EXPECT_FALSE(dopo.finestre);
    EXPECT_TRUE(dopo.messaggi.empty());
}

namespace {

// Makes this child's next children start a pid namespace of their own, where the first is
// process 1, as in a container; as an ordinary user, inside a user namespace of its own.
QString PidNamespaceProprio() {
    return QString::fromLocal8Bit(MontaggiPropri::Namespace(CLONE_NEWPID | CLONE_NEWNS));
}

// Process 1 of a namespace ignores the signals it has no handler for, its alarm's too.
void FineAllAllarme(int) {
    ::_exit(3);
}

// A start in a pid namespace of its own, with the namespace's /proc where the system allows it.
// With `uccidi`, it is killed as a crash would end it once its windows are up.
EsitoFiglio AvvioNelProprioPidNamespace(const InterazioneFinta& finta, bool uccidi) {
    EsitoFiglio esito;
    int tubo[2];
    int pronto[2];
    if (::pipe(tubo) != 0 || ::pipe(pronto) != 0) {
        esito.saltato = ErroreDi("pipe");
        return esito;
    }
    const pid_t pid = Fork();
    if (pid == 0) {
        ::alarm(kSecondiFiglio);
        ::close(tubo[0]);
        ::close(pronto[0]);
        QByteArray dati;
        QDataStream uscita(&dati, QIODevice::WriteOnly);
        const QString saltato = PidNamespaceProprio();
        if (!saltato.isEmpty()) {
            uscita << saltato;
            ::_exit(ScriviTutto(tubo[1], dati) ? 0 : 1);
        }
        const pid_t nipote = ::fork();
        if (nipote == 0) {
            ::signal(SIGALRM, FineAllAllarme);
            ::alarm(kSecondiFiglio);
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
                ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr);
            uscita << QString() << qint64(::getpid());
            const auto avvio = Modulo1::Main(OpzioniFiglio());
            ScriviEsito(uscita, avvio, finta);
            const bool scritto = ScriviTutto(tubo[1], dati);
            char c = 'P';
            if (uccidi && ::write(pronto[1], &c, 1) == 1) {
                for (;;) ::pause();
            }
            ::_exit(scritto ? 0 : 1);
        }
        ::close(tubo[1]);
        ::close(pronto[1]);
        int stato = 1;
        if (nipote > 0) {
            char c = 0;
            if (uccidi && ::read(pronto[0], &c, 1) == 1) ::kill(nipote, SIGKILL);
            ::waitpid(nipote, &stato, 0);
        }
        ::_exit(uccidi || (WIFEXITED(stato) && WEXITSTATUS(stato) == 0) ? 0 : 1);
    }
    ::close(tubo[1]);
    ::close(pronto[0]);
    ::close(pronto[1]);
    const QByteArray dati = LeggiTutto(tubo[0]);
    ::close(tubo[0]);
    if (!FinitoBene(pid, esito)) return esito;
    QDataStream ingresso(dati);
    ingresso >> esito.saltato;
    if (!esito.saltato.isEmpty()) return esito;
    qint64 nelNamespace = 0;
    ingresso >> nelNamespace;
    esito.pid = static_cast<pid_t>(nelNamespace);
    LeggiEsito(ingresso, esito);
    return esito;
}

}  // namespace

// A running instance killed as a crash ends it leaves its lock with its flock freed by the kernel:
// the next start runs, without a word. So too in a pid namespace of its own, where every start is
// process 1 and the lock names the start's own process id.
TEST_F(BloccoLasciato, DopoUnaUccisioneIlProssimoAvvioParte) {
    {
        SCOPED_TRACE("stesso namespace");
        AvvioSospeso ucciso;
        const EsitoFiglio primo = ucciso.Esito();
        EXPECT_TRUE(primo.avviato);
        ucciso.Uccidi();
        EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), primo.pid);
        const EsitoFiglio dopo = AvvioNelFiglio(finta, [] { return QString(); });
        EXPECT_TRUE(dopo.avviato);
        EXPECT_TRUE(dopo.finestre);
        EXPECT_TRUE(dopo.messaggi.empty());
        EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), dopo.pid);
    }
    SCOPED_TRACE("namespace proprio");
    QFile::remove(Prog("fiscorama.lock"));
    const EsitoFiglio primo = AvvioNelProprioPidNamespace(finta, true);
    if (!primo.saltato.isEmpty()) GTEST_SKIP() << primo.saltato.toStdString();
    EXPECT_TRUE(primo.avviato);
    EXPECT_EQ(primo.pid, 1);
    EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), 1);
    for (int volta = 0; volta < 2; ++volta) {
        const EsitoFiglio dopo = AvvioNelProprioPidNamespace(finta, false);
        EXPECT_TRUE(dopo.avviato);
        EXPECT_TRUE(dopo.finestre);
        EXPECT_EQ(dopo.stato, 0);
        EXPECT_TRUE(dopo.messaggi.empty());
    }
}

// The lock is never removed: a start that ends before its windows (a 640x480 screen) leaves it in
// place, empty and free, and the next start takes that same file without a word.
TEST_F(BloccoLasciato, UnaFineDuranteLAvvioLoSvuotaSenzaToglierlo) {
    int rimozioni = 0;
    GuastiSistema::unlinkFinto = [&](const char* nome) {
        rimozioni += QByteArray(nome).endsWith("/fiscorama.lock");
        return false;
    };
    EXPECT_FALSE(Modulo1::Main(Opzioni({640, 480})));
    const auto identita = Identita(Prog("fiscorama.lock"));
    EXPECT_NE(identita, decltype(identita){});
    EXPECT_EQ(Leggi(Prog("fiscorama.lock")), "");
    EXPECT_FALSE(FlockOccupato(Prog("fiscorama.lock")));
    finta.messaggi.clear();
    Avvia();
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_EQ(Leggi(Prog("fiscorama.lock")), BloccoQui(QCoreApplication::applicationPid()));
    GuastiSistema::unlinkFinto = nullptr;
    EXPECT_EQ(Identita(Prog("fiscorama.lock")), identita);
    EXPECT_EQ(rimozioni, 0);
}

// Every cause a start names is in Italian, also those the C library would say in English; the
// advice to delete the lock goes only where deleting it mends the cause.
TEST_F(BloccoLasciato, LeCauseSonoInItaliano) {
    const QString percorso = Prog("fiscorama.lock");
    const QByteArray nome = QFile::encodeName(percorso);
    struct Caso {
        const char* nome;
        int errore;  // the error number the system gives
        std::function<void()> prepara;
        const char* causa;
        bool consiglio;
    };
    const Caso casi[] = {
        {"collegamento al posto del blocco", ELOOP,
         [&] { ASSERT_EQ(::symlink("altrove.lock", nome.constData()), 0); }, "(non è un file)",
         true},
        {"cartella al posto del blocco", EISDIR,
         [&] { ASSERT_EQ(::mkdir(nome.constData(), 0700), 0); }, "(è una cartella)", true},
        {"nome della cartella dei dati troppo lungo", ENAMETOOLONG,
         [&] {
             Modulo1::ImpostaCartelleDiProva(
                 programma.filePath(QString(300, QLatin1Char('x'))) + "/Fiscorama",
                 temporanea.path());
         },
         "(nome troppo lungo)", false},
        {"disco che non ammette blocchi", ENOLCK,
         [] { GuastiSistema::erroreDelFlock = [](int) { return ENOLCK; }; },
         "(il disco non ammette blocchi)", false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Modulo1::ImpostaCartelleDiProva(programma.path(), temporanea.path());
        caso.prepara();
        finta.messaggi.clear();
        const auto esito = Modulo1::Main(Opzioni());
        GuastiSistema::erroreDelFlock = nullptr;
        if (::rmdir(nome.constData()) != 0) ::unlink(nome.constData());
        EXPECT_FALSE(esito);
        EXPECT_EQ(esito.stato, 1);
        ASSERT_EQ(finta.messaggi.size(), 1u);
        const QString testo = finta.messaggi[0].testo;
        EXPECT_EQ(finta.messaggi[0].icona, Icona::Critico);
        EXPECT_TRUE(testo.contains(QString::fromUtf8(caso.causa))) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QString::fromLocal8Bit(std::strerror(caso.errore))))
            << testo.toStdString();
        EXPECT_EQ(testo.contains(kConsiglio), caso.consiglio) << testo.toStdString();
    }
}

namespace {

struct StatoFile {
    nlink_t nomi = 0;
    mode_t modo = 0;
};

StatoFile StatoDi(const QString& percorso) {
    struct stat st {};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0) return {};
    return {st.st_nlink, st.st_mode & 07777};
}

// The entries of a folder whose names begin as the writability trial's.
QStringList FileDiProva(const QString& cartella) {
    QStringList nomi = QDir(cartella).entryList({QStringLiteral(".fiscorama-prova-*")},
                                                QDir::AllEntries | QDir::Hidden | QDir::System);
    nomi.sort(Qt::CaseSensitive);
    return nomi;
}

// Each entry of a folder, the folder itself as ".": its mode and, for a file, its bytes.
std::map<QString, std::pair<mode_t, QByteArray>> Istantanea(const QString& cartella) {
    std::map<QString, std::pair<mode_t, QByteArray>> voci;
    voci[QStringLiteral(".")] = {StatoDi(cartella).modo, {}};
    for (const QFileInfo& info : QDir(cartella).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile f(info.filePath());
        voci[info.fileName()] = {
            StatoDi(info.filePath()).modo,
            info.isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()};
    }
    return voci;
}

}  // namespace

// A lock with a second name is another file too, an archive or a document anywhere: the start holds
// its flock and runs, but neither judges its bytes (a text naming another computer raises no
// question) nor writes them, and the end empties nothing of it; its mode stays too, save the
// archive's owner-only mode that every start gives it. A name given to the lock while the program
// runs keeps the end from emptying it as well.
TEST_F(BloccoLasciato, UnBloccoDiPiuNomiTieneIlSuoContenuto) {
    QTemporaryDir fuori;
    const QString lock = Prog("fiscorama.lock");
    const QByteArray lockNome = QFile::encodeName(lock);
    struct Caso {
        const char* nome;
        QString file;
        QByteArray contenuto;
        mode_t modo;  // before and after
    };
    const Caso casi[] = {
        {"imu.dat", Prog("imu.dat"), Righe({34, 34, 34}), 0600},
        {"un documento fuori dalla cartella dei dati", fuori.filePath("lettera.txt"),
         BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio") + "Caro Mario,\n", 0644},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(lock);
        Scrivi(caso.file, caso.contenuto);
        const QByteArray nome = QFile::encodeName(caso.file);
        ASSERT_EQ(::chmod(nome.constData(), caso.modo), 0);
        ASSERT_EQ(::link(nome.constData(), lockNome.constData()), 0) << strerror(errno);
        finta.messaggi.clear();
        EXPECT_TRUE(Modulo1::Main(Opzioni()));
        EXPECT_TRUE(finta.messaggi.empty());
        EXPECT_TRUE(FlockOccupato(lock));
        EXPECT_EQ(Leggi(caso.file), caso.contenuto);
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
        EXPECT_EQ(Leggi(caso.file), caso.contenuto);
        EXPECT_EQ(StatoDi(caso.file).nomi, 2u);
        EXPECT_EQ(StatoDi(caso.file).modo, caso.modo);
        EXPECT_FALSE(FlockOccupato(lock));
    }

    SCOPED_TRACE("un nome dato durante il lavoro");
    QFile::remove(lock);
    Avvia();
    const QByteArray nostro = BloccoQui(QCoreApplication::applicationPid());
    ASSERT_EQ(Leggi(lock), nostro);
    const QString copia = fuori.filePath("copia.txt");
    ASSERT_EQ(::link(lockNome.constData(), QFile::encodeName(copia).constData()), 0);
    Modulo1::ScaricaFinestre();
    Modulo1::RilasciaIstanzaUnica();
    EXPECT_EQ(Leggi(copia), nostro);
    EXPECT_FALSE(FlockOccupato(lock));
}

// A trial file an earlier start left in the data folder goes at the next start, with the other
// leftovers; what only looks like one stays: a link (and what it names), a folder, a file of
// another name, one in a subfolder.
TEST_F(CorniceProva, UnFileDiProvaLasciatoSiToglie) {
    QTemporaryDir fuori;
    const QString bersaglio = fuori.filePath("bersaglio.txt");
    Scrivi(bersaglio, "resta");
    Scrivi(Prog(".fiscorama-prova-Ab3xYz"), QByteArray(4096, '\0'));
    ASSERT_TRUE(QFile::link(bersaglio, Prog(".fiscorama-prova-Link01")));
    ASSERT_TRUE(QDir(programma.path()).mkdir(".fiscorama-prova-Dir001"));
    Scrivi(Prog(".fiscorama-prova-corto"), "resta");
    Scrivi(Prog(".fiscorama-prova-Ab3xYz.txt"), "resta");
    ASSERT_TRUE(QDir(programma.path()).mkpath("datiF24"));
    Scrivi(Prog("datiF24/.fiscorama-prova-Ab3xYz"), "resta");
    Avvia();
    EXPECT_EQ(FileDiProva(programma.path()),
              QStringList({".fiscorama-prova-Ab3xYz.txt", ".fiscorama-prova-Dir001",
                           ".fiscorama-prova-Link01", ".fiscorama-prova-corto"}));
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_EQ(Leggi(bersaglio), "resta");
    EXPECT_TRUE(QFileInfo(Prog(".fiscorama-prova-Link01")).isSymLink());
    EXPECT_EQ(Leggi(Prog("datiF24/.fiscorama-prova-Ab3xYz")), "resta");
}

// A start killed while it tries whether the data folder takes files leaves no file of its own,
// where the file system makes files with no name; elsewhere the next start removes what it left.
TEST_F(CorniceProva, UnAvvioUccisoNellaProvaNonLasciaNulla) {
    const QByteArray cartella = QFile::encodeName(programma.path());
    const int prova = ::open(cartella.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    const bool senzaNome = prova >= 0;
    if (senzaNome) ::close(prova);
    const pid_t pid = Fork();
    if (pid == 0) {
        ::alarm(kSecondiFiglio);
        Modulo1::ArmaPuntoCrash("prova-scrittura");
        Modulo1::Main(OpzioniFiglio());
        ::_exit(0);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL) << stato;
    EXPECT_TRUE(QFileInfo(Prog("fiscorama.lock")).isFile());
    EXPECT_FALSE(FlockOccupato(Prog("fiscorama.lock")));
    if (senzaNome) {
        EXPECT_EQ(FileDiProva(programma.path()), QStringList());
    } else {
        std::printf("[ INFO     ] no unnamed files here: the next start removes the trial file\n");
    }
    Avvia();
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_EQ(FileDiProva(programma.path()), QStringList());
}

// The lock removed while the upgrade question is open, and a second start meanwhile: the second
// takes the lock afresh; the first, answered, finds its lock gone and held by the second, and ends
// as a second instance, having written nothing; so whichever is answered first, the archive is
// upgraded once: every line of 34 fields, one backup of the old file.
TEST_F(BloccoLasciato, SparitoDuranteLAggiornamentoSiAggiornaUnaVolta) {
    const QByteArray vecchio = Righe({33, 33, 33});
    const QString lock = Prog("fiscorama.lock");
    for (const bool primaIlSecondo : {true, false}) {
        SCOPED_TRACE(primaIlSecondo ? "risponde prima il secondo" : "risponde prima il primo");
        for (const QString& nome : QDir(programma.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(Prog(nome));
        Scrivi(Prog("imu.dat"), vecchio);
        std::optional<AvvioSospeso> secondo;
        EsitoFiglio esitoSecondo;
        Modulo1::EsitoAvvio esito;
        std::vector<InterazioneFinta::MessaggioMostrato> messaggi;
        {
            DomandaCon utente;
            utente.risposte = {Risposta::Si};
            utente.mentreChiede = [&, fatto = false]() mutable {
                if (std::exchange(fatto, true)) return;
                ASSERT_TRUE(QFile::remove(lock));
                secondo.emplace();
                ASSERT_TRUE(secondo->DomandaAperta());
                if (primaIlSecondo) esitoSecondo = secondo->RispondiSi();
            };
            esito = Modulo1::Main(Opzioni());
            messaggi = utente.messaggi;
        }
        ImpostaInterazione(&finta);
        ASSERT_TRUE(secondo);
        if (!primaIlSecondo) esitoSecondo = secondo->RispondiSi();

        EXPECT_FALSE(esito);
        EXPECT_EQ(esito.stato, 0);
        EXPECT_EQ(messaggi.size(), 1u);
        EXPECT_FALSE(Modulo1::Caricata<Principale>());
        EXPECT_TRUE(esitoSecondo.avviato);
        EXPECT_TRUE(esitoSecondo.finestre);
        EXPECT_EQ(esitoSecondo.messaggi.size(), 2);
        EXPECT_EQ(PidDelBlocco(lock), secondo->Pid());

        AggiornatoUnaVolta(programma.path(), vecchio);
        secondo.reset();
    }
}

// The lock replaced, while its question about another computer is open, by one a running instance
// holds: the start, answered, sees at once that its lock is gone and ends as a second instance,
// before its upkeep of the data folder: nothing there changes, not even what the upkeep mends.
TEST_F(BloccoLasciato, SostituitoDuranteLaDomandaNonToccaLaCartella) {
    const QString lock = Prog("fiscorama.lock");
    Lascia(BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio"));
    Scrivi(Prog("imu.dat"), Righe({34, 34}) + "ROSSI MARIO;1;2;3");
    ASSERT_EQ(::chmod(QFile::encodeName(Prog("imu.dat")).constData(), 0644), 0);
    Scrivi(Prog(".imu.dat.0123456789abcdef.tmp"), "mezzo");
    Scrivi(Prog(".fiscorama-prova-Ab3xYz"), "prova");
    ASSERT_EQ(::chmod(QFile::encodeName(programma.path()).constData(), 0755), 0);
    std::optional<FlockTenuto> altraIstanza;
    std::map<QString, std::pair<mode_t, QByteArray>> prima;
    Modulo1::EsitoAvvio esito;
    std::vector<InterazioneFinta::MessaggioMostrato> messaggi;
    {
        DomandaCon utente;
        utente.risposte = {Risposta::Si};
        utente.mentreChiede = [&] {
            Scrivi(Prog("nuovo.lock"), BloccoQui(4343));
            ASSERT_EQ(::rename(QFile::encodeName(Prog("nuovo.lock")).constData(),
                               QFile::encodeName(lock).constData()),
                      0);
            altraIstanza.emplace(lock);
            ASSERT_TRUE(altraIstanza->Tenuto());
            prima = Istantanea(programma.path());
        };
        esito = Modulo1::Main(Opzioni());
        messaggi = utente.messaggi;
    }
    ImpostaInterazione(&finta);
    EXPECT_FALSE(esito);
    EXPECT_EQ(esito.stato, 0);
    EXPECT_EQ(messaggi.size(), 1u);
    EXPECT_FALSE(Modulo1::Caricata<Principale>());
    EXPECT_FALSE(prima.empty());
    EXPECT_EQ(Istantanea(programma.path()), prima);
    EXPECT_TRUE(FlockOccupato(lock));
    altraIstanza.reset();
    ::chmod(QFile::encodeName(programma.path()).constData(), 0700);
}

// The clean end empties the lock only while its path still names the file this instance holds: a
// file moved away meanwhile, as a user may rename it, keeps its bytes, and so does another file
// put at the lock's path; the flock goes in every case.
TEST_F(BloccoLasciato, LaFineSvuotaSoloIlBloccoAlSuoPosto) {
    const QString lock = Prog("fiscorama.lock");
    const QString spostato = Prog("spostato.txt");
    const QByteArray altro = BloccoDi(4343, "ufficio-3", kAltraMacchina, "avvio");
    enum class Cambio { Nessuno, Spostato, Sostituito };
    struct Caso {
        const char* nome;
        Cambio cambio;
    };
    const Caso casi[] = {
        {"al suo posto", Cambio::Nessuno},
        {"spostato", Cambio::Spostato},
        {"spostato e sostituito", Cambio::Sostituito},
    };
    const QByteArray nostro = BloccoQui(QCoreApplication::applicationPid());
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(lock);
        QFile::remove(spostato);
        Avvia();
        ASSERT_EQ(Leggi(lock), nostro);
        if (caso.cambio != Cambio::Nessuno) {
            ASSERT_EQ(::rename(QFile::encodeName(lock).constData(),
                               QFile::encodeName(spostato).constData()),
                      0);
        }
        if (caso.cambio == Cambio::Sostituito) Scrivi(lock, altro);
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
        switch (caso.cambio) {
            case Cambio::Nessuno:
                EXPECT_EQ(Leggi(lock), "");
                break;
            case Cambio::Spostato:
                EXPECT_EQ(Leggi(spostato), nostro);
                EXPECT_FALSE(QFileInfo::exists(lock));
                break;
            case Cambio::Sostituito:
                EXPECT_EQ(Leggi(spostato), nostro);
                EXPECT_EQ(Leggi(lock), altro);
                break;
        }
        EXPECT_FALSE(FlockOccupato(caso.cambio == Cambio::Nessuno ? lock : spostato));
    }
}

// The lock removed while the upgrade question is open, and a second start meanwhile that upgrades
// the archive and ends: the first, answered, takes the lock afresh, finds nothing left to upgrade,
// and runs. The archive is upgraded once: every line of 34 fields, one backup of the old file.
TEST_F(BloccoLasciato, AggiornatoDaUnAvvioFinitoNonSiAggiornaDiNuovo) {
    const QByteArray vecchio = Righe({33, 33, 33});
    const QString lock = Prog("fiscorama.lock");
    Scrivi(Prog("imu.dat"), vecchio);
    EsitoFiglio secondo;
    Modulo1::EsitoAvvio esito;
    std::vector<InterazioneFinta::MessaggioMostrato> messaggi;
    {
        DomandaCon utente;
        utente.risposte = {Risposta::Si};
        utente.mentreChiede = [&, fatto = false]() mutable {
            if (std::exchange(fatto, true)) return;
            ASSERT_TRUE(QFile::remove(lock));
            // Ended when it goes, and its flock with it.
            AvvioSospeso avvio;
            ASSERT_TRUE(avvio.DomandaAperta());
            secondo = avvio.RispondiSi();
        };
        esito = Modulo1::Main(Opzioni());
        messaggi = utente.messaggi;
    }
    ImpostaInterazione(&finta);
    EXPECT_TRUE(secondo.avviato);
    EXPECT_EQ(secondo.messaggi.size(), 2);

    EXPECT_TRUE(esito);
    EXPECT_TRUE(Modulo1::Caricata<Principale>());
    ASSERT_EQ(messaggi.size(), 1u);
    EXPECT_EQ(messaggi[0].icona, Icona::Domanda);
    EXPECT_EQ(Leggi(lock), BloccoQui(QCoreApplication::applicationPid()));
    EXPECT_TRUE(FlockOccupato(lock));
    AggiornatoUnaVolta(programma.path(), vecchio);
}

namespace {

// The user, who does something while a given message is open before closing it.
class MessaggioCon : public InterazioneFinta {
  public:
    QString testo;
    std::function<void()> mentreMostra;

    Risposta Messaggio(const QString& mostrato, const QString& titolo, Icona icona,
                       Pulsanti pulsanti) override {
        if (mostrato == testo && mentreMostra) mentreMostra();
        return InterazioneFinta::Messaggio(mostrato, titolo, icona, pulsanti);
    }
};

}  // namespace

// The message that closes the upgrade is the last before the windows, and the lock's path is
// checked after it too: a lock removed while it is open is made afresh and the start runs; one
// replaced by a lock a running instance holds ends the start as a second instance, before the
// municipality list or any window.
TEST_F(BloccoLasciato, CambiatoDuranteLaFineDellAggiornamento) {
    const QString lock = Prog("fiscorama.lock");
    const QByteArray altro = BloccoQui(4343);
    std::optional<FlockTenuto> altraIstanza;
    struct Caso {
        const char* nome;
        std::function<void()> cambia;
        bool parte;
    };
    const Caso casi[] = {
        {"sparito", [&] { ASSERT_TRUE(QFile::remove(lock)); }, true},
        {"sostituito da uno tenuto",
         [&] {
             Scrivi(Prog("nuovo.lock"), altro);
             ASSERT_EQ(::rename(QFile::encodeName(Prog("nuovo.lock")).constData(),
                                QFile::encodeName(lock).constData()),
                       0);
             altraIstanza.emplace(lock);
             ASSERT_TRUE(altraIstanza->Tenuto());
         },
         false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        for (const QString& nome : QDir(programma.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(Prog(nome));
        QFile::remove(Temp("codfis.imu"));
        Scrivi(Prog("imu.dat"), Righe({33, 34}));
        Modulo1::EsitoAvvio esito;
        std::vector<InterazioneFinta::MessaggioMostrato> messaggi;
        {
            MessaggioCon utente;
            utente.risposte = {Risposta::Si};
            utente.testo = QStringLiteral("Aggiornamento dati archivio completato.");
            utente.mentreMostra = caso.cambia;
            esito = Modulo1::Main(Opzioni());
            messaggi = utente.messaggi;
        }
        ImpostaInterazione(&finta);
        EXPECT_EQ(messaggi.size(), 2u);
        EXPECT_TRUE(QFileInfo::exists(Prog("imuold.dat")));
        EXPECT_EQ(static_cast<bool>(esito), caso.parte);
        EXPECT_EQ(esito.stato, 0);
        EXPECT_EQ(Modulo1::Caricata<Principale>(), caso.parte);
        EXPECT_EQ(QFileInfo::exists(Temp("codfis.imu")), caso.parte);
        EXPECT_EQ(Leggi(lock), caso.parte ? BloccoQui(QCoreApplication::applicationPid()) : altro);
        EXPECT_TRUE(FlockOccupato(lock));
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
        altraIstanza.reset();
    }
}

namespace {

const QString kAltroUtente = QStringLiteral(
    "Gli archivi della cartella\r\n%1\r\nsono aperti da Fiscorama di un altro utente.");

// A process that takes the flocks of `file`, all of them, and lets them all go, over and over
// until it is killed: the kernel's list of locks never stands still, and it keeps the lines of
// this processor's newest locks before the older ones.
pid_t Agitatore(const std::vector<std::string>& file, int pronto) {
    // The child of a process with threads allocates nothing.
    std::vector<int> fd(file.size(), -1);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::alarm(kSecondiFiglio);
    struct rlimit limite {};
    if (::getrlimit(RLIMIT_NOFILE, &limite) == 0) {
        limite.rlim_cur = limite.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limite);
    }
    for (std::size_t i = 0; i < file.size(); ++i)
        fd[i] = ::open(file[i].c_str(), O_RDONLY | O_CLOEXEC);
    for (bool primo = true;; primo = false) {
        for (const int d : fd) GuastiSistema::Flock(d, LOCK_EX | LOCK_NB);
        if (primo) {
            [[maybe_unused]] const ssize_t scritto = ::write(pronto, "x", 1);
        }
        for (const int d : fd) GuastiSistema::Flock(d, LOCK_UN);
    }
}

// The flock of the file at `percorso`, taken from the last processor this thread may run on: the
// list gives each processor's locks in turn, so every lock taken afterwards comes before it.
void TenutoInFondo(const QString& percorso, std::optional<FlockTenuto>& tenuto) {
    cpu_set_t prima;
    CPU_ZERO(&prima);
    const bool spostato = ::sched_getaffinity(0, sizeof prima, &prima) == 0;
    if (spostato) {
        int ultimo = -1;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &prima)) ultimo = cpu;
        cpu_set_t solo;
        CPU_ZERO(&solo);
        CPU_SET(ultimo, &solo);
        ::sched_setaffinity(0, sizeof solo, &solo);
    }
    tenuto.emplace(percorso);
    if (spostato) ::sched_setaffinity(0, sizeof prima, &prima);
}

}  // namespace

// Another user's instance holds the lock while other processes take and let go of thousands of
// flocks: the kernel hands its list out a page at a time, and a line going away before the lock's
// between two pages hides the lock's line from that reading. Start after start, none is told to
// delete the lock; each names another user's instance.
TEST_F(BloccoLasciato, DiUnAltroUtenteTenutoMentreLElencoCambia) {
    constexpr int kAgitatori = 2;
    constexpr int kFileAgitati = 3000;
    constexpr int kAvvii = 30;
    Lascia(BloccoQui(4242));
    const QString cartella = programma.path();
    const QByteArray blocco = QFile::encodeName(Prog("fiscorama.lock"));
    std::optional<FlockTenuto> altraIstanza;
    TenutoInFondo(Prog("fiscorama.lock"), altraIstanza);
    ASSERT_TRUE(altraIstanza->Tenuto());
    QTemporaryDir agitati;
    std::vector<std::vector<std::string>> file(kAgitatori);
    for (int a = 0; a < kAgitatori; ++a) {
        for (int i = 0; i < kFileAgitati; ++i) {
            file[a].push_back(
                QFile::encodeName(agitati.filePath(QStringLiteral("%1-%2").arg(a).arg(i)))
                    .toStdString());
            const int fd = ::open(file[a].back().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0) << strerror(errno);
            ::close(fd);
        }
    }
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    std::vector<pid_t> agitatori;
    for (int a = 0; a < kAgitatori; ++a) agitatori.push_back(Agitatore(file[a], tubo[1]));
    ::close(tubo[1]);
    char pronto;
    for (int a = 0; a < kAgitatori; ++a) ASSERT_EQ(::read(tubo[0], &pronto, 1), 1);
    ::close(tubo[0]);
    // The lock stays the test's own, 0600; the folder becomes the user's, as that user's is.
    ASSERT_EQ(::chmod(blocco.constData(), ::geteuid() == 0 ? 0600 : 0), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(cartella).constData(), kNessuno, kNessuno), 0);
    }
    int eseguiti = 0;
    int consigliati = 0;
    QStringList altri;
    for (int i = 0; i < kAvvii; ++i) {
        const EsitoFiglio esito = AvvioNelFiglio(finta, [] { return SenzaPrivilegi(); });
        if (!esito.saltato.isEmpty()) break;
        ++eseguiti;
        EXPECT_EQ(esito.stato, 1);
        EXPECT_FALSE(esito.avviato);
        if (esito.messaggi.size() == 1 &&
            esito.messaggi[0].testo == kAltroUtente.arg(QDir::toNativeSeparators(cartella)))
            continue;
        for (const auto& m : esito.messaggi) {
            consigliati += m.testo.contains(kConsiglio);
            altri.append(m.testo);
        }
        if (esito.messaggi.empty()) altri.append(QStringLiteral("(nessun messaggio)"));
    }
    for (const pid_t pid : agitatori) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    ::chmod(blocco.constData(), 0600);
    if (::geteuid() == 0) ::chown(QFile::encodeName(cartella).constData(), 0, 0);
    if (eseguiti == 0) GTEST_SKIP() << "no other user here";
    EXPECT_EQ(consigliati, 0) << "starts told to delete the lock, of " << eseguiti;
    EXPECT_TRUE(altri.isEmpty()) << altri.join(QStringLiteral(" | ")).toStdString();
}

namespace {

void FineDelFiglio(int) {
    ::_exit(1);
}

// In a child: the rest of it runs as process 1 of a PID namespace of its own, with a /proc of that
// namespace; the child itself waits for it and ends as it ends.
QString SpazioDiProcessiProprio() {
    if (::unshare(CLONE_NEWNS | CLONE_NEWPID) != 0) return ErroreDi("unshare");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return ErroreDi("mount private");
    const pid_t pid = ::fork();
    if (pid < 0) return ErroreDi("fork");
    if (pid > 0) {
        int stato = 0;
        ::waitpid(pid, &stato, 0);
        ::_exit(WIFEXITED(stato) ? WEXITSTATUS(stato) : 1);
    }
    // The first process of a namespace takes no signal it has no handler for.
    ::signal(SIGALRM, FineDelFiglio);
    ::alarm(kSecondiFiglio);
    if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
        return ErroreDi("mount proc");
    return {};
}

}  // namespace

// A start in a PID namespace of its own, as in a sandbox, sees in the kernel's list only the locks
// of its namespace: none at all, not the flock another user's instance holds outside it. The
// lock is named as another user's all the same, without the advice to delete it.
TEST_F(BloccoLasciato, DiUnAltroUtenteDaUnoSpazioDiProcessiProprio) {
    if (::geteuid() != 0) GTEST_SKIP() << "a PID namespace and another user need root";
    Lascia(BloccoQui(4242));
    const QString cartella = programma.path();
    const FlockTenuto altraIstanza(Prog("fiscorama.lock"));
    ASSERT_TRUE(altraIstanza.Tenuto());
    const EsitoFiglio esito = AvvioNelFiglio(finta, [&cartella] {
        if (QString errore = SpazioDiProcessiProprio(); !errore.isEmpty()) return errore;
        if (::chown(QFile::encodeName(cartella).constData(), kNessuno, kNessuno) != 0)
            return ErroreDi("chown");
        return SenzaPrivilegi();
    });
    ::chown(QFile::encodeName(cartella).constData(), 0, 0);
    if (!esito.saltato.isEmpty()) GTEST_SKIP() << esito.saltato.toStdString();
    EXPECT_FALSE(esito.avviato);
    EXPECT_EQ(esito.stato, 1);
    ASSERT_EQ(esito.messaggi.size(), 1);
    EXPECT_EQ(esito.messaggi[0].testo.toStdString(),
              kAltroUtente.arg(QDir::toNativeSeparators(cartella)).toStdString());
}

// Where the list leaves it in doubt whether the lock is held, a start refused the lock by its
// permissions names another user's instance and does not advise deleting what may be in use; on a
// read-only disk it names the disk, for a start that ends in silence must be sure a running
// instance is there.
TEST_F(BloccoLasciato, UnDubbioDellElencoNonConsigliaENonTace) {
    using Modulo1::FlockInElenco;
    const QString cartella = programma.path();
    const QByteArray blocco = QFile::encodeName(Prog("fiscorama.lock"));
    enum class Disco { AltroUtente, SolaLettura };
    enum class Fine { AltroUtente, Consiglio, SolaLettura, InSilenzio };
    struct Caso {
        const char* nome;
        Disco disco;
        FlockInElenco elenco;
        Fine fine;
    };
    const Caso casi[] = {
        {"permesso negato, dubbio", Disco::AltroUtente, FlockInElenco::Dubbio, Fine::AltroUtente},
        {"permesso negato, tenuto", Disco::AltroUtente, FlockInElenco::Tenuto, Fine::AltroUtente},
        {"permesso negato, libero", Disco::AltroUtente, FlockInElenco::Libero, Fine::Consiglio},
        {"sola lettura, dubbio", Disco::SolaLettura, FlockInElenco::Dubbio, Fine::SolaLettura},
        {"sola lettura, tenuto", Disco::SolaLettura, FlockInElenco::Tenuto, Fine::InSilenzio},
        {"sola lettura, libero", Disco::SolaLettura, FlockInElenco::Libero, Fine::SolaLettura},
    };
    int eseguiti = 0;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(Prog("fiscorama.lock"));
        if (caso.disco == Disco::AltroUtente) Lascia(BloccoQui(4242));
        const FlockInElenco elenco = caso.elenco;
        const Disco disco = caso.disco;
        const EsitoFiglio esito = AvvioNelFiglio(finta, [&cartella, &blocco, elenco, disco] {
            Modulo1::ImpostaElencoBlocchiDiProva([elenco](const std::string&) { return elenco; });
            if (disco == Disco::SolaLettura) return SolaLettura(cartella, true);
            if (::chmod(blocco.constData(), ::geteuid() == 0 ? 0600 : 0) != 0)
                return ErroreDi("chmod");
            if (::geteuid() == 0 &&
                ::chown(QFile::encodeName(cartella).constData(), kNessuno, kNessuno) != 0)
                return ErroreDi("chown");
            return SenzaPrivilegi();
        });
        ::chmod(blocco.constData(), 0600);
        if (::geteuid() == 0) ::chown(QFile::encodeName(cartella).constData(), 0, 0);
        if (!esito.saltato.isEmpty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", caso.nome, qPrintable(esito.saltato));
            continue;
        }
        ++eseguiti;
        EXPECT_FALSE(esito.avviato);
        EXPECT_FALSE(esito.finestre);
        if (caso.fine == Fine::InSilenzio) {
            EXPECT_EQ(esito.stato, 0);
            for (const auto& m : esito.messaggi) ADD_FAILURE() << m.testo.toStdString();
            continue;
        }
        EXPECT_EQ(esito.stato, 1);
        ASSERT_EQ(esito.messaggi.size(), 1);
        const QString testo = esito.messaggi[0].testo;
        EXPECT_EQ(esito.messaggi[0].icona, Icona::Critico);
        if (caso.fine == Fine::AltroUtente) {
            EXPECT_EQ(testo.toStdString(),
                      kAltroUtente.arg(QDir::toNativeSeparators(cartella)).toStdString());
            continue;
        }
        const QStringList parti =
            caso.fine == Fine::Consiglio
                ? QStringList{QDir::toNativeSeparators(Prog("fiscorama.lock")),
                              QStringLiteral("permesso negato"), kConsiglio}
                : QStringList{QStringLiteral("la cartella dei dati"),
                              QDir::toNativeSeparators(cartella),
                              QStringLiteral("disco in sola lettura")};
        for (const QString& parte : parti)
            EXPECT_TRUE(testo.contains(parte))
                << parte.toStdString() << " in " << testo.toStdString();
        if (caso.fine == Fine::SolaLettura) {
            EXPECT_FALSE(testo.contains(kConsiglio)) << testo.toStdString();
        }
    }
    if (eseguiti == 0) GTEST_SKIP() << "no other user and no disk of the child's own here";
}
