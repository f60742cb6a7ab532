#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "reports/CorniceStampa.h"

// The correction of a late payment as the late-payment window shows it ("ravvedimentoimu.pdf").
namespace Stampe {

struct DatiStampaRavvedimento {
    // Text1 to Text8: June due, paid, payment date, correction date; then the same for December.
    std::array<std::string, 8> Text;
    // Label15 to Label22: June tax, penalty, interest, total; then December's.
    std::array<std::string, 8> Label;
    std::string Label23;  // the grand total
};

// Empty when written; otherwise the reason.
std::string ScriviRavvedimento(const std::filesystem::path& file,
                               const DatiStampaRavvedimento& dati, const DatiOggi& oggi);

}  // namespace Stampe
