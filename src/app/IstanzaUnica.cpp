#include "app/IstanzaUnica.h"

#include "app/BloccoArchivi.h"

#include "frame/Cartelle.h"
#include "frame/Interazione.h"
#include "frame/ProvaScrittura.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <memory>
#include <optional>

#include <sys/stat.h>

namespace Modulo1 {

namespace {

std::unique_ptr<QLockFile> g_istanza;

// What a lock file says of a holder on another machine.
struct TitolareBlocco {
    QString host;
    QDateTime data;  // when the lock was written
};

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

// Whether the lock names its holder by a process id, a positive number on its first line, as
// QLockFile reads it. Any other file (empty after a power cut, damaged) names no one.
bool NominaUnProcesso(const QByteArray& testo) {
    const qsizetype fine = testo.indexOf('\n');
    bool ok = false;
    const qint64 pid = (fine < 0 ? testo : testo.left(fine)).trimmed().toLongLong(&ok);
    return ok && pid > 0;
}

// The holder of the lock when it was written on another machine (another machine id, or another
// host name when the file has no machine id), where its process cannot be looked for; nothing
// when it was written here. The file holds, a line each: process id, program name, host name,
// machine id, boot id; files of older writers stop after the host name.
std::optional<TitolareBlocco> TitolareAltrove(const FotoBlocco& foto) {
    const QList<QByteArray> righe = foto.testo.split('\n');
    if (righe.size() < 3) return std::nullopt;
    const QString host = QString::fromUtf8(righe.at(2)).trimmed();
    const QByteArray macchina = righe.size() > 3 ? righe.at(3).trimmed() : QByteArray();
    const QByteArray nostra = QSysInfo::machineUniqueId();
    const bool altrove = !macchina.isEmpty() && !nostra.isEmpty()
                             ? macchina != nostra
                             : !host.isEmpty() && host != QSysInfo::machineHostName();
    if (!altrove) return std::nullopt;
    return TitolareBlocco{host, foto.scritto};
}

// Removes the lock read as `foto`; when it cannot be removed, names it and the cause and gives
// nothing, the start then ending as for any archive it may not write.
std::optional<Rimozione> RimuoviONomina(const QString& percorso, const FotoBlocco& foto) {
    int errore = 0;
    const Rimozione esito = RimuoviBlocco(percorso, foto, errore);
    if (esito != Rimozione::Errore) return esito;
    AvvisaNonEliminabile(QDir::toNativeSeparators(percorso), errore);
    return std::nullopt;
}

// A lock that names no holder, as a power cut or damage leaves it: replaced with a notice unless a
// process holds it. Nothing when the start tries again.
std::optional<EsitoIstanza> SenzaTitolare(const QString& percorso, const FotoBlocco& foto,
                                          int& attese) {
    // A holder locks the file before it writes its id: held, it is still being written.
    if (foto.tenuto) {
        if (++attese < kAtteseScrittura) {
            QThread::msleep(kAttesaMs);
            return std::nullopt;
        }
        AvvisaBloccoInutilizzabile(percorso,
                                   QStringLiteral("è aperto da un altro processo che non vi ha "
                                                  "scritto il proprio numero"));
        return EsitoIstanza::NonScrivibile;
    }
    const auto rimozione = RimuoviONomina(percorso, foto);
    if (!rimozione) return EsitoIstanza::NonScrivibile;
    if (*rimozione == Rimozione::Rimosso)
        MsgBox(QStringLiteral("Il blocco degli archivi\r\n%1\r\nnon indicava il processo che "
                              "lo aveva creato (file vuoto o danneggiato, per esempio dopo "
                              "un'interruzione improvvisa) ed è stato sostituito.")
                   .arg(QDir::toNativeSeparators(percorso)),
               Icona::Informazione);
    return std::nullopt;
}

// A lock written on this machine that no process holds: its holder is gone. QLockFile replaces
// such a lock where it can; the one it left is removed here, or named when the user may not.
std::optional<EsitoIstanza> LasciatoQui(const QString& percorso, const FotoBlocco& foto) {
    const auto rimozione = RimuoviONomina(percorso, foto);
    if (!rimozione) return EsitoIstanza::NonScrivibile;
    if (*rimozione == Rimozione::InUso) return EsitoIstanza::AltraIstanza;
    return std::nullopt;
}

// A lock left on another machine, taken over when the user says so. Only the lock the user was
// asked about is replaced: one another start took meanwhile, or that changed or is held by now,
// belongs to an instance that runs.
std::optional<EsitoIstanza> LasciatoAltrove(const QString& percorso, const FotoBlocco& foto,
                                            const TitolareBlocco& titolare) {
    if (!ChiediDiSubentrare(titolare)) return EsitoIstanza::Rinuncia;
    const auto rimozione = RimuoviONomina(percorso, foto);
    if (!rimozione) return EsitoIstanza::NonScrivibile;
    if (*rimozione != Rimozione::Rimosso) return EsitoIstanza::AltraIstanza;
    return std::nullopt;
}

// What the start does about a lock it could not take; nothing when it tries again.
std::optional<EsitoIstanza> Giudica(const QString& percorso, int& attese) {
    int errore = 0;
    const auto foto = FotografaBlocco(percorso, errore);
    if (!foto) {
        // Gone meanwhile, or replaced by what is no file, which the next round names.
        if (errore == ENOENT || !NonUnFile(percorso).isEmpty()) return std::nullopt;
        AvvisaBloccoInutilizzabile(percorso, Causa(errore));
        return EsitoIstanza::NonScrivibile;
    }
    if (!NominaUnProcesso(foto->testo)) return SenzaTitolare(percorso, *foto, attese);
    // A running instance holds the lock's flock for its whole life, wherever it runs.
    if (foto->tenuto) return EsitoIstanza::AltraIstanza;
    if (const auto titolare = TitolareAltrove(*foto))
        return LasciatoAltrove(percorso, *foto, *titolare);
    return LasciatoQui(percorso, *foto);
}

}  // namespace

EsitoIstanza PrendiIstanzaUnica() {
    const QString percorso = UnisciPercorso(PercorsoApp(), QStringLiteral("fiscorama.lock"));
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
        if (const auto esito = Giudica(percorso, attese)) return *esito;
    }
    QFile::setPermissions(percorso, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    g_istanza = std::move(blocco);
    return EsitoIstanza::Presa;
}

void LasciaIstanzaUnica() {
    g_istanza.reset();
}

}  // namespace Modulo1
