/*
 * Turns a Messaggio into one call of the MsgBox seam and returns the answer unchanged. IconaDi
 * maps the message's icon kind to the seam's, and MostraMessaggio may afterwards give the focus to
 * a named child of the window.
 */
#include "calculation/MostraMessaggio.h"

#include <QWidget>

namespace Calcolo {

Icona IconaDi(IconaMessaggio icona) {
    switch (icona) {
        case IconaMessaggio::Nessuna:
            return Icona::Nessuna;
        case IconaMessaggio::Informazione:
            return Icona::Informazione;
        case IconaMessaggio::Esclamazione:
            return Icona::Esclamazione;
        case IconaMessaggio::Domanda:
            return Icona::Domanda;
        case IconaMessaggio::Critico:
            return Icona::Critico;
    }
    // Reached only by a value outside the listed enumerators, which then shows as information.
    return Icona::Informazione;
}

Risposta MostraMessaggio(const Messaggio& messaggio, QWidget* finestra) {
    const Risposta risposta =
        MsgBox(QString::fromStdString(messaggio.testo), IconaDi(messaggio.icona),
               messaggio.domanda ? Pulsanti::SiNo : Pulsanti::Ok,
               QString::fromStdString(messaggio.titolo));
    const bool avanti = risposta == Risposta::Si || risposta == Risposta::Ok;
    // A message without a question always sends the focus to its control. A question does so only
    // when not answered Yes. The control is looked up by object name among the window's children.
    if (finestra && !messaggio.controllo.empty() && (!messaggio.domanda || !avanti)) {
        if (auto* w = finestra->findChild<QWidget*>(QString::fromStdString(messaggio.controllo)))
            w->setFocus(Qt::OtherFocusReason);
    }
    return risposta;
}

}  // namespace Calcolo
