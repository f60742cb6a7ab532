/*
 * Gives the hooks the frame and archive classes call the main window's hosting and showing of task
 * windows and the PDF report routines.
 */
#include "app/CollegaPiani.h"

#include "app/Principale.h"
#include "archives/Catasto.h"
#include "calculation/frmTreRate.h"
#include "frame/FinestraCompito.h"
#include "frame/IstanzaForm.h"
#include "reports/ProcedureStampa.h"

void Modulo1::CollegaPiani() {
    // Each lambda calls Form<Principale>() only when a task window is hosted or shown.
    FinestraCompito::Ospita() = [](FinestraCompito* finestra) {
        Form<Principale>().OspitaCompito(finestra);
    };
    FinestraCompito::Mostra() = [](FinestraCompito* finestra) {
        Form<Principale>().MostraCompito(finestra);
    };
    Catasto::StampaImmobile() = Stampe::StampaImmobilePdf;
    frmTreRate::ProceduraStampa() = Stampe::StampaTreRatePdf;
}
