#include "totals/Verifica.h"

#include "frame/FinestraProvvisoria.h"

#include <QCheckBox>
#include <QListWidget>

Verifica::Verifica()
    : FinestraCompito(QStringLiteral("Verifica"), QStringLiteral("Totali utente")) {
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    chkUnico = new QCheckBox(QStringLiteral("Soluzione unica"), this);
    chkUnico->setObjectName(QStringLiteral("chkUnico"));
    chkUnico->hide();
    PreparaFinestraProvvisoria(this, QColor(192, 255, 192));
}
