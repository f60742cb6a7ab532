#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/TabellaComuni.h"
#include "totals/EtichetteTotali.h"

// The totals of one taxpayer in one municipality and year, from the lines of imu.dat, by group of
// properties and by municipality and State share.
namespace Totali {

struct RisultatoTotali {
    EtichetteTotali etichette;
    // Label4 reads 12.00 or less: yearly payments that small are not due.
    bool avvisoMinimo = false;
    // Selected lines with an amount, kind or flag that is not a number (counted as 0).
    int righeIlleggibili = 0;
};

// The one form of a municipality's name by which the totals group the archive's lines, so that
// a town archived in two spellings is one: TabellaComuni::FormaNome of the program's list, or
// the name in capitals without a list.
std::string FormaComune(std::string_view comune, const modCodFis::TabellaComuni* elenco);

// The totals of the records given, which the caller has chosen: one taxpayer's, in one
// municipality, of the year `anno`.
RisultatoTotali SommaTotali(const std::vector<const std::string*>& scelte, std::string_view anno);

// The year as a number ("2013" gives 2013; a text that does not start with one gives 0).
int AnnoNumerico(std::string_view anno);

// The notices shown after the totals.
std::string TestoAvvisoMinimo();
std::string TestoRigheIlleggibili(int righe);

// True when the caption of Label4 is above 12.00 euro: only then is a payment due.
bool VersamentoDovuto(std::string_view label4);

// Which F24 commands the totals window enables for the caption of Label4 ("" before any
// selection) and the number of memorised municipalities.
struct AbilitazioneF24 {
    bool cmdF24 = false;   // with Option1(0..2)
    bool cmdMemo = false;  // with OpComuni(0..2)
    bool cmdAzzera = false;
    bool cmdF24Comuni = false;
    bool chkMulti = false;

    bool operator==(const AbilitazioneF24&) const = default;
};
AbilitazioneF24 RegolaAbilitazione(std::string_view label4, int comuniMemorizzati);

}  // namespace Totali
