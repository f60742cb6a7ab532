#pragma once

#include <Qt>

#include <functional>
#include <string>
#include <string_view>

class QLineEdit;

// Leaving an amount box, the one place that writes an amount again once the user is done with it:
// the entry rules run it when the focus leaves the box, and before any command (a button pressed
// by the mouse or by its mnemonic, a shortcut, a menu or tool-bar command, Enter on a dialog's
// default button) while the user is still in a box they edited, so that the command reads the box
// as leaving it would leave it.
namespace Modulo1 {

// The window's form, on leaving, of a text the edit rewrite does not write: one the program set,
// or the user's edit of a malformed one. Empty: the text stays as it is.
using FormaUscita = std::function<std::string(std::string_view testo)>;

// The window's own rule once the box is left and its amount written: `motivo` is how the focus
// left, Qt::OtherFocusReason when a command reads the box with the user still in it.
using DopoUscita = std::function<void(Qt::FocusReason motivo)>;

// Binds the box to its leaving; CampoImporto binds every amount box. A box without decimals is
// written again as a whole number.
void LegaUscitaImporto(QLineEdit* box, bool decimali);

// How the amount box is left in its window.
void UscitaImporto(QLineEdit* box, FormaUscita forma, DopoUscita dopo = {});

// Leaves the box: the user's edit of an amount is written again in the box's format, its "."
// read as the thousands marks the edit moved ("1.000000,00" becomes 1.000.000,00); any other text
// takes the window's form; then the window's rule runs.
void LasciaImporto(QLineEdit* box, Qt::FocusReason motivo);

// Before a command: leaves the amount box that has the focus when the user changed it since the
// program wrote it.
void LasciaImportoInCorso();

}  // namespace Modulo1
