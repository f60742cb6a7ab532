/*
 * Computes the IMU of land farmed directly, and the tier figures of its dialog. CalcolaIMUterreni
 * checks the inputs, builds the base through the Passi steps, halves the net tax into June and
 * December, then works out the State share and splits each instalment. Scaglioni cuts a value into
 * four tiers. ImposteScaglioni applies the rate with a reducing coefficient per tier, and
 * CalcolaScaglioni turns these into texts.
 */
#include "calculation/Calcoli.h"
#include "calculation/Letture.h"
#include "calculation/PassiCalcolo.h"
#include "calculation/RipartizioneF24.h"
#include "frame/TestoImporti.h"

namespace Calcolo {

using Modulo1::FormatoImporto;
using Modulo1::ValoreImporto;

// Worked case: v = 20000 fails v < 15501 and passes v < 25501, giving {9500, 4500, 0, 0}.
std::array<double, 4> Scaglioni(double v) {
    // The limits are tested against the next whole euro: 6000.50 is still exempt.
    if (v < 6001) return {0, 0, 0, 0};
    if (v < 15501) return {v - 6000, 0, 0, 0};
    if (v < 25501) return {9500, v - 15500, 0, 0};
    if (v < 32001) return {9500, 10000, v - 25500, 0};
    return {9500, 10000, 6500, v - 32000};
}

// The rate r is per thousand. With r = 10 and v = 20000, the tiers give 0.3 × 95 = 28.5 and 0.5 ×
// 45 = 22.5, 51 in all.
std::array<double, 4> ImposteScaglioni(double valore, double r) {
    const auto t = Scaglioni(valore);
    return {0.3 * (r / 1000 * t[0]), 0.5 * (r / 1000 * t[1]), 0.75 * (r / 1000 * t[2]),
            r / 1000 * t[3]};
}

double SommaScaglioni(double valore, double aliquota) {
    const auto p = ImposteScaglioni(valore, aliquota);
    // The sum follows the same left-to-right order as the dialog's total in CalcolaScaglioni.
    return ((p[0] + p[1]) + p[2]) + p[3];
}

Esito<RisultatoCalcolo> CalcolaIMUterreni(const DatiCalcolo& dati) {
    if (auto rifiuto = ControllaLettureTerreni(dati)) return *rifiuto;
    Passi::Contesto c(dati);
    auto& r = c.r;
    auto& w = c.w;
    Passi::BaseTerreni(c);

    // The net tax is halved without rounding, and December gets the same amount as June.
    w.ImportoGiugno = (w.ImpostaContribuente - w.Detrazione) * 50 / 100;
    w.ImportoDicembre = w.ImportoGiugno;
    r.Label12 = FormatoImporto(w.ImportoGiugno);
    r.Label14 = FormatoImporto(w.ImportoDicembre);
    r.RataAcconto = FormatoImporto(w.ImportoGiugno);
    r.RataSaldo = FormatoImporto(w.ImportoDicembre);

    // The State share is worked out before the split, which divides it between the two
    // instalments.
    Passi::QuotaStatoCodiciTerreni(c);
    Passi::RipartizioneTerreni(c);

    if (dati.chkUnica) {
        // Only the F24 labels carry the single payment; the halves stay everywhere else.
        const double tt = w.ImpostaContribuente;
        // Up to 2012, June's F24 carries the State share and the municipality the rest of the tax.
        // From 2013 on, the whole tax is the municipality's and the State labels are zero.
        if (c.anno <= 2012) {
            r.lblF24Stato = ImportoEuro(r.QuotaStatoAnno);
            r.lblF24Stato1 = ImportoEuro(r.QuotaStatoAnno);
            r.lblF24Com1 = ImportoEuro(tt - r.QuotaStatoAnno);
        } else {
            r.lblF24Stato = kZero;
            r.lblF24Stato1 = kZero;
            r.lblF24Com1 = ImportoEuro(tt);
        }
        r.lblF24Stato2 = kZero;
        r.lblF24Com2 = kZero;
    }
    return std::move(c.r);
}

Esito<FigureTerreni> CalcolaScaglioni(std::string_view Text3, std::string_view Text4) {
    const auto reddito = LeggiImporto(Text3);
    if (!reddito) return DatoMancante("rendita catastale", "Text3");
    const auto aliquota = LeggiImporto(Text4);
    if (!aliquota) return DatoMancante("aliquota IMU", "Text4");

    // The dialog always shows the value with the revaluation of 25 %.
    const double valore = *reddito * 1.25 * 75;
    FigureTerreni f;
    f.Label10 = {FormatoImporto(*reddito), FormatoImporto(valore)};
    const auto quote = Scaglioni(valore);
    const auto imposte = ImposteScaglioni(valore, *aliquota);
    const std::string testoAliquota = TestoNumero(*aliquota) + "/1000";
    for (std::size_t i = 0; i < 4; ++i) {
        f.Label3[i] = FormatoImporto(quote[i]);
        f.Label4[i] = testoAliquota;
        f.Label6[i] = FormatoImporto(imposte[i]);
    }
    // The same four tiers, in the same order as SommaScaglioni, give the total shown as IMU
    // dovuta.
    f.Label8 = FormatoImporto(((imposte[0] + imposte[1]) + imposte[2]) + imposte[3]);
    return f;
}

}  // namespace Calcolo
