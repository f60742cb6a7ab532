#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Dates of the late-payment window: typed as day/month/year on the mask "  /  /    ", always
// written back as dd/mm/yyyy.
namespace CalcoloRavvedimento {

using Data = std::chrono::year_month_day;

// The date a box holds: day, month and year separated by "/", blanks around each part allowed.
// A year of two digits is 2000-2029 or 1930-1999; otherwise it takes four digits.
// Nothing for any other text, or for a day the calendar does not have.
std::optional<Data> LeggiData(std::string_view testo);

// dd/mm/yyyy.
std::string ScriviData(Data data);

// The text of a box that holds a date, rewritten as dd/mm/yyyy; nothing for any other text.
std::optional<std::string> DataNormalizzata(std::string_view testo);

// Only blanks (or nothing at all).
bool TestoVuoto(std::string_view testo);

// Deadline of the June instalment that a correction on that day settles: 16 June of the same
// year from July on, of the previous year up to the end of June. A correction date that is not
// a date counts as today.
Data ScadenzaAcconto(std::string_view dataRavvedimento, Data oggi);

// Deadline of the December instalment: 16 December of the same year from 21 December on, of the
// previous year before. A correction date that is not a date counts as today.
Data ScadenzaSaldo(std::string_view dataRavvedimento, Data oggi);

// The years whose instalments can still be corrected, as the window names them.
std::string AnniRavvedibili(Data oggi);

// A payment date the window refuses on leaving its box: a date before 2011.
bool AnterioreAl2011(std::string_view dataVersamento);

}  // namespace CalcoloRavvedimento
