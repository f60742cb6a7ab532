/*
 * Builds the amount boxes and the total label of the deduction dialogs. Each box sits in a grid
 * row with its caption, and the total is sized to match the boxes.
 */
#include "calculation/CaselleImporti.h"

#include "calculation/Letture.h"
#include "frame/RegoleInserimento.h"
#include "frame/UscitaImporto.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The boxes and the total label share this width, so the total lines up under the column.
constexpr int kLarghezza = 140;

}  // namespace

QLineEdit* CasellaImporto(QGridLayout& griglia, QWidget* genitore, const char* nome,
                          const QString& didascalia, int riga, const QFont& grassetto) {
    // Both widgets get `genitore` as their Qt parent, which deletes them along with itself.
    auto* c = new QLineEdit(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFont(grassetto);
    c->setFixedWidth(kLarghezza);
    griglia.addWidget(new QLabel(didascalia, genitore), riga, 0, Qt::AlignRight);
    griglia.addWidget(c, riga, 1);
    Modulo1::CampoImporto(c, 15, true);
    // An empty box or a text that is no amount is left as the calculation reads it.
    Modulo1::UscitaImporto(c, Calcolo::ImportoLasciato);
    return c;
}

QLabel* EtichettaTotaleImporti(QWidget* genitore, const QFont& grassetto) {
    auto* totale = new QLabel(genitore);
    totale->setObjectName(QStringLiteral("lblTotale"));
    totale->setFont(grassetto);
    totale->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    totale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totale->setFixedWidth(kLarghezza);
    totale->setMargin(2);
    return totale;
}
