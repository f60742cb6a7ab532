#pragma once

#include <QWidget>

class QLabel;

// The window shown while the program starts: the picture, the version and the copyright.
class Splash : public QWidget {
    Q_OBJECT
  public:
    Splash();

    // Shows the window and returns once it is on screen and painted, so that a pause that
    // processes no events leaves it drawn.
    void MostraDisegnato();
    // Above every other window of the desktop, or not; it neither moves nor resizes.
    void InPrimoPiano(bool sopra);

    QLabel* Label4;  // "Versione 6.5.0"
    QLabel* Label5;  // the copyright notice

  protected:
    void paintEvent(QPaintEvent* evento) override;
};
