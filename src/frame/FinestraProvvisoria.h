#pragma once

#include <QColor>

class FinestraCompito;

// The look of a task window whose real content is not written yet: its background and its
// caption as a heading, with a line telling the user so.
void PreparaFinestraProvvisoria(FinestraCompito* finestra, const QColor& sfondo);
