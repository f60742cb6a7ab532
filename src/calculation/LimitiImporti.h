#pragma once

#include <string_view>

// How large the amounts and the rate of a calculation may be. With the largest of each and the
// largest multiplier (farm land, x135 on the income raised by 25%), every result still fits its
// label in the calculation window, and the archive report prints the income and the tax of the
// year inside their columns at the report's own size.
namespace Calcolo {

// The largest amount the income and deduction boxes take: 999.999,99.
inline constexpr double ImportoMassimo = 999999.99;

// The rate per thousand stays below 100: two digits before the comma at most.
inline constexpr int CifreInterAliquota = 2;

// A rate text whose whole part has at most two digits.
bool AliquotaAmmessa(std::string_view testo);

}  // namespace Calcolo
