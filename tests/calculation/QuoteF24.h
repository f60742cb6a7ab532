#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Esempi.h"
#include "calculation/Letture.h"
#include "frame/TestoImporti.h"

// What the F24 split of any variant must give: the State share of the year no more than the tax
// owed; in each instalment the State and municipality amounts making up the instalment (to the
// whole-euro rounding of the State label, and within 1 euro in the labels), none below 0 except a
// December credit, which is the municipality's alone. Where the State's share is the whole tax,
// each instalment is the State's, exactly, in its amount and in its label, and the municipality's
// are 0. These bounds hold for any inputs; the amounts themselves are those worked out by hand in
// QuoteF24Test.cpp.
namespace esempi {

// The State's share is the whole tax owed, and neither instalment is a credit.
inline bool StatoTuttaImposta(const RisultatoCalcolo& r) {
    const auto& w = r.lavoro;
    return !r.eccedenza && r.QuotaStatoAnno > 0 &&
           r.QuotaStatoAnno >= w.ImpostaContribuente - w.Detrazione - 1e-6 &&
           w.ImportoGiugno >= 0 && w.ImportoDicembre >= 0;
}

inline void VerificaQuoteF24(const DatiCalcolo& d, const RisultatoCalcolo& r) {
    using Modulo1::ArrotondaCentesimo;
    using Modulo1::ValoreImporto;
    constexpr double eps = 1e-6;
    const auto& w = r.lavoro;
    const double dovuto = w.ImpostaContribuente - w.Detrazione;
    if (r.eccedenza) {
        // A deduction above the tax leaves nothing to pay and no State share (a main home).
        for (const double v : {r.QuotaStatoAnno, r.QuotaStatoAcconto, r.QuotaComuneAcconto,
                               r.QuotaStatoSaldo, r.QuotaComuneSaldo})
            EXPECT_EQ(v, 0);
        return;
    }
    EXPECT_GE(r.QuotaStatoAnno, 0);
    EXPECT_LE(r.QuotaStatoAnno, std::max(0.0, dovuto) + eps);

    struct Rata {
        const char* nome;
        double importo, stato, comune;
        const std::string &etichettaStato, &etichettaComune, &etichettaRata;
    };
    const Rata rate[] = {
        {"June", w.ImportoGiugno, r.QuotaStatoAcconto, r.QuotaComuneAcconto, r.lblF24Stato1,
         r.lblF24Com1, r.Label12},
        {"December", w.ImportoDicembre, r.QuotaStatoSaldo, r.QuotaComuneSaldo, r.lblF24Stato2,
         r.lblF24Com2, r.Label14},
    };
    const bool unicaEtichette = d.chkUnica && r.lblF24Com2 == "0" && r.lblF24Stato2 == "0";
    // Land farmed directly (the only calculation with the multiplier 75) shows its instalments
    // with their cents; the F24 takes them in whole euro.
    const bool terreni = w.Moltiplicatore == 75;
    const bool statoTutto = StatoTuttaImposta(r);
    for (const auto& rata : rate) {
        SCOPED_TRACE(rata.nome);
        if (statoTutto) {
            SCOPED_TRACE("the State's share is the whole tax");
            EXPECT_EQ(rata.stato, ArrotondaCentesimo(rata.importo));
            EXPECT_EQ(rata.comune, 0);
            if (!unicaEtichette) {
                EXPECT_EQ(ValoreImporto(rata.etichettaComune), 0) << rata.etichettaComune;
                EXPECT_EQ(rata.etichettaStato, terreni
                                                   ? ImportoEuro(ArrotondaCentesimo(rata.importo))
                                                   : rata.etichettaRata);
            }
        }
        EXPECT_GE(rata.stato, 0);
        if (rata.importo < 0) {
            // The credit is shown as the instalment label shows it, cut toward zero.
            EXPECT_EQ(rata.stato, 0);
            EXPECT_EQ(rata.comune, ArrotondaCentesimo(rata.importo));
            EXPECT_EQ(ValoreImporto(rata.etichettaStato), 0);
            EXPECT_LE(ValoreImporto(rata.etichettaComune), 0);
            EXPECT_NEAR(ValoreImporto(rata.etichettaComune), rata.importo, 1.51);
            continue;
        } else {
            EXPECT_GE(rata.comune, 0);
            EXPECT_LE(rata.stato, ArrotondaCentesimo(rata.importo) + eps);
            EXPECT_NEAR(rata.stato + rata.comune, rata.importo, 0.5 + eps);
        }
        if (!unicaEtichette) {
            EXPECT_NEAR(ValoreImporto(rata.etichettaStato) + ValoreImporto(rata.etichettaComune),
                        rata.importo, 1.01);
        }
    }
    if (unicaEtichette) {
        // The single payment's labels carry the whole tax in June.
        EXPECT_GE(ValoreImporto(r.lblF24Stato1), 0);
        EXPECT_GE(ValoreImporto(r.lblF24Com1), 0);
        EXPECT_NEAR(ValoreImporto(r.lblF24Stato1) + ValoreImporto(r.lblF24Com1), dovuto, 1.01);
        if (statoTutto) {
            EXPECT_EQ(ValoreImporto(r.lblF24Com1), 0) << r.lblF24Com1;
            EXPECT_EQ(r.lblF24Stato1, terreni ? ImportoEuro(dovuto) : r.Label12);
        }
    }
    if (d.Option1 == 7 && std::stoi(d.Text2) > 2012 && !d.Check1) {
        const bool comune = r.QuotaComuneAcconto != 0 || r.QuotaComuneSaldo != 0;
        EXPECT_EQ(r.lblCodCom, comune ? "3930" : "0");
        if (!comune) {
            EXPECT_EQ(r.lblF24Com1, "0");
            EXPECT_EQ(r.lblF24Com2, "0");
        }
    }
}

}  // namespace esempi
