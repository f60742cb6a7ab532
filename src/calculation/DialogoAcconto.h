#pragma once

#include <string>
#include <string_view>

#include "calculation/DatiCalcolo.h"
#include "calculation/Messaggio.h"

// The logic of the dialog frmAcconto "Acconto versato": which boxes are open, what loading the June
// figures puts in them, the total, and the values "Calcola" hands over.
namespace Calcolo {

struct DialogoAcconto {
    std::string txtComune = "0,00";
    std::string txtStato = "0,00";
    std::string txtPrima = "0,00";
    std::string lblTotale = "0,00";
    bool chkAcconto = false;
    bool txtStatoAbilitato = true;
    bool txtPrimaAbilitato = false;
};

// The dialog as it opens: State share open except for a main home, deduction only for a main home;
// after 2012 the State share only for group D (kinds 6 and 8).
DialogoAcconto ApriAcconto(const DatiCalcolo& dati);

// The check box "Carica acconti versati...": checked, the June labels of the calculation window go
// into the boxes ("0,00" for an empty label); cleared, every box and the total read "0,00".
void SpuntaCaricaAcconti(DialogoAcconto& dialogo, bool spuntata, std::string_view lblF24Com1,
                         std::string_view lblF24Stato1, std::string_view Label13);

// State share plus municipality share, "#,##0.00"; the deduction takes no part. Empty when either
// box holds no amount (an empty box counts 0).
std::string TotaleAcconto(std::string_view txtStato, std::string_view txtComune);

// After any change of a box: the total follows the boxes.
void AggiornaTotale(DialogoAcconto& dialogo);

// What "Calcola" hands over, read from the boxes as they stand (an empty box is 0); a box that
// holds no amount is refused, naming the box.
Esito<AccontoVersato> ValoriAcconto(const DialogoAcconto& dialogo);

}  // namespace Calcolo
