// The single-instance lock at start-up: a data folder that takes no lock, a lock left behind on
// another machine, locks that name no holder or are no lock at all, and other starts or a file
// system that get in the way.
#include "CorniceProva.h"
#include "GuastiSistema.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QThreadPool>
#include <QTimer>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

namespace {

// What start-up did in a child process: starts that need another user or a mount of their own.
struct EsitoFiglio {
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
    return QStringLiteral("%1: %2").arg(QLatin1String(cosa),
                                        QString::fromLocal8Bit(strerror(errno)));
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
    const QByteArray dati = LeggiTutto(tubo[0]);
    ::close(tubo[0]);
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    if (WIFSIGNALED(stato) && WTERMSIG(stato) == SIGALRM) {
        esito.saltato = QStringLiteral("the child's start did not end in %1 s").arg(kSecondiFiglio);
        ADD_FAILURE() << esito.saltato.toStdString();
        return esito;
    }
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
        esito.saltato = QStringLiteral("the child did not end normally");
        ADD_FAILURE() << esito.saltato.toStdString();
        return esito;
    }
    QDataStream ingresso(dati);
    ingresso >> esito.saltato;
    if (esito.saltato.isEmpty()) LeggiEsito(ingresso, esito);
    return esito;
}

bool ScriviFileDiSistema(const char* percorso, const QByteArray& testo) {
    const int fd = ::open(percorso, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ScriviTutto(fd, testo);
    ::close(fd);
    return ok;
}

// A mount table of this child's own; as an ordinary user, inside a user namespace of its own.
QString MontaggiPropri() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const QByteArray uid = QByteArray::number(::getuid());
        const QByteArray gid = QByteArray::number(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return ErroreDi("unshare");
        ScriviFileDiSistema("/proc/self/setgroups", "deny");
        if (!ScriviFileDiSistema("/proc/self/uid_map", "0 " + uid + " 1") ||
            !ScriviFileDiSistema("/proc/self/gid_map", "0 " + gid + " 1"))
            return ErroreDi("uid_map");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return ErroreDi("mount private");
    return {};
}

// The data folder becomes a small memory disk of its own.
QString DiscoInMemoria(const QString& cartella, unsigned long opzioni) {
    if (QString errore = MontaggiPropri(); !errore.isEmpty()) return errore;
    const QByteArray percorso = QFile::encodeName(cartella);
    if (::mount("fiscorama-prova", percorso.constData(), "tmpfs", opzioni, "size=16k") != 0)
        return ErroreDi("mount tmpfs");
    return {};
}

QString SolaLettura(const QString& cartella) {
    return DiscoInMemoria(cartella, MS_RDONLY);
}

QString DiscoPieno(const QString& cartella) {
    if (QString errore = DiscoInMemoria(cartella, 0); !errore.isEmpty()) return errore;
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

// The start runs on a folder it may not write to.
QString SenzaPermesso(const QString& cartella) {
    if (::chmod(QFile::encodeName(cartella).constData(), 0500) != 0) return ErroreDi("chmod");
    return SenzaPrivilegi();
}

}  // namespace

TEST_F(CorniceProva, CartellaDeiDatiNonScrivibileLoDiceEFinisceConErrore) {
    struct Caso {
        const char* nome;
        QString (*prepara)(const QString&);
        const char* causa;
    };
    const Caso casi[] = {
        {"senza permesso", SenzaPermesso, "permesso negato"},
        {"sola lettura", SolaLettura, "disco in sola lettura"},
        {"disco pieno", DiscoPieno, "disco pieno"},
    };
    int eseguiti = 0;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString cartella = programma.path();
        const EsitoFiglio esito = AvvioNelFiglio(finta, [&] { return caso.prepara(cartella); });
        ::chmod(QFile::encodeName(cartella).constData(), 0700);
        if (!esito.saltato.isEmpty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", caso.nome, qPrintable(esito.saltato));
            continue;
        }
        ++eseguiti;
        EXPECT_FALSE(esito.avviato);
        EXPECT_NE(esito.stato, 0);
        EXPECT_FALSE(esito.finestre);
        EXPECT_EQ(esito.messaggi.size(), 1);
        if (esito.messaggi.size() != 1) continue;
        const auto& m = esito.messaggi[0];
        EXPECT_EQ(m.titolo, "Fiscorama");
        EXPECT_EQ(m.icona, Icona::Critico);
        EXPECT_EQ(m.pulsanti, Pulsanti::Ok);
        EXPECT_TRUE(m.testo.contains(QDir::toNativeSeparators(cartella))) << m.testo.toStdString();
        EXPECT_TRUE(m.testo.contains(QString::fromUtf8(caso.causa))) << m.testo.toStdString();
    }
    if (eseguiti == 0) GTEST_SKIP() << "no way here to make a folder unwritable";
}

namespace {

const QByteArray kAltraMacchina = "0123456789abcdef0123456789abcdef";

QByteArray BloccoDi(qint64 pid, const QByteArray& host, const QByteArray& macchina,
                    const QByteArray& avvio, const QByteArray& programma = "fiscorama") {
    QByteArray testo = QByteArray::number(pid) + "\n" + programma + "\n" + host + "\n";
    if (!macchina.isEmpty()) testo += macchina + "\n" + avvio + "\n";
    return testo;
}

// A process id that has just ended.
qint64 PidFinito() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

}  // namespace

class BloccoLasciato : public CorniceProva {
  protected:
    const QDateTime quando{QDate(2026, 3, 5), QTime(9, 41)};

    void Lascia(const QByteArray& contenuto) {
        Scrivi(Prog("fiscorama.lock"), contenuto);
        QFile file(Prog("fiscorama.lock"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(quando, QFileDevice::FileModificationTime));
    }

    static qint64 PidDelBlocco(const QString& percorso) {
        qint64 pid = 0;
        QString host;
        QString programma;
        QLockFile(percorso).getLockInfo(&pid, &host, &programma);
        return pid;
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
        EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), QCoreApplication::applicationPid());
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
    }
}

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
}

// A crash on this machine leaves a lock whose process is gone: taken over without a word.
TEST_F(BloccoLasciato, DiUnProcessoFinitoSuQuestoComputerSiPrendeInSilenzio) {
    Lascia(BloccoDi(PidFinito(), QSysInfo::machineHostName().toUtf8(), QSysInfo::machineUniqueId(),
                    QSysInfo::bootUniqueId()));
    EXPECT_TRUE(Modulo1::Main(Opzioni()));
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), QCoreApplication::applicationPid());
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

// What Qt writes after the process id when this process takes a lock on this machine.
QByteArray CodaDelBlocco() {
    QTemporaryDir cartella;
    QLockFile prova(cartella.filePath(QStringLiteral("prova.lock")));
    if (!prova.tryLock(0)) return {};
    QFile file(cartella.filePath(QStringLiteral("prova.lock")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray testo = file.readAll();
    return testo.mid(testo.indexOf('\n'));
}

}  // namespace

// A lock emptied by a power cut, or damaged, names no process that could be checked: no process
// holds it, so it is replaced, and the start says so.
TEST_F(BloccoLasciato, SenzaUnTitolareLeggibileSiSostituisceDicendolo) {
    const QByteArray coda = CodaDelBlocco();
    ASSERT_FALSE(coda.isEmpty());
    struct Caso {
        const char* nome;
        QByteArray blocco;
    };
    const Caso casi[] = {
        {"vuoto", ""},
        {"solo testo", "abc"},
        {"testo", "abc" + coda},
        {"zero", "0" + coda},
        {"negativo", "-5" + coda},
        {"venti cifre", "12345678901234567890" + coda},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Lascia(caso.blocco);
        finta.messaggi.clear();
        const auto esito = Modulo1::Main(Opzioni());
        EXPECT_TRUE(esito);
        EXPECT_TRUE(Modulo1::Caricata<Principale>());
        EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), QCoreApplication::applicationPid());
        EXPECT_EQ(finta.messaggi.size(), 1u);
        if (!finta.messaggi.empty()) {
            const auto& avviso = finta.messaggi[0];
            EXPECT_EQ(avviso.icona, Icona::Informazione);
            EXPECT_EQ(avviso.pulsanti, Pulsanti::Ok);
            EXPECT_TRUE(avviso.testo.contains(QDir::toNativeSeparators(Prog("fiscorama.lock"))))
                << avviso.testo.toStdString();
        }
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
    }
}

// An empty lock that a live process keeps locked is one being written, or not Fiscorama's: never
// removed under its holder.
TEST_F(BloccoLasciato, VuotoMaTenutoDaUnProcessoNonSiToglie) {
    Lascia("");
    const int fd = ::open(QFile::encodeName(Prog("fiscorama.lock")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const auto esito = Modulo1::Main(Opzioni());
    ::close(fd);
    EXPECT_FALSE(esito);
    EXPECT_EQ(esito.stato, 1);
    EXPECT_TRUE(QFileInfo::exists(Prog("fiscorama.lock")));
    EXPECT_FALSE(Modulo1::Caricata<Principale>());
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Critico);
    EXPECT_TRUE(finta.messaggi[0].testo.contains(QDir::toNativeSeparators(Prog("fiscorama.lock"))));
}

// A folder, a link or a pipe in the lock's place is never replaced by a start: it is named, with
// what it is, and the start ends with an error.
TEST_F(CorniceProva, AlPostoDelBloccoQualcosaCheNonEUnFile) {
    const QString blocco = Prog("fiscorama.lock");
    const QByteArray nome = QFile::encodeName(blocco);
    struct Caso {
        const char* nome;
        std::function<int()> crea;
        const char* causa;
    };
    const Caso casi[] = {
        {"cartella", [&] { return ::mkdir(nome.constData(), 0700); }, "è una cartella"},
        {"collegamento", [&] { return ::symlink("altrove.lock", nome.constData()); },
         "non è un file"},
        {"pipe", [&] { return ::mkfifo(nome.constData(), 0600); }, "non è un file"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ASSERT_EQ(caso.crea(), 0) << strerror(errno);
        finta.messaggi.clear();
        const auto esito = Modulo1::Main(Opzioni());
        EXPECT_FALSE(esito);
        EXPECT_EQ(esito.stato, 1);
        EXPECT_FALSE(Modulo1::Caricata<Principale>());
        struct stat st {};
        EXPECT_EQ(::lstat(nome.constData(), &st), 0);
        EXPECT_EQ(finta.messaggi.size(), 1u);
        if (!finta.messaggi.empty()) {
            const auto& m = finta.messaggi[0];
            EXPECT_EQ(m.titolo, "Fiscorama");
            EXPECT_EQ(m.icona, Icona::Critico);
            EXPECT_TRUE(m.testo.contains(QDir::toNativeSeparators(blocco)))
                << m.testo.toStdString();
            EXPECT_TRUE(m.testo.contains(QString::fromUtf8(caso.causa))) << m.testo.toStdString();
        }
        if (::rmdir(nome.constData()) != 0) ::unlink(nome.constData());
        Modulo1::RilasciaIstanzaUnica();
    }
}

// A lock left by a run as another user cannot be read, so its holder cannot be judged.
TEST_F(BloccoLasciato, DiUnAltroUtenteNonLeggibileLoDiceEFinisceConErrore) {
    const QByteArray contenuto = BloccoDi(4242, QSysInfo::machineHostName().toUtf8(),
                                          QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId());
    Lascia(contenuto);
    const QString cartella = programma.path();
    const QByteArray blocco = QFile::encodeName(Prog("fiscorama.lock"));
    const EsitoFiglio esito = AvvioNelFiglio(finta, [&] {
        // The lock stays root's; the folder becomes the user's, as the folder of that user is.
        if (::chmod(blocco.constData(), ::geteuid() == 0 ? 0600 : 0) != 0) return ErroreDi("chmod");
        if (::geteuid() == 0 &&
            ::chown(QFile::encodeName(cartella).constData(), kNessuno, kNessuno) != 0)
            return ErroreDi("chown");
        return SenzaPrivilegi();
    });
    ::chmod(blocco.constData(), 0600);
    if (!esito.saltato.isEmpty()) GTEST_SKIP() << esito.saltato.toStdString();
    EXPECT_FALSE(esito.avviato);
    EXPECT_EQ(esito.stato, 1);
    EXPECT_FALSE(esito.finestre);
    EXPECT_EQ(Leggi(Prog("fiscorama.lock")), contenuto);
    ASSERT_EQ(esito.messaggi.size(), 1);
    const auto& m = esito.messaggi[0];
    EXPECT_EQ(m.icona, Icona::Critico);
    EXPECT_TRUE(m.testo.contains(QDir::toNativeSeparators(Prog("fiscorama.lock"))))
        << m.testo.toStdString();
    EXPECT_TRUE(m.testo.contains(QStringLiteral("permesso negato"))) << m.testo.toStdString();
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

// A crash leaves a lock that no process holds; where the user may not remove it, the start says
// so, naming it, and never takes it for a running Fiscorama. One the user may remove is replaced.
TEST_F(BloccoLasciato, LasciatoDaUnCrashCheNonSiPuoTogliereLoDice) {
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray macchina = QSysInfo::machineUniqueId();
    const QByteArray avvio = QSysInfo::bootUniqueId();
    struct Caso {
        const char* nome;
        QByteArray blocco;
        mode_t cartella;    // the data folder's mode
        bool altroUtente;   // the lock is another user's, the folder root's when shared
        const char* causa;  // empty: the lock goes and the program starts
    };
    const Caso casi[] = {
        {"processo finito, cartella in sola lettura", BloccoDi(PidFinito(), host, macchina, avvio),
         0500, false, "permesso negato"},
        // The process id lives again, in another process of this boot.
        {"avvio precedente, cartella in sola lettura",
         BloccoDi(QCoreApplication::applicationPid(), host, macchina, "avvio-precedente"), 0500,
         false, "permesso negato"},
        {"di un altro utente, cartella condivisa", BloccoDi(PidFinito(), host, macchina, avvio),
         01777, true, "permesso negato"},
        {"di un altro utente, cartella dell'utente", BloccoDi(PidFinito(), host, macchina, avvio),
         0700, true, ""},
    };
    const QByteArray cartella = QFile::encodeName(programma.path());
    const QByteArray temp = QFile::encodeName(temporanea.path());
    const QByteArray blocco = QFile::encodeName(Prog("fiscorama.lock"));
    const bool root = ::geteuid() == 0;
    int eseguiti = 0;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        if (caso.altroUtente && !root) {
            std::printf("[ SKIPPED  ] %s: no other user without root\n", caso.nome);
            continue;
        }
        // A lock of this user's or root's, as the case wants.
        QFile::remove(Prog("fiscorama.lock"));
        Lascia(caso.blocco);
        const EsitoFiglio esito = AvvioNelFiglio(finta, [&] {
            const bool condivisa = caso.cartella & S_ISVTX;
            if (root &&
                ((!condivisa && ::chown(cartella.constData(), kNessuno, kNessuno) != 0) ||
                 ::chown(temp.constData(), kNessuno, kNessuno) != 0 ||
                 (!caso.altroUtente && ::chown(blocco.constData(), kNessuno, kNessuno) != 0)))
                return ErroreDi("chown");
            if (::chmod(cartella.constData(), caso.cartella) != 0 ||
                ::chmod(blocco.constData(), 0644) != 0)
                return ErroreDi("chmod");
            return SenzaPrivilegi();
        });
        ::chmod(cartella.constData(), 0700);
        if (root) {
            ::chown(cartella.constData(), 0, 0);
            ::chown(temp.constData(), 0, 0);
        }
        if (!esito.saltato.isEmpty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", caso.nome, qPrintable(esito.saltato));
            continue;
        }
        ++eseguiti;
        const QString causa = QString::fromUtf8(caso.causa);
        if (causa.isEmpty()) {
            EXPECT_TRUE(esito.avviato);
            EXPECT_TRUE(esito.finestre);
            EXPECT_TRUE(esito.messaggi.empty());
            EXPECT_NE(Leggi(Prog("fiscorama.lock")), caso.blocco);
            EXPECT_GT(PidDelBlocco(Prog("fiscorama.lock")), 0);
        } else {
            EXPECT_FALSE(esito.avviato);
            EXPECT_EQ(esito.stato, 1);
            EXPECT_FALSE(esito.finestre);
            EXPECT_EQ(Leggi(Prog("fiscorama.lock")), caso.blocco);
            EXPECT_EQ(esito.messaggi.size(), 1);
            if (esito.messaggi.size() != 1) continue;
            const auto& m = esito.messaggi[0];
            EXPECT_EQ(m.icona, Icona::Critico);
            EXPECT_EQ(m.pulsanti, Pulsanti::Ok);
            for (const QString& parte :
                 {QStringLiteral("Impossibile eliminare il blocco degli archivi"),
                  QDir::toNativeSeparators(Prog("fiscorama.lock")), causa})
                EXPECT_TRUE(m.testo.contains(parte))
                    << parte.toStdString() << " in " << m.testo.toStdString();
        }
    }
    if (eseguiti == 0) GTEST_SKIP() << "no way here to make a lock the user cannot remove";
}

// A lock from another computer that is still locked has a live holder: no question, the start
// ends as a second instance does.
TEST_F(BloccoLasciato, DiUnAltroComputerMaTenutoNonSiChiede) {
    const QByteArray blocco = BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio");
    Lascia(blocco);
    const int fd = ::open(QFile::encodeName(Prog("fiscorama.lock")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    finta.risposte = {Risposta::Si};
    const auto esito = Modulo1::Main(Opzioni());
    ::close(fd);
    EXPECT_FALSE(esito);
    EXPECT_EQ(esito.stato, 0);
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_EQ(Leggi(Prog("fiscorama.lock")), blocco);
    EXPECT_FALSE(Modulo1::Caricata<Principale>());
}

namespace {

// The file at `percorso`: its device and inode; zeros when there is none.
std::pair<dev_t, ino_t> Identita(const QString& percorso) {
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0) return {};
    return {st.st_dev, st.st_ino};
}

bool StessoFile(int descrittore, const std::pair<dev_t, ino_t>& file) {
    struct stat st {};
    return ::fstat(descrittore, &st) == 0 && std::pair(st.st_dev, st.st_ino) == file;
}

}  // namespace

// Sì takes over the lock the user was asked about, and only that: one that another file replaced
// (whatever its text), that was written again or locked while the question was open, or that
// another file replaced while the removal had it open, stays as it is, and the start ends as a
// second instance.
TEST_F(BloccoLasciato, DiUnAltroComputerCambiatoDuranteLaDomandaNonSiTocca) {
    const QByteArray blocco = BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio");
    const QByteArray altro = BloccoDi(4343, "ufficio-3", kAltraMacchina, "avvio");
    const QString percorso = Prog("fiscorama.lock");
    int tenuto = -1;
    std::pair<dev_t, ino_t> nuovo;  // the file put in the lock's place
    const auto sostituisci = [&](const QByteArray& testo) {
        Scrivi(Prog("nuovo.lock"), testo);
        nuovo = Identita(Prog("nuovo.lock"));
        ASSERT_EQ(::rename(QFile::encodeName(Prog("nuovo.lock")).constData(),
                           QFile::encodeName(percorso).constData()),
                  0);
    };
    struct Caso {
        const char* nome;
        std::function<void()> cambia;
        QByteArray dopo;  // the lock after the change
        bool sostituito;  // another file stands in its place
    };
    const Caso casi[] = {
        {"sostituito", [&] { sostituisci(altro); }, altro, true},
        {"sostituito con lo stesso testo", [&] { sostituisci(blocco); }, blocco, true},
        {"riscritto", [&] { Scrivi(percorso, altro); }, altro, false},
        {"tenuto",
         [&] {
             tenuto = ::open(QFile::encodeName(percorso).constData(), O_RDONLY);
             ASSERT_GE(tenuto, 0);
             ASSERT_EQ(::flock(tenuto, LOCK_EX | LOCK_NB), 0);
         },
         blocco, false},
        // The removal has opened the lock and is about to lock it when the file is replaced.
        {"sostituito mentre lo si toglie",
         [&] {
             const auto chiesto = Identita(percorso);
             GuastiSistema::primaDelFlock = [&, chiesto, fatto = false](int descrittore) mutable {
                 if (fatto || !StessoFile(descrittore, chiesto)) return;
                 fatto = true;
                 sostituisci(blocco);
             };
         },
         blocco, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Lascia(blocco);
        const auto chiesto = Identita(percorso);
        Modulo1::EsitoAvvio esito;
        int domande = 0;
        {
            DomandaCon utente;
            utente.risposte = {Risposta::Si};
            utente.mentreChiede = caso.cambia;
            esito = Modulo1::Main(Opzioni());
            domande = static_cast<int>(utente.messaggi.size());
        }
        GuastiSistema::primaDelFlock = nullptr;
        ImpostaInterazione(&finta);
        if (tenuto >= 0) ::close(tenuto);
        tenuto = -1;
        EXPECT_FALSE(esito);
        EXPECT_EQ(esito.stato, 0);
        EXPECT_EQ(domande, 1);
        EXPECT_FALSE(Modulo1::Caricata<Principale>());
        EXPECT_EQ(Leggi(percorso), caso.dopo);
        EXPECT_EQ(Identita(percorso), caso.sostituito ? nuovo : chiesto);
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
    }
}

// A lock that went while the question was open holds no one: Sì takes the archives.
TEST_F(BloccoLasciato, DiUnAltroComputerSparitoDuranteLaDomandaSiPrende) {
    Lascia(BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio"));
    Modulo1::EsitoAvvio esito;
    std::vector<InterazioneFinta::MessaggioMostrato> messaggi;
    {
        DomandaCon utente;
        utente.risposte = {Risposta::Si};
        utente.mentreChiede = [&] { ASSERT_TRUE(QFile::remove(Prog("fiscorama.lock"))); };
        esito = Modulo1::Main(Opzioni());
        messaggi = utente.messaggi;
    }
    ImpostaInterazione(&finta);
    EXPECT_TRUE(esito);
    ASSERT_EQ(messaggi.size(), 1u);
    EXPECT_EQ(messaggi[0].icona, Icona::Domanda);
    EXPECT_TRUE(Modulo1::Caricata<Principale>());
    EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), QCoreApplication::applicationPid());
}

namespace {

// A start-up in a child process, as a user's: its lock question stays open until the test answers
// it, and once started the child keeps running, holding its lock, until the test ends it.
class AvvioSospeso {
  public:
    AvvioSospeso() {
        int comandi[2];
        int eventi[2];
        if (::pipe(comandi) != 0 || ::pipe(eventi) != 0) {
            ADD_FAILURE() << ErroreDi("pipe").toStdString();
            return;
        }
        pid_ = Fork();
        if (pid_ == 0) {
            ::close(comandi[1]);
            ::close(eventi[0]);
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
        ::waitpid(pid_, nullptr, 0);
    }
    AvvioSospeso(const AvvioSospeso&) = delete;
    AvvioSospeso& operator=(const AvvioSospeso&) = delete;

    pid_t Pid() const { return pid_; }

    // True once the child's question is open.
    bool DomandaAperta() const {
        char c = 0;
        return ::read(eventi_, &c, 1) == 1 && c == 'D';
    }

    // Answers Sì; what start-up did, once it has ended or the windows are up.
    EsitoFiglio RispondiSi() const {
        EsitoFiglio esito;
        qint32 lunghezza = 0;
        if (!ScriviTutto(comandi_, "S") ||
            ::read(eventi_, &lunghezza, sizeof lunghezza) != sizeof lunghezza) {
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

// Two starts both ask about the same lock from another computer and both get Sì: the first takes
// the archives, the second finds the lock it was asked about gone and leaves the first's alone.
TEST_F(BloccoLasciato, DueAvviiCheLoPrendonoInsiemeUnoSoloParte) {
    Lascia(BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio"));
    QByteArray riga("ROSSI MARIO");
    for (int i = 1; i < 34; ++i) riga += ";" + QByteArray::number(i);
    Scrivi(Prog("imu.dat"), riga + "\r\n");

    AvvioSospeso primo;
    ASSERT_TRUE(primo.DomandaAperta());
    AvvioSospeso secondo;
    ASSERT_TRUE(secondo.DomandaAperta());

    const EsitoFiglio partito = primo.RispondiSi();
    EXPECT_TRUE(partito.avviato);
    EXPECT_TRUE(partito.finestre);
    EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), primo.Pid());
    const auto dati = Contenuto(programma.path());

    const EsitoFiglio rimasto = secondo.RispondiSi();
    EXPECT_FALSE(rimasto.avviato);
    EXPECT_EQ(rimasto.stato, 0);
    EXPECT_FALSE(rimasto.finestre);
    EXPECT_EQ(rimasto.messaggi.size(), 1);
    EXPECT_EQ(Contenuto(programma.path()), dati);
    EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), primo.Pid());
    EXPECT_EQ(Leggi(Prog("imu.dat")), riga + "\r\n");
}

namespace {

// The file name of this program, as QLockFile writes it after the process id.
QByteArray NomeProgramma() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
}

// Makes `percorso` a file of `dimensione` bytes that begins with `inizio`, the rest a hole.
void FileGrande(const QString& percorso, const QByteArray& inizio, qint64 dimensione) {
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(inizio), inizio.size());
    ASSERT_TRUE(file.resize(dimensione));
}

}  // namespace

// A lock written in this boot by a process of the program that still runs belongs to a live
// instance, even one that holds no flock: a later start leaves it and ends as a second instance.
// A process id that now runs another program, or a lock of an earlier boot, holds no one.
TEST_F(BloccoLasciato, DiQuestoAvvioConIlProcessoVivoNonSiToglie) {
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray macchina = QSysInfo::machineUniqueId();
    const QByteArray avvio = QSysInfo::bootUniqueId();
    if (avvio.isEmpty()) GTEST_SKIP() << "no boot id here";
    const qint64 vivo = QCoreApplication::applicationPid();
    struct Caso {
        const char* nome;
        QByteArray blocco;
        bool parte;  // the start replaces the lock and goes on
    };
    const Caso casi[] = {
        {"processo vivo del programma", BloccoDi(vivo, host, macchina, avvio, NomeProgramma()),
         false},
        {"processo vivo di un altro programma",
         BloccoDi(vivo, host, macchina, avvio, "altro-programma"), true},
        {"avvio precedente", BloccoDi(vivo, host, macchina, "avvio-precedente", NomeProgramma()),
         true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(Prog("fiscorama.lock"));
        Lascia(caso.blocco);
        const EsitoFiglio esito = AvvioNelFiglio(finta, [] { return QString(); });
        if (!esito.saltato.isEmpty()) continue;
        EXPECT_EQ(esito.avviato, caso.parte);
        EXPECT_EQ(esito.finestre, caso.parte);
        EXPECT_EQ(esito.stato, 0);
        EXPECT_TRUE(esito.messaggi.empty());
        EXPECT_EQ(Leggi(Prog("fiscorama.lock")) == caso.blocco, !caso.parte);
    }
}

namespace {

// Qt's warnings while a test listens.
QStringList g_avvisiQt;

void RegistraAvviso(QtMsgType tipo, const QMessageLogContext&, const QString& testo) {
    if (tipo == QtWarningMsg) g_avvisiQt.append(testo);
}

// Another start's probe: a process that holds the flock of a file until it is told to let go.
class Sonda {
  public:
    Sonda() = default;
    Sonda(const Sonda&) = delete;
    Sonda& operator=(const Sonda&) = delete;
    ~Sonda() { Lascia(); }

    // True once the probe holds the flock of `percorso`.
    bool Prendi(const QByteArray& percorso) {
        int pronta[2];
        int fine[2];
        if (::pipe(pronta) != 0 || ::pipe(fine) != 0) return false;
        pid_ = Fork();
        if (pid_ == 0) {
            ::close(pronta[0]);
            ::close(fine[1]);
            const int fd = ::open(percorso.constData(), O_RDONLY);
            char c = fd >= 0 && GuastiSistema::Flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'T' : 'N';
            // Holds on until the test closes its end.
            if (::write(pronta[1], &c, 1) == 1) {
                [[maybe_unused]] const ssize_t n = ::read(fine[0], &c, 1);
            }
            ::_exit(0);
        }
        ::close(pronta[1]);
        ::close(fine[0]);
        fine_ = fine[1];
        char c = 0;
        const bool presa = ::read(pronta[0], &c, 1) == 1 && c == 'T';
        ::close(pronta[0]);
        return presa;
    }

    // Lets the flock go, once the probe has ended.
    void Lascia() {
        if (pid_ <= 0) return;
        ::close(fine_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int fine_ = -1;
};

}  // namespace

// Another start's probe holds the lock's flock at the moment this start makes the lock, and is
// still there at the start's first look: QLockFile keeps the lock without a flock, and the start
// takes the flock once the probe is done. A later start then meets a held lock and ends as a
// second instance.
TEST_F(BloccoLasciato, UnaSondaAlMomentoDellaCreazioneNonLasciaIlBloccoSenzaFlock) {
    const QByteArray nome = QFile::encodeName(Prog("fiscorama.lock"));
    Sonda sonda;
    bool sondaPresa = false;
    int flockSulBlocco = 0;
    GuastiSistema::primaDelFlock = [&](int descrittore) {
        if (!StessoFile(descrittore, Identita(Prog("fiscorama.lock")))) return;
        ++flockSulBlocco;
        // The first is QLockFile's, right after it made the file.
        if (flockSulBlocco == 1) sondaPresa = sonda.Prendi(nome);
        if (flockSulBlocco == 3) sonda.Lascia();
    };
    g_avvisiQt.clear();
    const QtMessageHandler precedente = qInstallMessageHandler(RegistraAvviso);
    const auto esito = Modulo1::Main(Opzioni());
    qInstallMessageHandler(precedente);
    GuastiSistema::primaDelFlock = nullptr;
    sonda.Lascia();
    ASSERT_TRUE(sondaPresa);
    EXPECT_TRUE(g_avvisiQt.join(' ').contains(QStringLiteral("setNativeLocks failed")))
        << g_avvisiQt.join(' ').toStdString();
    EXPECT_TRUE(esito);
    EXPECT_TRUE(finta.messaggi.empty());

    // With the probe gone, the lock's flock is still held: by this instance.
    const int prova = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(prova, 0);
    EXPECT_NE(GuastiSistema::Flock(prova, LOCK_EX | LOCK_NB), 0);
    ::close(prova);

    const EsitoFiglio dopo = AvvioNelFiglio(finta, [] { return QString(); });
    EXPECT_FALSE(dopo.avviato);
    EXPECT_EQ(dopo.stato, 0);
    EXPECT_TRUE(dopo.messaggi.empty());
    EXPECT_EQ(PidDelBlocco(Prog("fiscorama.lock")), QCoreApplication::applicationPid());
}

// A file system that answers each removal of the lock as done, yet keeps the file: the start does
// not go round for ever, it says the lock cannot be used and ends with an error.
TEST_F(BloccoLasciato, UnaRimozioneCheNonAvvieneNonFaGirareLAvvioPerSempre) {
    Lascia("");
    const EsitoFiglio esito = AvvioNelFiglio(finta, [] {
        GuastiSistema::unlinkFinto = [](const char* percorso) {
            return QByteArray(percorso).endsWith("/fiscorama.lock");
        };
        return QString();
    });
    if (!esito.saltato.isEmpty()) return;
    EXPECT_FALSE(esito.avviato);
    EXPECT_EQ(esito.stato, 1);
    EXPECT_FALSE(esito.finestre);
    EXPECT_TRUE(QFileInfo::exists(Prog("fiscorama.lock")));
    ASSERT_EQ(esito.messaggi.size(), 1);
    const auto& m = esito.messaggi[0];
    EXPECT_EQ(m.icona, Icona::Critico);
    for (const QString& parte :
         {QDir::toNativeSeparators(Prog("fiscorama.lock")), QStringLiteral("non può essere usato")})
        EXPECT_TRUE(m.testo.contains(parte))
            << parte.toStdString() << " in " << m.testo.toStdString();
}

// Beside a stale lock, what QLockFile would open to remove it must be a file it can read: a pipe
// (whose reading waits for ever), a link, a folder or a file larger than any lock is named, and
// the start ends with an error, leaving both as they are.
TEST_F(BloccoLasciato, AccantoAlBloccoQualcosaCheNonEUnFileDiAiuto) {
    const QByteArray bloccoStantio =
        BloccoDi(PidFinito(), QSysInfo::machineHostName().toUtf8(), QSysInfo::machineUniqueId(),
                 QSysInfo::bootUniqueId(), NomeProgramma());
    const QString aiuto = Prog("fiscorama.lock.rmlock");
    const QByteArray nome = QFile::encodeName(aiuto);
    const QByteArray pipe = QFile::encodeName(Prog("pipe"));
    struct Caso {
        const char* nome;
        std::function<void()> crea;
        const char* causa;
    };
    const Caso casi[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(nome.constData(), 0600), 0); }, "non è un file"},
        {"collegamento a una pipe",
         [&] {
             ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
             ASSERT_EQ(::symlink(pipe.constData(), nome.constData()), 0);
         },
         "non è un file"},
        {"cartella", [&] { ASSERT_EQ(::mkdir(nome.constData(), 0700), 0); }, "è una cartella"},
        {"più grande di un blocco", [&] { FileGrande(aiuto, "1\n", 64 << 20); }, "troppo grande"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Lascia(bloccoStantio);
        caso.crea();
        struct stat prima {};
        ASSERT_EQ(::lstat(nome.constData(), &prima), 0);
        const EsitoFiglio esito = AvvioNelFiglio(finta, [] { return QString(); });
        struct stat dopo {};
        EXPECT_EQ(::lstat(nome.constData(), &dopo), 0);
        EXPECT_EQ(dopo.st_ino, prima.st_ino);
        EXPECT_EQ(Leggi(Prog("fiscorama.lock")), bloccoStantio);
        if (::rmdir(nome.constData()) != 0) ::unlink(nome.constData());
        ::unlink(pipe.constData());
        if (!esito.saltato.isEmpty()) continue;
        EXPECT_FALSE(esito.avviato);
        EXPECT_EQ(esito.stato, 1);
        EXPECT_FALSE(esito.finestre);
        EXPECT_EQ(esito.messaggi.size(), 1);
        if (esito.messaggi.size() != 1) continue;
        const auto& m = esito.messaggi[0];
        EXPECT_EQ(m.icona, Icona::Critico);
        for (const QString& parte :
             {QDir::toNativeSeparators(aiuto), QString::fromUtf8(caso.causa)})
            EXPECT_TRUE(m.testo.contains(parte))
                << parte.toStdString() << " in " << m.testo.toStdString();
    }
}

// A lock far larger than any the program writes names no holder, whatever its first line: it is
// replaced with the notice and the start goes on, having read no more of it than a lock holds.
TEST_F(BloccoLasciato, MoltoPiuGrandeDiUnBloccoSiSostituisceSenzaLeggerlo) {
    constexpr qint64 dimensione = 64 << 20;
    struct Caso {
        const char* nome;
        QByteArray inizio;
    };
    const Caso casi[] = {
        {"una riga sola", "abc"},
        {"un processo finito, poi una riga senza fine", QByteArray::number(PidFinito()) + "\n"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QFile::remove(Prog("fiscorama.lock"));
        FileGrande(Prog("fiscorama.lock"), caso.inizio, dimensione);
        const EsitoFiglio esito = AvvioNelFiglio(finta, [] { return QString(); });
        if (!esito.saltato.isEmpty()) continue;
        EXPECT_TRUE(esito.avviato);
        EXPECT_TRUE(esito.finestre);
        EXPECT_GT(PidDelBlocco(Prog("fiscorama.lock")), 0);
        EXPECT_LT(QFileInfo(Prog("fiscorama.lock")).size(), 4096);
        EXPECT_EQ(esito.messaggi.size(), 1);
        if (esito.messaggi.size() != 1) continue;
        EXPECT_EQ(esito.messaggi[0].icona, Icona::Informazione);
        EXPECT_TRUE(
            esito.messaggi[0].testo.contains(QDir::toNativeSeparators(Prog("fiscorama.lock"))));
        if (esito.letti < 0) {
            std::printf("[ SKIPPED  ] bytes read: the system does not count them\n");
            continue;
        }
        EXPECT_LT(esito.letti, dimensione / 8);
    }
}

// Every cause a start names is in Italian, also those the C library would say in English.
TEST_F(BloccoLasciato, LeCauseSonoInItaliano) {
    const QString percorso = Prog("fiscorama.lock");
    const QByteArray nome = QFile::encodeName(percorso);
    struct Caso {
        const char* nome;
        int errore;                          // the cause's error number
        std::function<void()> mentreChiede;  // empty: no question
        std::function<void()> prepara;
        const char* causa;
    };
    const Caso casi[] = {
        {"una cartella al posto del blocco durante la domanda",
         EISDIR,
         [&] {
             ASSERT_TRUE(QFile::remove(percorso));
             ASSERT_EQ(::mkdir(nome.constData(), 0700), 0);
         },
         {},
         "(è una cartella)"},
        {"un collegamento al posto del blocco durante la domanda",
         ELOOP,
         [&] {
             ASSERT_TRUE(QFile::remove(percorso));
             ASSERT_EQ(::symlink("altrove.lock", nome.constData()), 0);
         },
         {},
         "(collegamento simbolico non valido o non ammesso)"},
        {"nome della cartella dei dati troppo lungo",
         ENAMETOOLONG,
         {},
         [&] {
             Modulo1::ImpostaCartelleDiProva(
                 programma.filePath(QString(300, QLatin1Char('x'))) + "/Fiscorama",
                 temporanea.path());
         },
         "(nome troppo lungo)"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Modulo1::ImpostaCartelleDiProva(programma.path(), temporanea.path());
        Lascia(BloccoDi(4242, "ufficio-2", kAltraMacchina, "avvio"));
        if (caso.prepara) caso.prepara();
        Modulo1::EsitoAvvio esito;
        std::vector<InterazioneFinta::MessaggioMostrato> messaggi;
        {
            DomandaCon utente;
            utente.risposte = {Risposta::Si};
            utente.mentreChiede = caso.mentreChiede;
            esito = Modulo1::Main(Opzioni());
            messaggi = utente.messaggi;
        }
        ImpostaInterazione(&finta);
        if (::rmdir(nome.constData()) != 0) ::unlink(nome.constData());
        EXPECT_FALSE(esito);
        EXPECT_EQ(esito.stato, 1);
        EXPECT_FALSE(messaggi.empty());
        if (messaggi.empty()) continue;
        const QString testo = messaggi.back().testo;
        EXPECT_EQ(messaggi.back().icona, Icona::Critico);
        EXPECT_TRUE(testo.contains(QString::fromUtf8(caso.causa))) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QString::fromLocal8Bit(std::strerror(caso.errore))))
            << testo.toStdString();
    }
}
