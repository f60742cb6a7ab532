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
// that was empty or a well-formed amount, or since the user's edit made it so. Nothing for a text
// the program set and the user left untouched, for an edit of a malformed text the program set
// (its "." may be no thousands mark) that has not yet become an amount, and for a box not
// followed.
std::optional<double> ImportoDaRiscrivere(const QLineEdit* box);

// The user changed the text since the program last set it.
bool ImportoInModifica(const QLineEdit* box);

// The box holds a malformed text the program set (an older record's "1000.50"), which the user's
// edits have not yet made an amount or empty: its keys edit it as plain text, never regrouping
// it, since its "." may be no thousands mark.
bool ImportoGrezzo(const QLineEdit* box);

// A paste over the whole text: the next key that writes is worked on an empty box, so that the
// box goes from its old text to the new in one edit. Ended by that key, or by `false`.
void SostituisciAlProssimoTasto(QLineEdit* box, bool sostituisci);
bool SostituisceAlProssimoTasto(const QLineEdit* box);

}  // namespace Modulo1
