#pragma once

#include "frame/FinestraCompito.h"

class QComboBox;
class QListWidget;

// The cadastral register of one owner ("Dati catastali").
class Immobili : public FinestraCompito {
    Q_OBJECT
  public:
    Immobili();

    QComboBox* cboUtente;     // the owner whose records are listed
    QListWidget* lstCatasto;  // the owner's records, one a line
};
