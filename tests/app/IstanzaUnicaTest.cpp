// The single-instance lock at start-up: a data folder that takes no lock, a lock left behind on
// another machine, and locks that name no holder or are no lock at all.
#include "CorniceProva.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QTimer>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// What start-up did in a child process: starts that need another user or a mount of their own.
struct EsitoFiglio {
    QString saltato;  // why the child could not set itself up; empty when it ran
    bool avviato = false;
    int stato = 0;
    bool finestre = false;
    QList<InterazioneFinta::MessaggioMostrato> messaggi;
};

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

// Runs `prepara` and then start-up in a child; `prepara` returns why it could not set up.
EsitoFiglio AvvioNelFiglio(const InterazioneFinta& finta, const std::function<QString()>& prepara) {
    EsitoFiglio esito;
    int tubo[2];
    if (::pipe(tubo) != 0) {
        esito.saltato = ErroreDi("pipe");
        return esito;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        QByteArray dati;
        QDataStream uscita(&dati, QIODevice::WriteOnly);
        const QString saltato = prepara();
        uscita << saltato;
        if (saltato.isEmpty()) {
            Modulo1::OpzioniAvvio opzioni;
            opzioni.pausaSplash = 0;
            opzioni.dimensioneSchermo = [] { return QSize(1280, 800); };
            const auto esito = Modulo1::Main(opzioni);
            uscita << static_cast<bool>(esito) << esito.stato << Modulo1::Caricata<Principale>()
                   << qint32(finta.messaggi.size());
            for (const auto& m : finta.messaggi)
                uscita << m.testo << m.titolo << qint32(m.icona) << qint32(m.pulsanti);
        }
        ::_exit(ScriviTutto(tubo[1], dati) ? 0 : 1);
    }
    ::close(tubo[1]);
    const QByteArray dati = LeggiTutto(tubo[0]);
    ::close(tubo[0]);
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
        esito.saltato = QStringLiteral("the child did not end normally");
        ADD_FAILURE() << esito.saltato.toStdString();
        return esito;
    }
    QDataStream ingresso(dati);
    ingresso >> esito.saltato;
    if (!esito.saltato.isEmpty()) return esito;
    qint32 quanti = 0;
    ingresso >> esito.avviato >> esito.stato >> esito.finestre >> quanti;
    for (qint32 i = 0; i < quanti; ++i) {
        InterazioneFinta::MessaggioMostrato m;
        qint32 icona = 0;
        qint32 pulsanti = 0;
        ingresso >> m.testo >> m.titolo >> icona >> pulsanti;
        m.icona = static_cast<Icona>(icona);
        m.pulsanti = static_cast<Pulsanti>(pulsanti);
        esito.messaggi.append(m);
    }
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
                    const QByteArray& avvio) {
    QByteArray testo = QByteArray::number(pid) + "\nfiscorama\n" + host + "\n";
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

// A lock emptied by a power cut, or damaged, names no process that could be checked: it is
// replaced, saying so, where before every start ended in silence.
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
