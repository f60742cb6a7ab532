#pragma once

#include <cstdint>

namespace Modulo1 {

// The task window whose report "Stampa" prints: 0 information, 1 calculation, 2 totals,
// 3 archive, 4 cadastral register, 5 late payment. The tool-bar commands set it, and so does
// every load of the calculation window (1).
inline std::int16_t FormAttiva = 0;

}  // namespace Modulo1
