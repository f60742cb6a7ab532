/*
 * Principale's report of the totals for advance and balance only tells the user that it is not
 * available yet.
 */
#include "frame/Principale.h"
#include "reports/StampaNonDisponibile.h"

void Principale::StampaComunePdf() {
    StampaNonDisponibile("dei totali per acconto e saldo");
}
