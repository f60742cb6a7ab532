#pragma once

#include "frame/FinestraCompito.h"

class QListWidget;

// The archive browser of the calculations ("Archivio dati").
class Archivio : public FinestraCompito {
    Q_OBJECT
  public:
    Archivio();

    // Every line of imu.dat, one record an item, sorted and hidden.
    QListWidget* List2;
};
