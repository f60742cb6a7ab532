#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calculation/DatiCalcolo.h"
#include "calculation/Messaggio.h"

// What "&Calcola IMU" decides before any calculation: the State rates of the year, the variant the
// check boxes choose, and the checks of the inputs.
namespace Calcolo {

enum class Variante {
    Standard,             // CalcolaIMU
    AccontoFisso,         // CalcolaIMUaccontoFisso
    Terreni,              // CalcolaIMUterreni
    TerreniAccontoFisso,  // CalcolaIMUterreniAccontoFisso
    TreRate,              // CalcolaIMUtreRate, shown in frmTreRate
    AccontoVersato,       // frmAcconto, then Fiscoramamanuale or CalcolaIMUterreniManuale
};

// 3.8 per thousand up to 2012 and 7.6 after; the D/10 rate becomes 2.0 after 2012 and is left as
// it was otherwise. The year is the leading number of the year box.
AliquoteStato ImpostaAliquoteStato(std::string_view Text2, AliquoteStato attuali);

// The decisions of one click, for the window to carry out in this order: keep the rates; when
// `controlli`, run ControllaDati and stop unless it lets the calculation go on; then run the
// variant.
struct PianoCalcolo {
    AliquoteStato aliquote;
    Variante variante = Variante::Standard;
    bool controlli = true;
    std::optional<bool> cmdTerreniVisibile;  // the "?" button beside Label8; nothing: unchanged
    std::optional<int> larghezzaLabel8;      // twips; nothing: unchanged
};

// `dati.aliquote` holds the rates the window kept from the previous click.
PianoCalcolo PianificaCalcolo(const DatiCalcolo& dati);

// "Devi immettere il valore della <nome>!", exclamation icon, then the focus to the control.
Messaggio DatoMancante(std::string_view nome, std::string controllo);

// The outcome of the input checks: go on, a refusal to show, or a question whose Yes goes on.
struct EsitoControllo {
    enum class Tipo { Ok, Rifiuto, Domanda };
    Tipo tipo = Tipo::Ok;
    Messaggio messaggio;
};

// The input checks of the buildings variants, on values rather than texts: a missing, zero or
// unreadable year, income, rate, share or months, a share above 100, a revaluation that is no
// number, half-years that do not add up to the months, fewer than one owner of a main home or an
// unreadable deduction are refused; a main home without deduction asks whether to go on.
EsitoControllo ControllaDati(const DatiCalcolo& dati);

// The same refusals without the question: what every buildings variant needs of its inputs.
std::optional<Messaggio> ControllaValori(const DatiCalcolo& dati);

// What the land variants need: income, rate and share that read as amounts, the share at most
// 100, and a revaluation that is a number.
std::optional<Messaggio> ControllaLettureTerreni(const DatiCalcolo& dati);

// What "&Calcola IMU" refuses of these inputs, for the variant the check boxes choose: the checks
// of the click and those of the variant. The question about a main home without deduction is left
// out: the calculation shown has had its answer. "&Archivia dati" writes nothing these refuse.
std::optional<Messaggio> RifiutoDelCalcolo(const DatiCalcolo& dati);

}  // namespace Calcolo
