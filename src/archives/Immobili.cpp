#include "archives/Immobili.h"

#include "frame/FinestraProvvisoria.h"

#include <QComboBox>
#include <QListWidget>

Immobili::Immobili()
    : FinestraCompito(QStringLiteral("Immobili"), QStringLiteral("Dati catastali")) {
    cboUtente = new QComboBox(this);
    cboUtente->setObjectName(QStringLiteral("cboUtente"));
    cboUtente->setEditable(true);
    cboUtente->hide();
    lstCatasto = new QListWidget(this);
    lstCatasto->setObjectName(QStringLiteral("lstCatasto"));
    lstCatasto->hide();
    PreparaFinestraProvvisoria(this, QColor(255, 235, 168));
}
