#pragma once

#include <string>

// The "Stampa" command: what the task window in front must hold to be printed, the question
// asked, the report file about to be written and the report that writes it.
namespace Modulo1 {

enum class StampaId {
    Nessuna,
    ImpostaPdf,
    ComunePdf,
    ComuneUnicaPdf,
    ArchivioPdf,
    CatastoPdf,
    RavvedimentoPdf
};

// What the task windows show, as the dispatch reads it.
struct DatiStampa {
    int righeVerifica = 0;           // items of Verifica.List1
    bool verificaUnica = false;      // Verifica.chkUnico ticked
    int righeArchivio = 0;           // items of Archivio.List2 (the whole archive, not the filter)
    int righeCatasto = 0;            // items of Immobili.lstCatasto
    std::string utenteMaiuscolo;     // text of Immobili.cboUtente, upper-cased by the caller
    std::string totaleRavvedimento;  // caption of Ravvedimento.Label23
};

struct PianoStampa {
    bool controllaCalcolo = false;  // the calculation is checked first (it shows its own messages)
    std::string rifiuto;            // not empty: nothing to print, this refusal ends the dispatch
    std::string domanda;
    std::string file;  // bare name in the temporary folder
    StampaId stampa = StampaId::Nessuna;
};

// Active-window code 0 or an unknown code gives a plan with StampaId::Nessuna: nothing happens.
PianoStampa PianoDiStampa(int formAttiva, const DatiStampa& dati);

// The calculation window's values that decide whether its calculation may be printed.
struct DatiCalcoloStampa {
    std::string anno;          // MainForm.Text2
    std::string imposta;       // caption of MainForm.Label8
    std::string contribuente;  // MainForm.Combo1
    std::string indirizzo;     // MainForm.Combo3
    std::string comune;        // MainForm.Combo2
    int annoCorrente = 0;
    bool superato = false;  // an input was changed after the results shown were computed
};

enum class FuocoCalcolo { Nessuno, Text2, Command1, Combo1, Combo3, Combo2 };

struct EsitoControlloCalcolo {
    enum class Tipo { Valido, DomandaAnno, Rifiuto };
    Tipo tipo = Tipo::Valido;
    std::string testo;
    // Where the focus goes: on a refusal, or when the year question is answered No.
    FuocoCalcolo fuoco = FuocoCalcolo::Nessuno;
};

// One step of the check. The year question comes first unless the caller has already had it
// answered Yes; an empty text counts as missing, a text of blanks as filled.
EsitoControlloCalcolo ControlloCalcolo(const DatiCalcoloStampa& dati, bool annoConfermato);

}  // namespace Modulo1
