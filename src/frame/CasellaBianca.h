#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>

// The value box of the windows: a label that shows a result or a looked-up value on a white ground
// inside a frame, set apart from the captions on the window's grey.
namespace Modulo1 {

// Dresses `etichetta` as a value box with a frame of shape `forma` and shadow `ombra`: a plain
// line (QFrame::Box) or a sunken panel (QFrame::Panel, QFrame::Sunken).
void VestiCasellaBianca(QLabel& etichetta, QFrame::Shape forma,
                        QFrame::Shadow ombra = QFrame::Plain);

// A new value box of class T (QLabel or a kind of it), named `nome` (its objectName), its text
// aligned by `allineamento`.
template <class T = QLabel>
T* CasellaBianca(QWidget* genitore, const QString& nome, Qt::Alignment allineamento,
                 QFrame::Shape forma, QFrame::Shadow ombra = QFrame::Plain) {
    auto* casella = new T(genitore);
    casella->setObjectName(nome);
    VestiCasellaBianca(*casella, forma, ombra);
    casella->setAlignment(allineamento);
    return casella;
}

}  // namespace Modulo1
