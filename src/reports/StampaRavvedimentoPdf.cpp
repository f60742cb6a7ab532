#include "frame/Principale.h"
#include "reports/StampaNonDisponibile.h"

void Principale::StampaRavvedimentoPdf() {
    StampaNonDisponibile("del ravvedimento");
}
