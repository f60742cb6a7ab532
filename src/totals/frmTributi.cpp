#include "totals/frmTributi.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Tributo {
    const char* codice;
    const char* descrizione;
};

// Resolutions 35/E of 2012 and 33/E of 2013.
constexpr Tributo Tributi[] = {
    {"3912", "Abitazione principale e relative pertinenze - COMUNE"},
    {"3913", "Fabbricati rurali a uso strumentale - COMUNE"},
    {"3914", "Terreni - COMUNE"},
    {"3915", "Terreni - STATO"},
    {"3916", "Aree fabbricabili - COMUNE"},
    {"3917", "Aree fabbricabili - STATO"},
    {"3918", "Altri fabbricati - COMUNE"},
    {"3919", "Altri fabbricati - STATO"},
    {"3923", "Interessi da accertamento - COMUNE"},
    {"3924", "Sanzioni da accertamento - COMUNE"},
    {"3925", "Immobili a uso produttivo classificati nel gruppo catastale D - STATO"},
    {"3930", "Immobili a uso produttivo classificati nel gruppo catastale D - INCREMENTO COMUNE"},
};

}  // namespace

frmTributi::frmTributi(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmTributi"));
    setWindowTitle(QStringLiteral("Codici tributi IMU per il modello F24"));
    lstTributi = new QListWidget(this);
    lstTributi->setObjectName(QStringLiteral("lstTributi"));
    lstTributi->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const auto& t : Tributi)
        lstTributi->addItem(QStringLiteral("%1   %2").arg(QLatin1String(t.codice),
                                                          QString::fromUtf8(t.descrizione)));
    cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstTributi);
    layout->addWidget(cmdChiudi, 0, Qt::AlignHCenter);
    lstTributi->setMinimumWidth(lstTributi->sizeHintForColumn(0) + 2 * lstTributi->frameWidth() +
                                8);
    lstTributi->setMinimumHeight(lstTributi->sizeHintForRow(0) * lstTributi->count() +
                                 2 * lstTributi->frameWidth());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmTributi::MostraModale(QWidget* parent) {
    frmTributi finestra(parent);
    finestra.exec();
}
