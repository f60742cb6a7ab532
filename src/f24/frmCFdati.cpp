#include "f24/frmCFdati.h"

#include "frame/FinestraPrincipale.h"
#include "frame/Interazione.h"
#include "frame/modCodFis.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
QPointer<frmCFdati> g_istanza;
}

frmCFdati::frmCFdati()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmCFdati"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Calcolo Codice Fiscale"));
    auto* etichetta = new QLabel(QStringLiteral("Codice fiscale:"), this);
    txtCodiceFiscale = new QLineEdit(this);
    txtCodiceFiscale->setObjectName(QStringLiteral("txtCodiceFiscale"));
    txtCodiceFiscale->setReadOnly(true);
    cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    connect(cmdChiudi, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(etichetta);
    layout->addWidget(txtCodiceFiscale);
    layout->addWidget(cmdChiudi, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    modCodFis::CaricaComuni();
}

frmCFdati* frmCFdati::Mostra() {
    if (!g_istanza) {
        g_istanza = new frmCFdati;
        g_istanza->adjustSize();
        if (const QScreen* schermo = g_istanza->screen())
            g_istanza->move(schermo->availableGeometry().center() - g_istanza->rect().center());
    }
    g_istanza->show();
    return g_istanza;
}

frmCFdati* frmCFdati::Istanza() {
    return g_istanza;
}

void frmCFdati::closeEvent(QCloseEvent* evento) {
    if (!txtCodiceFiscale->text().isEmpty()) interazione().ImpostaAppunti(txtCodiceFiscale->text());
    if (g_istanza == this) g_istanza = nullptr;
    modCodFis::SvuotaComuni();
    evento->accept();
    Modulo1::MostraPrincipale();
}
