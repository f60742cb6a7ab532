// The "Stampa" command: the report of the task window in front.
#include "app/Principale.h"

#include "app/PianoStampa.h"
#include "archives/Archivio.h"
#include "archives/Immobili.h"
#include "calculation/MainForm.h"
#include "frame/Cartelle.h"
#include "frame/FileInUso.h"
#include "frame/FormAttiva.h"
#include "frame/Interazione.h"
#include "frame/IstanzaForm.h"
#include "frame/ListaRighe.h"
#include "frame/RegoleInserimento.h"
#include "latepayment/Ravvedimento.h"
#include "reports/ProcedureStampa.h"
#include "totals/Verifica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Modulo1;

namespace {

// What the dispatch reads of the window in front; a window that is not loaded holds nothing.
DatiStampa LeggiFinestre(int formAttiva) {
    // Every field starts at zero or empty; a code not listed, or a window not loaded, leaves them
    // so, and PianoDiStampa then refuses for lack of data.
    DatiStampa dati;
    switch (formAttiva) {
        case 2:
            if (Caricata<Verifica>()) {
                dati.righeVerifica = Form<Verifica>().List1->count();
                dati.verificaUnica = Form<Verifica>().chkUnico->isChecked();
            }
            break;
        case 3:
            if (Caricata<Archivio>()) dati.righeArchivio = Form<Archivio>().List2->count();
            break;
        case 4:
            if (Caricata<Immobili>()) {
                dati.righeCatasto = Form<Immobili>().lstCatasto->count();
                // Upper-cased here, as DatiStampa expects of its caller.
                dati.utenteMaiuscolo =
                    Modulo1::Maiuscolo(Form<Immobili>().cboUtente->currentText()).toStdString();
            }
            break;
        case 5:
            if (Caricata<Ravvedimento>()) {
                dati.totaleRavvedimento = Form<Ravvedimento>().Label23->text().toStdString();
            }
            break;
        default:
            break;
    }
    return dati;
}

// Codes 1 to 5 each name one task window; any other code counts as not loaded, so Stampa does
// nothing.
bool FinestraCaricata(int formAttiva) {
    switch (formAttiva) {
        case 1:
            return Caricata<MainForm>();
        case 2:
            return Caricata<Verifica>();
        case 3:
            return Caricata<Archivio>();
        case 4:
            return Caricata<Immobili>();
        case 5:
            return Caricata<Ravvedimento>();
        default:
            return false;
    }
}

}  // namespace

void Principale::Stampa() {
    const int codice = FormAttiva;
    // A window not loaded ends the command silently, before any plan or message.
    if (!FinestraCaricata(codice)) return;
    const PianoStampa piano = PianoDiStampa(codice, LeggiFinestre(codice));
    if (piano.stampa == StampaId::Nessuna) return;
    // The calculation check runs before the refusal test and shows its own messages; a failure
    // ends the command without asking anything.
    if (piano.controllaCalcolo && !ControllaDatiCalcolo()) return;
    if (!piano.rifiuto.empty()) {
        MsgBox(QString::fromStdString(piano.rifiuto), Icona::Esclamazione);
        return;
    }
    // Only Yes goes on; any other answer ends the command.
    if (MsgBox(QString::fromStdString(piano.domanda), Icona::Domanda, Pulsanti::SiNo) !=
        Risposta::Si)
        return;
    // The target file in the temporary folder is checked first; when the check returns true,
    // nothing is printed.
    if (FileInUso::ControllaFileInUso(CartellaTemp() + QString::fromStdString(piano.file))) return;
    switch (piano.stampa) {
        case StampaId::ImpostaPdf:
            Stampe::StampaImpostaPdf();
            break;
        case StampaId::ComunePdf:
        case StampaId::ComuneUnicaPdf:
            // Both planned ids land here and the report is chosen by the checkbox as it is now,
            // not by the id the plan carries.
            if (Form<Verifica>().chkUnico->isChecked()) {
                Stampe::StampaComuneUnicaPdf();
            } else {
                Stampe::StampaComunePdf();
            }
            break;
        case StampaId::ArchivioPdf:
            Stampe::StampaArchivioPdf();
            break;
        case StampaId::CatastoPdf:
            Stampe::StampaCatastoPdf();
            break;
        case StampaId::RavvedimentoPdf:
            Stampe::StampaRavvedimentoPdf();
            break;
        case StampaId::Nessuna:
            break;
    }
}

bool Principale::ControllaDatiCalcolo() {
    MainForm& calcolo = Form<MainForm>();
    // The fields are read once, in DatiCalcoloStampa's member order, and the same snapshot serves
    // every pass of the loop.
    const DatiCalcoloStampa dati{
        calcolo.Text2->text().toStdString(),         calcolo.Label8->text().toStdString(),
        calcolo.Combo1->currentText().toStdString(), calcolo.Combo3->currentText().toStdString(),
        calcolo.Combo2->currentText().toStdString(), interazione().Oggi().year(),
        calcolo.Modello().RisultatiSuperati()};
    bool annoConfermato = false;
    // At most two passes: the first may bring the year question; after a Yes, annoConfermato skips
    // it and the second pass gets the next verdict.
    for (;;) {
        const EsitoControlloCalcolo esito = ControlloCalcolo(dati, annoConfermato);
        if (esito.tipo == EsitoControlloCalcolo::Tipo::Valido) return true;
        const QString testo = QString::fromStdString(esito.testo);
        // A No to the year question is not a refusal: no further message, the focus moves to Text2
        // and the check fails.
        if (esito.tipo == EsitoControlloCalcolo::Tipo::DomandaAnno &&
            MsgBox(testo, Icona::Domanda, Pulsanti::SiNo) == Risposta::Si) {
            annoConfermato = true;
            continue;
        }
        if (esito.tipo == EsitoControlloCalcolo::Tipo::Rifiuto) MsgBox(testo, Icona::Informazione);
        QWidget* fuoco = nullptr;
        switch (esito.fuoco) {
            case FuocoCalcolo::Text2:
                fuoco = calcolo.Text2;
                break;
            case FuocoCalcolo::Command1:
                fuoco = calcolo.Command1;
                break;
            case FuocoCalcolo::Combo1:
                fuoco = calcolo.Combo1;
                break;
            case FuocoCalcolo::Combo3:
                fuoco = calcolo.Combo3;
                break;
            case FuocoCalcolo::Combo2:
                fuoco = calcolo.Combo2;
                break;
            case FuocoCalcolo::Nessuno:
                break;
        }
        // A verdict with focus Nessuno leaves the focus where it is.
        if (fuoco) fuoco->setFocus();
        return false;
    }
}
