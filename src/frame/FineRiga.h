#pragma once

#include <string_view>

namespace Modulo1 {

// The line end of text handed to other programs through the desktop (the clipboard): CR LF on
// Windows, LF elsewhere. The program's files keep CR LF everywhere.
#ifdef _WIN32
inline constexpr std::string_view FineRigaSistema = "\r\n";
#else
inline constexpr std::string_view FineRigaSistema = "\n";
#endif

}  // namespace Modulo1
