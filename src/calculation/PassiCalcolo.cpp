/*
 * Computes the steps of the IMU calculation on one Contesto. Each step reads the typed inputs in
 * c.d and the working values earlier steps left in c.w, then writes c.w and the shown texts in
 * c.r, so the order matters: base and multiplier, then the property's tax, the taxpayer's part,
 * the deduction, the State share and the codes. Land replaces base, tax and deduction with
 * BaseTerreni, which runs ImpostaContribuente itself.
 */
#include "calculation/PassiCalcolo.h"

#include <algorithm>
#include <cmath>

#include "calculation/Calcoli.h"
#include "calculation/Letture.h"
#include "calculation/Rivalutazione.h"
#include "frame/TestoImporti.h"

namespace Calcolo::Passi {

using Modulo1::ArrotondaCentesimo;
using Modulo1::FormatoImporto;
using Modulo1::LetturaSemplice;
using Modulo1::ValoreImporto;

namespace {

// The notice lines after the amount, shared with the three instalments.
constexpr const char* kSpiegazioneEccedenza =
    "\r\n"
    "Ai sensi della Circolare dell'Agenzia delle Entrate n. 114 del 25/5/99\r\n"
    "tale eccedenza può essere computata sull'imposta dovuta per UNA pertinenza\r\n"
    "cui va riservato lo stesso trattamento fiscale dell'abitazione principale.\r\n"
    "\r\n"
    "Tale importo verrà copiato negli appunti e potrà essere incollato\r\n"
    "nella voce detrazione nel calcolo della pertinenza dell'abitazione.";

// Below the State rate the State's share at its own rate would be more than the whole tax: the
// State then takes the tax and the municipality nothing.
double QuotaNonOltreImposta(const Contesto& c, double quota) {
    // Example: tax 300 and deduction 200 leave 100 owed, so a State share of 150 becomes 100; a
    // deduction above the tax caps the share at 0.
    return std::min(quota, std::max(0.0, c.w.ImpostaContribuente - c.w.Detrazione));
}

// Months are a whole number, as the window's 16-bit value holds them.
double MesiInteri(std::string_view testo) {
    // Under the default rounding mode this rounds to nearest with ties to even, so "6.5" gives 6.
    return std::nearbyint(LetturaSemplice(testo));
}

}  // namespace

// The year is cut to whole, so "2012.9" is 2012; w is bound to r.lavoro, which exists because r is
// declared before w.
Contesto::Contesto(const DatiCalcolo& dati)
    : d(dati), anno(std::trunc(LetturaSemplice(dati.Text2))), tipo(dati.Option1), w(r.lavoro) {}

// An unknown kind gives 0, which makes the property's tax 0; kind 6 is 60 only in 2012.
int Moltiplicatore(int tipo, double anno) {
    switch (tipo) {
        case 0:
            return 160;
        case 1:
            return 80;
        case 2:
            return 55;
        case 3:
            return 135;
        case 4:
            return 1;
        case 5:
            return 140;
        case 6:
            return anno == 2012 ? 60 : 65;
        case 7:
            return 60;
        case 8:
            return 80;
        default:
            return 0;
    }
}

void Base(Contesto& c) {
    const double rendita = ValoreImporto(c.d.Text3);
    c.w.Base = rendita;
    // Each reduction starts again from the typed amount.
    if (c.d.chkInagibile) c.w.Base = rendita / 2;
    // With both boxes checked the agreed-rent cut wins: 1000 gives 750, not 375.
    if (c.d.chkConcordato) c.w.Base = rendita / 4 * 3;
    const double percentuale = Rivalutazione(c.d);
    // A revaluation of 5 on a base of 1000 gives 1.05 × 1000 = 1050.
    if (percentuale != 0) c.w.Base = (percentuale / 100 + 1) * c.w.Base;
    c.w.Aliquota = ValoreImporto(c.d.Text4);
    c.w.Moltiplicatore = Moltiplicatore(c.tipo, c.anno);
}

void ImpostaImmobile(Contesto& c) {
    // The rate is per thousand: 160 × 1050 × 7.6 / 1000 = 1276.8.
    c.w.ImpostaImmobile = c.w.Moltiplicatore * c.w.Base * c.w.Aliquota / 1000;
    c.r.Label8 = FormatoImporto(c.w.ImpostaImmobile);
}

void ImpostaContribuente(Contesto& c) {
    c.w.Mesi = MesiInteri(c.d.Text8);
    c.w.Quota = ValoreImporto(c.d.Text9);
    // 6 months at a 50 share: 6 × 1276.8 / 12 × 50 / 100 = 319.2.
    c.w.ImpostaContribuente = c.w.Mesi * c.w.ImpostaImmobile / 12 * c.w.Quota / 100;
    c.r.Label10 = FormatoImporto(c.w.ImpostaContribuente);
}

bool DetrazioneEccedenza(Contesto& c) {
    const double proprietari = LetturaSemplice(c.d.txtNum);
    // The deduction is spread over months and owners: 200 for 12 months among 2 owners gives 100.
    c.w.Detrazione = c.d.Check1 ? ValoreImporto(c.d.Text7) * c.w.Mesi / 12 / proprietari : 0.0;
    const double tt = c.w.ImpostaContribuente;
    const bool eccesso = c.w.Detrazione > tt;
    if (eccesso) {
        c.r.Label11 = FormatoImporto(tt);
        c.w.Eccedenza = c.w.Detrazione - tt;
    } else {
        c.r.Label11 = FormatoImporto(c.w.Detrazione);
        c.w.Eccedenza = 0;
    }
    // Label18 is what is owed after the deduction, 0 when the deduction exceeds the tax.
    c.r.Label18 = c.w.Eccedenza > 0 ? kZero : FormatoImporto(tt - c.w.Detrazione);
    if (!eccesso) return false;

    c.r.Label12 = kZero;
    c.r.Label14 = kZero;
    const double usata = c.w.Detrazione - c.w.Eccedenza;
    // The deduction used equals the tax here: half in each instalment for a full year, otherwise
    // June takes Text1's months out of Mesi, e.g. 150 used, 4 of 6 months gives 100 and 50.
    if (c.w.Mesi == 12) {
        c.r.Label13 = FormatoImporto(usata * 50 / 100);
        c.r.Label15 = FormatoImporto(usata * 50 / 100);
    } else {
        const double giugno = usata * LetturaSemplice(c.d.Text1) / c.w.Mesi;
        c.r.Label13 = FormatoImporto(giugno);
        c.r.Label15 = FormatoImporto(usata - giugno);
    }
    // The excess of all owners together: 30 each for 2 owners gives 60, which is also the
    // clipboard text.
    const std::string totale = FormatoImporto(proprietari * c.w.Eccedenza);
    AvvisoEccedenza avviso;
    avviso.appunti = totale;
    avviso.testo = "Eccedenza d'imposta detraibile = " + totale + " euro\r\n(" +
                   FormatoImporto(c.w.Eccedenza) +
                   " euro x proprietari: " + ScriviIntero(proprietari) + ")\r\n" +
                   kSpiegazioneEccedenza;
    c.r.eccedenza = std::move(avviso);
    // The deduction covers the whole tax, so both instalments are 0.
    c.r.RataAcconto = FormatoImporto(0);
    c.r.RataSaldo = FormatoImporto(0);
    c.w.ImportoGiugno = 0;
    c.w.ImportoDicembre = 0;
    return true;
}

std::string SpiegazioneEccedenza() {
    return kSpiegazioneEccedenza;
}

void QuotaStato(Contesto& c) {
    auto quota = [&](double aliquotaStato) {
        return c.w.Mesi * (c.w.Moltiplicatore * c.w.Base * aliquotaStato / 1000) / 12 * c.w.Quota /
               100;
    };
    double ss = 0;
    // Until 2012 every kind has a State share at the State rate unless Check1 is set; from 2013
    // only kinds 6 and 8 at that rate and kind 7 at the D/10 rate.
    if (c.anno <= 2012) {
        ss = c.d.Check1 ? 0.0 : quota(c.d.aliquote.AliquotaStato);
    } else if (c.tipo == 6 || c.tipo == 8) {
        ss = quota(c.d.aliquote.AliquotaStato);
    } else if (c.tipo == 7) {
        ss = quota(c.d.aliquote.AliquotaStatoD10);
    }
    // Kind 7 has no State share before 2013, overriding what the first branch computed.
    if (c.tipo == 7 && c.anno < 2013) ss = 0;
    c.r.QuotaStatoAnno = QuotaNonOltreImposta(c, ss);
}

void CodiciF24(Contesto& c) {
    int comune = 0;
    int stato = 0;
    const bool finoAl2012 = c.anno <= 2012;
    // The municipality code depends on the kind; a State code exists until 2012, and afterwards
    // only for kinds 6, 7 and 8.
    switch (c.tipo) {
        case 0:
        case 1:
        case 2:
        case 5:
            comune = 3918;
            stato = finoAl2012 ? 3919 : 0;
            break;
        case 3:
            comune = 3914;
            stato = finoAl2012 ? 3915 : 0;
            break;
        case 4:
            comune = 3916;
            stato = finoAl2012 ? 3917 : 0;
            break;
        case 6:
        case 8:
            comune = finoAl2012 ? 3918 : 3930;
            stato = finoAl2012 ? 3919 : 3925;
            break;
        case 7:
            comune = finoAl2012 ? 3913 : 0;
            stato = finoAl2012 ? 0 : 3925;
            break;
        default:
            break;
    }
    // Check1 overrides every kind: the municipality is paid under 3912 and the State has no code.
    if (c.d.Check1) {
        comune = 3912;
        stato = 0;
    }
    c.r.CodTributoComune = comune;
    c.r.CodTributoStato = stato;
    c.r.lblCodCom = std::to_string(comune);
    c.r.lblCodSta = std::to_string(stato);
}

void BaseTerreni(Contesto& c) {
    c.w.Base = ValoreImporto(c.d.Text3);
    const double percentuale = Rivalutazione(c.d);
    if (percentuale != 0) c.w.Base = (percentuale / 100 + 1) * c.w.Base;
    c.w.Moltiplicatore = 75;
    c.w.Aliquota = ValoreImporto(c.d.Text4);

    // The tiers are applied to base × 75 at the typed rate, giving the property's tax directly.
    c.w.ImpostaImmobile = SommaScaglioni(ValoreTerreni(c), c.w.Aliquota);
    c.r.Label8 = FormatoImporto(c.w.ImpostaImmobile);

    // Reads the ImpostaImmobile just set, and fills Mesi and Quota for the State share.
    ImpostaContribuente(c);

    // Land has no deduction, so Label18 is the taxpayer's whole tax.
    c.w.Detrazione = 0;
    c.w.Eccedenza = 0;
    c.r.Label11 = FormatoImporto(0);
    c.r.Label13 = FormatoImporto(0);
    c.r.Label15 = FormatoImporto(0);
    c.r.Label18 = FormatoImporto(c.w.ImpostaContribuente);
}

double ValoreTerreni(const Contesto& c) {
    return c.w.Base * 75;
}

void QuotaStatoCodiciTerreni(Contesto& c) {
    const bool finoAl2012 = c.anno <= 2012;
    // Land has a State share only until 2012: the same tiers at the State rate, prorated by months
    // and share.
    const double ss =
        finoAl2012 ? c.w.Mesi * SommaScaglioni(ValoreTerreni(c), c.d.aliquote.AliquotaStato) / 12 *
                         c.w.Quota / 100
                   : 0.0;
    c.r.QuotaStatoAnno = QuotaNonOltreImposta(c, ss);
    c.r.CodTributoComune = 3914;
    c.r.CodTributoStato = finoAl2012 ? 3915 : 0;
    c.r.lblCodCom = std::to_string(c.r.CodTributoComune);
    c.r.lblCodSta = std::to_string(c.r.CodTributoStato);
}

}  // namespace Calcolo::Passi
