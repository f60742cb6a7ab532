#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/Messaggio.h"
#include "totals/EtichetteTotali.h"

// The IMU rows of the F24 form built from the captions of the totals window, and their hand-over
// to the F24 window (Modulo1::RigheF24).
namespace Totali {

// Payment type: 0 advance ("Acconto"), 1 balance ("Saldo"), 2 single payment ("Soluzione unica").
// The index of the first selected option, 0 when none is.
int TipoPagamento(bool acconto, bool saldo, bool unica);

// The rows of one municipality ("code;acconto;saldo;properties;tax code;year;amount"), in the
// fixed order of the tax codes, one for each amount label of the payment type that is not "--".
struct RigheComune {
    std::vector<std::string> righe;
    std::string detrazione;  // whole euro; empty for 0 or without a main-home row
    std::string rata;        // the instalment, whole euro

    bool operator==(const RigheComune&) const = default;
};
RigheComune CreaRigheComune(const EtichetteTotali& e, std::string_view codiceCatastale,
                            std::string_view anno, int tipo);

// The summary after the rows: "1;deduction;instalment;" while the rows fit one sheet (4 or less),
// "2;deduction" otherwise.
std::string Riepilogo(int numeroRighe, std::string_view detrazione, std::string_view rata);

// What the F24 window receives: the rows, then the summary.
struct ConsegnaF24 {
    std::vector<std::string> voci;
    int numeroRighe = 0;
    int tipo = 0;
    bool piuComuni = false;
    // More than 8 rows: only the simplified form holds them.
    bool soloSemplificato = false;

    bool operator==(const ConsegnaF24&) const = default;
};

// The hand-over of one municipality.
ConsegnaF24 ConsegnaComune(const EtichetteTotali& e, std::string_view codiceCatastale,
                           std::string_view anno, int tipo);

// Replaces the shared hand-over (RigheF24, NumeroRigheF24, TipoPagamentoF24, F24PiuComuni).
void Consegna(const ConsegnaF24& consegna);

// 9 or 10 rows: only the simplified form can be compiled.
Calcolo::Messaggio AvvisoSoloSemplificato();
// More than 10 rows: no form can hold them.
Calcolo::Messaggio RifiutoTroppeRighe();

}  // namespace Totali
