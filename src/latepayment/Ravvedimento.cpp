#include "latepayment/Ravvedimento.h"

#include "frame/FinestraProvvisoria.h"

#include <QLabel>

Ravvedimento::Ravvedimento()
    : FinestraCompito(QStringLiteral("Ravvedimento"), QStringLiteral("Ravvedimento operoso")) {
    Label23 = new QLabel(this);
    Label23->setObjectName(QStringLiteral("Label23"));
    Label23->hide();
    PreparaFinestraProvvisoria(this, QColor(255, 228, 196));
}
