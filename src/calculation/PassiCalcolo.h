#pragma once

#include <string>

#include "calculation/DatiCalcolo.h"

// The steps the variants share, in the order they run. Internal to the calculations.
namespace Calcolo::Passi {

struct Contesto {
    explicit Contesto(const DatiCalcolo& dati);
    Contesto(const Contesto&) = delete;
    Contesto& operator=(const Contesto&) = delete;

    const DatiCalcolo& d;
    double anno;  // whole tax year
    int tipo;     // kind of property
    RisultatoCalcolo r;
    ValoriLavoro& w;
};

int Moltiplicatore(int tipo, double anno);

// Buildings: base after reduction and revaluation, rate, multiplier.
void Base(Contesto& c);
// Label8.
void ImpostaImmobile(Contesto& c);
// Months, share, Label10.
void ImpostaContribuente(Contesto& c);
// Label11 and Label18; in the excess case also the instalment and deduction labels, the notice and
// the shared texts. True in the excess case.
bool DetrazioneEccedenza(Contesto& c);
// The lines of the excess notice after the amount.
std::string SpiegazioneEccedenza();
// State share of the year (buildings), never more than the tax owed.
void QuotaStato(Contesto& c);
// F24 codes (buildings).
void CodiciF24(Contesto& c);

// Land farmed directly: base, value x 75, tiers at the rate, taxpayer's tax, no deduction.
void BaseTerreni(Contesto& c);
double ValoreTerreni(const Contesto& c);
// State share and codes of land.
void QuotaStatoCodiciTerreni(Contesto& c);

}  // namespace Calcolo::Passi
