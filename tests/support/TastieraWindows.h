#pragma once

#include "frame/TastiAlt.h"

// While it lives, the keys are read as a keyboard of Windows delivers them: AltGr as Ctrl and Alt
// held together.
class TastieraWindows {
  public:
    TastieraWindows() { Modulo1::ImpostaAltGrRiportato(Modulo1::AltGrRiportato::ConCtrlAlt); }
    ~TastieraWindows() { Modulo1::ImpostaAltGrRiportato(std::nullopt); }
    TastieraWindows(const TastieraWindows&) = delete;
    TastieraWindows& operator=(const TastieraWindows&) = delete;
};
