/*
 * Implements a modeless dialog that hides the main window while it is open and shows it again
 * however it closes. Apri hides the main window and shows the dialog. Chiudi is the dialog's own
 * way out, closeEvent handles a close started from outside, and reject handles Escape. m_chiusura
 * records that a close is under way, so the main window is restored only once and the
 * outside-close hook runs only when Chiudi was not the cause.
 */
#include "calculation/DialogoSenzaPrincipale.h"

#include "frame/FinestraPrincipale.h"

#include <QCloseEvent>

DialogoSenzaPrincipale::DialogoSenzaPrincipale(QWidget* genitore) : QDialog(genitore) {
    // A fixed border and no control box: the dialog's buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // When the dialog closes Qt deletes it, so a caller must not keep its pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this window must never quit the application, even when no other window is visible at
    // that moment.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
}

void DialogoSenzaPrincipale::Apri() {
    Modulo1::NascondiPrincipale();
    show();
    raise();
    activateWindow();
}

void DialogoSenzaPrincipale::Chiudi() {
    // Chiudi can be reached again while its own close() is running: the flag makes the second call
    // a no-op.
    if (m_chiusura) return;
    m_chiusura = true;
    Modulo1::MostraPrincipale();
    if (QWidget* principale = Modulo1::FinestraPrincipale()) principale->activateWindow();
    close();
}

void DialogoSenzaPrincipale::closeEvent(QCloseEvent* evento) {
    if (!m_chiusura) {
        m_chiusura = true;
        // A close that Chiudi did not start first runs the subclass's hook, then brings the main
        // window back before the base close goes ahead.
        AllaChiusuraEsterna();
        Modulo1::MostraPrincipale();
    }
    QDialog::closeEvent(evento);
}

void DialogoSenzaPrincipale::reject() {
    // Once a close is under way, the base reject finishes it. Otherwise Escape becomes close(), so
    // that closeEvent takes the outside-close path and the main window returns.
    if (m_chiusura) {
        QDialog::reject();
    } else {
        close();
    }
}
