#include "frame/Principale.h"
#include "reports/StampaNonDisponibile.h"

void Principale::StampaImmobilePdf() {
    StampaNonDisponibile("dell'immobile");
}
