/*
 * Turns the code of the task window in front into a print plan, and checks the calculation
 * window's fields before its report is printed. PianoDiStampa only fills a plan from values the
 * caller has already read; it shows nothing, asks nothing and writes nothing, leaving the refusal,
 * the question and the report to the caller. ControlloCalcolo gives one verdict per call, so a
 * caller that gets the year question and hears Yes calls it again with annoConfermato set.
 */
#include "app/PianoStampa.h"

namespace Modulo1 {

PianoStampa PianoDiStampa(int formAttiva, const DatiStampa& dati) {
    PianoStampa p;
    switch (formAttiva) {
        case 1:
            // Code 1 never sets a refusal here: its missing fields are judged by ControlloCalcolo,
            // which the caller runs first because of this flag.
            p.controllaCalcolo = true;
            p.domanda = "Vuoi stampare il calcolo IMU eseguito?";
            p.file = "fiscorama.pdf";
            p.stampa = StampaId::ImpostaPdf;
            break;
        case 2:
            // A refusal still leaves question, file and report filled, so stampa is not Nessuna;
            // the caller must test rifiuto before asking anything.
            if (dati.righeVerifica == 0) p.rifiuto = "Non ci sono dati selezionati da stampare!";
            p.domanda =
                "Vuoi stampare il calcolo IMU per il contribuente ed il comune selezionato?";
            p.file = "comuneimu.pdf";
            // Which of the two reports is planned follows the ticked checkbox as read into dati.
            p.stampa = dati.verificaUnica ? StampaId::ComuneUnicaPdf : StampaId::ComunePdf;
            break;
        case 3:
            if (dati.righeArchivio == 0) p.rifiuto = "Non ci sono dati in archivio da stampare!";
            p.domanda = "Vuoi stampare l'archivio degli immobili selezionati?";
            p.file = "archivioimu.pdf";
            p.stampa = StampaId::ArchivioPdf;
            break;
        case 4:
            if (dati.righeCatasto == 0) p.rifiuto = "Non ci sono dati catastali da stampare!";
            p.domanda =
                "Vuoi stampare i dati catastali degli immobili di " + dati.utenteMaiuscolo + "?";
            p.file = "catastoimu.pdf";
            p.stampa = StampaId::CatastoPdf;
            break;
        case 5:
            if (dati.totaleRavvedimento.empty()) p.rifiuto = "Non ci sono calcoli da stampare!";
            p.domanda = "Vuoi stampare il calcolo del ravvedimento?";
            p.file = "ravvedimentoimu.pdf";
            p.stampa = StampaId::RavvedimentoPdf;
            break;
        default:
            break;
    }
    return p;
}

EsitoControlloCalcolo ControlloCalcolo(const DatiCalcoloStampa& dati, bool annoConfermato) {
    using Tipo = EsitoControlloCalcolo::Tipo;
    // The year is compared as text: with annoCorrente 2024, "2023" asks the question, and so do "
    // 2024" or "02024".
    if (!annoConfermato && dati.anno != std::to_string(dati.annoCorrente)) {
        return {Tipo::DomandaAnno, "L'anno indicato non è quello corrente, proseguo?",
                FuocoCalcolo::Text2};
    }
    // The first check that fails wins, so an empty result is reported before a stale one and
    // before any empty field.
    if (dati.imposta.empty()) {
        return {Tipo::Rifiuto, "Devi prima eseguire il calcolo per il contribuente.",
                FuocoCalcolo::Command1};
    }
    if (dati.superato) {
        return {Tipo::Rifiuto,
                "I dati sono stati modificati dopo l'ultimo calcolo: premi \"Calcola IMU\" "
                "prima di stamparli.",
                FuocoCalcolo::Command1};
    }
    if (dati.contribuente.empty()) {
        return {Tipo::Rifiuto, "Devi immettere il nome del contribuente.", FuocoCalcolo::Combo1};
    }
    if (dati.indirizzo.empty()) {
        return {Tipo::Rifiuto, "Devi immettere l'indirizzo dell'immobile.", FuocoCalcolo::Combo3};
    }
    if (dati.comune.empty()) {
        return {Tipo::Rifiuto, "Devi immettere il comune di ubicazione dell'immobile.",
                FuocoCalcolo::Combo2};
    }
    // All checks passed: Valido, an empty text and no focus change.
    return {};
}

}  // namespace Modulo1
