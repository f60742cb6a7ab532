#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <string>

#include "reports/CorniceStampa.h"

// What every report procedure does around its layout: the file in the temporary folder, today's
// date, the message when writing failed and the viewer when it did not.
namespace Stampe {

// Today as the seam gives it: the Italian long date and the year.
DatiOggi OggiPerStampa();

// Writes the report `nomeFile` into the temporary folder with `scrivi` (which returns the reason
// of a failure, empty when the file is written) and opens it; on failure shows the reason and
// opens nothing. True when the report was written.
bool ScriviEApri(const QString& nomeFile,
                 const std::function<std::string(const std::filesystem::path&)>& scrivi);

}  // namespace Stampe
