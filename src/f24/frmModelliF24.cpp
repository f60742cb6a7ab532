/*
 * Lists the saved F24 forms in the models folder as aligned columns and lets the user open one,
 * delete one or delete the whole archive. Only one window is kept, in a guarded pointer. file_
 * holds the FDF names, and each row stores its index into file_, so a selected row leads back to
 * its file. After a single delete the list is rebuilt from the folder. Every way out goes through
 * close, whose handler releases the instance and shows the main window.
 */
#include "f24/frmModelliF24.h"

#include "f24/ElencoArchivioF24.h"
#include "f24/FinestreF24.h"
#include "f24/ModelliF24.h"
#include "frame/Cartelle.h"
#include "frame/ElementiFinestra.h"
#include "frame/FinestraPrincipale.h"
#include "frame/Interazione.h"
#include "frame/IntestazioneColonne.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace {

// QPointer turns null if the window is destroyed, and closeEvent also clears it, so the next
// Carica builds a fresh window.
QPointer<frmModelliF24> g_istanza;

std::filesystem::path Cartella() {
    // Built from the UTF-16 text, so characters outside ASCII keep their meaning in the path.
    return std::filesystem::path(FinestreF24::CartellaModelli().toStdU16String());
}

using Modulo1::Pulsante;

QString Elenco(const std::vector<std::string>& nomi) {
    QStringList righe;
    for (const auto& n : nomi) righe.append(QString::fromStdString(n));
    // CRLF between names puts each one on its own line in the message box; an empty vector gives
    // an empty string.
    return righe.join(QStringLiteral("\r\n"));
}

}  // namespace

frmModelliF24::frmModelliF24() : QWidget(nullptr, FinestreF24::kFinestraArchivio) {
    // The rows hold an empty column after the name, so the municipality heading stands over the
    // third one.
    const auto elenco = FinestreF24::CreaElencoArchivio(
        *this, "frmModelliF24", QStringLiteral("Archivio modelli F24 salvati"),
        QStringLiteral("Archivio modelli F24 compilati e salvati"),
        QStringLiteral("Elenco modelli F24 salvati"),
        {QStringLiteral("Nome"), QString(), QStringLiteral("Comune"), QStringLiteral("Pagamento"),
         QStringLiteral("Anno"), QStringLiteral("Foglio")},
        "IntestazioneModelliF24");
    Label1 = elenco.Label1;
    Frame1 = elenco.Frame1;
    lstF24 = elenco.lstF24;
    auto* intestazione = elenco.intestazione;
    // Every column is text, the year and the sheet mark included: each starts under its heading,
    // a sheet mark after the same gap from the year whether it is "1", "2", "s" or "-".
    colonne_.setColonneNumeriche({false, false, false, false, false, false});

    Frame2 = new QGroupBox(QStringLiteral("Gestione archivio"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    cmdLoad = Pulsante(Frame2, "cmdLoad", QStringLiteral("Apri modello selezionato"));
    cmdElimina = Pulsante(Frame2, "cmdElimina", QStringLiteral("Elimina modello selezionato"));
    cmdDeleteAll = Pulsante(Frame2, "cmdDeleteAll", QStringLiteral("Elimina tutto l'archivio"));
    auto* h2 = new QHBoxLayout(Frame2);
    h2->addWidget(cmdLoad);
    h2->addWidget(cmdElimina);
    h2->addWidget(cmdDeleteAll);
    cmdExit = Pulsante(this, "cmdExit", QStringLiteral("Chiudi"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(Frame1, 1);
    layout->addWidget(Frame2);
    layout->addWidget(cmdExit, 0, Qt::AlignRight);

    // Open and delete stay enabled only while the selected row maps to a listed file.
    connect(lstF24, &QListWidget::itemSelectionChanged, this, [this] {
        const bool scelta = RigaSelezionata() >= 0;
        cmdLoad->setEnabled(scelta);
        cmdElimina->setEnabled(scelta);
    });
    connect(lstF24, &QListWidget::itemDoubleClicked, this, [this] {
        if (lstF24->count() > 0) cmdLoad_Click();
    });
    connect(cmdLoad, &QPushButton::clicked, this, &frmModelliF24::cmdLoad_Click);
    connect(cmdElimina, &QPushButton::clicked, this, &frmModelliF24::cmdElimina_Click);
    connect(cmdDeleteAll, &QPushButton::clicked, this, &frmModelliF24::cmdDeleteAll_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmModelliF24::cmdExit_Click);

    CaricaModelli();
    // Every column in sight: names are cut to 18 characters, so the columns stay narrow.
    lstF24->setMinimumWidth(intestazione->length() + 2 * lstF24->frameWidth() +
                            lstF24->verticalScrollBar()->sizeHint().width());
    setMinimumSize(560, 360);
    // Fixed at no less than 560 by 360, or larger if the laid-out contents ask for more; the user
    // cannot resize it.
    setFixedSize(std::max(560, sizeHint().width()), std::max(360, sizeHint().height()));
}

frmModelliF24* frmModelliF24::Carica() {
    if (!g_istanza) {
        g_istanza = new frmModelliF24;
        // Centred on the screen's available area only when the window is created; a reused
        // instance keeps its position.
        if (const QScreen* schermo = g_istanza->screen())
            g_istanza->move(schermo->availableGeometry().center() - g_istanza->rect().center());
    }
    return g_istanza;
}

int frmModelliF24::RigaSelezionata() const {
    const auto scelti = lstF24->selectedItems();
    if (scelti.isEmpty()) return -1;
    // The row carries its index into file_, set in CaricaModelli; an index outside file_ counts as
    // no selection.
    const int i = scelti.front()->data(Qt::UserRole).toInt();
    return i >= 0 && static_cast<std::size_t>(i) < file_.size() ? i : -1;
}

void frmModelliF24::CaricaModelli() {
    lstF24->clear();
    // file_ and the rows are rebuilt together, so the row data and the file_ indices stay in step.
    file_ = ModelliF24::ElencoFdf(Cartella());
    const std::string sep = colonne_.ColumnSeparator().toStdString();
    for (std::size_t i = 0; i < file_.size(); ++i) {
        auto* voce =
            new QListWidgetItem(QString::fromStdString(ModelliF24::RigaModello(file_[i], sep)));
        voce->setData(Qt::UserRole, static_cast<int>(i));
        lstF24->addItem(voce);
    }
    colonne_.FormatListBoxListItemsAsColumns(lstF24);
    // After a reload no row is current, so both buttons start disabled until the user picks one.
    Modulo1::NessunaRigaCorrente(*lstF24);
    cmdLoad->setEnabled(false);
    cmdElimina->setEnabled(false);
}

void frmModelliF24::cmdLoad_Click() {
    int i = RigaSelezionata();
    // Without a selected row the current row is used; rows are added in file_ order, so its
    // position is the index, but it is still checked against file_.
    if (i < 0) i = lstF24->currentRow();
    if (i < 0 || static_cast<std::size_t>(i) >= file_.size()) return;
    const QString documento =
        FinestreF24::DocumentoModello(QString::fromStdString(file_[static_cast<std::size_t>(i)]));
    // An empty path from DocumentoModello means there is nothing to open, and no message is shown.
    if (!documento.isEmpty()) ApriDocumentoConAvviso(documento);
}

void frmModelliF24::cmdElimina_Click() {
    const int i = RigaSelezionata();
    if (i < 0) return;
    if (MsgBox(QStringLiteral("Vuoi eliminare il modello F24 selezionato?"), Icona::Domanda,
               Pulsanti::SiNo) != Risposta::Si)
        return;
    // EliminaModello returns the names it could not delete, and these are listed to the user.
    const auto rimasti = ModelliF24::EliminaModello(Cartella(), file_[static_cast<std::size_t>(i)]);
    if (!rimasti.empty())
        MsgBox(QStringLiteral("Non è stato possibile eliminare:\r\n") + Elenco(rimasti),
               Icona::Esclamazione);
    CaricaModelli();
    // While rows remain the window stays open; an archive left empty closes it.
    if (lstF24->count() > 0) return;
    // The folder goes only when nothing else is left in it.
    std::error_code ec;
    // The error-code overload turns a failure, such as a folder that still holds files, into a
    // silent no-op instead of an exception.
    std::filesystem::remove(Cartella(), ec);
    Esci();
}

void frmModelliF24::cmdDeleteAll_Click() {
    if (MsgBox(QStringLiteral("Vuoi eliminare tutto l'archivio dei modelli F24?"), Icona::Domanda,
               Pulsanti::SiNo) != Risposta::Si)
        return;
    const auto rimasti = ModelliF24::EliminaTutto(Cartella());
    if (rimasti.empty())
        MsgBox(QStringLiteral("L'archivio è stato eliminato."), Icona::Informazione, Pulsanti::Ok,
               QStringLiteral("fiscorama"));
    else
        MsgBox(QStringLiteral("Non è stato possibile eliminare:\r\n") + Elenco(rimasti),
               Icona::Esclamazione);
    // The window closes after a delete-all whether or not every file went.
    Esci();
}

void frmModelliF24::cmdExit_Click() {
    Esci();
}

void frmModelliF24::Esci() {
    close();
}

// Every way out, the window manager's close included, ends here inside the close under way.
void frmModelliF24::closeEvent(QCloseEvent* evento) {
    evento->accept();
    // chiusa_ lets the unload steps run only once, even if a second close arrives.
    if (chiusa_) return;
    chiusa_ = true;
    // The shared pointer is cleared only while it still names this window, so a newer instance is
    // left alone.
    if (g_istanza == this) g_istanza = nullptr;
    FinestreF24::AggiornaArchivioModelli();
    Modulo1::MostraPrincipale();
}
