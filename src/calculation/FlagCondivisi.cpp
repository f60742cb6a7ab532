/*
 * Defines the two flags shared between windows; both start false.
 */
#include "calculation/FlagCondivisi.h"

namespace Modulo1 {

bool NoAutoCompleta = false;
bool CaricaDaArchivio = false;

}  // namespace Modulo1
