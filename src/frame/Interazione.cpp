#include "frame/Interazione.h"

#include "frame/InterazioneQt.h"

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
