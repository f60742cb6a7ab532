#include "frame/Interazione.h"

#include "frame/InterazioneQt.h"

#include <QApplication>
#include <QDir>

namespace {
Interazione* g_sostituto = nullptr;
}

Interazione& interazione() {
    static InterazioneQt reale;
    return g_sostituto ? *g_sostituto : reale;
}

void ImpostaInterazione(Interazione* sostituto) {
    g_sostituto = sostituto;
}

Risposta MsgBox(const QString& testo, Icona icona, Pulsanti pulsanti, const QString& titolo) {
    // A message shown while the caller holds the hourglass (writing or opening a document, say)
    // gets the arrow: the user is asked to read and answer, not to wait.
    const QCursor* cursore = QApplication::overrideCursor();
    const bool freccia = cursore && cursore->shape() != Qt::ArrowCursor;
    if (freccia) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const Risposta risposta = interazione().Messaggio(testo, titolo, icona, pulsanti);
    if (freccia) QApplication::restoreOverrideCursor();
    return risposta;
}

bool ApriDocumentoConAvviso(const QString& percorso) {
    if (interazione().ApriDocumento(percorso)) return true;
    MsgBox(QStringLiteral("Impossibile aprire il file %1.").arg(QDir::toNativeSeparators(percorso)),
           Icona::Esclamazione);
    return false;
}
