#include "calculation/DialogoAcconto.h"

#include "frame/TestoImporti.h"

namespace Calcolo {

using Modulo1::FormatoImporto;
using Modulo1::LetturaSemplice;
using Modulo1::ValoreImporto;

DialogoAcconto ApriAcconto(const DatiCalcolo& d) {
    DialogoAcconto a;
    a.txtStatoAbilitato = !d.Check1;
    a.txtPrimaAbilitato = d.Check1;
    if (LetturaSemplice(d.Text2) > 2012) a.txtStatoAbilitato = d.Option1 == 6 || d.Option1 == 8;
    return a;
}

void SpuntaCaricaAcconti(DialogoAcconto& a, bool spuntata, std::string_view lblF24Com1,
                         std::string_view lblF24Stato1, std::string_view Label13) {
    a.chkAcconto = spuntata;
    if (spuntata) {
        auto testo = [](std::string_view etichetta) {
            return etichetta.empty() ? std::string("0,00") : std::string(etichetta);
        };
        a.txtComune = testo(lblF24Com1);
        a.txtStato = testo(lblF24Stato1);
        a.txtPrima = testo(Label13);
        AggiornaTotale(a);
    } else {
        a.txtComune = a.txtStato = a.txtPrima = a.lblTotale = "0,00";
    }
}

std::string TotaleAcconto(std::string_view txtStato, std::string_view txtComune) {
    return FormatoImporto(ValoreImporto(txtStato) + ValoreImporto(txtComune));
}

void AggiornaTotale(DialogoAcconto& a) {
    a.lblTotale = TotaleAcconto(a.txtStato, a.txtComune);
}

AccontoVersato ValoriAcconto(const DialogoAcconto& a) {
    AccontoVersato v;
    v.AccontoComuneVersato = ValoreImporto(a.txtComune);
    v.AccontoStatoVersato = ValoreImporto(a.txtStato);
    v.DetrazioneAccontoVersata = ValoreImporto(a.txtPrima);
    v.TotaleAccontoVersato = ValoreImporto(TotaleAcconto(a.txtStato, a.txtComune));
    return v;
}

}  // namespace Calcolo
