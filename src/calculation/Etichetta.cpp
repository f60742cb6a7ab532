#include "calculation/Etichetta.h"

void Etichetta::setText(const QString& testo) {
    if (text() == testo) return;
    QLabel::setText(testo);
    emit testoCambiato(testo);
}

Etichetta* NuovaEtichettaRisultato(const char* nome, QWidget* genitore,
                                   Qt::Alignment allineamento) {
    auto* e = new Etichetta(genitore);
    e->setObjectName(QString::fromLatin1(nome));
    e->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    e->setAutoFillBackground(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    e->setPalette(p);
    e->setAlignment(allineamento);
    e->setTextFormat(Qt::PlainText);
    e->setMargin(2);
    return e;
}
