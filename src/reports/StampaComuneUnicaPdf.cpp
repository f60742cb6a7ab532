#include "frame/Principale.h"
#include "reports/StampaNonDisponibile.h"

void Principale::StampaComuneUnicaPdf() {
    StampaNonDisponibile("dei totali in unica soluzione");
}
