#pragma once

#include <QString>

class QAbstractItemView;
class QPushButton;
class QWidget;

// Small pieces every window builds the same way.
namespace Modulo1 {

// A button named `nome` (its objectName) with caption `testo`. Enter presses it only when it has
// the focus, never as the default button of a dialog.
QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo);

// The hourglass for the whole application while it lives; the caller's pointer afterwards.
class CursoreAttesa {
  public:
    CursoreAttesa();
    ~CursoreAttesa();
    CursoreAttesa(const CursoreAttesa&) = delete;
    CursoreAttesa& operator=(const CursoreAttesa&) = delete;
};

// Leaves a list with no row chosen and none current. A list makes its first row current when it
// takes the focus, drawn as if chosen while nothing is, and the first arrow key would then choose
// the second row.
void NessunaRigaCorrente(QAbstractItemView& lista);

// How wide a window must be for a window manager to show its title whole: the title bold between
// the window's icon and three buttons, with room for the frame and the gaps. Never wider than the
// screen.
int LarghezzaPerIlTitolo(const QWidget& finestra);

// Shows a top-level window and returns once the window system has put it on screen and it has
// been painted (within a second), so that nothing unpainted shows while the caller keeps the
// event loop waiting. Events are handled meanwhile: a close among them may have hidden or deleted
// the window by the time this returns, which the caller must check before using it.
void MostraDisegnata(QWidget& finestra);

}  // namespace Modulo1
