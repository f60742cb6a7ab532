#include "app/IstanzaUnica.h"

#include "app/BloccoArchivi.h"

#include "frame/Cartelle.h"
#include "frame/Interazione.h"
#include "frame/ProvaScrittura.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <climits>
#include <limits>
#include <memory>
#include <optional>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Modulo1 {

namespace {

std::unique_ptr<QLockFile> g_istanza;

// What a lock file says of a holder on another machine.
struct TitolareBlocco {
    QString host;
    QDateTime data;  // when the lock was written
};

// A live holder writes its process id right after locking the file; this long with the file still
// unreadable, it is no Fiscorama starting. A probe of another start holds the flock no longer.
constexpr int kAtteseScrittura = 20;
constexpr unsigned long kAttesaMs = 50;

// Rounds after a lock was removed, or changed or went before it could be: another start takes the
// place within one or two; a file system that keeps answering so would keep the start going round.
constexpr int kGiri = 20;

// How the start has fared with the lock so far.
struct Tentativi {
    int attese = 0;           // rounds spent waiting for a holder to write its id
    int giri = 0;             // rounds after a lock removed, changed or gone
    bool sostituito = false;  // a lock that named no holder was removed
};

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

// What stands at the lock's place, or at the helper file's beside it.
struct Posto {
    QString nonUnFile;  // why it can never be a lock; empty for a file or nothing
    qint64 dimensione = 0;
};

// A folder, a pipe (whose reading would wait for ever), a link: never a lock.
Posto Esamina(const QString& percorso) {
    struct stat st {};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0) return {};
    if (S_ISREG(st.st_mode)) return {{}, qint64(st.st_size)};
    return {
        S_ISDIR(st.st_mode) ? QStringLiteral("è una cartella") : QStringLiteral("non è un file"),
        0};
}

// Checked before each try at the lock, for QLockFile opens and reads what it finds at the lock's
// place and, to remove a stale lock, at its helper file's: what is no file there is named and ends
// the start; so does a helper file larger than any lock, which it would read whole.
std::optional<EsitoIstanza> Guardia(const QString& percorso, const QString& aiuto) {
    for (const QString& file : {percorso, aiuto}) {
        const Posto posto = Esamina(file);
        QString causa = posto.nonUnFile;
        if (causa.isEmpty() && file == aiuto && posto.dimensione > kBloccoMassimo)
            causa = QStringLiteral("è troppo grande per essere un blocco");
        if (!causa.isEmpty()) {
            AvvisaBloccoInutilizzabile(file, causa);
            return EsitoIstanza::NonScrivibile;
        }
    }
    return std::nullopt;
}

// The process id on the lock's first line, as QLockFile reads it; 0 when there is none.
qint64 PidDelBlocco(const QByteArray& testo) {
    const qsizetype fine = testo.indexOf('\n');
    bool ok = false;
    const qint64 pid = (fine < 0 ? testo : testo.left(fine)).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

// Whether the lock names its holder by a process id, a positive number on its first line. Any
// other file (empty after a power cut, damaged, far larger than a lock) names no one.
bool NominaUnProcesso(const FotoBlocco& foto) {
    return foto.dimensione <= kBloccoMassimo && PidDelBlocco(foto.testo) > 0;
}

// Whether process `pid` runs and is the program named `nome`, as QLockFile writes and tells it: a
// process id that lives again in another program is no holder.
bool ProcessoVivo(qint64 pid, const QByteArray& nome) {
    if (pid > std::numeric_limits<pid_t>::max()) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    char collegamento[PATH_MAX];
    const QByteArray eseguibile = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t n = ::readlink(eseguibile.constData(), collegamento, sizeof collegamento);
    // Without /proc the id alone tells.
    if (n < 0) return !QFileInfo::exists(QStringLiteral("/proc/self/exe"));
    QByteArray programma(collegamento, n);
    if (programma.endsWith(" (deleted)")) programma.chop(10);
    return programma.mid(programma.lastIndexOf('/') + 1) == nome;
}

// Whether the lock was written in this boot of this machine by a process that still runs: a
// holder that could not take its flock (another start's probe held it at that moment) is known
// so, and its lock is not taken for one left behind.
bool TitolareVivo(const FotoBlocco& foto) {
    const QList<QByteArray> righe = foto.testo.split('\n');
    if (righe.size() < 5) return false;
    const QByteArray avvio = righe.at(4).trimmed();
    const QByteArray nostro = QSysInfo::bootUniqueId();
    if (avvio.isEmpty() || nostro.isEmpty() || avvio != nostro) return false;
    return ProcessoVivo(PidDelBlocco(foto.testo), righe.at(1).trimmed());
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

// One more round after a lock was removed, or changed or went before it could be. Each round
// after the first waits a moment, and there is an end to them.
std::optional<EsitoIstanza> Riprova(const QString& percorso, Tentativi& tentativi) {
    if (++tentativi.giri >= kGiri) {
        AvvisaBloccoInutilizzabile(percorso,
                                   QStringLiteral("continua a cambiare o a sparire mentre il "
                                                  "programma prova a prenderlo"));
        return EsitoIstanza::NonScrivibile;
    }
    if (tentativi.giri > 1) QThread::msleep(kAttesaMs);
    return std::nullopt;
}

// A lock that names no holder, as a power cut or damage leaves it: replaced, and the start says so
// once it holds its own, unless a process holds it. Nothing when the start tries again.
std::optional<EsitoIstanza> SenzaTitolare(const QString& percorso, const FotoBlocco& foto,
                                          Tentativi& tentativi) {
    // A holder locks the file before it writes its id: held, it is still being written.
    if (foto.tenuto) {
        if (++tentativi.attese < kAtteseScrittura) {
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
    if (*rimozione == Rimozione::Rimosso) tentativi.sostituito = true;
    return Riprova(percorso, tentativi);
}

// A lock written on this machine that no process holds: its holder is gone, unless it was written
// in this boot by a process that still runs. QLockFile replaces such a lock where it can; the one
// it left is removed here, or named when the user may not.
std::optional<EsitoIstanza> LasciatoQui(const QString& percorso, const FotoBlocco& foto,
                                        Tentativi& tentativi) {
    if (TitolareVivo(foto)) return EsitoIstanza::AltraIstanza;
    const auto rimozione = RimuoviONomina(percorso, foto);
    if (!rimozione) return EsitoIstanza::NonScrivibile;
    if (*rimozione == Rimozione::InUso) return EsitoIstanza::AltraIstanza;
    return Riprova(percorso, tentativi);
}

// A lock left on another machine, taken over when the user says so. Only the lock the user was
// asked about is replaced: one another start took meanwhile, or that changed or is held by now,
// belongs to an instance that runs. One that went meanwhile holds no one: the start takes the
// lock, or ends as a second instance if another start has taken it by then.
std::optional<EsitoIstanza> LasciatoAltrove(const QString& percorso, const FotoBlocco& foto,
                                            const TitolareBlocco& titolare, Tentativi& tentativi) {
    if (!ChiediDiSubentrare(titolare)) return EsitoIstanza::Rinuncia;
    const auto rimozione = RimuoviONomina(percorso, foto);
    if (!rimozione) return EsitoIstanza::NonScrivibile;
    if (*rimozione == Rimozione::Cambiato || *rimozione == Rimozione::InUso)
        return EsitoIstanza::AltraIstanza;
    return Riprova(percorso, tentativi);
}

// What the start does about a lock it could not take, or did not try for QLockFile would read it
// whole; nothing when it tries again.
std::optional<EsitoIstanza> Giudica(const QString& percorso, Tentativi& tentativi) {
    int errore = 0;
    const auto foto = FotografaBlocco(percorso, errore);
    if (!foto) {
        // Gone meanwhile, or replaced by what is no file, which the next round names.
        if (errore == ENOENT || !Esamina(percorso).nonUnFile.isEmpty())
            return Riprova(percorso, tentativi);
        AvvisaBloccoInutilizzabile(percorso, Causa(errore));
        return EsitoIstanza::NonScrivibile;
    }
    if (!NominaUnProcesso(*foto)) return SenzaTitolare(percorso, *foto, tentativi);
    // A running instance holds the lock's flock for its whole life, wherever it runs.
    if (foto->tenuto) return EsitoIstanza::AltraIstanza;
    if (const auto titolare = TitolareAltrove(*foto))
        return LasciatoAltrove(percorso, *foto, *titolare, tentativi);
    return LasciatoQui(percorso, *foto, tentativi);
}

// Makes sure this instance holds the flock of the lock it has just taken, waiting out another
// start's probe; when it cannot, says why.
bool TieniIlBlocco(const QString& percorso) {
    for (int attese = 1;; ++attese) {
        const int errore = TieniBlocco(percorso);
        if (errore == 0) return true;
        if (errore != EWOULDBLOCK || attese >= kAtteseScrittura) {
            AvvisaBloccoInutilizzabile(
                percorso, errore == EWOULDBLOCK ? QStringLiteral("è aperto da un altro processo")
                                                : Causa(errore));
            return false;
        }
        QThread::msleep(kAttesaMs);
    }
}

}  // namespace

EsitoIstanza PrendiIstanzaUnica() {
    const QString percorso = UnisciPercorso(PercorsoApp(), QStringLiteral("fiscorama.lock"));
    // Where QLockFile marks a stale lock as being removed, so two processes never remove it both.
    const QString aiuto = percorso + QStringLiteral(".rmlock");
    auto blocco = std::make_unique<QLockFile>(percorso);
    // Only the holder's death frees the lock, never its age: a long session is no stale lock.
    blocco->setStaleLockTime(0);
    Tentativi tentativi;
    for (;;) {
        if (const auto esito = Guardia(percorso, aiuto)) return *esito;
        // A lock larger than any lock is judged without QLockFile, which would read it whole.
        if (Esamina(percorso).dimensione <= kBloccoMassimo) {
            if (blocco->tryLock(0)) break;
            if (blocco->error() != QLockFile::LockFailedError) {
                AvvisaNonScrivibile();
                return EsitoIstanza::NonScrivibile;
            }
        }
        if (const auto esito = Giudica(percorso, tentativi)) return *esito;
    }
    if (!TieniIlBlocco(percorso)) return EsitoIstanza::NonScrivibile;
    QFile::setPermissions(percorso, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    g_istanza = std::move(blocco);
    if (tentativi.sostituito)
        MsgBox(QStringLiteral("Il blocco degli archivi\r\n%1\r\nnon indicava il processo che "
                              "lo aveva creato (file vuoto o danneggiato, per esempio dopo "
                              "un'interruzione improvvisa) ed è stato sostituito.")
                   .arg(QDir::toNativeSeparators(percorso)),
               Icona::Informazione);
    return EsitoIstanza::Presa;
}

void LasciaIstanzaUnica() {
    g_istanza.reset();
}

}  // namespace Modulo1
