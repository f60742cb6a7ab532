#pragma once

#include "frame/FinestraCompito.h"

class QCheckBox;
class QListWidget;

// The totals of a taxpayer per municipality and year ("Totali utente").
class Verifica : public FinestraCompito {
    Q_OBJECT
  public:
    Verifica();

    QListWidget* List1;   // the properties of the selection; none: nothing to print
    QCheckBox* chkUnico;  // "Soluzione unica": the single-payment view
};
