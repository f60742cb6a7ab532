/*
 * A single window that computes a tax code from surname, name, birth date, sex and birthplace.
 * Carica keeps the one instance in g_istanza. The constructor builds the grid, applies the input
 * rules and loads the town table. cmdCF_Click validates the boxes and resolves the birthplace,
 * asking the user through a list when several towns share the name, and Componi then writes the
 * code. LuogoCambiato keeps the province shown when the birthplace changes, so ComuneDelLuogo does
 * not pick a town by a stale province. closeEvent copies the code to the clipboard, empties the
 * town table and returns to either the main window or the F24 window, which it fills.
 */
#include "f24/frmCFdati.h"

#include "f24/CodiceFiscale.h"
#include "f24/FinestreF24.h"
#include "f24/frmF24.h"
#include "frame/CasellaBianca.h"
#include "frame/FinestraPrincipale.h"
#include "frame/Interazione.h"
#include "frame/RegoleInserimento.h"
#include "frame/SceltaComune.h"
#include "frame/modCodFis.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A QPointer becomes null when the window is deleted on close, so Carica then builds a new one.
QPointer<frmCFdati> g_istanza;

// Capitals, caret at the end, whatever wrote the text.
void Maiuscolo(QLineEdit* box) {
    // setText fires textChanged again; on that second pass the text is already clean, so the
    // rewriting stops. ";" is removed because it separates the fields of the archive record.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& testo) {
        QString pulito = Modulo1::Maiuscolo(testo);
        pulito.remove(QLatin1Char(';'));
        if (pulito != testo) box->setText(pulito);
        // The caret is moved to the end on every change, even when the text was not rewritten.
        box->setCursorPosition(static_cast<int>(box->text().size()));
    });
}

QLineEdit* Casella(QWidget* genitore, const char* nome) {
    auto* box = new QLineEdit(genitore);
    box->setObjectName(QLatin1String(nome));
    return box;
}

}  // namespace

frmCFdati::frmCFdati()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmCFdati"));
    // The window is destroyed when closed; g_istanza then becomes null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Calcolo Codice Fiscale"));

    FrameCF = new QGroupBox(QStringLiteral("Calcolo codice fiscale:"), this);
    FrameCF->setObjectName(QStringLiteral("FrameCF"));
    txtCognome = Casella(FrameCF, "txtCognome");
    txtNome = Casella(FrameCF, "txtNome");
    txtData = Casella(FrameCF, "txtData");
    txtSesso = Casella(FrameCF, "txtSesso");
    txtSesso->setAlignment(Qt::AlignCenter);
    txtComuneNascita = Casella(FrameCF, "txtComuneNascita");
    lblProv =
        Modulo1::CasellaBianca(FrameCF, QStringLiteral("lblProv"), Qt::AlignCenter, QFrame::Box);
    lblProv->setMinimumWidth(40);
    cmdCF = new QPushButton(QStringLiteral("Calcola Codice Fiscale"), FrameCF);
    cmdCF->setObjectName(QStringLiteral("cmdCF"));
    cmdCF->setAutoDefault(false);
    txtCF = Casella(FrameCF, "txtCF");
    txtCF->setAlignment(Qt::AlignCenter);
    QFont grassetto = txtCF->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(9.75);
    txtCF->setFont(grassetto);
    cmdReturn = new QPushButton(QStringLiteral("Chiudi"), FrameCF);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAutoDefault(false);
    lblOmonimi = new QLabel(
        QStringLiteral("Pi\u00f9 comuni hanno questo nome: scegli quello di nascita."), FrameCF);
    lblOmonimi->setObjectName(QStringLiteral("lblOmonimi"));
    lstComuni = new QListWidget(FrameCF);
    lstComuni->setObjectName(QStringLiteral("lstComuni"));

    auto* g = new QGridLayout(FrameCF);
    int riga = 0;
    // Puts a label in column 0 and the widget in column 1 of the current row, then moves to the
    // next row.
    const auto aggiungi = [&](const char* testo, QWidget* w) {
        g->addWidget(new QLabel(QLatin1String(testo), FrameCF), riga, 0);
        g->addWidget(w, riga++, 1);
    };
    aggiungi("Cognome:", txtCognome);
    aggiungi("Nome:", txtNome);
    aggiungi("Data di nascita:", txtData);
    aggiungi("Sesso:", txtSesso);
    // Placed before the birthplace row is added, so the province shows in column 2 beside the
    // birthplace.
    g->addWidget(lblProv, riga, 2);
    aggiungi("Comune di nascita:", txtComuneNascita);
    g->addWidget(lblOmonimi, riga++, 0, 1, 3);
    g->addWidget(lstComuni, riga++, 0, 1, 3);
    g->addWidget(cmdCF, riga++, 0, 1, 3);
    aggiungi("Codice fiscale:", txtCF);
    g->addWidget(cmdReturn, riga, 0, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrameCF);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    txtCognome->setMinimumWidth(240);

    const QString rifiutati = QStringLiteral(",.;");
    for (QLineEdit* box : {txtCognome, txtNome, txtComuneNascita}) {
        Modulo1::CampoTesto(box, {0, rifiutati, true});
        Maiuscolo(box);
    }
    Modulo1::CampoData(txtData);
    // One letter, F or M: a longer text would give a code and a sex that disagree.
    Modulo1::CampoTesto(txtSesso, {1, rifiutati, true});
    // Keeps only the first F or M of the text in capitals: "xm" becomes "M", and "FM" becomes "F".
    connect(txtSesso, &QLineEdit::textChanged, this, [this](const QString& testo) {
        QString pulito;
        for (const QChar c : testo.toUpper())
            if (c == QLatin1Char('F') || c == QLatin1Char('M')) pulito += c;
        pulito.truncate(1);
        if (pulito != testo) txtSesso->setText(pulito);
    });
    Modulo1::CampoTesto(txtCF, {16, rifiutati, true});
    connect(txtCF, &QLineEdit::textChanged, this, [this](const QString& testo) {
        cmdReturn->setText(testo.isEmpty()
                               ? QStringLiteral("Chiudi")
                               : QStringLiteral("Chiudi e copia negli appunti il codice fiscale"));
    });
    Maiuscolo(txtCF);
    connect(txtComuneNascita, &QLineEdit::textChanged, this, &frmCFdati::LuogoCambiato);
    // Choosing a town computes with it; Enter on it goes on to the return button.
    connect(lstComuni, &QListWidget::itemSelectionChanged, this, &frmCFdati::cmdCF_Click);
    Modulo1::PreparaSceltaComune(lstComuni, cmdReturn);
    setTabOrder(txtComuneNascita, lstComuni);
    setTabOrder(lstComuni, cmdCF);
    Modulo1::NascondiSceltaComune(lblOmonimi, lstComuni);
    connect(cmdCF, &QPushButton::clicked, this, &frmCFdati::cmdCF_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &frmCFdati::cmdReturn_Click);

    // The table is loaded with each new window and emptied in closeEvent.
    modCodFis::CaricaComuni();
}

frmCFdati* frmCFdati::Carica() {
    if (!g_istanza) {
        g_istanza = new frmCFdati;
        g_istanza->adjustSize();
        // Centers the window on the available area of its screen, only when it is first created;
        // later calls leave it where it is.
        if (const QScreen* schermo = g_istanza->screen())
            g_istanza->move(schermo->availableGeometry().center() - g_istanza->rect().center());
    }
    return g_istanza;
}

frmCFdati* frmCFdati::Mostra() {
    frmCFdati* finestra = Carica();
    finestra->show();
    return finestra;
}

// The checks run in box order, so the focus goes to the first box at fault.
bool frmCFdati::ControllaDati() {
    const auto rifiuta = [](const char* testo, QLineEdit* box) {
        MsgBox(QLatin1String(testo), Icona::Esclamazione);
        box->setFocus();
        return false;
    };
    if (txtCognome->text().isEmpty()) return rifiuta("Devi inserire il cognome", txtCognome);
    if (txtNome->text().isEmpty()) return rifiuta("Devi inserire il nome", txtNome);
    const std::string data = txtData->text().toStdString();
    // A date typed wrong is told as such, not as one missing.
    if (!modCodFis::DataValida(data))
        return rifiuta(modCodFis::DataNonDigitata(data) ? "Devi inserire la data di nascita"
                                                        : "Devi inserire una data valida.",
                       txtData);
    if (txtSesso->text().isEmpty()) return rifiuta("Devi inserire il sesso", txtSesso);
    if (txtComuneNascita->text().isEmpty())
        return rifiuta("Devi inserire il comune di nascita", txtComuneNascita);
    return true;
}

void frmCFdati::cmdCF_Click() {
    if (!ControllaDati()) return;
    // The lookup may rewrite the name ("SAN REMO"); the box keeps what was typed.
    QString luogo = Modulo1::Maiuscolo(txtComuneNascita->text());
    const modCodFis::TabellaComuni& t = modCodFis::Comuni;
    // Several matches mean the name is shared by towns; a single match or none goes to
    // CodiceComune.
    const std::vector<std::size_t> comuni = t.CercaComuni(luogo.toStdString());
    if (comuni.size() > 1) {
        // The first town of the name is no more the birthplace than the others: without a
        // province of this birthplace to tell them apart, the user chooses.
        if (const auto k = ComuneDelLuogo(comuni)) {
            Componi(QString::fromStdString(t.ComuniCodice[*k]));
            lblProv->setText(QString::fromStdString(t.ComuniProv[*k]));
        } else {
            txtCF->clear();
            lblProv->clear();
            Modulo1::MostraSceltaComune(lblOmonimi, lstComuni, t, comuni);
        }
        // After a computation or a choice list, the province shown no longer counts as the one
        // left from an earlier birthplace.
        provinciaAltrui_.reset();
        return;
    }
    // CodiceComune reports failure only by setting this flag, so it is cleared first. The same
    // call sets the ProvinciaComune read below.
    modCodFis::ErroreComune = false;
    const QString codiceLuogo = modCodFis::CodiceComune(luogo);
    provinciaAltrui_.reset();
    if (modCodFis::ErroreComune) {
        txtCF->clear();
        lblProv->clear();
        txtComuneNascita->setFocus();
        return;
    }
    Componi(codiceLuogo);
    lblProv->setText(modCodFis::ProvinciaComune);
}

// A town chosen in the list wins. Otherwise the province shown picks the town only when it matches
// exactly one of them. For two same-named towns in different provinces, a province that matches
// one gives that town; two towns in the same province give nothing, and the user chooses.
std::optional<std::size_t> frmCFdati::ComuneDelLuogo(const std::vector<std::size_t>& comuni) const {
    const modCodFis::TabellaComuni& t = modCodFis::Comuni;
    if (const auto scelto = Modulo1::ComuneScelto(lstComuni, t)) return scelto;
    // A province still on show since the birthplace changed belongs to the old birthplace and must
    // not pick a town.
    if (provinciaAltrui_ && *provinciaAltrui_ == lblProv->text()) return std::nullopt;
    const std::string provincia =
        modCodFis::Maiuscolo(modCodFis::NomeSenzaSpazi(lblProv->text().toStdString()));
    std::optional<std::size_t> trovato;
    for (const std::size_t k : comuni) {
        if (provincia.empty() || t.ComuniProv[k] != provincia) continue;
        if (trovato) return std::nullopt;
        trovato = k;
    }
    return trovato;
}

void frmCFdati::Componi(const QString& codiceLuogo) {
    // Every part is put in capitals, and the date is shortened by DataBreve, before the code is
    // composed.
    txtCF->setText(QString::fromStdString(modCodFis::ComponiCodiceFiscale(
        Modulo1::Maiuscolo(txtCognome->text()).toStdString(),
        Modulo1::Maiuscolo(txtNome->text()).toStdString(),
        modCodFis::DataBreve(txtData->text().toStdString()),
        Modulo1::Maiuscolo(txtSesso->text()).toStdString(), codiceLuogo.toStdString())));
}

// Another birthplace forgets the town chosen for the last, and the province shown is no longer
// its own, though it stays on show until a computation replaces it.
void frmCFdati::LuogoCambiato(const QString& testo) {
    std::string luogo = modCodFis::NomeElenco(testo.toStdString());
    // When the normalized name is the same, nothing is forgotten and the choice list stays.
    if (luogo == luogo_) return;
    luogo_ = std::move(luogo);
    provinciaAltrui_ = lblProv->text();
    Modulo1::NascondiSceltaComune(lblOmonimi, lstComuni);
}

void frmCFdati::cmdReturn_Click() {
    close();
}

// The return button and the window manager's close both end here, so the steps of the return
// run once, inside the close under way, and never ask for a second close of their own.
void frmCFdati::closeEvent(QCloseEvent* evento) {
    // Accepted first so the close always goes ahead. chiusa_ makes a second close event skip the
    // return steps.
    evento->accept();
    if (chiusa_) return;
    chiusa_ = true;
    // Cleared at once, so a Carica made from here on builds a new window instead of returning this
    // closing one.
    if (g_istanza == this) g_istanza = nullptr;
    if (!txtCF->text().isEmpty()) interazione().ImpostaAppunti(txtCF->text());
    modCodFis::SvuotaComuni();
    // CFdaF24 chooses where the return goes; it is cleared once the F24 window is filled.
    if (!Modulo1::CFdaF24) {
        Modulo1::MostraPrincipale();
        return;
    }
    frmF24* f24 = frmF24::Carica();
    f24->txtCognome->setText(txtCognome->text());
    f24->txtNome->setText(txtNome->text());
    f24->txtData->setText(txtData->text());
    // The sex goes through ImpostaSesso rather than a box of its own.
    f24->ImpostaSesso(txtSesso->text());
    f24->txtComuneN->setText(txtComuneNascita->text());
    f24->txtProvN->setText(lblProv->text());
    // A code typed in the F24 window is replaced only by one computed or typed here.
    if (!txtCF->text().isEmpty()) f24->txtCodFis->setText(txtCF->text());
    Modulo1::CFdaF24 = false;
    f24->show();
}
