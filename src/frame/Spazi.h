#pragma once

#include <cstddef>
#include <string_view>

// The blanks a typed or pasted name or code may carry: space, tab, and the no-break space that
// text pasted from a web page brings. Texts are UTF-8.
namespace Utf8 {

// The length in bytes of the blank the text begins with, or ends with; 0 when there is none.
std::size_t SpazioIniziale(std::string_view testo);
std::size_t SpazioFinale(std::string_view testo);

}  // namespace Utf8
