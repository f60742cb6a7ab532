#include "frame/Principale.h"
#include "reports/StampaNonDisponibile.h"

void Principale::StampaArchivioPdf() {
    StampaNonDisponibile("dell'archivio");
}
