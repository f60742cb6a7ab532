#pragma once

#include "frame/FinestraCompito.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The calculation window ("Calcola IMU"). Loading it makes it the window whose report "Stampa"
// prints.
class MainForm : public FinestraCompito {
    Q_OBJECT
  public:
    MainForm();

    // Back to the values of a new calculation.
    void Azzera();

    QComboBox* Combo1;      // taxpayer
    QComboBox* Combo3;      // address
    QComboBox* Combo2;      // municipality
    QLineEdit* Text2;       // tax year
    QLabel* Label8;         // tax of the property; empty until calculated
    QPushButton* Command1;  // "&Calcola IMU"
};
