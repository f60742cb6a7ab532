/*
 * Turns the captions of the totals window into the semicolon-separated IMU rows of an F24 form and
 * hands them to the F24 window through shared Modulo1 variables. kTabella links each tax code to
 * two things: the label holding its property count, and one amount label per payment type.
 * CreaRigheComune walks the table in form order, and Riepilogo builds the summary line that
 * follows the rows. ConsegnaComune packs rows, summary, row count and type into a ConsegnaF24.
 * Consegna then replaces the shared state, so a caller builds the ConsegnaF24 first and hands it
 * over last.
 */
#include "totals/RigheF24Totali.h"

#include <array>

#include "calculation/Letture.h"
#include "frame/RigheF24.h"
#include "frame/TestoImporti.h"

namespace Totali {

namespace {

using Campo = std::string EtichetteTotali::*;

// One line of the form: the tax code, the member holding its number of properties, and three
// amount members indexed by the payment type (0, 1, 2).
struct RigaTabella {
    const char* codice;
    Campo conteggio;
    std::array<Campo, 3> importo;  // advance, balance, single payment
};

// The order of the rows on the form.
const std::array<RigaTabella, 9> kTabella = {{
    {"3912",
     &EtichetteTotali::lblNpr,
     {&EtichetteTotali::Label15, &EtichetteTotali::Label20, &EtichetteTotali::Label25}},
    {"3930",
     &EtichetteTotali::lblNstru,
     {&EtichetteTotali::Label54, &EtichetteTotali::Label56, &EtichetteTotali::Label58}},
    {"3925",
     &EtichetteTotali::lblNstru,
     {&EtichetteTotali::Label55, &EtichetteTotali::Label57, &EtichetteTotali::Label59}},
    {"3918",
     &EtichetteTotali::lblNaltri,
     {&EtichetteTotali::Label16, &EtichetteTotali::Label21, &EtichetteTotali::Label24}},
    {"3919",
     &EtichetteTotali::lblNaltri,
     {&EtichetteTotali::Label38, &EtichetteTotali::Label43, &EtichetteTotali::Label32}},
    {"3914",
     &EtichetteTotali::lblNter,
     {&EtichetteTotali::Label13, &EtichetteTotali::Label18, &EtichetteTotali::Label27}},
    {"3915",
     &EtichetteTotali::lblNter,
     {&EtichetteTotali::Label41, &EtichetteTotali::Label46, &EtichetteTotali::Label35}},
    {"3916",
     &EtichetteTotali::lblNafa,
     {&EtichetteTotali::Label14, &EtichetteTotali::Label19, &EtichetteTotali::Label26}},
    {"3917",
     &EtichetteTotali::lblNafa,
     {&EtichetteTotali::Label40, &EtichetteTotali::Label45, &EtichetteTotali::Label34}},
}};
// The deduction labels by payment type, indexed like RigaTabella::importo.
constexpr std::array<Campo, 3> kDetrazione = {&EtichetteTotali::Label7, &EtichetteTotali::Label9,
                                              &EtichetteTotali::Label29};
// The instalment labels by payment type, with the same index.
constexpr std::array<Campo, 3> kRata = {&EtichetteTotali::Label6, &EtichetteTotali::Label8,
                                        &EtichetteTotali::Label30};

// A label's amount in whole euro, digits only ("###0").
std::string Euro(const std::string& etichetta) {
    // The caption is parsed back to a number before being written as an integer, so the row is
    // built from the text the window shows.
    return Calcolo::ScriviIntero(Modulo1::ValoreImporto(etichetta));
}

Calcolo::Messaggio Informazione(std::string testo) {
    Calcolo::Messaggio m;
    m.testo = std::move(testo);
    m.icona = Calcolo::IconaMessaggio::Informazione;
    return m;
}

}  // namespace

// The options are tested in order, so if more than one were true the lowest index wins.
int TipoPagamento(bool acconto, bool saldo, bool unica) {
    if (acconto) return 0;
    if (saldo) return 1;
    if (unica) return 2;
    return 0;
}

RigheComune CreaRigheComune(const EtichetteTotali& e, std::string_view codiceCatastale,
                            std::string_view anno, int tipo) {
    // An out-of-range type falls back to the advance, which keeps the index into the three-element
    // arrays below in bounds.
    const auto t = static_cast<std::size_t>(tipo >= 0 && tipo <= 2 ? tipo : 0);
    // Single payment (2) marks both the advance and the balance column. Advance (0) marks only the
    // first, balance (1) only the second.
    const std::string acconto = t != 1 ? "X" : "";
    const std::string saldo = t != 0 ? "X" : "";
    RigheComune esito;
    for (const RigaTabella& r : kTabella) {
        const std::string& importo = e.*r.importo[t];
        // A "--" amount means no property of that kind, so its tax code gets no row. For example,
        // when every amount label but the 3914 one reads "--", one row results.
        if (importo == "--") continue;
        std::string riga(codiceCatastale);
        riga += ';' + acconto + ';' + saldo + ';' + e.*r.conteggio + ';' + r.codice + ';';
        riga += anno;
        riga += ';' + Euro(importo);
        esito.righe.push_back(std::move(riga));
    }
    const std::string& detrazione = e.*kDetrazione[t];
    // The deduction is reported only alongside a main-home (3912) row, and then only when nonzero.
    // Otherwise it stays empty.
    const bool principale = e.*kTabella[0].importo[t] != "--";
    if (principale && Modulo1::ValoreImporto(detrazione) != 0) esito.detrazione = Euro(detrazione);
    esito.rata = Euro(e.*kRata[t]);
    return esito;
}

std::string Riepilogo(int numeroRighe, std::string_view detrazione, std::string_view rata) {
    // Below 5 rows the summary ends with the instalment and a trailing separator. With 3 rows,
    // deduction "200" and instalment "450" the result is "1;200;450;". With 6 rows it is "2;200".
    std::string r = numeroRighe < 5 ? "1;" : "2;";
    r += detrazione;
    if (numeroRighe < 5) {
        r += ';';
        r += rata;
        r += ';';
    }
    return r;
}

ConsegnaF24 ConsegnaComune(const EtichetteTotali& e, std::string_view codiceCatastale,
                           std::string_view anno, int tipo) {
    RigheComune comune = CreaRigheComune(e, codiceCatastale, anno, tipo);
    ConsegnaF24 c;
    // The count is taken before the summary is appended, so voci always holds numeroRighe + 1
    // entries.
    c.numeroRighe = static_cast<int>(comune.righe.size());
    c.voci = std::move(comune.righe);
    c.voci.push_back(Riepilogo(c.numeroRighe, comune.detrazione, comune.rata));
    c.tipo = tipo;
    // piuComuni stays false here, since only one municipality is handed over.
    c.soloSemplificato = c.numeroRighe > 8;
    return c;
}

void Consegna(const ConsegnaF24& consegna) {
    // The shared rows are cleared before the new ones are assigned, so nothing from an earlier
    // hand-over survives.
    Modulo1::AzzeraRigheF24();
    Modulo1::RigheF24 = consegna.voci;
    Modulo1::NumeroRigheF24 = consegna.numeroRighe;
    Modulo1::TipoPagamentoF24 = consegna.tipo;
    Modulo1::F24PiuComuni = consegna.piuComuni;
}

Calcolo::Messaggio AvvisoSoloSemplificato() {
    return Informazione(
        "Il programma può compilare al massimo due modelli F24.\r\nEssendo previste più di 8 "
        "righe non è possibile compilare l'F24 normale ma solo quello semplificato.");
}

Calcolo::Messaggio RifiutoTroppeRighe() {
    return Informazione(
        "Se sono previste più di 10 righe il programma non può compilare il modello F24.\r\n"
        "Riduci il numero di comuni presenti, azzerando la memorizzazione.");
}

}  // namespace Totali
