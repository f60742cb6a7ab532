// The single-instance lock at start-up: a data folder that takes no lock, and a lock left behind on
// another machine.
#include "CorniceProva.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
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

// Root passes over permissions: the start runs as an unprivileged user on a folder it may not
// write to.
QString SenzaPermesso(const QString& cartella) {
    if (::chmod(QFile::encodeName(cartella).constData(), 0500) != 0) return ErroreDi("chmod");
    if (::geteuid() != 0) return {};
    const gid_t nessuno = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nessuno) != 0 || ::setuid(nessuno) != 0)
        return ErroreDi("setuid");
    return {};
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
        EXPECT_EQ(domanda.pulsanti, Pulsanti::SiNo);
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
