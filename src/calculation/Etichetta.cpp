/*
 * Gives result labels a text-change signal and builds the white result labels of the calculation
 * window. setText emits testoCambiato only when the text actually differs. NuovaEtichettaRisultato
 * creates an Etichetta through the shared CasellaBianca helper, then sets its text colour,
 * plain-text format and margin.
 */
#include "calculation/Etichetta.h"

#include "frame/CasellaBianca.h"

void Etichetta::setText(const QString& testo) {
    // When the text is the same nothing is set and no signal is sent, so rewriting the shown value
    // starts no reaction in the window.
    if (text() == testo) return;
    QLabel::setText(testo);
    emit testoCambiato(testo);
}

Etichetta* NuovaEtichettaRisultato(const char* nome, QWidget* genitore,
                                   Qt::Alignment allineamento) {
    auto* e = Modulo1::CasellaBianca<Etichetta>(genitore, QString::fromLatin1(nome), allineamento,
                                                QFrame::Panel, QFrame::Sunken);
    QPalette p = e->palette();
    // Black text is set on the WindowText role, the role a label paints its text with.
    p.setColor(QPalette::WindowText, Qt::black);
    e->setPalette(p);
    // Plain text, so an amount or a code is never read as rich text.
    e->setTextFormat(Qt::PlainText);
    e->setMargin(2);
    return e;
}
