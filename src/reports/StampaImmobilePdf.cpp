/*
 * Prints the property record shown in the cadastral entry window. It copies that window's fields
 * into a DatiStampaImmobile, then writes immobileimu.pdf with today's date and opens it.
 */
#include "archives/Catasto.h"
#include "archives/Immobili.h"
#include "frame/IstanzaForm.h"
#include "reports/CatastoPdf.h"
#include "reports/ProcedureStampa.h"
#include "reports/StampaGui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

void Stampe::StampaImmobilePdf() {
    // The entry window in view mode is a dialog of the register window.
    const Catasto* scheda =
        Modulo1::Caricata<Immobili>() ? Modulo1::Form<Immobili>().findChild<Catasto*>() : nullptr;
    // When the register window is not loaded or holds no entry window, nothing is printed and no
    // message is shown.
    if (scheda == nullptr) return;
    Stampe::DatiStampaImmobile d;
    d.txtNome = scheda->txtNome->currentText().toStdString();
    d.txtComune = scheda->txtComune->currentText().toStdString();
    d.txtUbicazione = scheda->txtUbicazione->text().toStdString();
    // The loops read Check1[0..2] and Text1[0..9], so both the window's arrays and d's must hold
    // at least three and ten items.
    for (std::size_t i = 0; i < 3; ++i) d.Check1[i] = scheda->Check1[i]->isChecked();
    for (std::size_t i = 0; i < 10; ++i) d.Text1[i] = scheda->Text1[i]->text().toStdString();
    d.txtRendita = scheda->txtRendita->text().toStdString();
    d.txtRA = scheda->txtRA->text().toStdString();
    d.txtRD = scheda->txtRD->text().toStdString();
    // The notes' line breaks are CR LF, as the record keeps them.
    d.txtNote = scheda->txtNote->toPlainText()
                    .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                    .toStdString();
    // The date is taken only after all the fields are copied; the lambda writes from these locals,
    // not from the window.
    const auto oggi = Stampe::OggiPerStampa();
    Stampe::ScriviEApri(QStringLiteral("immobileimu.pdf"), [&](const std::filesystem::path& file) {
        return Stampe::ScriviImmobile(file, d, oggi);
    });
}
