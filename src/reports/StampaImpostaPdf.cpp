/*
 * Prints the tax calculation. LeggiMainForm takes the figures from the main calculation window,
 * and ScriviEApri writes them with today's date into fiscorama.pdf and opens it.
 */
#include "calculation/MainForm.h"
#include "frame/IstanzaForm.h"
#include "reports/CalcoloPdf.h"
#include "reports/LetturaMainForm.h"
#include "reports/ProcedureStampa.h"
#include "reports/StampaGui.h"

void Stampe::StampaImpostaPdf() {
    const Stampe::DatiStampaCalcolo dati = Stampe::LeggiMainForm(Modulo1::Form<MainForm>());
    const Stampe::DatiOggi oggi = Stampe::OggiPerStampa();
    Stampe::ScriviEApri(QStringLiteral("fiscorama.pdf"), [&](const std::filesystem::path& file) {
        return Stampe::ScriviCalcolo(file, dati, oggi);
    });
}
