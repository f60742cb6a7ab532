#include "frame/Principale.h"
#include "reports/StampaNonDisponibile.h"

void Principale::StampaCatastoPdf() {
    StampaNonDisponibile("dei dati catastali");
}
