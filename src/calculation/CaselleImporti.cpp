#include "calculation/CaselleImporti.h"

#include "calculation/Letture.h"
#include "frame/ModificheImporto.h"
#include "frame/RegoleInserimento.h"
#include "frame/TestoImporti.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kLarghezza = 140;

}  // namespace

QLineEdit* CasellaImporto(QGridLayout& griglia, QWidget* genitore, const char* nome,
                          const QString& didascalia, int riga, const QFont& grassetto) {
    auto* c = new QLineEdit(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFont(grassetto);
    c->setFixedWidth(kLarghezza);
    griglia.addWidget(new QLabel(didascalia, genitore), riga, 0, Qt::AlignRight);
    griglia.addWidget(c, riga, 1);
    Modulo1::CampoImporto(c, 15, true);
    return c;
}

void LasciaImporto(QLineEdit* casella) {
    const auto valore = Modulo1::ImportoDaRiscrivere(casella);
    casella->setText(
        QString::fromStdString(valore ? Modulo1::FormatoImporto(*valore)
                                      : Calcolo::ImportoLasciato(casella->text().toStdString())));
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
