#pragma once

#include <string>
#include <vector>

// The F24 rows handed from the totals to the F24 window: "RigaF24" texts followed by one
// "RiepilogoF24" summary item.
namespace Modulo1 {

inline std::vector<std::string> RigheF24;
inline int NumeroRigheF24 = 0;
// 0 advance ("acconto"), 1 balance ("saldo"), 2 single payment ("unico").
inline int TipoPagamentoF24 = 0;
inline bool F24PiuComuni = false;

// Empties the collection.
void AzzeraRigheF24();

}  // namespace Modulo1
