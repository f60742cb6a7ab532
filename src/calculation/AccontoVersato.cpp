/*
 * Computes the IMU balance when June is the amount the taxpayer says was paid, for buildings and
 * for land. The same Passi steps as the regular calculation fill the shared Contesto. Only June,
 * December and the detraction labels are replaced from AccontoVersato, before the state share and
 * the F24 split are worked out.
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

Esito<RisultatoCalcolo> Fiscoramamanuale(const DatiCalcolo& dati, const AccontoVersato& acconto) {
    if (auto rifiuto = ControllaValori(dati)) return *rifiuto;
    Passi::Contesto c(dati);
    auto& r = c.r;
    auto& w = c.w;
    Passi::Base(c);
    Passi::ImpostaImmobile(c);
    Passi::ImpostaContribuente(c);
    if (!Passi::DetrazioneEccedenza(c)) {
        const double tt = w.ImpostaContribuente;
        const double det = w.Detrazione;
        // Example: tax 800, detraction 200 and 250 paid leave December at 800 - 200 - 250 = 350.
        w.ImportoGiugno = ArrotondaCentesimo(acconto.TotaleAccontoVersato);
        r.Label12 = ImportoEuro(w.ImportoGiugno);
        // No lower bound: a payment above the tax due leaves a credit.
        w.ImportoDicembre = ArrotondaCentesimo(tt - det - w.ImportoGiugno);
        r.Label13 = FormatoImporto(acconto.DetrazioneAccontoVersata);
        r.Label15 = FormatoImporto(det - acconto.DetrazioneAccontoVersata);
        // For years before 2013 with type 7, both detraction labels show kZero whatever was paid.
        if (c.anno < 2013 && c.tipo == 7) {
            r.Label13 = kZero;
            r.Label15 = kZero;
        }
        r.Label14 = ImportoEuro(tt - det - ValoreImporto(r.Label12));
        r.RataAcconto = FormatoImporto(w.ImportoGiugno);
        r.RataSaldo = FormatoImporto(w.ImportoDicembre);
    }
    Passi::QuotaStato(c);
    Passi::CodiciF24(c);
    Passi::RipartizioneFabbricati(c);
    return std::move(c.r);
}

Esito<RisultatoCalcolo> CalcolaIMUterreniManuale(const DatiCalcolo& dati,
                                                 const AccontoVersato& acconto) {
    if (auto rifiuto = ControllaLettureTerreni(dati)) return *rifiuto;
    Passi::Contesto c(dati);
    auto& r = c.r;
    auto& w = c.w;
    Passi::BaseTerreni(c);

    w.ImportoGiugno = acconto.TotaleAccontoVersato;
    // Amounts here are not rounded and not reduced by the detraction: December is the year's tax
    // less what was paid.
    w.ImportoDicembre = w.ImpostaContribuente - acconto.TotaleAccontoVersato;
    r.Label12 = FormatoImporto(w.ImportoGiugno);
    r.Label14 = FormatoImporto(w.ImportoDicembre);
    r.RataAcconto = FormatoImporto(w.ImportoGiugno);
    r.RataSaldo = FormatoImporto(w.ImportoDicembre);

    Passi::QuotaStatoCodiciTerreni(c);
    // The split also receives the state part already paid in June.
    Passi::RipartizioneTerreniVersato(c, acconto.AccontoStatoVersato);
    return std::move(c.r);
}

}  // namespace Calcolo
