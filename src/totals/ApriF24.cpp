/*
 * Passes the totals window's F24 requests on to the FinestreF24 windows.
 */
#include "totals/ApriF24.h"

#include "f24/FinestreF24.h"

namespace ApriF24 {

void ApriFinestraF24(bool soloSemplificato) {
    FinestreF24::MostraF24(soloSemplificato);
}

void ApriModelliF24() {
    FinestreF24::MostraModelliF24();
}

}  // namespace ApriF24
