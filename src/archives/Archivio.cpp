#include "archives/Archivio.h"

#include "frame/FinestraProvvisoria.h"

#include <QListWidget>

Archivio::Archivio()
    : FinestraCompito(QStringLiteral("Archivio"), QStringLiteral("Archivio dati")) {
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setSortingEnabled(true);
    List2->hide();
    PreparaFinestraProvvisoria(this, QColor(0, 192, 192));
}
