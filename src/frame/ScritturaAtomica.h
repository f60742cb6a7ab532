#pragma once

#include <QByteArray>
#include <QString>

namespace Modulo1 {

// Writes the whole file under a temporary name in the same folder, flushes it to disk and renames
// it over `percorso`: a reader sees the old file or the new one, never a part, and an existing file
// (or a link) at that name is replaced, never written through. False on any failure; the old file
// is then untouched and no temporary file is left. A new file gets mode 0600.
bool ScriviFileAtomico(const QString& percorso, const QByteArray& dati);

}  // namespace Modulo1
