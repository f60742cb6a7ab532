#pragma once

#include <optional>
#include <string>
#include <string_view>

// Fields of imu.dat read as the numbers they show. The archive comes from outside the program
// (backups, hand edits, other writers), so a field that is not a number is reported, never
// trusted.
namespace Totali {

// An Italian number: blanks around, an optional sign, digits with "." between thousands, at most
// one "," before the decimals, and an optional exponent ("1,5E-05"). "0.00" reads 0. Nothing for
// any other text, the empty one included.
std::optional<double> LeggiNumero(std::string_view testo);

}  // namespace Totali
