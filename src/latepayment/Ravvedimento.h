#pragma once

#include "frame/FinestraCompito.h"

class QLabel;

// The late-payment correction ("Ravvedimento operoso").
class Ravvedimento : public FinestraCompito {
    Q_OBJECT
  public:
    Ravvedimento();

    QLabel* Label23;  // grand total of the correction; empty until one is computed
};
