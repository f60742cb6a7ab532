#pragma once

#include "f24/SchedaF24.h"

#include <string>
#include <string_view>
#include <vector>

// What one compilation of the F24 form writes: the sheets, each a template copy and an FDF file
// under one base name with its suffix, and the field values of each FDF in writing order.
namespace CompilazioneF24 {

struct CampoFdf {
    std::string nome;
    std::string valore;

    bool operator==(const CampoFdf&) const = default;
};

struct FoglioF24 {
    std::string suffisso;  // "", "_1", "_2" or "_s"
    bool semplificato = false;
    std::vector<CampoFdf> campi;
};

// "acconto", "saldo", "unico" for 0, 1, 2; empty otherwise.
std::string NomePagamento(int tipo);

// "f24imu_" + taxpayer + "_" + code + "_" + payment word + "_" + year, every part made a plain
// file name (separators, wildcards and control characters become "-"; blanks stay).
std::string NomeBaseF24(std::string_view contribuente, std::string_view codiceCatastale, int tipo,
                        std::string_view anno);

// The normal form on two sheets: more than four rows.
bool DueFogli(bool semplificato, int numeroRighe);

// The sheets of the chosen form. `righe` holds the rows 1..numeroRighe and then the summary, whose
// second field is the deduction; `pagatore` the payer's boxes (Sesso already its first letter).
std::vector<FoglioF24> PianoCompilazione(const std::vector<std::string>& righe, int numeroRighe,
                                         bool semplificato, bool piuComuni,
                                         const SchedaF24& pagatore);

}  // namespace CompilazioneF24
