#pragma once

#include "calculation/PassiCalcolo.h"

// The F24 split: the State share of the year and the two instalments divided between State and
// municipality. Internal to the calculations; every variant goes through RipartizioneF24.
namespace Calcolo::Passi {

// What the municipality's part of an instalment is the rest of.
enum class ResiduoComune {
    EtichettaStato,  // the State part as the window shows it, in whole euro (buildings)
    QuotaStato,      // the State part with its cents
    MetaQuotaAnno,   // half the State share of the year, unrounded (land farmed directly)
};

// Writes the State and municipality amounts of June and December and their labels, from the
// instalments of the run (ImportoGiugno, ImportoDicembre) and the State part wanted in each. A
// State part never exceeds its instalment: what one instalment cannot hold moves to the other,
// which can since the State share of the year is no more than the tax. The municipality takes the
// rest, never below 0; an instalment below 0 (a credit in December) is the municipality's alone.
// Where the State's share is the whole tax, each instalment is the State's and the municipality's
// amounts are 0; its labels are then the instalment labels when `etichetteRate` (buildings, whose
// instalments show whole euro), else its amounts in whole euro. lblF24Stato is the caller's.
void RipartizioneF24(Contesto& c, double statoGiugno, double statoDicembre, ResiduoComune residuo,
                     bool etichetteRate);

// Buildings: the State share halved, June first; the municipality the rest of each instalment.
void RipartizioneFabbricati(Contesto& c);

// Land farmed directly: each State half rounded by itself.
void RipartizioneTerreni(Contesto& c);

// Land farmed directly after the advance actually paid: June's State part as paid.
void RipartizioneTerreniVersato(Contesto& c, double statoVersato);

// Single payment of buildings: the State share and the rest of the tax in June, after the split.
void RipartizioneUnica(Contesto& c);

}  // namespace Calcolo::Passi
