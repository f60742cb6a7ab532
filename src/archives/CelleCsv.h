#pragma once

#include <optional>
#include <string>
#include <string_view>

// Cells of the register's comma-separated export, written as spreadsheets read such files.
namespace Catastale {

// An Italian number ("1.234,56", "5,5", "100", and the same with a trailing "%") as a spreadsheet
// reads one: no thousands marks, a decimal point ("1234.56"); nothing when the text is no such
// number.
std::optional<std::string> NumeroCsv(std::string_view testo);

// One cell: a leading apostrophe when a spreadsheet would run the text as a formula (it begins
// with = + - @, a TAB or a CR), then double quotes around it, inner ones doubled, when it holds a
// comma, a double quote or a line break.
std::string CellaCsv(std::string_view testo);

}  // namespace Catastale
