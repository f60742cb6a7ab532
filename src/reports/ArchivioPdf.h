#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/CorniceStampa.h"

// The archived calculations the archive window shows after its filters ("archivioimu.pdf").
namespace Stampe {

struct DatiStampaArchivio {
    // The grid, row by row: taxpayer, address, municipality, year (fields 1 to 4 of a line).
    std::vector<std::array<std::string, 4>> griglia;
    // Every line of the archive, in the list's order.
    std::vector<std::string> righe;
};

// The printed row of an archive line: name, place, year, income, tax of the year.
std::array<std::string, 5> RigaArchivio(const std::string& riga);

// Empty when written; otherwise the reason.
std::string ScriviArchivio(const std::filesystem::path& file, const DatiStampaArchivio& dati,
                           const DatiOggi& oggi);

}  // namespace Stampe
