#pragma once

#include "frame/RegoleCombo.h"
#include "frame/TabellaComuni.h"

namespace Modulo1 {

// How a municipality box compares what is typed with its entries: an entry is equal in any
// spelling of its town (TabellaComuni::FormaNome), and a name of the list typed whole is complete
// as it stands, so no longer name is offered for it. `elenco` must outlive the comparison.
Confronto ConfrontoComuni(const modCodFis::TabellaComuni& elenco);

}  // namespace Modulo1
