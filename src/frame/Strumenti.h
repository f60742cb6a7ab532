#pragma once

#include "frame/FinestraCompito.h"

// The tools window ("Strumenti di utilità"): backup, restore, import, blank forms.
class Strumenti : public FinestraCompito {
    Q_OBJECT
  public:
    Strumenti();
};
