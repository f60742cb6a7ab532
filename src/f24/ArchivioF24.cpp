/*
 * Shows the saved F24 payers as a column-formatted list, and lets the user load one back into the
 * F24 window or delete it. A single instance is kept in a guarded pointer: Carica creates and
 * centres it on demand, and closeEvent clears it. The constructor builds the widgets, wires the
 * selection and button signals, opens the archive in the program folder and fills the list through
 * CaricaF24. Each item carries its archive line index as user data, and RigaSelezionata checks
 * that index before the load and delete handlers use it. Closing, by any path, hands control back
 * to the F24 window once.
 */
#include "f24/ArchivioF24.h"

#include "f24/ElencoArchivioF24.h"
#include "f24/SchedaF24.h"
#include "f24/frmF24.h"
#include "frame/Cartelle.h"
#include "frame/ElementiFinestra.h"
#include "frame/Interazione.h"
#include "frame/TestoImporti.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Guarded pointer: it turns null by itself when the window is destroyed, and closeEvent also
// clears it, so the next Carica after a close builds a fresh window.
QPointer<ArchivioF24> g_istanza;

using Modulo1::Pulsante;

}  // namespace

ArchivioF24::ArchivioF24() : QWidget(nullptr, FinestreF24::kFinestraArchivio) {
    // The name is followed by an empty column, which widens the gap before the birth date.
    const auto elenco = FinestreF24::CreaElencoArchivio(
        *this, "ArchivioF24", QStringLiteral("Archivio dati F24"),
        QStringLiteral("Archivio dati F24"), QStringLiteral("Elenco dati modello F24"),
        {QStringLiteral("Nominativo"), QString(), QStringLiteral("Nato il"),
         QStringLiteral("Codice fiscale")},
        "IntestazioneF24");
    Label1 = elenco.Label1;
    Frame1 = elenco.Frame1;
    lstF24 = elenco.lstF24;
    // Every column is text, a legal entity's tax code of digits included: its heading stays where
    // it is whoever the payers are, and with none.
    colonne_.setColonneNumeriche({false, false, false, false});

    Frame2 = new QGroupBox(QStringLiteral("Gestione archivio"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    cmdExit = Pulsante(Frame2, "cmdExit", QStringLiteral("Chiudi"));
    cmdLoad = Pulsante(Frame2, "cmdLoad", QStringLiteral("Carica dati selezionati"));
    cmdElimina = Pulsante(Frame2, "cmdElimina", QStringLiteral("Elimina dati selezionati"));
    auto* h2 = new QHBoxLayout(Frame2);
    h2->addWidget(cmdExit);
    h2->addWidget(cmdLoad);
    h2->addWidget(cmdElimina);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(Frame1, 1);
    layout->addWidget(Frame2);

    // Load and delete are enabled only while the selection maps to an existing archive line;
    // CaricaF24 disables both again after every refill.
    connect(lstF24, &QListWidget::itemSelectionChanged, this, [this] {
        const bool scelta = RigaSelezionata() >= 0;
        cmdLoad->setEnabled(scelta);
        cmdElimina->setEnabled(scelta);
    });
    // A double click acts as the load button, but only when the selection points to a real line.
    connect(lstF24, &QListWidget::itemDoubleClicked, this, [this] {
        if (RigaSelezionata() >= 0) cmdLoad_Click();
    });
    connect(cmdExit, &QPushButton::clicked, this, &ArchivioF24::cmdExit_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &ArchivioF24::cmdLoad_Click);
    connect(cmdElimina, &QPushButton::clicked, this, &ArchivioF24::cmdElimina_Click);

    // The archive must exist before CaricaF24, which reads its lines through archivio_.
    archivio_ = std::make_unique<ArchivioDatiF24>(
        std::filesystem::path(Modulo1::CartellaProgramma().toStdU16String()));
    CaricaF24();
    // The window keeps at least 557 by 314 pixels, grown to the layout's hint when that is larger,
    // and cannot be resized.
    setFixedSize(std::max(557, sizeHint().width()), std::max(314, sizeHint().height()));
}

ArchivioF24* ArchivioF24::Carica() {
    // A window is built only on the first call or after a close cleared g_istanza; a later call
    // returns the open window as it stands, without reloading or moving it.
    if (!g_istanza) {
        g_istanza = new ArchivioF24;
        // Centred on its screen's available area: subtracting the window's own rect centre turns
        // the screen centre into a top-left position.
        if (const QScreen* schermo = g_istanza->screen())
            g_istanza->move(schermo->availableGeometry().center() - g_istanza->rect().center());
    }
    return g_istanza;
}

int ArchivioF24::RigaSelezionata() const {
    const auto scelti = lstF24->selectedItems();
    if (scelti.isEmpty()) return -1;
    // The line index comes from the item's user data set in CaricaF24 and is checked against the
    // current lines; for example, 5 with 5 lines gives -1.
    const int indice = scelti.front()->data(Qt::UserRole).toInt();
    return indice >= 0 && static_cast<std::size_t>(indice) < archivio_->Righe().size() ? indice
                                                                                       : -1;
}

void ArchivioF24::CaricaF24() {
    // The archive's lines are refreshed before the list is rebuilt from them, so the indices
    // stored below match Righe().
    archivio_->Carica();
    lstF24->clear();
    const QString sep = colonne_.ColumnSeparator();
    const auto& righe = archivio_->Righe();
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const auto campo = [&](int n) {
            return QString::fromStdString(Modulo1::Campo(righe[i], ";", n));
        };
        // Lines are ';'-separated: fields 2 and 3, joined by a blank, make the name column, field
        // 4 the birth date and field 1 the tax code; the doubled separator is the empty column
        // declared in the constructor.
        auto* voce = new QListWidgetItem(campo(2) + QLatin1Char(' ') + campo(3) + sep + sep +
                                         campo(4) + sep + campo(1));
        voce->setData(Qt::UserRole, static_cast<int>(i));
        lstF24->addItem(voce);
    }
    // Columns are laid out only once every item exists; the list then has no current row, and both
    // actions wait for a new choice.
    colonne_.FormatListBoxListItemsAsColumns(lstF24);
    Modulo1::NessunaRigaCorrente(*lstF24);
    cmdLoad->setEnabled(false);
    cmdElimina->setEnabled(false);
}

void ArchivioF24::cmdLoad_Click() {
    const int indice = RigaSelezionata();
    if (indice < 0) return;
    const SchedaF24 scheda =
        SchedaF24::DaRiga(archivio_->Righe()[static_cast<std::size_t>(indice)]);
    // The record fills a window loaded afresh: nothing typed before stays beside it.
    frmF24::Scarica();
    frmF24::Carica()->MostraScheda(scheda);
    // close() runs closeEvent, which shows the F24 window again with the record just placed in it.
    close();
}

void ArchivioF24::cmdElimina_Click() {
    const int indice = RigaSelezionata();
    if (indice < 0) return;
    if (MsgBox(QStringLiteral("Vuoi eliminare il dato selezionato?"), Icona::Domanda,
               Pulsanti::SiNo) != Risposta::Si)
        return;
    // After a failed delete the message is shown and the list is still rebuilt, from the archive
    // as Elimina left it.
    if (!archivio_->Elimina(static_cast<std::size_t>(indice)))
        MsgBox(QStringLiteral("Impossibile aggiornare l'archivio imuf24.dat: l'archivio è rimasto "
                              "com'era."),
               Icona::Esclamazione);
    CaricaF24();
}

void ArchivioF24::cmdExit_Click() {
    close();
}

// Every way out ends here, inside the close under way: the F24 window comes back as it was left,
// or with the record that "Carica dati selezionati" has just written into it.
void ArchivioF24::closeEvent(QCloseEvent* evento) {
    evento->accept();
    // chiusa_ lets the hand-back run only once even if a close event arrives again; every event is
    // still accepted.
    if (chiusa_) return;
    chiusa_ = true;
    // The pointer is cleared only while it still points here, so a newer instance is not
    // forgotten.
    if (g_istanza == this) g_istanza = nullptr;
    frmF24::Carica()->MostraDopoArchivio();
}
