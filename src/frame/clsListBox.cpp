#include "frame/clsListBox.h"

#include "frame/ColonneLista.h"

#include <QListWidget>

bool clsListBox::FormatListBoxListItemsAsColumns(QListWidget* ctlVvListBox) const {
    if (!ctlVvListBox) return false;
    QFont carattere = ctlVvListBox->font();
    carattere.setFamily(QStringLiteral("Courier"));
    carattere.setStyleHint(QFont::TypeWriter);
    carattere.setFixedPitch(true);
    ctlVvListBox->setFont(carattere);

    std::vector<std::string> voci;
    voci.reserve(static_cast<std::size_t>(ctlVvListBox->count()));
    for (int i = 0; i < ctlVvListBox->count(); ++i)
        voci.push_back(ctlVvListBox->item(i)->text().toStdString());
    const std::vector<std::string> righe =
        Modulo1::FormattaColonne(voci, separatore_.toStdString(), riempimento_.toStdString());
    for (int i = 0; i < ctlVvListBox->count(); ++i)
        ctlVvListBox->item(i)->setText(QString::fromStdString(righe[static_cast<std::size_t>(i)]));
    return true;
}
