/*
 * Defines the values shared between windows, with both flags off and every amount zero at
 * start-up.
 */
#include "calculation/ValoriCondivisi.h"

namespace Modulo1 {

bool NoAutoCompleta = false;
bool CaricaDaArchivio = false;
std::string RataAcconto;
std::string RataSaldo;
double AccontoComuneVersato = 0.0;
double AccontoStatoVersato = 0.0;
double DetrazioneAccontoVersata = 0.0;
double TotaleAccontoVersato = 0.0;

}  // namespace Modulo1
