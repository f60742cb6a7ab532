/*
 * Holds the state of the dialog for the down payment already made, and computes its total and the
 * values it hands over. ApriAcconto decides which boxes are open from the calculation data.
 * SpuntaCaricaAcconti fills the boxes from the June result labels, or clears them. AggiornaTotale
 * recomputes the label through TotaleAcconto after any edit. ValoriAcconto reads the three boxes
 * in the order municipality, State, deduction, and refuses the first one that holds no amount.
 */
#include "calculation/DialogoAcconto.h"

#include "calculation/Controlli.h"
#include "calculation/Letture.h"
#include "frame/TestoImporti.h"

namespace Calcolo {

using Modulo1::FormatoImporto;
using Modulo1::LetturaSemplice;

DialogoAcconto ApriAcconto(const DatiCalcolo& d) {
    DialogoAcconto a;
    a.txtStatoAbilitato = !d.Check1;
    a.txtPrimaAbilitato = d.Check1;
    // The year is read from Text2. For 2013 and later years the main-home check no longer decides:
    // kind 6 or 8 opens the State box and any other kind closes it. For 2012 and earlier the rule
    // set by Check1 stays.
    if (LetturaSemplice(d.Text2) > 2012) a.txtStatoAbilitato = d.Option1 == 6 || d.Option1 == 8;
    return a;
}

void SpuntaCaricaAcconti(DialogoAcconto& a, bool spuntata, std::string_view lblF24Com1,
                         std::string_view lblF24Stato1, std::string_view Label13) {
    a.chkAcconto = spuntata;
    if (spuntata) {
        auto testo = [](std::string_view etichetta) {
            // A label with no text would leave the box empty. "0,00" gives the box a readable
            // amount in the same form as a cleared box.
            return etichetta.empty() ? std::string("0,00") : std::string(etichetta);
        };
        a.txtComune = testo(lblF24Com1);
        a.txtStato = testo(lblF24Stato1);
        a.txtPrima = testo(Label13);
        // The total comes from the boxes just loaded. txtPrima is loaded too but takes no part in
        // the total.
        AggiornaTotale(a);
    } else {
        // Clearing sets the total to "0,00" directly, without summing the cleared boxes.
        a.txtComune = a.txtStato = a.txtPrima = a.lblTotale = "0,00";
    }
}

std::string TotaleAcconto(std::string_view txtStato, std::string_view txtComune) {
    const auto stato = LeggiCasella(txtStato);
    const auto comune = LeggiCasella(txtComune);
    if (!stato || !comune) return {};
    return FormatoImporto(*stato + *comune);
}

void AggiornaTotale(DialogoAcconto& a) {
    a.lblTotale = TotaleAcconto(a.txtStato, a.txtComune);
}

Esito<AccontoVersato> ValoriAcconto(const DialogoAcconto& a) {
    const auto comune = LeggiCasella(a.txtComune);
    // Each box is checked before any value is stored, so a refusal hands over nothing.
    if (!comune) return DatoMancante("quota del Comune versata in acconto", "txtComune");
    const auto stato = LeggiCasella(a.txtStato);
    if (!stato) return DatoMancante("quota dello Stato versata in acconto", "txtStato");
    const auto prima = LeggiCasella(a.txtPrima);
    if (!prima) return DatoMancante("detrazione prima casa usata in acconto", "txtPrima");
    AccontoVersato v;
    v.AccontoComuneVersato = *comune;
    v.AccontoStatoVersato = *stato;
    v.DetrazioneAccontoVersata = *prima;
    // The total as its label shows it, two decimals.
    v.TotaleAccontoVersato = Modulo1::ValoreImporto(FormatoImporto(*stato + *comune));
    return v;
}

}  // namespace Calcolo
