/*
 * Prints the calculation together with its three instalments. It takes the main window's figures
 * plus the ten labels of the given frmTreRate window, writes them into fiscoramarate.pdf with
 * today's date and opens it.
 */
#include "calculation/MainForm.h"
#include "calculation/frmTreRate.h"
#include "frame/IstanzaForm.h"
#include "reports/CalcoloPdf.h"
#include "reports/LetturaMainForm.h"
#include "reports/ProcedureStampa.h"
#include "reports/StampaGui.h"

#include <QLabel>

void Stampe::StampaTreRatePdf(const frmTreRate& finestra) {
    const Stampe::DatiStampaCalcolo dati = Stampe::LeggiMainForm(Modulo1::Form<MainForm>());
    Stampe::EtichetteTreRate rate;
    const QLabel* etichette[] = {finestra.Label1, finestra.Label2, finestra.Label3, finestra.Label4,
                                 finestra.Label5, finestra.Label6, finestra.Label7, finestra.Label8,
                                 finestra.Label9, finestra.Label10};
    // The captions go in order, Label1 into rate[0]. rate.size() must not exceed the ten pointers
    // in etichette.
    for (std::size_t i = 0; i < rate.size(); ++i) rate[i] = etichette[i]->text().toStdString();
    const Stampe::DatiOggi oggi = Stampe::OggiPerStampa();
    Stampe::ScriviEApri(QStringLiteral("fiscoramarate.pdf"),
                        [&](const std::filesystem::path& file) {
                            return Stampe::ScriviTreRate(file, dati, rate, oggi);
                        });
}
