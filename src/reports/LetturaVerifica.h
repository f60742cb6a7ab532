#pragma once

#include "reports/ComunePdf.h"

class Verifica;

namespace Stampe {

// What the totals window shows, as its two reports print it.
DatiStampaComune LeggiVerifica(const Verifica& finestra);

}  // namespace Stampe
