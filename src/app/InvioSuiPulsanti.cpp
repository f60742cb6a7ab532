/*
 * An event filter on the whole application turns Return or Enter on a push button into one click;
 * events of any other kind, key or object pass on untouched.
 */
#include "app/InvioSuiPulsanti.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace Modulo1 {

namespace {

class InvioSuiPulsanti : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        auto* pulsante = qobject_cast<QPushButton*>(oggetto);
        if (!pulsante) return false;
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() != Qt::Key_Return && tasto->key() != Qt::Key_Enter) return false;
        // Only no modifier or the keypad flag passes, so Shift+Enter or Ctrl+Return reach the
        // button unchanged.
        if (tasto->modifiers() & ~Qt::KeypadModifier) return false;
        // A key held down presses the button once, not once per repeat.
        if (tasto->isAutoRepeat()) return true;
        if (pulsante->isEnabled() && pulsante->isVisible()) pulsante->click();
        return true;
    }
};

}  // namespace

void InstallaInvioSuiPulsanti(QCoreApplication& app) {
    // QPointer turns null when the filter dies with its application, so a later application gets a
    // new filter, and a second call on the same one installs nothing.
    static QPointer<InvioSuiPulsanti> filtro;
    if (filtro && filtro->parent() == &app) return;
    filtro = new InvioSuiPulsanti(&app);
    app.installEventFilter(filtro);
}

}  // namespace Modulo1
