/*
 * Prints the single-municipality report. It reads the figures from the Verifica window and takes
 * today's date, then writes comuneimu.pdf in the temporary folder and opens it, or shows why it
 * could not be written.
 */
#include "frame/IstanzaForm.h"
#include "reports/ComunePdf.h"
#include "reports/LetturaVerifica.h"
#include "reports/ProcedureStampa.h"
#include "reports/StampaGui.h"
#include "totals/Verifica.h"

void Stampe::StampaComuneUnicaPdf() {
    const Stampe::DatiStampaComune dati = Stampe::LeggiVerifica(Modulo1::Form<Verifica>());
    const Stampe::DatiOggi oggi = Stampe::OggiPerStampa();
    Stampe::ScriviEApri(QStringLiteral("comuneimu.pdf"), [&](const std::filesystem::path& file) {
        return Stampe::ScriviComuneUnica(file, dati, oggi);
    });
}
