/*
 * Turns the list to a fixed-pitch font, reads every item text, lets DisponiColonne align them into
 * rows, and writes each row back with its cells. It then stores the column kinds and the padding
 * on the list for a column header, and adapts the header if one is present.
 */
#include "frame/clsListBox.h"

#include "frame/ColonneLista.h"
#include "frame/IntestazioneColonne.h"

#include <QListWidget>

bool clsListBox::FormatListBoxListItemsAsColumns(QListWidget* ctlVvListBox) const {
    // With no list, nothing changes.
    if (!ctlVvListBox) return false;
    QFont carattere = ctlVvListBox->font();
    carattere.setFamily(QStringLiteral("Courier"));
    carattere.setStyleHint(QFont::TypeWriter);
    carattere.setFixedPitch(true);
    ctlVvListBox->setFont(carattere);

    // All texts are read before any is replaced, so every row is laid out against the same column
    // widths.
    std::vector<std::string> voci;
    voci.reserve(static_cast<std::size_t>(ctlVvListBox->count()));
    for (int i = 0; i < ctlVvListBox->count(); ++i)
        voci.push_back(ctlVvListBox->item(i)->text().toStdString());
    const Modulo1::ColonneDisposte colonne = Modulo1::DisponiColonne(
        voci, separatore_.toStdString(), riempimento_.toStdString(), numeriche_);
    for (int i = 0; i < ctlVvListBox->count(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        QStringList celle;
        for (const std::string& cella : colonne.celle[k]) celle << QString::fromStdString(cella);
        QListWidgetItem* voce = ctlVvListBox->item(i);
        voce->setText(QString::fromStdString(colonne.righe[k]));
        voce->setData(RuoloCelle, celle);
    }
    QVariantList numeriche;
    for (const bool n : colonne.numeriche) numeriche << n;
    ctlVvListBox->setProperty(ProprietaNumeriche, numeriche);
    ctlVvListBox->setProperty(ProprietaRiempimento, riempimento_);
    // Only a list that has a header gets it adapted.
    if (IntestazioneColonne* intestazione = IntestazioneColonne::Di(ctlVvListBox))
        intestazione->Adatta();
    return true;
}
