#include "app/IstanzaUnica.h"

#include "app/BloccoArchivi.h"

#include "frame/Cartelle.h"
#include "frame/Interazione.h"
#include "frame/ProvaScrittura.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <optional>

namespace Modulo1 {

namespace {

FileBlocco g_istanza;

// Rounds after the held file left the lock's path: another start takes the place within one or
// two; a file system that keeps answering so would keep the start going round.
constexpr int kGiri = 20;

// What a lock file says of a holder on another machine.
struct TitolareBlocco {
    QString host;
    QDateTime data;  // when the lock was written
};

QString PercorsoBlocco() {
    return UnisciPercorso(PercorsoApp(), QStringLiteral("fiscorama.lock"));
}

QString Cartella() {
    return QDir::toNativeSeparators(PercorsoApp());
}

QString Causa(int codice) {
    return QString::fromStdString(CausaErroreScrittura(codice));
}

// Every archive is written through a temporary file in the data folder: one that takes none is
// named before any window, whatever the lock allowed. 0 when it takes files.
int ErroreCartella() {
    return ErroreScritturaCartella(QFile::encodeName(PercorsoApp()).toStdString());
}

void AvvisaNonScrivibile(int codice) {
    MsgBox(QStringLiteral("Impossibile avviare il programma: la cartella dei dati\r\n%1\r\n"
                          "non è scrivibile (%2).")
               .arg(Cartella(), Causa(codice)),
           Icona::Critico);
}

// Whether the message tells the user to delete the lock: only where that mends the cause.
enum class Consiglio { Elimina, Nessuno };

void AvvisaBloccoInutilizzabile(const QString& percorso, const QString& causa,
                                Consiglio consiglio = Consiglio::Nessuno) {
    QString testo = QStringLiteral(
                        "Impossibile avviare il programma: il blocco degli archivi\r\n%1\r\n"
                        "non può essere usato (%2).")
                        .arg(QDir::toNativeSeparators(percorso), causa);
    if (consiglio == Consiglio::Elimina)
        testo += QStringLiteral(
            "\r\n\r\nSe Fiscorama non è aperto, eliminalo e avvia di nuovo il programma.");
    MsgBox(testo, Icona::Critico);
}

void AvvisaAltroUtente() {
    MsgBox(QStringLiteral("Gli archivi della cartella\r\n%1\r\nsono aperti da Fiscorama di un "
                          "altro utente.")
               .arg(Cartella()),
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

// The holder of the lock when it was written on another machine (another machine id, or another
// host name when the file has no machine id); nothing when it names no holder or this machine,
// whose holder is gone since its flock is free. The file holds, a line each: process id, program
// name, host name, machine id, boot id; a file that stops after the host name names no machine.
std::optional<TitolareBlocco> TitolareAltrove(const ContenutoBlocco& contenuto) {
    if (contenuto.dimensione > kBloccoMassimo) return std::nullopt;
    const QList<QByteArray> righe = contenuto.testo.split('\n');
    if (righe.size() < 3) return std::nullopt;
    bool numero = false;
    if (righe.at(0).trimmed().toLongLong(&numero) <= 0 || !numero) return std::nullopt;
    const QString host = QString::fromUtf8(righe.at(2)).trimmed();
    const QByteArray macchina = righe.size() > 3 ? righe.at(3).trimmed() : QByteArray();
    const QByteArray nostra = QSysInfo::machineUniqueId();
    const bool altrove = !macchina.isEmpty() && !nostra.isEmpty()
                             ? macchina != nostra
                             : !host.isEmpty() && host != QSysInfo::machineHostName();
    if (!altrove) return std::nullopt;
    return TitolareBlocco{host, contenuto.scritto};
}

// This instance as its lock names it.
QByteArray Titolare() {
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// What the start does about a lock it could not take.
EsitoIstanza NonPresa(Presa presa, const QString& percorso, int errore) {
    if (presa == Presa::Occupata) return EsitoIstanza::AltraIstanza;
    if (presa == Presa::AltroUtente) {
        AvvisaAltroUtente();
        return EsitoIstanza::NonScrivibile;
    }
    if (presa == Presa::Cartella) {
        AvvisaBloccoInutilizzabile(percorso, QStringLiteral("è una cartella"), Consiglio::Elimina);
        return EsitoIstanza::NonScrivibile;
    }
    if (presa == Presa::NonUnFile) {
        AvvisaBloccoInutilizzabile(percorso, QStringLiteral("non è un file"), Consiglio::Elimina);
        return EsitoIstanza::NonScrivibile;
    }
    // A missing, read-only or full folder is the cause to name, not the lock.
    if (const int codice = ErroreCartella()) {
        AvvisaNonScrivibile(codice);
        return EsitoIstanza::NonScrivibile;
    }
    // Refused to this user with no holder: a lock another user left, which deleting mends.
    const bool altrui = errore == EACCES || errore == EPERM;
    AvvisaBloccoInutilizzabile(percorso, Causa(errore),
                               altrui ? Consiglio::Elimina : Consiglio::Nessuno);
    return EsitoIstanza::NonScrivibile;
}

// One try at the lock; nothing when the held file left the path meanwhile and the start tries
// again.
std::optional<EsitoIstanza> Prova(const QString& percorso, FileBlocco& blocco) {
    int errore = 0;
    Presa presa = blocco.Prendi(percorso, errore);
    // The data folder is made on the first start.
    if (presa == Presa::Errore && errore == ENOENT && ErroreCartella() == 0)
        presa = blocco.Prendi(percorso, errore);
    if (presa != Presa::Tenuta) return NonPresa(presa, percorso, errore);
    if (const int codice = ErroreCartella()) {
        AvvisaNonScrivibile(codice);
        return EsitoIstanza::NonScrivibile;
    }
    // A file of more names is another file's too: its bytes are not the lock's to judge or write.
    if (!blocco.UnSoloNome()) {
        if (!blocco.AlSuoPosto(percorso)) return std::nullopt;
        return EsitoIstanza::Presa;
    }
    ContenutoBlocco contenuto;
    if (!blocco.Leggi(contenuto, errore)) {
        AvvisaBloccoInutilizzabile(percorso, Causa(errore));
        return EsitoIstanza::NonScrivibile;
    }
    // The flock is held through the question: another start meanwhile ends as a second instance.
    // What the user answered about is the file held: one that left the path meanwhile is
    // neither written nor kept, and the start looks at what stands there now.
    if (const auto titolare = TitolareAltrove(contenuto)) {
        if (!ChiediDiSubentrare(*titolare)) return EsitoIstanza::Rinuncia;
        if (!blocco.AlSuoPosto(percorso)) return std::nullopt;
    }
    if (const int e = blocco.Scrivi(Titolare())) {
        AvvisaBloccoInutilizzabile(percorso, Causa(e));
        return EsitoIstanza::NonScrivibile;
    }
    if (!blocco.AlSuoPosto(percorso)) return std::nullopt;
    return EsitoIstanza::Presa;
}

}  // namespace

EsitoIstanza PrendiIstanzaUnica() {
    const QString percorso = PercorsoBlocco();
    for (int giro = 0; giro < kGiri; ++giro) {
        FileBlocco blocco;
        const auto esito = Prova(percorso, blocco);
        if (!esito) continue;
        if (*esito == EsitoIstanza::Presa) g_istanza = std::move(blocco);
        return *esito;
    }
    AvvisaBloccoInutilizzabile(percorso, QStringLiteral("continua a cambiare o a sparire mentre il "
                                                        "programma prova a prenderlo"));
    return EsitoIstanza::NonScrivibile;
}

EsitoIstanza ConfermaIstanzaUnica() {
    if (g_istanza.AlSuoPosto(PercorsoBlocco())) return EsitoIstanza::Presa;
    // The file held is no longer the lock: its content names no one another start will read.
    g_istanza.Chiudi();
    return PrendiIstanzaUnica();
}

void RilasciaIstanzaUnica() {
    g_istanza.Svuota();
}

}  // namespace Modulo1
