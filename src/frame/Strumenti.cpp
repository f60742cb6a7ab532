/*
 * Builds the tools window, titled and tinted through PreparaFinestraProvvisoria.
 */
#include "frame/Strumenti.h"

#include "frame/FinestraProvvisoria.h"

Strumenti::Strumenti()
    : FinestraCompito(QStringLiteral("Strumenti"), QStringLiteral("Strumenti di utilità")) {
    PreparaFinestraProvvisoria(this, QColor(213, 249, 255));
}
