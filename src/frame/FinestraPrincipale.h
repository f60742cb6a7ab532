#pragma once

class QWidget;

// The main window, for the dialogs that hide it while they are open and show it again after.
namespace Modulo1 {

QWidget* FinestraPrincipale();
void ImpostaFinestraPrincipale(QWidget* finestra);

// Hide or show the main window; nothing when there is none (tests of a lone dialog).
void NascondiPrincipale();
void MostraPrincipale();

}  // namespace Modulo1
