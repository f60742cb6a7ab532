/*
 * Collects the properties listed in the cadastral window, writes their grouped lines into its
 * register list, then writes "catastoimu.pdf" and opens it.
 */
#include "archives/Immobili.h"
#include "frame/IstanzaForm.h"
#include "reports/CatastoPdf.h"
#include "reports/ProcedureStampa.h"
#include "reports/StampaGui.h"

#include <QComboBox>
#include <QListWidget>

void Stampe::StampaCatastoPdf() {
    Immobili& f = Modulo1::Form<Immobili>();
    Stampe::DatiStampaCatasto d;
    d.cboUtente = f.cboUtente->currentText().toStdString();
    for (int i = 0; i < f.lstCatasto->count(); ++i) {
        bool ok = false;
        // Each entry keeps, under Qt::UserRole, an index into List1; entries whose value is not an
        // integer or is out of List1's range are skipped.
        const int indice = f.lstCatasto->item(i)->data(Qt::UserRole).toInt(&ok);
        if (ok && indice >= 0 && indice < f.List1->count()) {
            d.elenco.push_back(f.List1->item(indice)->text().toStdString());
        }
    }
    // The register keeps the lines of its last report.
    f.List2->clear();
    for (const std::string& r : Stampe::RaggruppaCatasto(d.elenco)) {
        f.List2->addItem(QString::fromStdString(r));
    }
    const auto oggi = Stampe::OggiPerStampa();
    Stampe::ScriviEApri(QStringLiteral("catastoimu.pdf"), [&](const std::filesystem::path& file) {
        return Stampe::ScriviCatasto(file, d, oggi);
    });
}
