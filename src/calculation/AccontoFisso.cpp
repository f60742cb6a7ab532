/*
 * Computes the IMU instalments when June is taken at a fixed rate instead of the municipality's,
 * for buildings and for land. Each function runs the shared Passi steps on one Contesto, whose
 * working values w and results r all steps share. It then overwrites June, December and the labels
 * from the fixed rate, and leaves the later steps to work out the state share and the F24 split.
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

Esito<RisultatoCalcolo> CalcolaIMUaccontoFisso(const DatiCalcolo& dati) {
    if (auto rifiuto = ControllaValori(dati)) return *rifiuto;
    // Rates are per thousand: Check1 picks 4, otherwise 7.6.
    const double aliquotaFissa = dati.Check1 ? 4.0 : 7.6;
    Passi::Contesto c(dati);
    auto& r = c.r;
    auto& w = c.w;
    Passi::Base(c);
    Passi::ImpostaImmobile(c);
    Passi::ImpostaContribuente(c);
    if (!Passi::DetrazioneEccedenza(c)) {
        const double tt = w.ImpostaContribuente;
        const double det = w.Detrazione;
        // Example: Moltiplicatore 160, Base 1000 and rate 4 give 640. Mesi 12 and Quota 50 give
        // 320, and a detraction of 200 makes June (320 - 200) * 50 / 100 = 60.
        const double impostaFissa = w.Moltiplicatore * w.Base * aliquotaFissa / 1000;
        const double contribuenteFissa = w.Mesi * impostaFissa / 12 * w.Quota / 100;
        const double meta = (contribuenteFissa - det) * 50 / 100;
        w.ImportoGiugno = meta > 0 ? ArrotondaCentesimo(meta) : 0.0;
        r.Label12 = ImportoEuro(w.ImportoGiugno);
        // No lower bound: June at the fixed rate may exceed the year's tax.
        w.ImportoDicembre = ArrotondaCentesimo(tt - det - w.ImportoGiugno);
        r.Label13 = FormatoImporto(det * 50 / 100);
        r.Label15 = FormatoImporto(det * 50 / 100);
        // Label12 is read back so that the balance agrees with the rounded June figure shown.
        r.Label14 = ImportoEuro(tt - det - ValoreImporto(r.Label12));
        r.RataAcconto = FormatoImporto(w.ImportoGiugno);
        r.RataSaldo = FormatoImporto(w.ImportoDicembre);
    }
    Passi::QuotaStato(c);
    Passi::CodiciF24(c);
    Passi::RipartizioneFabbricati(c);
    return std::move(c.r);
}

Esito<RisultatoCalcolo> CalcolaIMUterreniAccontoFisso(const DatiCalcolo& dati) {
    if (auto rifiuto = ControllaLettureTerreni(dati)) return *rifiuto;
    constexpr double kAliquotaFissa = 7.6;
    Passi::Contesto c(dati);
    auto& r = c.r;
    auto& w = c.w;
    Passi::BaseTerreni(c);

    const double tt = w.ImpostaContribuente;
    const double impostaFissa = SommaScaglioni(Passi::ValoreTerreni(c), kAliquotaFissa);
    const double contribuenteFissa = w.Mesi * impostaFissa / 12 * w.Quota / 100;
    // Unlike the buildings case, June here is neither rounded nor floored at zero.
    w.ImportoGiugno = (contribuenteFissa - w.Detrazione) * 50 / 100;
    r.Label12 = FormatoImporto(w.ImportoGiugno);
    w.ImportoDicembre = tt - w.ImportoGiugno;
    r.Label14 = ImportoEuro(tt - w.Detrazione - ValoreImporto(r.Label12));
    r.RataAcconto = FormatoImporto(w.ImportoGiugno);
    r.RataSaldo = FormatoImporto(w.ImportoDicembre);

    Passi::QuotaStatoCodiciTerreni(c);
    Passi::RipartizioneTerreni(c);
    return std::move(c.r);
}

}  // namespace Calcolo
