#include "frame/Principale.h"
#include "reports/StampaNonDisponibile.h"

void Principale::StampaImpostaPdf() {
    StampaNonDisponibile("del calcolo IMU");
}
