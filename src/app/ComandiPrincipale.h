#pragma once

#include <optional>

// The ten commands of the main window's tool bar, numbered as the buttons are added, and what
// each one does to the task windows, the active-window code and the "Stampa" button.
namespace Modulo1 {

enum class FinestraCompitoId {
    Nessuna,
    MainForm,
    Verifica,
    Archivio,
    Immobili,
    Ravvedimento,
    Strumenti,
    About
};

struct AzioneComando {
    bool chiudiCompiti = false;  // Principale.Chiudi first
    FinestraCompitoId mostra = FinestraCompitoId::Nessuna;
    std::optional<int> formAttiva;        // new FormAttiva; nothing leaves it as it is
    std::optional<bool> stampaAbilitata;  // new state of "Stampa"; nothing leaves it as it is
    bool spegniSuggerimenti = false;      // tips off for the rest of the run
    bool stampa = false;                  // print dispatch
    bool guida = false;                   // user guide in the browser
    bool esci = false;                    // both halves of the clean-up, then the end
};

// The number 0 and any number outside 1..10 do nothing.
AzioneComando AzioneDelComando(int numero);

}  // namespace Modulo1
