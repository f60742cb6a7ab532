#pragma once

#include "calculation/Messaggio.h"
#include "frame/Interazione.h"

class QWidget;

namespace Calcolo {

// The seam's icon for a message's icon.
Icona IconaDi(IconaMessaggio icona);

// Shows the message through the seam: Yes/No for a question, OK otherwise, with its title. Given
// the window, a refusal then moves the focus to the control it names, and a question does so only
// when it is answered No.
Risposta MostraMessaggio(const Messaggio& messaggio, QWidget* finestra = nullptr);

}  // namespace Calcolo
