#pragma once

#include <string_view>

// How large the amounts and the rate of a calculation may be. The income box also holds the
// market value of building land, where a few million euro are ordinary; with the largest income,
// rate and multiplier the results stay below a thousand million, which the result labels and the
// reports are sized for.
namespace Calcolo {

// The largest amount the income box takes: 9.999.999,99.
inline constexpr double ImportoMassimo = 9999999.99;

// The largest main-home deduction: 999.999,99.
inline constexpr double DetrazioneMassima = 999999.99;

// The largest share of ownership, in per cent. The share's box stops a typed share there; a
// register's record ("250") reaches the box as it was saved, and the calculation refuses it.
inline constexpr int QuotaMassima = 100;

// Wider than any result: the income, the rate and the multipliers keep them below a thousand
// million euro, negative December amounts included. Windows size their result boxes on it.
inline constexpr std::string_view ImportoPiuLungo = "-999.999.999,99";

// The rate per thousand stays below 100: two digits before the comma at most.
inline constexpr int CifreInterAliquota = 2;

// A rate text whose whole part has at most two digits.
bool AliquotaAmmessa(std::string_view testo);

}  // namespace Calcolo
