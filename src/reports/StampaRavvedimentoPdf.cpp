/*
 * Prints the late-payment computation. It pairs the window's eight input boxes with its eight
 * result labels and copies them, with Label23, into a DatiStampaRavvedimento. It then writes
 * ravvedimentoimu.pdf with today's date and opens it.
 */
#include "frame/IstanzaForm.h"
#include "latepayment/Ravvedimento.h"
#include "reports/ProcedureStampa.h"
#include "reports/RavvedimentoPdf.h"
#include "reports/StampaGui.h"

#include <QLabel>
#include <QLineEdit>

void Stampe::StampaRavvedimentoPdf() {
    const Ravvedimento& f = Modulo1::Form<Ravvedimento>();
    Stampe::DatiStampaRavvedimento d;
    const QLineEdit* caselle[] = {f.Text1, f.Text2, f.Text3, f.Text4,
                                  f.Text5, f.Text6, f.Text7, f.Text8};
    const QLabel* risultati[] = {f.Label15, f.Label16, f.Label17, f.Label18,
                                 f.Label19, f.Label20, f.Label21, f.Label22};
    // The loop runs to d.Text.size(), but caselle and risultati hold eight pointers each. So
    // d.Text and d.Label must hold no more than eight items, and item i pairs Text(i+1) with
    // Label(i+15).
    for (std::size_t i = 0; i < d.Text.size(); ++i) {
        d.Text[i] = caselle[i]->text().toStdString();
        d.Label[i] = risultati[i]->text().toStdString();
    }
    d.Label23 = f.Label23->text().toStdString();
    const Stampe::DatiOggi oggi = Stampe::OggiPerStampa();
    Stampe::ScriviEApri(QStringLiteral("ravvedimentoimu.pdf"),
                        [&](const std::filesystem::path& file) {
                            return Stampe::ScriviRavvedimento(file, d, oggi);
                        });
}
