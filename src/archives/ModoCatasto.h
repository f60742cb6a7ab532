#pragma once

#include <cstdint>

namespace Modulo1 {

// The mode in which the register browser opens the cadastral entry window: 0 view, 1 new,
// 2 modify. The categories window reads it too.
inline std::int16_t ModoCatasto = 0;

}  // namespace Modulo1
