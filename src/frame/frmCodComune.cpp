/*
 * A single window for finding a town's cadastral code. The typed name is upper-cased as it is
 * typed, and Cerca looks it up in the shared town table: one match fills the code and province,
 * while several show a list, and selecting a row fills them. A code can also be typed by hand
 * after a format check. Closing the window sends the code to the registered receiver when the main
 * window opened it, empties the town table, drops the shared instance and shows the main window
 * again. Carica builds the window on demand and reuses it while it is open.
 */
#include "frame/frmCodComune.h"

#include "frame/CasellaBianca.h"
#include "frame/CodiceCatastale.h"
#include "frame/FinestraPrincipale.h"
#include "frame/Interazione.h"
#include "frame/RegoleInserimento.h"
#include "frame/SceltaComune.h"
#include "frame/modCodFis.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// It turns null once the window is deleted, and closeEvent clears it earlier so that a new one can
// be built.
QPointer<frmCodComune> g_istanza;
// It is set by ImpostaRicevitoreCodComune and called only on a close that follows
// ApriCodComuneDaMain.
std::function<void(const QString&)> g_ricevitore;

QLabel* Casella(QWidget* genitore, const char* nome) {
    auto* l = Modulo1::CasellaBianca(genitore, QLatin1String(nome), Qt::AlignCenter, QFrame::Box);
    l->setMinimumWidth(90);
    return l;
}

}  // namespace

frmCodComune::frmCodComune()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmCodComune"));
    // The window is deleted after closing, which empties g_istanza.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ricerca Codice Catastale Comune"));

    Label1[0] = new QLabel(QStringLiteral("Comune da ricercare:"), this);
    Label1[0]->setObjectName(QStringLiteral("Label1(0)"));
    txtComune = new QLineEdit(this);
    txtComune->setObjectName(QStringLiteral("txtComune"));
    lblProv = Casella(this, "lblProv");
    Command1 = new QPushButton(QStringLiteral("Cerca codice catastale"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    lblCatasto = Casella(this, "lblCatasto");
    QFont grassetto = lblCatasto->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(9.75);
    lblCatasto->setFont(grassetto);
    Command2 = new QPushButton(QStringLiteral("Inserisci codice catastale manualmente"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("Chiudi"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    lblOmonimi = new QLabel(
        QStringLiteral("Pi\u00f9 comuni hanno questo nome: scegli quello dell'immobile."), this);
    lblOmonimi->setObjectName(QStringLiteral("lblOmonimi"));
    lstComuni = new QListWidget(this);
    lstComuni->setObjectName(QStringLiteral("lstComuni"));

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(Label1[0], 0, 0);
    griglia->addWidget(txtComune, 0, 1);
    griglia->addWidget(lblProv, 0, 2);
    griglia->addWidget(Command1, 1, 0, 1, 2);
    griglia->addWidget(lblCatasto, 1, 2);
    griglia->addWidget(lblOmonimi, 2, 0, 1, 3);
    griglia->addWidget(lstComuni, 3, 0, 1, 3);
    griglia->addWidget(Command2, 4, 0, 1, 2);
    griglia->addWidget(Command3, 5, 0, 1, 3, Qt::AlignRight);
    griglia->setSizeConstraint(QLayout::SetFixedSize);
    txtComune->setMinimumWidth(220);

    // Enter searches; "," "." ";" are dropped without a beep.
    Modulo1::CampoTesto(txtComune, {0, QStringLiteral(",.;"), false},
                        Modulo1::SelezionaEntrando | Modulo1::EscIndietro);
    // The setText inside this slot fires the signal again, and that second pass finds the text
    // already upper-case. Every edit, even one in the middle, leaves the cursor at the end.
    connect(txtComune, &QLineEdit::textChanged, this, [this](const QString& testo) {
        const QString maiuscolo = Modulo1::Maiuscolo(testo);
        if (maiuscolo != testo) txtComune->setText(maiuscolo);
        txtComune->setCursorPosition(static_cast<int>(txtComune->text().size()));
    });
    connect(txtComune, &QLineEdit::returnPressed, this, &frmCodComune::Cerca);
    connect(Command1, &QPushButton::clicked, this, &frmCodComune::Cerca);
    connect(Command2, &QPushButton::clicked, this, &frmCodComune::InserisciManuale);
    connect(Command3, &QPushButton::clicked, this, &frmCodComune::Chiudi);
    // A town is chosen by selecting it: entering the list makes its first row current, which is
    // no choice.
    connect(lstComuni, &QListWidget::itemSelectionChanged, this, &frmCodComune::ScegliComune);
    // Enter or a double click on a town: the choice is made, "Chiudi" hands it over.
    Modulo1::PreparaSceltaComune(lstComuni, Command3);
    // The town list comes between the search button and manual entry in tab order.
    setTabOrder(Command1, lstComuni);
    setTabOrder(lstComuni, Command2);
    NascondiOmonimi();

    // The table is loaded for each new window and emptied by closeEvent.
    modCodFis::CaricaComuni();
}

frmCodComune* frmCodComune::Carica() {
    if (!g_istanza) {
        g_istanza = new frmCodComune;
        // A new window takes its fixed size and is centred on its screen's available area.
        g_istanza->adjustSize();
        if (const QScreen* schermo = g_istanza->screen())
            g_istanza->move(schermo->availableGeometry().center() - g_istanza->rect().center());
    }
    return g_istanza;
}

void frmCodComune::Cerca() {
    modCodFis::ErroreComune = false;
    QString nome = txtComune->text();
    // The first town of a name is no more the one meant than the others.
    const std::vector<std::size_t> comuni = modCodFis::Comuni.CercaComuni(nome.toStdString());
    // Several matches only offer the list. With none or one, CodiceComune fills the code.
    if (comuni.size() > 1) {
        MostraOmonimi(comuni);
        return;
    }
    NascondiOmonimi();
    lblCatasto->setText(modCodFis::CodiceComune(nome));
    lblProv->setText(modCodFis::ProvinciaComune);
    // Province "EE" is a foreign state: it is rejected, both labels are cleared and the focus goes
    // back to the name.
    if (modCodFis::ProvinciaComune == QLatin1String("EE")) {
        MsgBox(QStringLiteral("Gli stati stranieri non sono accettati."), Icona::Esclamazione);
        lblCatasto->clear();
        lblProv->clear();
        txtComune->setFocus();
    }
}

// No town is taken for the user: the labels stay empty until one is chosen.
void frmCodComune::MostraOmonimi(const std::vector<std::size_t>& comuni) {
    lblCatasto->clear();
    lblProv->clear();
    Modulo1::MostraSceltaComune(lblOmonimi, lstComuni, modCodFis::Comuni, comuni);
}

void frmCodComune::NascondiOmonimi() {
    Modulo1::NascondiSceltaComune(lblOmonimi, lstComuni);
}

void frmCodComune::ScegliComune() {
    const modCodFis::TabellaComuni& t = modCodFis::Comuni;
    // The chosen row gives an index into the parallel code and province tables; with no row
    // chosen, the labels stay as they are.
    const auto k = Modulo1::ComuneScelto(lstComuni, t);
    if (!k) return;
    lblCatasto->setText(QString::fromStdString(t.ComuniCodice[*k]));
    lblProv->setText(QString::fromStdString(t.ComuniProv[*k]));
}

void frmCodComune::InserisciManuale() {
    // A code typed by hand is no town of the list offered.
    {
        // The blocker keeps this clearing from reaching ScegliComune; signals resume when it goes
        // out of scope.
        const QSignalBlocker blocco(lstComuni);
        lstComuni->setCurrentItem(nullptr);
        lstComuni->clearSelection();
    }
    const auto risposta =
        interazione().InputBox(QStringLiteral("Immetti il codice catastale del Comune:"),
                               QStringLiteral("Codice catastale"));
    if (!risposta) {
        // Cancelling clears the code but leaves the province.
        lblCatasto->clear();
        return;
    }
    // Only a letter and three digits: the code goes into the archive and into F24 file names.
    const auto codice = Modulo1::CodiceCatastaleManuale(risposta->toStdString());
    if (!codice) {
        lblCatasto->clear();
        MsgBox(QStringLiteral("Il codice catastale è formato da una lettera e tre cifre."),
               Icona::Esclamazione);
        return;
    }
    lblCatasto->setText(QString::fromStdString(*codice));
}

void frmCodComune::Chiudi() {
    close();
}

void frmCodComune::closeEvent(QCloseEvent* evento) {
    // "Chiudi" and the window manager alike.
    if (Modulo1::CodComuneDaMain) {
        // The receiver gets the code label as it stands, even when empty. The flag is reset so
        // later closes send nothing.
        if (g_ricevitore) g_ricevitore(lblCatasto->text());
        Modulo1::CodComuneDaMain = false;
    }
    // Unloaded now, even though the object goes later: the next opening loads afresh.
    if (g_istanza == this) g_istanza = nullptr;
    modCodFis::SvuotaComuni();
    evento->accept();
    Modulo1::MostraPrincipale();
}

namespace Modulo1 {

void ImpostaRicevitoreCodComune(std::function<void(const QString&)> ricevitore) {
    g_ricevitore = std::move(ricevitore);
}

frmCodComune* ApriCodComuneDaMain(const QString& comune) {
    // The flag must be set before the window can close. The name is filled in and upper-cased, but
    // no search runs.
    CodComuneDaMain = true;
    frmCodComune* finestra = frmCodComune::Carica();
    finestra->txtComune->setText(comune);
    NascondiPrincipale();
    finestra->show();
    return finestra;
}

}  // namespace Modulo1
