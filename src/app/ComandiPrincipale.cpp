/*
 * Maps a tool-bar command number to an AzioneComando, a record of effects the caller carries out;
 * this code itself touches no window. Every command that shows a task window goes through one
 * helper, which also asks for the open tasks to be closed first.
 */
#include "app/ComandiPrincipale.h"

namespace Modulo1 {

namespace {

// A nullopt formAttiva leaves FormAttiva as it is, as command 7 needs.
AzioneComando MostraCompito(FinestraCompitoId finestra, std::optional<int> formAttiva,
                            bool stampa) {
    AzioneComando a;
    a.chiudiCompiti = true;
    a.mostra = finestra;
    a.formAttiva = formAttiva;
    a.stampaAbilitata = stampa;
    return a;
}

}  // namespace

AzioneComando AzioneDelComando(int numero) {
    AzioneComando a;
    // Command numbers and FormAttiva values part after 4: command 6 sets FormAttiva 5. Print (5),
    // help (8) and exit (10) show no window, and any other number returns an all-default action.
    switch (numero) {
        case 1:
            return MostraCompito(FinestraCompitoId::MainForm, 1, true);
        case 2:
            a = MostraCompito(FinestraCompitoId::Verifica, 2, true);
            a.spegniSuggerimenti = true;
            return a;
        case 3:
            return MostraCompito(FinestraCompitoId::Archivio, 3, true);
        case 4:
            return MostraCompito(FinestraCompitoId::Immobili, 4, true);
        case 5:
            a.stampa = true;
            return a;
        case 6:
            return MostraCompito(FinestraCompitoId::Ravvedimento, 5, true);
        case 7:
            return MostraCompito(FinestraCompitoId::Strumenti, std::nullopt, false);
        case 8:
            a.guida = true;
            a.stampaAbilitata = false;
            return a;
        case 9:
            return MostraCompito(FinestraCompitoId::About, 0, false);
        case 10:
            a.esci = true;
            return a;
        default:
            return a;
    }
}

}  // namespace Modulo1
