/*
 * Shows the cadastral categories table in a modal two-column list. When ModoCatasto is not 0, the
 * chosen code can be written into category box Text1[5] of the parent entry window. Rows come from
 * Catastale::RigheCategorie in order, so a row's index in the list is the index
 * CodiceSelezionato(int) expects. Selection changes and double clicks both go through
 * CodiceSelezionato, which is empty for the blank rows between groups.
 */
#include "archives/frmCategorie.h"

#include "archives/Catasto.h"
#include "archives/ModoCatasto.h"
#include "archives/RegistroCatastale.h"
#include "frame/ElementiFinestra.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmCategorie::frmCategorie(QWidget* scheda)
    : QDialog(scheda, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmCategorie"));
    setWindowTitle(QStringLiteral("Categorie catastali"));
    setModal(true);

    // Code and description stand in two columns, where the list box put a tab between them.
    List1 = new QTreeWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setColumnCount(2);
    List1->setHeaderHidden(true);
    List1->setRootIsDecorated(false);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const auto& riga : Catastale::RigheCategorie()) {
        const QString testo = QString::fromStdString(riga);
        const auto tab = testo.indexOf(QLatin1Char('\t'));
        auto* voce = new QTreeWidgetItem(List1);
        // A separator row has no tab and stays an item with both cells empty. This keeps the
        // indices of the rows after it in step with the table.
        if (tab >= 0) {
            voce->setText(0, testo.left(tab));
            voce->setText(1, testo.mid(tab + 1));
        }
    }
    Modulo1::NessunaRigaCorrente(*List1);
    List1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    List1->setMinimumSize(620, 480);

    Command1 = new QPushButton(QStringLiteral("Inserisci valore selezionato"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // The button stays disabled until Selezione finds a row with a code; with ModoCatasto 0 it
    // never changes.
    Command1->setEnabled(false);
    Command1->setAutoDefault(false);
    Command2 = new QPushButton(QStringLiteral("Chiudi"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &frmCategorie::Inserisci);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // A move of the selection with the keyboard counts as a click.
    connect(List1, &QTreeWidget::currentItemChanged, this, &frmCategorie::Selezione);
    connect(List1, &QTreeWidget::itemSelectionChanged, this, &frmCategorie::Selezione);
    connect(List1, &QTreeWidget::itemDoubleClicked, this, &frmCategorie::DoppioClic);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Command1);
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command2);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(List1, 1);
    colonna->addLayout(pulsanti);
}

int frmCategorie::RigaSelezionata() const {
    QTreeWidgetItem* voce = List1->currentItem();
    // A current item that is not selected counts as no row. It returns -1, which CodiceSelezionato
    // turns into "".
    if (!voce || !voce->isSelected()) return -1;
    return List1->indexOfTopLevelItem(voce);
}

QString frmCategorie::CodiceSelezionato() const {
    return QString::fromStdString(Catastale::CodiceSelezionato(RigaSelezionata()));
}

void frmCategorie::Selezione() {
    if (Modulo1::ModoCatasto == 0) return;
    Command1->setEnabled(!CodiceSelezionato().isEmpty());
}

void frmCategorie::DoppioClic() {
    if (Modulo1::ModoCatasto != 0 && !CodiceSelezionato().isEmpty()) Inserisci();
}

void frmCategorie::Inserisci() {
    // With ModoCatasto 0 the button does nothing and the dialog stays open.
    if (Modulo1::ModoCatasto == 0) return;
    // With a parent that is not a Catasto nothing is written, yet the dialog still closes as
    // accepted.
    if (auto* scheda = qobject_cast<Catasto*>(parentWidget()))
        scheda->Text1[5]->setText(CodiceSelezionato());
    accept();
}
