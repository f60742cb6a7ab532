#pragma once

#include "reports/CalcoloPdf.h"

class MainForm;

namespace Stampe {

// What the calculation window shows, as its reports print it.
DatiStampaCalcolo LeggiMainForm(const MainForm& finestra);

}  // namespace Stampe
