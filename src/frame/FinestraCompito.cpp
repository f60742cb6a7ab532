/*
 * The constructor hands each new window to the shared Ospita hook, and Show defers to Mostra; both
 * hooks are function-local statics, empty until the shell sets them.
 */
#include "frame/FinestraCompito.h"

FinestraCompito::FinestraCompito(const QString& nomeClasse, const QString& didascalia) {
    setObjectName(nomeClasse);
    setWindowTitle(didascalia);
    if (Ospita()) Ospita()(this);
}

void FinestraCompito::Show() {
    if (Mostra()) {
        Mostra()(this);
        return;
    }
    // Without the hook the window stands alone: shown, then raised above the desktop's other
    // windows.
    show();
    raise();
}

std::function<void(FinestraCompito*)>& FinestraCompito::Ospita() {
    static std::function<void(FinestraCompito*)> ospita;
    return ospita;
}

std::function<void(FinestraCompito*)>& FinestraCompito::Mostra() {
    static std::function<void(FinestraCompito*)> mostra;
    return mostra;
}
