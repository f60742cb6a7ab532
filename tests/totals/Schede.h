/*
 * Builds imu.dat lines for the totals tests by copying a few fields into a SchedaImu and letting
 * its Riga format them, so a test sets only the fields it varies; the defaults describe a 2013
 * record of ROSSI MARIO in ROMA with code H501 and nothing due.
 */
#pragma once

#include <string>

#include "calculation/SchedaImu.h"

// Lines of imu.dat for the totals tests: only the fields the totals read are filled.
struct Scheda {
    std::string contribuente = "ROSSI MARIO";
    std::string indirizzo = "VIA ROMA 1";
    std::string comune = "ROMA";
    std::string anno = "2013";
    std::string tipo = "0";
    std::string principale = "0";
    std::string totale = "0,00";  // 17
    // Instalments default to "0.00" with a point, the text TotaliTest's Rate treats as no
    // instalment, while the other amounts use a comma.
    std::string rata1 = "0.00";   // 19
    std::string detr1 = "0,00";   // 20
    std::string rata2 = "0.00";   // 21
    std::string detr2 = "0,00";   // 22
    std::string comune1 = "0";    // 26
    std::string stato1 = "0";     // 27
    std::string comune2 = "0";    // 28
    std::string stato2 = "0";     // 29
    std::string codice = "H501";  // 34

    std::string Riga() const {
        SchedaImu s;
        s.Contribuente = contribuente;
        s.IndirizzoImmobile = indirizzo;
        s.ComuneUbicazione = comune;
        s.AnnoContributivo = anno;
        s.TipologiaImmobile = tipo;
        s.AbitazionePrincipale = principale;
        s.TotaleContribuente = totale;
        s.RataAcconto = rata1;
        s.DetrazioneAcconto = detr1;
        s.RataSaldo = rata2;
        s.DetrazioneSaldo = detr2;
        s.QuotaComuneAcconto = comune1;
        s.QuotaStatoAcconto = stato1;
        s.QuotaComuneSaldo = comune2;
        s.QuotaStatoSaldo = stato2;
        s.CodiceCatastale = codice;
        return s.Riga();
    }
};
