#pragma once

#include "f24/LimitiCampi.h"

// Bounds small enough for a fuzzer's inputs to cross each of them, so every refusal of the
// readers is reached; the readers must hold to them as to the real ones.
inline constexpr LimitiCampi::Limiti kLimitiFuzz{3000, 150, 6, 12, 24};
