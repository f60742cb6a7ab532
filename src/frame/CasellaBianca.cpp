/*
 * Sets the frame, then turns on background filling so the palette's Window colour, set to white,
 * is painted behind the text.
 */
#include "frame/CasellaBianca.h"

#include <QPalette>

namespace Modulo1 {

void VestiCasellaBianca(QLabel& etichetta, QFrame::Shape forma, QFrame::Shadow ombra) {
    etichetta.setFrameShape(forma);
    etichetta.setFrameShadow(ombra);
    etichetta.setAutoFillBackground(true);
    QPalette p = etichetta.palette();
    p.setColor(QPalette::Window, Qt::white);
    etichetta.setPalette(p);
}

}  // namespace Modulo1
