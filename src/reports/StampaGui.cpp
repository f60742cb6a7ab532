/*
 * Shared steps of every report procedure. Today's date comes from the interaction seam and is
 * formatted as an Italian long date. The report is written into the temporary folder and then
 * opened, or the failure is shown instead.
 */
#include "reports/StampaGui.h"

#include <QFile>
#include <QLocale>

#include "frame/Cartelle.h"
#include "frame/Interazione.h"

namespace Stampe {

DatiOggi OggiPerStampa() {
    const QDate oggi = interazione().Oggi();
    return {
        QLocale(QLocale::Italian, QLocale::Italy).toString(oggi, QLocale::LongFormat).toStdString(),
        oggi.year()};
}

bool ScriviEApri(const QString& nomeFile,
                 const std::function<std::string(const std::filesystem::path&)>& scrivi) {
    // The file name is joined to CartellaTemp() as it stands, with no separator added.
    const QString percorso = Modulo1::CartellaTemp() + nomeFile;
    const std::string errore =
        scrivi(std::filesystem::path(QFile::encodeName(percorso).toStdString()));
    // An empty string from scrivi means the file was written; any text is the message the user
    // sees.
    if (!errore.empty()) {
        MsgBox(QString::fromStdString(errore), Icona::Esclamazione);
        return false;
    }
    ApriDocumentoConAvviso(percorso);
    return true;
}

}  // namespace Stampe
