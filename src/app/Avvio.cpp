#include "app/Avvio.h"

#include "app/AggiornamentoArchivio.h"
#include "app/IstanzaUnica.h"
#include "app/ManutenzioneArchivi.h"
#include "app/Principale.h"
#include "app/Risoluzione.h"
#include "app/Splash.h"
#include "calculation/MainForm.h"
#include "frame/Cartelle.h"
#include "frame/ElementiFinestra.h"
#include "frame/ErroreApplicazione.h"
#include "frame/FileRighe.h"
#include "frame/FileTemporanei.h"
#include "frame/Interazione.h"
#include "frame/IstanzaForm.h"
#include "frame/ProvaScrittura.h"
#include "frame/Versione.h"
#include "frame/modCodFis.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>

#include <csignal>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

namespace Modulo1 {

namespace {

std::filesystem::path PercorsoFs(const QString& percorso) {
#ifdef _WIN32
    return std::filesystem::path(percorso.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(percorso).toStdString());
#endif
}

QString TitoloAggiornamento() {
    return QStringLiteral("Fiscorama ") + QLatin1String(Versione::Completa);
}

// Messages about the archives that the file helpers raise while they read them.
void MostraAvvisoArchivi(const std::string& testo) {
    MsgBox(QString::fromStdString(testo), Icona::Esclamazione);
}

QSize DimensioneSchermo(const OpzioniAvvio& opzioni) {
    if (opzioni.dimensioneSchermo) return opzioni.dimensioneSchermo();
    const QScreen* schermo = QGuiApplication::primaryScreen();
    if (!schermo) return {};
    const qreal rapporto = schermo->devicePixelRatio();
    return {qRound(schermo->size().width() * rapporto),
            qRound(schermo->size().height() * rapporto)};
}

// The program ends during start-up: what it has written to the temporary folder goes too.
void FineDuranteAvvio() {
    if (Caricata<Principale>()) {
        Scarica<Principale>();
    } else {
        PuliziaRichiestaChiusura();
        PuliziaDopoChiusura();
    }
}

// Checked without loading it: a window that went away is not made again, hidden.
bool FinestraPrincipaleInVista() {
    return Caricata<Principale>() && IstanzaForm<Principale>()->isVisible();
}

// An error that is not the program's own, in words for the user: the library's descriptions are
// English and name its own insides. A system error keeps its number; anything else has none.
QString DescrizioneEstranea(const std::exception* errore, long& numero) {
    if (dynamic_cast<const std::bad_alloc*>(errore)) return QStringLiteral("Memoria insufficiente");
    if (const auto* sistema = dynamic_cast<const std::system_error*>(errore);
        sistema && (sistema->code().category() == std::generic_category() ||
                    sistema->code().category() == std::system_category())) {
        numero = sistema->code().value();
        const QString causa = QString::fromStdString(CausaErroreScrittura(numero));
        return causa.left(1).toUpper() + causa.mid(1);
    }
    return QStringLiteral("Errore interno del programma");
}

// How start-up ends when it does not hold the lock; nothing when it does.
std::optional<EsitoAvvio> SenzaIstanza(EsitoIstanza istanza) {
    switch (istanza) {
        case EsitoIstanza::Presa:
            return std::nullopt;
        case EsitoIstanza::AltraIstanza:
        case EsitoIstanza::Rinuncia:
            return EsitoAvvio{};
        case EsitoIstanza::NonScrivibile:
            break;
    }
    return EsitoAvvio{false, 1};
}

void Passo(const OpzioniAvvio& opzioni, PassoAvvio passo) {
    if (opzioni.passo) opzioni.passo(passo);
}

// The steps of start-up, in their order; `presa` becomes true once the lock is this start's.
EsitoAvvio Passi(const OpzioniAvvio& opzioni, bool& presa) {
    Passo(opzioni, PassoAvvio::Istanza);
    // The lock's own question, when there is one, is followed by its path check.
    if (const auto fine = SenzaIstanza(PrendiIstanzaUnica())) return *fine;
    presa = true;

    Passo(opzioni, PassoAvvio::Schermo);
    const QSize schermo = DimensioneSchermo(opzioni);
    if (SchermoRifiutato(schermo.width(), schermo.height())) {
        MsgBox(QString::fromUtf8(MessaggioRisoluzione.data(),
                                 static_cast<qsizetype>(MessaggioRisoluzione.size())),
               Icona::Informazione);
        RilasciaIstanzaUnica();
        return {};
    }
    // The upkeep writes with no message open; what it set aside is told once it is done.
    Passo(opzioni, PassoAvvio::Manutenzione);
    ImpostaAvvisoArchivi(nullptr);
    ManutenzioneAvvio(PercorsoFs(PercorsoApp()));
    ImpostaAvvisoArchivi(MostraAvvisoArchivi);
    Passo(opzioni, PassoAvvio::Aggiornamento);
    if (const auto fine = AggiornaArchivio()) {
        RilasciaIstanzaUnica();
        return *fine;
    }
    // The lock may have been removed or replaced while the last message was open.
    Passo(opzioni, PassoAvvio::Conferma);
    if (const auto fine = SenzaIstanza(ConfermaIstanzaUnica())) return *fine;
    Passo(opzioni, PassoAvvio::Comuni);
    modCodFis::EstraiFileComuni();
    AvvioApplicazione(opzioni);
    // Showing the windows handles events: a close of the main window among them has run its
    // clean-up, and ends the program now as it would once the event loop runs. Left alone, the
    // process would go on with no window and the lock held.
    if (!FinestraPrincipaleInVista()) {
        FineDuranteAvvio();
        RilasciaIstanzaUnica();
        return {};
    }
    return {true};
}

}  // namespace

EsitoAvvio Main(const OpzioniAvvio& opzioni) {
    // A full disk or a file-size limit is a failed write with a message, never the end.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only a start that holds the lock may take the files of the temporary folder away.
    bool presa = false;
    QString descrizione;
    long numero = 0;
    try {
        return Passi(opzioni, presa);
    } catch (const ErroreApplicazione& errore) {
        descrizione = QString::fromStdString(errore.what());
        numero = errore.Numero();
    } catch (const std::exception& errore) {
        descrizione = DescrizioneEstranea(&errore, numero);
    } catch (...) {
        descrizione = DescrizioneEstranea(nullptr, numero);
    }
    // Lines the upkeep set aside before the error are told first.
    ImpostaAvvisoArchivi(MostraAvvisoArchivi);
    MsgBox(descrizione + QStringLiteral(" - ") + QString::number(numero), Icona::Esclamazione,
           Pulsanti::Ok, QStringLiteral("Errore durante il caricamento dell'applicazione"));
    if (presa) {
        FineDuranteAvvio();
        RilasciaIstanzaUnica();
    }
    return {false, 1};
}

std::optional<EsitoAvvio> AggiornaArchivio() {
    const QString archivio = UnisciPercorso(PercorsoApp(), QStringLiteral("imu.dat"));
    if (!EsisteFile(archivio) || !ArchivioDaAggiornare(PercorsoFs(archivio))) return std::nullopt;

    const QString titolo = TitoloAggiornamento();
    const QString domanda =
        titolo + QStringLiteral(
                     "\r\n\r\nI dati dell'archivio verranno aggiornati alla presente versione.\r"
                     "Tali dati non saranno nè alterati nè modificati.\r\r"
                     "Verrà creato un file di backup IMUOLD.DAT nella stessa\r"
                     "cartella dell'applicazione, contenente i vecchi dati.\r\n\r\n"
                     "Buon lavoro.");
    if (MsgBox(domanda, Icona::Domanda, Pulsanti::SiNo, titolo) != Risposta::Si)
        return EsitoAvvio{};
    // Another start may have taken the archives while the question was open, and one that has
    // ended since may have upgraded them.
    if (const auto fine = SenzaIstanza(ConfermaIstanzaUnica())) return *fine;
    if (!ArchivioDaAggiornare(PercorsoFs(archivio))) return std::nullopt;

    const EsitoAggiornamento esito = AggiornaFileArchivio(PercorsoFs(PercorsoApp()));
    if (!esito.riuscito) {
        MsgBox(QStringLiteral("Aggiornamento dati archivio non riuscito (%1).\r\n"
                              "L'archivio non è stato modificato.")
                   .arg(QString::fromStdString(esito.errore)),
               Icona::Esclamazione, Pulsanti::Ok, titolo);
        return EsitoAvvio{false, 1};
    }
    MsgBox(QStringLiteral("Aggiornamento dati archivio completato."), Icona::Informazione,
           Pulsanti::Ok, titolo);
    return std::nullopt;
}

void AvvioApplicazione(const OpzioniAvvio& opzioni) {
    QPointer<Splash> splash;
    // However the steps end, the splash does not stay on top and the pointer is the default
    // again, before any message.
    const auto fine = qScopeGuard([&splash] {
        if (splash) {
            splash->InPrimoPiano(false);
            delete splash.data();
        }
        QGuiApplication::restoreOverrideCursor();
    });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Passo(opzioni, PassoAvvio::Splash);
    splash = new Splash();
    splash->MostraDisegnato();
    // A close handled while it was painted has discarded it: the start goes on without it.
    if (splash) splash->InPrimoPiano(true);
    // The pause blocks on purpose: nothing reacts until the splash has had its time.
    if (opzioni.pausaSplash > 0) QThread::msleep(static_cast<unsigned long>(opzioni.pausaSplash));
    if (opzioni.primaDelCalcolo) opzioni.primaDelCalcolo();
    Passo(opzioni, PassoAvvio::Calcolo);
    // The main window comes up painted under the splash before the splash goes, so the screen is
    // never left empty between the two.
    Form<MainForm>().Azzera();
    Form<MainForm>().Show();
    MostraDisegnata(Form<Principale>());
    Passo(opzioni, PassoAvvio::Finestre);
}

void ScaricaFinestre() {
    delete IstanzaForm<Principale>().data();
}

}  // namespace Modulo1
