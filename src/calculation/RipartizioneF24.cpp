#include "calculation/RipartizioneF24.h"

#include <algorithm>
#include <array>

#include "calculation/Letture.h"
#include "calculation/RateAlloStato.h"
#include "frame/TestoImporti.h"

namespace Calcolo::Passi {

using Modulo1::ArrotondaCentesimo;
using Modulo1::ValoreImporto;

namespace {

bool D10Dal2013(const Contesto& c) {
    return c.tipo == 7 && c.anno > 2012 && !c.d.Check1;
}

// D/10 from 2013: the municipality is paid under 3930 only when it has a part, which it has above
// the State rate of D/10; without one its labels show "0" and it has no code.
void CodiceComuneD10(Contesto& c) {
    auto& r = c.r;
    if (r.QuotaComuneAcconto == 0 && r.QuotaComuneSaldo == 0) {
        r.CodTributoComune = 0;
        r.lblF24Com1 = kZero;
        r.lblF24Com2 = kZero;
    } else {
        r.CodTributoComune = 3930;
    }
    r.lblCodCom = std::to_string(r.CodTributoComune);
}

// No State share in the year: every instalment goes to the municipality. `etichetteRate` shows
// the instalment labels in the municipality's (buildings); otherwise its amounts in whole euro.
void SenzaQuotaStato(Contesto& c, bool etichetteRate) {
    auto& r = c.r;
    r.lblF24Stato = kZero;
    r.lblF24Stato1 = kZero;
    r.lblF24Stato2 = kZero;
    r.QuotaStatoAcconto = 0;
    r.QuotaStatoSaldo = 0;
    r.QuotaComuneAcconto = ArrotondaCentesimo(c.w.ImportoGiugno);
    r.QuotaComuneSaldo = ArrotondaCentesimo(c.w.ImportoDicembre);
    r.lblF24Com1 = etichetteRate ? r.Label12 : ImportoEuro(r.QuotaComuneAcconto);
    r.lblF24Com2 = etichetteRate ? r.Label14 : ImportoEuro(r.QuotaComuneSaldo);
}

// The State's share is the whole tax owed (a rate at or below the State's) and neither instalment
// is a credit, which would be the municipality's.
bool StatoTuttaImposta(const Contesto& c) {
    const double dovuto = c.w.ImpostaContribuente - c.w.Detrazione;
    return c.r.QuotaStatoAnno > 0 && c.r.QuotaStatoAnno >= dovuto && c.w.ImportoGiugno >= 0 &&
           c.w.ImportoDicembre >= 0;
}

// The F24 of an instalment asks for the instalment and carries no municipality row.
void TutteAlloStato(Contesto& c, bool etichetteRate) {
    auto& r = c.r;
    const QuoteRate q = RateAlloStato(c.w.ImportoGiugno, c.w.ImportoDicembre);
    r.QuotaStatoAcconto = q.statoGiugno;
    r.QuotaStatoSaldo = q.statoDicembre;
    r.QuotaComuneAcconto = q.comuneGiugno;
    r.QuotaComuneSaldo = q.comuneDicembre;
    r.lblF24Stato1 = etichetteRate ? r.Label12 : ImportoEuro(r.QuotaStatoAcconto);
    r.lblF24Stato2 = etichetteRate ? r.Label14 : ImportoEuro(r.QuotaStatoSaldo);
    r.lblF24Com1 = ImportoEuro(0);
    r.lblF24Com2 = ImportoEuro(0);
}

}  // namespace

void RipartizioneF24(Contesto& c, double statoGiugno, double statoDicembre, ResiduoComune residuo,
                     bool etichetteRate) {
    if (StatoTuttaImposta(c)) {
        TutteAlloStato(c, etichetteRate);
        return;
    }
    auto& r = c.r;
    const std::array<double, 2> rata = {c.w.ImportoGiugno, c.w.ImportoDicembre};
    const std::array<double, 2> voluta = {statoGiugno, statoDicembre};
    const std::array<double, 2> limite = {std::max(0.0, ArrotondaCentesimo(rata[0])),
                                          std::max(0.0, ArrotondaCentesimo(rata[1]))};
    std::array<double, 2> stato = voluta;
    if (stato[1] > limite[1]) {
        stato[0] = ArrotondaCentesimo(stato[0] + stato[1] - limite[1]);
        stato[1] = limite[1];
    }
    if (stato[0] > limite[0]) {
        stato[1] = ArrotondaCentesimo(stato[1] + stato[0] - limite[0]);
        stato[0] = limite[0];
    }
    std::array<double, 2> comune{};
    for (std::size_t i = 0; i < 2; ++i) {
        stato[i] = std::clamp(stato[i], 0.0, limite[i]);
        double detratto = stato[i];
        if (residuo == ResiduoComune::EtichettaStato) {
            detratto = ValoreImporto(ImportoEuro(stato[i]));
        } else if (residuo == ResiduoComune::MetaQuotaAnno && stato[i] == voluta[i]) {
            detratto = r.QuotaStatoAnno / 2;
        }
        comune[i] = ArrotondaCentesimo(rata[i] - detratto);
        if (rata[i] >= 0 && comune[i] < 0) comune[i] = 0;
    }
    r.QuotaStatoAcconto = stato[0];
    r.QuotaStatoSaldo = stato[1];
    r.QuotaComuneAcconto = comune[0];
    r.QuotaComuneSaldo = comune[1];
    r.lblF24Stato1 = ImportoEuro(stato[0]);
    r.lblF24Stato2 = ImportoEuro(stato[1]);
    r.lblF24Com1 = ImportoEuro(comune[0]);
    r.lblF24Com2 = ImportoEuro(comune[1]);
}

void RipartizioneFabbricati(Contesto& c) {
    const double ss = c.r.QuotaStatoAnno;
    if (c.anno > 2012 && c.tipo != 6 && c.tipo != 7 && c.tipo != 8) {
        SenzaQuotaStato(c, true);
        return;
    }
    c.r.lblF24Stato = ImportoEuro(ss);
    const double giugno = ArrotondaCentesimo(ss / 2);
    // D/10 has whole-euro State parts only by chance: its municipality takes the rest to the
    // cent, so that at the State rate of D/10 it is left nothing.
    const bool d10 = D10Dal2013(c);
    RipartizioneF24(c, giugno, ArrotondaCentesimo(ss - giugno),
                    d10 ? ResiduoComune::QuotaStato : ResiduoComune::EtichettaStato, true);
    if (d10) CodiceComuneD10(c);
}

void RipartizioneTerreni(Contesto& c) {
    if (c.anno > 2012) {
        SenzaQuotaStato(c, false);
        return;
    }
    const double ss = c.r.QuotaStatoAnno;
    c.r.lblF24Stato = ImportoEuro(ss);
    const double meta = ArrotondaCentesimo(ss / 2);
    RipartizioneF24(c, meta, meta, ResiduoComune::MetaQuotaAnno, false);
}

void RipartizioneTerreniVersato(Contesto& c, double statoVersato) {
    if (c.anno > 2012) {
        SenzaQuotaStato(c, false);
        return;
    }
    const double ss = c.r.QuotaStatoAnno;
    c.r.lblF24Stato = ImportoEuro(ss);
    RipartizioneF24(c, ArrotondaCentesimo(statoVersato), ArrotondaCentesimo(ss - statoVersato),
                    ResiduoComune::QuotaStato, false);
}

void RipartizioneUnica(Contesto& c) {
    auto& r = c.r;
    const double ss = r.QuotaStatoAnno;
    const double tt = c.w.ImpostaContribuente;
    const bool gruppoD = c.anno > 2012 && c.tipo >= 6 && c.tipo <= 8;
    if (gruppoD || (c.anno <= 2012 && !c.d.Check1)) {
        // The State share is no more than the tax, so the municipality's rest is never below 0.
        r.lblF24Stato = ImportoEuro(ss);
        r.lblF24Stato1 = ImportoEuro(ss);
        r.lblF24Com1 = ImportoEuro(tt - ss);
        r.lblF24Stato2 = kZero;
        r.lblF24Com2 = kZero;
        r.QuotaStatoAcconto = ArrotondaCentesimo(ss);
        r.QuotaComuneAcconto = ArrotondaCentesimo(tt - ss);
        r.QuotaStatoSaldo = 0;
        r.QuotaComuneSaldo = 0;
        // The whole tax is the State's: so is the payment, as the window shows it.
        if (StatoTuttaImposta(c)) r.lblF24Stato1 = r.Label12;
        if (D10Dal2013(c)) CodiceComuneD10(c);
    } else {
        r.lblF24Stato = kZero;
        r.lblF24Stato1 = kZero;
        r.lblF24Stato2 = kZero;
        r.lblF24Com1 = r.Label12;
        r.lblF24Com2 = r.Label14;
    }
}

}  // namespace Calcolo::Passi
