/*
 * Shows an information box saying that the named report is not available yet.
 */
#include "reports/StampaNonDisponibile.h"

#include "frame/Interazione.h"

void StampaNonDisponibile(const char* cosa) {
    MsgBox(QStringLiteral("La stampa %1 non è ancora disponibile.").arg(QString::fromUtf8(cosa)),
           Icona::Informazione);
}
