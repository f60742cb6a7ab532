#pragma once

#include "calculation/Calcoli.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

// "Terreni agricoli condotti direttamente": the tiers of the land calculation, worked out from the
// income and rate the calculation window holds when it opens. Modal.
class Terreni : public QDialog {
    Q_OBJECT
  public:
    Terreni(const Calcolo::FigureTerreni& figure, QWidget* genitore);

    // The figures of the window's income and rate, or the message that says why there are none.
    static Calcolo::Esito<Calcolo::FigureTerreni> CalcolaScaglioni(const QString& Text3,
                                                                   const QString& Text4);

    QLabel* Label11 = nullptr;
    std::array<QLabel*, 2> Label10{};
    std::array<QLabel*, 4> Label3{};
    std::array<QLabel*, 4> Label4{};
    std::array<QLabel*, 4> Label6{};
    QLabel* Label8 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};
