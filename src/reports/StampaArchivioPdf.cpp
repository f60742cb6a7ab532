/*
 * Copies the archive window's four-column grid, row by row, and its second list into a
 * DatiStampaArchivio, then writes "archivioimu.pdf" and opens it.
 */
#include "archives/Archivio.h"
#include "frame/IstanzaForm.h"
#include "frame/ListaRighe.h"
#include "reports/ArchivioPdf.h"
#include "reports/ProcedureStampa.h"
#include "reports/StampaGui.h"

void Stampe::StampaArchivioPdf() {
    const Archivio& f = Modulo1::Form<Archivio>();
    Stampe::DatiStampaArchivio d;
    // The row count comes from the first column alone, and each of the four columns is read at
    // that row.
    const int righe = f.List1[0]->count();
    for (int r = 0; r < righe; ++r) {
        std::array<std::string, 4> riga;
        for (std::size_t c = 0; c < riga.size(); ++c) riga[c] = f.List1[c]->Testo(r).toStdString();
        d.griglia.push_back(std::move(riga));
    }
    for (int i = 0; i < f.List2->count(); ++i) d.righe.push_back(f.List2->Testo(i).toStdString());
    const auto oggi = Stampe::OggiPerStampa();
    Stampe::ScriviEApri(QStringLiteral("archivioimu.pdf"), [&](const std::filesystem::path& file) {
        return Stampe::ScriviArchivio(file, d, oggi);
    });
}
