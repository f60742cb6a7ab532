#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the calculations read the window's texts and write numbers back, on top of the shared
// amount routines.
namespace Calcolo {

// True when the text is an Italian amount: blanks around, an optional sign, digits with "." only
// between groups of three before the decimals, and at most one "," before the decimals. An empty
// text is not an amount, nor is "33.5", which must never be read as 335.
bool ImportoLeggibile(std::string_view testo);

// The amount reading of a readable text; nothing for a text that is not an amount.
std::optional<double> LeggiImporto(std::string_view testo);

// A deduction dialog's amount box: an empty box (or blanks) is 0, otherwise the amount reading.
std::optional<double> LeggiCasella(std::string_view testo);

// The text an amount box gets on leaving it: "#,##0.00" of its amount, "0,00" when empty, and the
// text unchanged when it is no amount, for the calculation to refuse rather than tidy it into
// another number.
std::string ImportoLasciato(std::string_view testo);

// The whole number formed by the digits at the start of the text (0 when it starts otherwise).
double NumeroIniziale(std::string_view testo);

// Plain digits, with "-" when negative; no grouping, no decimals.
std::string ScriviIntero(double valore);

// Up to 15 significant digits, "," before the decimals, no grouping, no trailing zeros, never an
// exponent: 638.4 gives "638,4", 1260 gives "1260".
std::string TestoNumero(double valore);

// Rounded to the whole euro and formatted "#,##0.00".
std::string ImportoEuro(double valore);

// The literal a label shows instead of an amount.
inline constexpr const char* kZero = "0";

}  // namespace Calcolo
