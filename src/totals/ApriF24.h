#pragma once

// The windows of the F24 forms that the totals window opens. The main window is already hidden
// when they are called; they show it again when they close.
namespace ApriF24 {

// Shows the F24 window (not modal) for the rows in Modulo1::RigheF24. With `soloSemplificato`
// only the simplified form can be chosen: it is selected and the normal form disabled.
void ApriFinestraF24(bool soloSemplificato);

// Shows the list of the F24 forms made (not modal).
void ApriModelliF24();

}  // namespace ApriF24
