#include "app/IstanzaUnica.h"

#include "frame/Cartelle.h"
#include "frame/Interazione.h"
#include "frame/ProvaScrittura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Modulo1 {

namespace {

std::unique_ptr<QLockFile> g_istanza;

// A live holder writes its process id right after locking the file; this long with the file still
// unreadable, it is no Fiscorama starting.
constexpr int kAtteseScrittura = 20;
constexpr unsigned long kAttesaMs = 50;

QString Cartella() {
    return QDir::toNativeSeparators(PercorsoApp());
}

QString Causa(int codice) {
    return QString::fromStdString(CausaErroreScrittura(codice));
}

void AvvisaNonScrivibile() {
    const int codice = ErroreScritturaCartella(QFile::encodeName(PercorsoApp()).toStdString());
    MsgBox(QStringLiteral("Impossibile avviare il programma: la cartella dei dati\r\n%1\r\n"
                          "non è scrivibile (%2).")
               .arg(Cartella(), Causa(codice)),
           Icona::Critico);
}

void AvvisaBloccoInutilizzabile(const QString& percorso, const QString& causa) {
    MsgBox(QStringLiteral("Impossibile avviare il programma: il blocco degli archivi\r\n%1\r\n"
                          "non può essere usato (%2).\r\n\r\n"
                          "Se Fiscorama non è aperto, eliminalo e avvia di nuovo il programma.")
               .arg(QDir::toNativeSeparators(percorso), causa),
           Icona::Critico);
}

void AvvisaNonEliminabile(const QString& mostrato, int errore) {
    MsgBox(QStringLiteral("Impossibile eliminare il blocco degli archivi\r\n%1\r\n(%2).")
               .arg(mostrato, Causa(errore)),
           Icona::Critico);
}

bool ChiediDiSubentrare(const TitolareBlocco& titolare) {
    const QDateTime data = titolare.data.toLocalTime();
    const QString domanda =
        QStringLiteral(
            "Gli archivi della cartella\r\n%1\r\nrisultano aperti da Fiscorama sul computer "
            "\"%2\" dal %3 alle %4.\r\n\r\nSe su quel computer Fiscorama non è più aperto (per "
            "esempio dopo un'interruzione improvvisa), puoi usarli da questo computer.\r\n"
            "Vuoi usare gli archivi su questo computer?")
            .arg(Cartella(),
                 titolare.host.isEmpty() ? QStringLiteral("sconosciuto") : titolare.host,
                 data.toString(QStringLiteral("dd/MM/yyyy")),
                 data.toString(QStringLiteral("hh:mm")));
    return MsgBox(domanda, Icona::Domanda, Pulsanti::SiNoPredefinitoNo) == Risposta::Si;
}

// Why what stands at the lock's place can never be a lock: a folder, a pipe (whose reading would
// wait for ever), a link; empty when it is a file or nothing.
QString NonUnFile(const QString& percorso) {
    struct stat st {};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    return S_ISDIR(st.st_mode) ? QStringLiteral("è una cartella") : QStringLiteral("non è un file");
}

// The error number of opening the lock for reading; 0 when it can be read.
int ErroreLettura(const QString& percorso) {
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

// Whether the lock names its holder by a process id, by the rule QLockFile judges it with. Any
// other file (empty after a power cut, damaged) is held by no one that could be checked.
bool TitolareLeggibile(const QString& percorso) {
    qint64 pid = 0;
    QString host;
    QString programma;
    return QLockFile(percorso).getLockInfo(&pid, &host, &programma);
}

enum class Rimozione { Rimosso, Sparito, InUso, Errore };

// Removes a lock no live process holds. A holder keeps the file locked with flock for its whole
// life, from before it writes its id: a file this process can lock is nobody's.
Rimozione RimuoviSeLibero(const QString& percorso, int& errore) {
    const QByteArray nome = QFile::encodeName(percorso);
    const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        errore = errno;
        return errore == ENOENT ? Rimozione::Sparito : Rimozione::Errore;
    }
    Rimozione esito = Rimozione::Rimosso;
    struct stat aperto {};
    struct stat ora {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        esito = Rimozione::InUso;
    } else if (::fstat(fd, &aperto) != 0 || ::stat(nome.constData(), &ora) != 0 ||
               aperto.st_dev != ora.st_dev || aperto.st_ino != ora.st_ino) {
        // Another start removed it and made its own meanwhile: that one is not ours to remove.
        esito = Rimozione::Sparito;
    } else if (::unlink(nome.constData()) != 0) {
        errore = errno;
        esito = errore == ENOENT ? Rimozione::Sparito : Rimozione::Errore;
    }
    ::close(fd);
    return esito;
}

}  // namespace

EsitoIstanza PrendiIstanzaUnica() {
    const QString percorso = UnisciPercorso(PercorsoApp(), QStringLiteral("fiscorama.lock"));
    const QString mostrato = QDir::toNativeSeparators(percorso);
    auto blocco = std::make_unique<QLockFile>(percorso);
    // Only the holder's death frees the lock, never its age: a long session is no stale lock.
    blocco->setStaleLockTime(0);
    int attese = 0;
    for (;;) {
        // Checked before the lock is tried: QLockFile would read a pipe without end.
        if (const QString causa = NonUnFile(percorso); !causa.isEmpty()) {
            AvvisaBloccoInutilizzabile(percorso, causa);
            return EsitoIstanza::NonScrivibile;
        }
        if (blocco->tryLock(0)) break;
        if (blocco->error() != QLockFile::LockFailedError) {
            AvvisaNonScrivibile();
            return EsitoIstanza::NonScrivibile;
        }
        if (const int errore = ErroreLettura(percorso); errore == ENOENT) {
            continue;
        } else if (errore != 0) {
            AvvisaBloccoInutilizzabile(percorso, Causa(errore));
            return EsitoIstanza::NonScrivibile;
        }
        if (!TitolareLeggibile(percorso)) {
            int errore = 0;
            switch (RimuoviSeLibero(percorso, errore)) {
                case Rimozione::Rimosso:
                    MsgBox(QStringLiteral("Il blocco degli archivi\r\n%1\r\nnon indicava il "
                                          "processo che lo aveva creato (file vuoto o danneggiato, "
                                          "per esempio dopo un'interruzione improvvisa) ed è stato "
                                          "sostituito.")
                               .arg(mostrato),
                           Icona::Informazione);
                    continue;
                case Rimozione::Sparito:
                    continue;
                case Rimozione::InUso:
                    if (++attese < kAtteseScrittura) {
                        QThread::msleep(kAttesaMs);
                        continue;
                    }
                    AvvisaBloccoInutilizzabile(
                        percorso, QStringLiteral("è aperto da un altro processo che non vi ha "
                                                 "scritto il proprio numero"));
                    return EsitoIstanza::NonScrivibile;
                case Rimozione::Errore:
                    AvvisaNonEliminabile(mostrato, errore);
                    return EsitoIstanza::NonScrivibile;
            }
        }
        // QLockFile has already replaced a lock whose holder died on this machine; one it kept
        // is either held here or was written where its holder cannot be looked for.
        const auto titolare = TitolareAltrove(percorso);
        if (!titolare) return EsitoIstanza::AltraIstanza;
        if (!ChiediDiSubentrare(*titolare)) return EsitoIstanza::Rinuncia;
        if (::unlink(QFile::encodeName(percorso).constData()) != 0 && errno != ENOENT) {
            AvvisaNonEliminabile(mostrato, errno);
            return EsitoIstanza::NonScrivibile;
        }
    }
    QFile::setPermissions(percorso, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    g_istanza = std::move(blocco);
    return EsitoIstanza::Presa;
}

void LasciaIstanzaUnica() {
    g_istanza.reset();
}

// The file holds, a line each: process id, program name, host name, machine id, boot id; files
// of older writers stop after the host name.
std::optional<TitolareBlocco> TitolareAltrove(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QByteArray> righe = file.read(4096).split('\n');
    if (righe.size() < 3) return std::nullopt;
    const QString host = QString::fromUtf8(righe.at(2)).trimmed();
    const QByteArray macchina = righe.size() > 3 ? righe.at(3).trimmed() : QByteArray();
    const QByteArray nostra = QSysInfo::machineUniqueId();
    const bool altrove = !macchina.isEmpty() && !nostra.isEmpty()
                             ? macchina != nostra
                             : !host.isEmpty() && host != QSysInfo::machineHostName();
    if (!altrove) return std::nullopt;
    return TitolareBlocco{host, QFileInfo(file).lastModified()};
}

}  // namespace Modulo1
