#pragma once

#include <string>

// Values that one window leaves for another in the shared module.
namespace Modulo1 {

// While true, the calculation window's combo boxes skip the auto-completion on a change of text:
// another window is writing the taxpayer, address or municipality.
extern bool NoAutoCompleta;

// Set by the archive browser before it fills the calculation window; the first checking of the
// main-home box afterwards keeps the deduction, owners and children that window wrote, and
// clears the flag.
extern bool CaricaDaArchivio;

// The June and December amounts of the last calculation (or of a record loaded back), with their
// cents; archiving stores them and does not clear them.
extern std::string RataAcconto;
extern std::string RataSaldo;

// The advance actually paid, as the last "Calcola" of its dialog handed it over.
extern double AccontoComuneVersato;
extern double AccontoStatoVersato;
extern double DetrazioneAccontoVersata;
extern double TotaleAccontoVersato;

}  // namespace Modulo1
