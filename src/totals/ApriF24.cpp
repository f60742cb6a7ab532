#include "totals/ApriF24.h"

#include "frame/FinestraPrincipale.h"
#include "frame/Interazione.h"

#include <QApplication>

// Until the F24 windows are part of the program the user is told so, and the main window comes
// back at once.
namespace ApriF24 {

namespace {
void NonDisponibile(const QString& testo) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    MsgBox(testo, Icona::Informazione);
    QApplication::restoreOverrideCursor();
    Modulo1::MostraPrincipale();
}
}  // namespace

void ApriFinestraF24(bool) {
    NonDisponibile(QStringLiteral("La compilazione del modello F24 non è ancora disponibile."));
}

void ApriModelliF24() {
    NonDisponibile(QStringLiteral("L'archivio dei modelli F24 non è ancora disponibile."));
}

}  // namespace ApriF24
