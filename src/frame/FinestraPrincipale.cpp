/*
 * Keeps the main window in a QPointer, so once that widget is destroyed the getter returns null
 * and hiding or showing does nothing.
 */
#include "frame/FinestraPrincipale.h"

#include <QPointer>
#include <QWidget>

namespace Modulo1 {

namespace {
QPointer<QWidget> g_principale;
}

QWidget* FinestraPrincipale() {
    return g_principale;
}

void ImpostaFinestraPrincipale(QWidget* finestra) {
    g_principale = finestra;
}

void NascondiPrincipale() {
    if (g_principale) g_principale->hide();
}

void MostraPrincipale() {
    if (g_principale) g_principale->show();
}

}  // namespace Modulo1
