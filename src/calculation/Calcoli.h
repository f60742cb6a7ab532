#pragma once

#include <array>
#include <string_view>

#include "calculation/Controlli.h"
#include "calculation/DatiCalcolo.h"
#include "calculation/Messaggio.h"

// The calculation variants of the calculation window. Each reads the window's inputs and returns
// every text and value it writes back, or a refusal when an input cannot be computed with.
namespace Calcolo {

// Standard calculation: instalments of June and December, or a single payment in June.
Esito<RisultatoCalcolo> CalcolaIMU(const DatiCalcolo& dati);

// June at the fixed rate (4.0 per thousand for a main home, 7.6 otherwise), December the rest.
Esito<RisultatoCalcolo> CalcolaIMUaccontoFisso(const DatiCalcolo& dati);

// Farm land farmed directly: the value above 6000 euro taxed in four tiers, two equal halves.
Esito<RisultatoCalcolo> CalcolaIMUterreni(const DatiCalcolo& dati);

// The same land with June at 7.6 per thousand.
Esito<RisultatoCalcolo> CalcolaIMUterreniAccontoFisso(const DatiCalcolo& dati);

// December after the advance actually paid: buildings, and land farmed directly.
Esito<RisultatoCalcolo> Fiscoramamanuale(const DatiCalcolo& dati, const AccontoVersato& acconto);
Esito<RisultatoCalcolo> CalcolaIMUterreniManuale(const DatiCalcolo& dati,
                                                 const AccontoVersato& acconto);

// Three instalments of a main home, for frmTreRate.
Esito<RisultatoTreRate> CalcolaIMUtreRate(const DatiCalcolo& dati);

// One of the four variants that write into the calculation window directly (Standard,
// AccontoFisso, Terreni, TerreniAccontoFisso).
Esito<RisultatoCalcolo> CalcolaVariante(Variante variante, const DatiCalcolo& dati);

// The tiers of land farmed directly: the parts of the value in each tier, and the tier sum at a
// rate per thousand.
std::array<double, 4> Scaglioni(double valore);
std::array<double, 4> ImposteScaglioni(double valore, double aliquota);
double SommaScaglioni(double valore, double aliquota);

// The figures of the dialog Terreni, from the window's income and rate texts; control arrays keep
// their indexes.
struct FigureTerreni {
    std::array<std::string, 2> Label10;  // income; value with 25 % and x 75
    std::array<std::string, 4> Label3;   // tier amounts
    std::array<std::string, 4> Label4;   // rate "7,6/1000"
    std::array<std::string, 4> Label6;   // tier taxes
    std::string Label8;                  // tier sum
};
Esito<FigureTerreni> CalcolaScaglioni(std::string_view Text3, std::string_view Text4);

}  // namespace Calcolo
