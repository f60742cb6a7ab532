#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calculation/DatiCalcolo.h"
#include "calculation/Messaggio.h"

// The revaluation percentages: those each kind of property writes into its read-only boxes, and
// the one reading every calculation applies to them. A record of an older program may bring a
// text that is no number (".5", loaded back as ",5"); no calculation reads it as another number.
namespace Calcolo {

// The revaluations a kind writes: of the cadastral income (Text5) and of the dominical income
// (Text6).
struct RivalutazioniTipologia {
    const char* catastale;
    const char* dominicale;
};
RivalutazioniTipologia Rivalutazioni(int tipologia);

// Digits with an optional "," and decimals, blanks around: "5", "25", "0", "5,5". Nothing for any
// other text: empty, ",5", ".5", "5.", "-5".
std::optional<double> LeggiRivalutazione(std::string_view testo);

// The box the calculation of these inputs reads: the dominical income's for farm land, farmed
// directly or not; the cadastral income's for every other kind and for the three instalments,
// which tax any kind as a dwelling.
const std::string& TestoRivalutazione(const DatiCalcolo& dati);

// A revaluation that is no number is refused: the message says how to put the kind's back, and
// the focus goes to the chosen kind, whose choice writes it again.
std::optional<Messaggio> ControllaRivalutazione(const DatiCalcolo& dati);

// The percentage the calculation applies; only after ControllaRivalutazione let it through.
double Rivalutazione(const DatiCalcolo& dati);

}  // namespace Calcolo
