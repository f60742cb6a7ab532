/*
 * Runs the standard buildings calculation. ControllaValori rejects bad inputs first, and then the
 * Passi steps fill the shared context's result `r` and working values `w` in a fixed order: base,
 * property tax, taxpayer tax, deduction excess. Only when no excess is found does the code here
 * split the tax into June and December. The State share, F24 codes and distribution steps then run
 * in every case. CalcolaVariante sends the window's variant to its calculation.
 */
#include "calculation/Calcoli.h"
#include "calculation/Letture.h"
#include "calculation/PassiCalcolo.h"
#include "calculation/RipartizioneF24.h"
#include "frame/TestoImporti.h"

namespace Calcolo {

using Modulo1::ArrotondaCentesimo;
using Modulo1::FormatoImporto;
using Modulo1::ValoreImporto;

Esito<RisultatoCalcolo> CalcolaIMU(const DatiCalcolo& dati) {
    // No step runs on refused inputs: the refusal message goes back in place of a result.
    if (auto rifiuto = ControllaValori(dati)) return *rifiuto;
    Passi::Contesto c(dati);
    auto& r = c.r;
    auto& w = c.w;
    Passi::Base(c);
    Passi::ImpostaImmobile(c);
    Passi::ImpostaContribuente(c);
    // When DetrazioneEccedenza reports an excess, it has already set the instalments, so this
    // block is skipped.
    if (!Passi::DetrazioneEccedenza(c)) {
        const double tt = w.ImpostaContribuente;
        const double det = w.Detrazione;

        // Instalments.
        w.ImportoGiugno = ArrotondaCentesimo((tt - det) * 50 / 100);
        r.Label12 = ImportoEuro(w.ImportoGiugno);
        // December takes whatever remains after the rounded June amount, so the two add up to tt -
        // det.
        w.ImportoDicembre = ArrotondaCentesimo(tt - det - w.ImportoGiugno);
        r.Label14 = ImportoEuro(w.ImportoDicembre);
        r.Label13 = FormatoImporto(det * 50 / 100);
        r.Label15 = FormatoImporto(det * 50 / 100);
        if (c.anno < 2013 && c.tipo == 7) {
            // D/10 before 2013: 30 % in June, 70 % in December.
            w.ImportoGiugno = ArrotondaCentesimo(tt * 30 / 100);
            r.Label12 = ImportoEuro(w.ImportoGiugno);
            // Both amounts here come from tt alone, with no deduction.
            w.ImportoDicembre = w.Mesi == 12 ? ArrotondaCentesimo(tt * 70 / 100)
                                             : ArrotondaCentesimo(tt - w.ImportoGiugno);
            r.Label14 = ImportoEuro(w.ImportoDicembre);
            r.Label13 = kZero;
            r.Label15 = kZero;
        }

        // Single payment.
        if (dati.chkUnica) {
            // The single payment overrides both earlier branches and puts the whole net amount in
            // June.
            w.ImportoGiugno = ArrotondaCentesimo(tt - det);
            r.Label12 = ImportoEuro(w.ImportoGiugno);
            r.Label13 = r.Label11;
            r.Label14 = kZero;
            r.Label15 = kZero;
            w.ImportoDicembre = 0;
        }
        // This overwrites every earlier December label with tt - det less the June amount read
        // back from its label. For example, tt 200 and det 50 give June 75 and December 75, while
        // a single payment gives 150 and 0.
        r.Label14 = ImportoEuro(tt - det - ValoreImporto(r.Label12));
        r.RataAcconto = FormatoImporto(w.ImportoGiugno);
        r.RataSaldo = FormatoImporto(w.ImportoDicembre);
    }
    Passi::QuotaStato(c);
    Passi::CodiciF24(c);
    Passi::RipartizioneFabbricati(c);
    // The single-payment split is applied after the ordinary distribution.
    if (dati.chkUnica) Passi::RipartizioneUnica(c);
    return std::move(c.r);
}

Esito<RisultatoCalcolo> CalcolaVariante(Variante variante, const DatiCalcolo& dati) {
    switch (variante) {
        case Variante::AccontoFisso:
            return CalcolaIMUaccontoFisso(dati);
        case Variante::Terreni:
            return CalcolaIMUterreni(dati);
        case Variante::TerreniAccontoFisso:
            return CalcolaIMUterreniAccontoFisso(dati);
        // TreRate and AccontoVersato are also sent to the standard calculation.
        default:
            return CalcolaIMU(dati);
    }
}

}  // namespace Calcolo
