#include "app/IstanzaUnica.h"

#include "frame/Cartelle.h"
#include "frame/Interazione.h"
#include "frame/ProvaScrittura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <memory>

#include <unistd.h>

namespace Modulo1 {

namespace {

std::unique_ptr<QLockFile> g_istanza;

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
    return MsgBox(domanda, Icona::Domanda, Pulsanti::SiNo) == Risposta::Si;
}

}  // namespace

EsitoIstanza PrendiIstanzaUnica() {
    const QString percorso = UnisciPercorso(PercorsoApp(), QStringLiteral("fiscorama.lock"));
    auto blocco = std::make_unique<QLockFile>(percorso);
    // Only the holder's death frees the lock, never its age: a long session is no stale lock.
    blocco->setStaleLockTime(0);
    while (!blocco->tryLock(0)) {
        if (blocco->error() != QLockFile::LockFailedError) {
            AvvisaNonScrivibile();
            return EsitoIstanza::NonScrivibile;
        }
        // QLockFile has already replaced a lock whose holder died on this machine; one it kept
        // is either held here or was written where its holder cannot be looked for.
        const auto titolare = TitolareAltrove(percorso);
        if (!titolare) return EsitoIstanza::AltraIstanza;
        if (!ChiediDiSubentrare(*titolare)) return EsitoIstanza::Rinuncia;
        if (::unlink(QFile::encodeName(percorso).constData()) != 0 && errno != ENOENT) {
            const QString causa = Causa(errno);
            MsgBox(QStringLiteral("Impossibile eliminare il blocco degli archivi\r\n%1\r\n(%2).")
                       .arg(QDir::toNativeSeparators(percorso), causa),
                   Icona::Critico);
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
