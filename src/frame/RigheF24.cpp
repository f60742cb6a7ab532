/*
 * Empties the shared F24 row texts; the row count and the flags keep their values.
 */
#include "frame/RigheF24.h"

namespace Modulo1 {

void AzzeraRigheF24() {
    RigheF24.clear();
}

}  // namespace Modulo1
