#pragma once

// Flags that one window leaves for another in the shared module.
namespace Modulo1 {

// While true, the calculation window's combo boxes skip the auto-completion on a change of text:
// another window is writing the taxpayer, address or municipality.
extern bool NoAutoCompleta;

// Set by the archive browser before it fills the calculation window; the first checking of the
// main-home box afterwards keeps the deduction, owners and children that window wrote, and
// clears the flag.
extern bool CaricaDaArchivio;

}  // namespace Modulo1
