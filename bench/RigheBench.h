/*
 * Builds `n` archive lines for benchmarks. One standard calculation composes a model record, and
 * each copy gets a taxpayer, address and municipality numbered by its index before `Riga`
 * serialises it.
 */
#pragma once

#include "calculation/Calcoli.h"
#include "calculation/DatiCalcolo.h"
#include "calculation/SchedaImu.h"

#include <string>
#include <vector>

// Archive lines of distinct taxpayers, addresses and municipalities, names as long as real ones.
inline std::vector<std::string> GeneraRighe(int n) {
    Calcolo::DatiCalcolo d;
    d.Combo1 = "CONTRIBUENTE";
    d.Combo3 = "VIA";
    d.Combo2 = "COMUNE";
    d.lblCodCat = "F205";
    d.Text2 = "2024";
    d.Text3 = "1.000,00";
    d.Text4 = "10,6";
    d.aliquote = Calcolo::ImpostaAliquoteStato(d.Text2, {});
    // The calculation runs once, and its result is dereferenced directly, so the fixed inputs
    // above must always yield one.
    const SchedaImu modello = Calcolo::ComponiScheda(d, *Calcolo::CalcolaIMU(d));
    std::vector<std::string> righe;
    righe.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        SchedaImu s = modello;
        const std::string numero = std::to_string(i);
        s.Contribuente = "CONTRIBUENTE ROSSI NUMERO " + numero;
        s.IndirizzoImmobile = "VIA DELL'ABBAZIA DI SANT'ANTONIO " + numero;
        // `i % 5` is zero for 0, 5, 10, and so on, and those lines take the accented prefix; for
        // example, i=7 gives "COMUNE DELLA VALLE 7".
        s.ComuneUbicazione = (i % 5 ? "COMUNE DELLA VALLE " : "CITTÀ DELLA VALLE ") + numero;
        righe.push_back(s.Riga());
    }
    return righe;
}
