#include "calculation/MainForm.h"
#include "calculation/frmTreRate.h"
#include "frame/IstanzaForm.h"
#include "reports/CalcoloPdf.h"
#include "reports/LetturaMainForm.h"
#include "reports/StampaGui.h"

#include <QLabel>

void frmTreRate::StampaTreRatePdf() {
    const Stampe::DatiStampaCalcolo dati = Stampe::LeggiMainForm(Modulo1::Form<MainForm>());
    Stampe::EtichetteTreRate rate;
    const QLabel* etichette[] = {Label1, Label2, Label3, Label4, Label5,
                                 Label6, Label7, Label8, Label9, Label10};
    for (std::size_t i = 0; i < rate.size(); ++i) rate[i] = etichette[i]->text().toStdString();
    const Stampe::DatiOggi oggi = Stampe::OggiPerStampa();
    Stampe::ScriviEApri(QStringLiteral("fiscoramarate.pdf"),
                        [&](const std::filesystem::path& file) {
                            return Stampe::ScriviTreRate(file, dati, rate, oggi);
                        });
}
