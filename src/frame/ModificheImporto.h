#pragma once

#include <optional>

class QLineEdit;

// What the user has done to an amount box since the program last wrote its text, so that leaving
// the box can tell a figure the user edited from a text a record brought.
namespace Modulo1 {

// Follows the box from now on, its present text taken as written by the program. The entry
// rules bind every amount box to it.
void SeguiModificheImporto(QLineEdit* box);

// The value to write again in the box's format on leaving it: its text read as ImportoModificato
// reads it, when the user changed it (typed, deleted, pasted) since the program last set a text
// that was empty or a well-formed amount. Nothing for a text the program set and the user left
// untouched, for an edit of a malformed text the program set (its "." may be no thousands mark),
// and for a box not followed.
std::optional<double> ImportoDaRiscrivere(const QLineEdit* box);

}  // namespace Modulo1
