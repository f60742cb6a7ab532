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
    return interazione().Messaggio(testo, titolo, icona, pulsanti);
}

bool ApriDocumentoConAvviso(const QString& percorso) {
    if (interazione().ApriDocumento(percorso)) return true;
    MsgBox(QStringLiteral("Impossibile aprire il file %1.").arg(QDir::toNativeSeparators(percorso)),
           Icona::Esclamazione);
    return false;
}

void MsgBoxConFreccia(const QString& testo, Icona icona) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    MsgBox(testo, icona);
    QApplication::restoreOverrideCursor();
}
