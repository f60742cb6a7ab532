#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calculation/Calcoli.h"
#include "calculation/Controlli.h"
#include "calculation/DatiCalcolo.h"

// Inputs as the calculation window holds them after the user has filled it, and a way to name the
// outputs of a result in the tables of expectations.
namespace esempi {

using namespace Calcolo;

// A property of the given kind, income and rate (Italian texts), for the year; the revaluations are
// those the window puts for the kind; 12 months, share 100; the State rates of the year.
inline DatiCalcolo Immobile(int tipo, std::string rendita, std::string aliquota, int anno) {
    DatiCalcolo d;
    d.Option1 = tipo;
    d.Text3 = std::move(rendita);
    d.Text4 = std::move(aliquota);
    d.Text2 = std::to_string(anno);
    d.Text5 = (tipo == 3 || tipo == 4) ? "0" : "5";
    d.Text6 = tipo == 3 ? "25" : "0";
    d.aliquote = ImpostaAliquoteStato(d.Text2, AliquoteStato{7.6, 0.0});
    return d;
}

// A main home with one owner and the deduction of 200.
inline DatiCalcolo AbitazionePrincipale(std::string rendita, std::string aliquota, int anno) {
    DatiCalcolo d = Immobile(0, std::move(rendita), std::move(aliquota), anno);
    d.Check1 = true;
    d.Text7 = "200";
    d.txtNum = "1";
    return d;
}

inline DatiCalcolo Mesi(DatiCalcolo d, std::string totale, std::string primo, std::string secondo) {
    d.Text8 = std::move(totale);
    d.Text1 = std::move(primo);
    d.Text10 = std::move(secondo);
    return d;
}

// The label texts and stored values of a result, by the names of the window's controls.
inline const std::map<std::string, std::string RisultatoCalcolo::*>& Etichette() {
    static const std::map<std::string, std::string RisultatoCalcolo::*> m = {
        {"Label8", &RisultatoCalcolo::Label8},
        {"Label10", &RisultatoCalcolo::Label10},
        {"Label11", &RisultatoCalcolo::Label11},
        {"Label18", &RisultatoCalcolo::Label18},
        {"Label12", &RisultatoCalcolo::Label12},
        {"Label13", &RisultatoCalcolo::Label13},
        {"Label14", &RisultatoCalcolo::Label14},
        {"Label15", &RisultatoCalcolo::Label15},
        {"lblCodCom", &RisultatoCalcolo::lblCodCom},
        {"lblCodSta", &RisultatoCalcolo::lblCodSta},
        {"lblF24Stato", &RisultatoCalcolo::lblF24Stato},
        {"lblF24Com1", &RisultatoCalcolo::lblF24Com1},
        {"lblF24Stato1", &RisultatoCalcolo::lblF24Stato1},
        {"lblF24Com2", &RisultatoCalcolo::lblF24Com2},
        {"lblF24Stato2", &RisultatoCalcolo::lblF24Stato2},
        {"RataAcconto", &RisultatoCalcolo::RataAcconto},
        {"RataSaldo", &RisultatoCalcolo::RataSaldo},
    };
    return m;
}

inline const std::map<std::string, double RisultatoCalcolo::*>& Importi() {
    static const std::map<std::string, double RisultatoCalcolo::*> m = {
        {"QuotaStatoAnno", &RisultatoCalcolo::QuotaStatoAnno},
        {"QuotaComuneAcconto", &RisultatoCalcolo::QuotaComuneAcconto},
        {"QuotaStatoAcconto", &RisultatoCalcolo::QuotaStatoAcconto},
        {"QuotaComuneSaldo", &RisultatoCalcolo::QuotaComuneSaldo},
        {"QuotaStatoSaldo", &RisultatoCalcolo::QuotaStatoSaldo},
    };
    return m;
}

using Testi = std::vector<std::pair<std::string, std::string>>;
using Valori = std::vector<std::pair<std::string, double>>;

// Every named label must hold exactly its text ("0" and "0,00" differ); every named stored amount
// its value to the cent (1e-9 for values with more decimals).
inline void Verifica(const RisultatoCalcolo& r, const Testi& testi, const Valori& valori = {}) {
    for (const auto& [nome, atteso] : testi) {
        const auto it = Etichette().find(nome);
        ASSERT_NE(it, Etichette().end()) << nome;
        EXPECT_EQ(r.*(it->second), atteso) << nome;
    }
    for (const auto& [nome, atteso] : valori) {
        const auto it = Importi().find(nome);
        ASSERT_NE(it, Importi().end()) << nome;
        EXPECT_NEAR(r.*(it->second), atteso, 1e-9) << nome;
    }
}

// The State labels and the municipality labels, all five with the same text.
inline Testi EtichetteF24(const std::string& testo) {
    return {{"lblF24Stato", testo},
            {"lblF24Stato1", testo},
            {"lblF24Stato2", testo},
            {"lblF24Com1", testo},
            {"lblF24Com2", testo}};
}

inline Testi Unisci(Testi a, const Testi& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace esempi
