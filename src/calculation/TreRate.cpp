/*
 * Computes the IMU paid in three instalments. It reads the inputs only after ControllaValori
 * passes, revalues the income, applies multiplier 160 and the rate per thousand, and scales the
 * result by months and share. It then subtracts the main-home deduction divided among the owners.
 * The net tax and the deduction are each cut into thirds. A deduction above the tax zeroes the
 * instalments and adds an excess notice.
 */
#include <cmath>

#include "calculation/Calcoli.h"
#include "calculation/Letture.h"
#include "calculation/PassiCalcolo.h"
#include "calculation/Rivalutazione.h"
#include "frame/TestoImporti.h"

namespace Calcolo {

using Modulo1::ArrotondaCentesimo;
using Modulo1::FormatoImporto;
using Modulo1::LetturaSemplice;
using Modulo1::ValoreImporto;

Esito<RisultatoTreRate> CalcolaIMUtreRate(const DatiCalcolo& d) {
    if (auto rifiuto = ControllaValori(d)) return *rifiuto;
    RisultatoTreRate r;
    auto& w = r.lavoro;

    // Multiplier 160 and no reductions, whatever the kind; the revaluation always applies.
    w.Base = ValoreImporto(d.Text3);
    // Worked case: an income of 1000 with a revaluation of 5 gives 1.05 × 1000 = 1050.
    w.Base = (Rivalutazione(d) / 100 + 1) * w.Base;
    w.Aliquota = ValoreImporto(d.Text4);
    w.Moltiplicatore = 160;

    // With rate 10, this gives 160 × 1050 × 10 / 1000 = 1680.
    w.ImpostaImmobile = w.Moltiplicatore * w.Base * w.Aliquota / 1000;
    r.Label1 = FormatoImporto(w.ImpostaImmobile);

    // The months are rounded to the nearest whole number, so a half becomes the even neighbour
    // under the default rounding mode.
    w.Mesi = std::nearbyint(LetturaSemplice(d.Text8));
    w.Quota = ValoreImporto(d.Text9);
    // Worked case: 12 months at a 50 % share gives 12 × 1680 / 12 × 50 / 100 = 840.
    w.ImpostaContribuente = w.Mesi * w.ImpostaImmobile / 12 * w.Quota / 100;
    r.Label2 = FormatoImporto(w.ImpostaContribuente);

    const double proprietari = LetturaSemplice(d.txtNum);
    w.Detrazione = d.Check1 ? ValoreImporto(d.Text7) * w.Mesi / 12 / proprietari : 0.0;
    const double tt = w.ImpostaContribuente;
    // The deduction shown is capped at the tax. What exceeds the tax becomes Eccedenza.
    const bool eccesso = w.Detrazione > tt;
    if (eccesso) {
        r.Label3 = FormatoImporto(tt);
        w.Eccedenza = w.Detrazione - tt;
    } else {
        r.Label3 = FormatoImporto(w.Detrazione);
        w.Eccedenza = 0;
    }
    r.Label4 = w.Eccedenza > 0 ? kZero : FormatoImporto(tt - w.Detrazione);

    // The deduction thirds are those of the whole deduction, with or without excess.
    const double terzoDetrazione = w.Detrazione / 3;
    if (!eccesso) {
        // Two thirds are rounded to the cent and the last takes the remainder, so the three add up
        // to the net tax. A net tax of 100 gives 33.33, 33.33 and 33.34.
        const double terzo = ArrotondaCentesimo((tt - w.Detrazione) / 3);
        r.Label5 = ImportoEuro(terzo);
        r.Label7 = ImportoEuro(terzo);
        r.Label9 = ImportoEuro((tt - w.Detrazione) - 2 * terzo);
        r.Label6 = FormatoImporto(terzoDetrazione);
        r.Label8 = FormatoImporto(terzoDetrazione);
        // The deduction thirds are not rounded beforehand. The last third is what remains after
        // the first two.
        r.Label10 = FormatoImporto(w.Detrazione - 2 * terzoDetrazione);
        return r;
    }
    r.Label5 = kZero;
    r.Label7 = kZero;
    r.Label9 = kZero;
    r.Label6 = FormatoImporto(terzoDetrazione);
    r.Label8 = FormatoImporto(terzoDetrazione);
    r.Label10 = FormatoImporto(w.Detrazione - 2 * terzoDetrazione);
    AvvisoEccedenza avviso;
    // The appunti field holds only the formatted excess. The text repeats that amount before the
    // shared explanation.
    avviso.appunti = FormatoImporto(w.Eccedenza);
    avviso.testo = "Eccedenza d'imposta detraibile = " + avviso.appunti + " euro\r\n" +
                   Passi::SpiegazioneEccedenza();
    r.eccedenza = std::move(avviso);
    r.RataAcconto = FormatoImporto(0);
    r.RataSaldo = FormatoImporto(0);
    return r;
}

}  // namespace Calcolo
