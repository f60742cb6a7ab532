/*
 * Dresses a placeholder task window with the given background, its caption as a bold heading at
 * twice the font size, and a centred, wrapped note, stacked vertically a little above the middle.
 */
#include "frame/FinestraProvvisoria.h"

#include "frame/FinestraCompito.h"

#include <QLabel>
#include <QVBoxLayout>

void PreparaFinestraProvvisoria(FinestraCompito* finestra, const QColor& sfondo) {
    // A child widget paints its palette's Window colour only with auto-fill on.
    finestra->setAutoFillBackground(true);
    QPalette tavolozza = finestra->palette();
    tavolozza.setColor(QPalette::Window, sfondo);
    finestra->setPalette(tavolozza);

    // The caption is read now, so a later change of the window title does not reach the heading.
    auto* titolo = new QLabel(finestra->windowTitle(), finestra);
    titolo->setObjectName(QStringLiteral("TitoloProvvisorio"));
    QFont carattere = titolo->font();
    carattere.setPointSizeF(carattere.pointSizeF() * 2);
    carattere.setBold(true);
    titolo->setFont(carattere);
    titolo->setAlignment(Qt::AlignCenter);
    auto* nota = new QLabel(
        QStringLiteral("Questa funzione sarà disponibile in una prossima versione."), finestra);
    nota->setAlignment(Qt::AlignCenter);
    nota->setWordWrap(true);

    // The layout is installed on the window here, so this is meant to run once per window;
    // stretches 2 above and 3 below set the block slightly above centre.
    auto* disposizione = new QVBoxLayout(finestra);
    disposizione->addStretch(2);
    disposizione->addWidget(titolo);
    disposizione->addSpacing(8);
    disposizione->addWidget(nota);
    disposizione->addStretch(3);
}
