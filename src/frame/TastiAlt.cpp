#include "frame/TastiAlt.h"

#include "frame/Interazione.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace Modulo1 {

namespace {

// A control whose text or choice the user changes with the keyboard.
bool Casella(const QObject* oggetto) {
    if (const auto* box = qobject_cast<const QLineEdit*>(oggetto)) return !box->isReadOnly();
    if (qobject_cast<const QComboBox*>(oggetto)) return true;
    if (const auto* t = qobject_cast<const QTextEdit*>(oggetto)) return !t->isReadOnly();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(oggetto)) return !t->isReadOnly();
    return false;
}

// Modifier keys pressed alone, which type nothing.
bool Modificatore(int tasto) {
    switch (tasto) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_Mode_switch:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            return true;
        default:
            return false;
    }
}

// The text is made of characters a user types, no control character among them.
bool Stampabile(const QString& testo) {
    if (testo.isEmpty()) return false;
    for (const char32_t c : testo.toUcs4())
        if (!QChar::isPrint(c)) return false;
    return true;
}

std::optional<AltGrRiportato> altGrImpostato;

AltGrRiportato AltGrDellaPiattaforma() {
    if (altGrImpostato) return *altGrImpostato;
    return QGuiApplication::platformName() == QLatin1String("windows") ? AltGrRiportato::ConCtrlAlt
                                                                       : AltGrRiportato::DaSolo;
}

// AltGr where the platform reports it as Ctrl and Alt together: a printable character. A real
// Ctrl+Alt+letter gives a control character or nothing. Elsewhere AltGr comes without Alt, and a
// Ctrl+Alt key types nothing, though it carries its character (".", "1").
bool AltGr(const QKeyEvent* k) {
    const auto mod = k->modifiers();
    return AltGrDellaPiattaforma() == AltGrRiportato::ConCtrlAlt && (mod & Qt::ControlModifier) &&
           (mod & Qt::AltModifier) && !(mod & Qt::MetaModifier) && Stampabile(k->text());
}

// The box a key pressed on `oggetto` is for. A completer's list, open over its box, has the keys
// while it is shown and hands those it does not use to the box by calling its event() directly,
// past this filter: such a key is judged here, as the box's.
const QObject* Destinatario(const QObject* oggetto) {
    const auto* elenco = qobject_cast<const QAbstractItemView*>(oggetto);
    if (!elenco || !elenco->isWindow() || !elenco->model()) return oggetto;
    const auto* completamento = qobject_cast<const QCompleter*>(elenco->model()->parent());
    if (completamento && completamento->popup() == elenco && completamento->widget())
        return completamento->widget();
    return oggetto;
}

class TastiAlt : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<const QKeyEvent*>(evento);
        const auto mod = k->modifiers();
        if (!(mod & (Qt::AltModifier | Qt::MetaModifier))) return false;
        const QObject* casella = Destinatario(oggetto);
        if (!Casella(casella)) return false;
        if (AltGr(k)) {
            // The character typed, as a key without Ctrl and Alt: the box's filters and rules
            // (or the completer's list, which hands it on) take it as they take it from a keyboard
            // that reports AltGr on its own.
            QKeyEvent carattere(QEvent::KeyPress, k->key(),
                                mod & ~(Qt::ControlModifier | Qt::AltModifier), k->text(),
                                k->isAutoRepeat(), k->count());
            QCoreApplication::sendEvent(oggetto, &carattere);
            return true;
        }
        if (Passa(casella, k)) return false;
        interazione().Beep();
        return true;
    }

  private:
    // Keys with Alt that change no text: modifiers alone; Enter and Escape of a one-line box,
    // which move to the next or previous field (in a box of several lines they would type); and
    // Alt+Down, which opens a combo box's list.
    static bool Passa(const QObject* oggetto, const QKeyEvent* k) {
        const int tasto = k->key();
        if (Modificatore(tasto)) return true;
        if (tasto == Qt::Key_unknown && k->text().isEmpty()) return true;
        const bool righe =
            qobject_cast<const QTextEdit*>(oggetto) || qobject_cast<const QPlainTextEdit*>(oggetto);
        if (!righe &&
            (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Escape))
            return true;
        const auto mod = k->modifiers() & ~Qt::KeypadModifier;
        return tasto == Qt::Key_Down && mod == Qt::AltModifier &&
               qobject_cast<const QComboBox*>(oggetto);
    }
};

}  // namespace

void ImpostaAltGrRiportato(std::optional<AltGrRiportato> modo) {
    altGrImpostato = modo;
}

void InstallaTastiAlt(QCoreApplication& app) {
    static QPointer<TastiAlt> filtro;
    if (filtro && filtro->parent() == &app) return;
    filtro = new TastiAlt(&app);
    app.installEventFilter(filtro);
}

}  // namespace Modulo1
