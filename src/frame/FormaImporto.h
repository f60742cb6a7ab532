#pragma once

#include <optional>
#include <string_view>

namespace Modulo1 {

// True when the text, without blanks or sign, is the figures of an Italian amount as the amount
// format writes them: the whole part plain digits or 1 to 3 digits followed by groups of ".ddd",
// then at most one "," with digits after it, and a digit somewhere. "33.5", "1.00", "1.2.3" and
// ".5" are not: the lenient reading would take them for other numbers (335, 100, 123, 5).
bool CifreImporto(std::string_view testo);

// The value of an amount the user edited in its box: digits, "." and at most one ",", with a
// digit somewhere. Each "." is one of the box's own thousands marks, which an edit moves but
// never puts anywhere else, so "1.000000,00" is 1000000 and "1.2340,56" is 12340.56. Nothing for
// any other text (blanks, a sign, a second ",").
std::optional<double> ImportoModificato(std::string_view testo);

}  // namespace Modulo1
