/*
 * The cadastral entry dialog builds its fields, then the constructor acts on Modulo1::ModoCatasto.
 * In mode 1 it fills the owner and municipality lists from the archive. In mode 0 and in every
 * other mode it shows the browser's selected record, and mode 0 also relabels the save button
 * "Stampa". Key filtering turns "." into "," in the ten data fields and keeps five of them to
 * digits and ","; the notes refuse ";". Scheda reads the window into a SchedaCatastale and
 * MostraImmobile does the reverse from the browser's lines, with indice_ remembering which line is
 * shown. Salva either runs the print procedure installed in StampaImmobile, or checks the data,
 * writes through ArchiviaNuovo or ArchiviaModifica, and has the Immobili browser reload.
 */
#include "archives/Catasto.h"

#include "archives/ArchivioCatastale.h"
#include "archives/Immobili.h"
#include "archives/ModoCatasto.h"
#include "archives/OrdineRighe.h"
#include "archives/RegistroCatastale.h"
#include "archives/frmCategorie.h"
#include "calculation/Letture.h"
#include "calculation/LimitiImporti.h"
#include "calculation/MostraMessaggio.h"
#include "frame/Cartelle.h"
#include "frame/FileInUso.h"
#include "frame/Interazione.h"
#include "frame/IstanzaForm.h"
#include "frame/RegoleInserimento.h"
#include "frame/TestoImporti.h"
#include "frame/UscitaImporto.h"
#include "frame/modCodFis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <filesystem>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

// Built anew on each call from the program's folder, so no handle outlives a single use.
Catastale::ArchivioCatastale Archivio() {
    return Catastale::ArchivioCatastale(
        std::filesystem::path(Modulo1::PercorsoApp().toStdString()));
}

// Partita, Subalterno, Vani, Metri and Percentuale take digits and "," only.
bool SoloCifre(int i) {
    // These are positions in Text1, the same order as the labels array in the constructor: 0
    // Partita, 4 Subalterno, 7 Vani, 8 Metri, 9 Percentuale. Reordering the fields means changing
    // these numbers too.
    return i == 0 || i == 4 || i == 7 || i == 8 || i == 9;
}

}  // namespace

Catasto::Catasto(QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Catasto"));
    // The record report reads the window that is open, however it was opened.
    Modulo1::IstanzaForm<Catasto>() = this;
    setWindowTitle(QStringLiteral("Dati catastali"));
    setModal(true);

    // These are the municipality's rules below, except for the last value, which there turns
    // typing into capitals.
    const Modulo1::RegoleTesto senzaSeparatore{0, QStringLiteral(";"), false};
    // Each name box is an editable combo under the same text rules, at least 260 pixels wide.
    auto combo = [&](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        c->setEditable(true);
        Modulo1::CampoTesto(c, senzaSeparatore);
        c->setMinimumWidth(260);
        return c;
    };
    txtNome = combo("txtNome");
    QFont grassetto = txtNome->font();
    grassetto.setBold(true);
    txtNome->setFont(grassetto);
    txtComune = combo("txtComune");
    // Typed in capitals, as the calculation and the list of municipalities spell the names.
    Modulo1::CampoTesto(txtComune, {0, QStringLiteral(";"), true});
    // The filter catches this box losing focus (see LasciaComune) as well as key presses.
    txtComune->installEventFilter(this);
    txtUbicazione = new QLineEdit(this);
    txtUbicazione->setObjectName(QStringLiteral("txtUbicazione"));
    Modulo1::CampoTesto(txtUbicazione, senzaSeparatore);

    auto* tipologia = new QGroupBox(QStringLiteral("Tipologia:"), this);
    auto* righeTipo = new QHBoxLayout(tipologia);
    const char* tipi[] = {"Fabbricato", "Terreno", "Area fabbricabile"};
    // Because unchecking a box does nothing to the others, all three may stay clear, unlike in a
    // radio group.
    for (int k = 0; k < 3; ++k) {
        auto* c = new QCheckBox(QLatin1String(tipi[k]), tipologia);
        c->setObjectName(QStringLiteral("Check1(%1)").arg(k));
        Check1[static_cast<std::size_t>(k)] = c;
        righeTipo->addWidget(c);
        // A checked box clears the other two; clearing one changes nothing else.
        connect(c, &QCheckBox::toggled, this, [this, k](bool acceso) {
            if (!acceso) return;
            for (int j = 0; j < 3; ++j)
                if (j != k) Check1[static_cast<std::size_t>(j)]->setChecked(false);
        });
    }

    auto* dati = new QGroupBox(QStringLiteral("Dati"), this);
    auto* grigliaDati = new QGridLayout(dati);
    const char* etichette[] = {
        "Partita:",   "Sezione:", "Foglio:",         "Numero:",         "Subalterno:",
        "Categoria:", "Classe:",  "Vani catastali:", "Metri quadrati:", "Percentuale di possesso:"};
    cmdCat = new QPushButton(QStringLiteral("?"), dati);
    cmdCat->setObjectName(QStringLiteral("cmdCat"));
    cmdCat->setAutoDefault(false);
    // The first five fields go in columns 0–1 and the rest in columns 3–4, each at row i % 5. For
    // example, i = 7 (Vani) lands in row 2, columns 3 and 4. Column 2 is only a 20-pixel gap.
    for (int i = 0; i < 10; ++i) {
        auto* t = new QLineEdit(dati);
        t->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        t->setAlignment(Qt::AlignRight);
        Modulo1::CampoTesto(t, senzaSeparatore);
        t->installEventFilter(this);
        // The register's codes are kept in capitals, whoever writes them.
        connect(t, &QLineEdit::textChanged, this, [t](const QString& testo) {
            const QString maiuscolo = Modulo1::Maiuscolo(testo);
            if (maiuscolo != testo) t->setText(maiuscolo);
            // Calling setText fires textChanged again, but the second pass finds the text already
            // in capitals, so the recursion stops after one level. The cursor ends up at the end
            // after every change.
            t->setCursorPosition(static_cast<int>(t->text().size()));
        });
        Text1[static_cast<std::size_t>(i)] = t;
        const int colonna = i < 5 ? 0 : 3;
        grigliaDati->addWidget(new QLabel(QLatin1String(etichette[i]), dati), i % 5, colonna);
        grigliaDati->addWidget(t, i % 5, colonna + 1);
    }
    // Categoria (i = 5) sits in row 0, columns 3–4, so the "?" button lands just to its right.
    grigliaDati->addWidget(cmdCat, 0, 5);
    grigliaDati->setColumnMinimumWidth(2, 20);

    auto* redditi = new QGroupBox(QStringLiteral("Rendita o reddito"), this);
    auto* grigliaRedditi = new QGridLayout(redditi);
    // Each amount box is right-aligned and bold, and its row in the income grid comes from the
    // caller.
    auto importo = [&](const char* nome, const char* etichetta, int riga) {
        auto* t = new QLineEdit(redditi);
        t->setObjectName(QLatin1String(nome));
        t->setAlignment(Qt::AlignRight);
        t->setFont(grassetto);
        // The register hands these amounts to the calculation, which takes no more.
        Modulo1::CampoImporto(t, 15, true, Modulo1::ComportamentoStandard, Calcolo::ImportoMassimo);
        // An empty box stays empty. A text that is no amount (a record of an older program) is
        // kept, for the calculation to refuse rather than take it for another number.
        Modulo1::UscitaImporto(t, [](std::string_view testo) {
            return testo.empty() ? std::string() : Calcolo::ImportoLasciato(testo);
        });
        grigliaRedditi->addWidget(new QLabel(QLatin1String(etichetta), redditi), riga, 0);
        grigliaRedditi->addWidget(t, riga, 1);
        return t;
    };
    txtRendita = importo("txtRendita", "Rendita catastale:", 0);
    txtRA = importo("txtRA", "Reddito agrario:", 1);
    txtRD = importo("txtRD", "Reddito dominicale:", 2);

    auto* annotazioni = new QGroupBox(QStringLiteral("Annotazioni"), this);
    txtNote = new QPlainTextEdit(annotazioni);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setTabChangesFocus(true);
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNote->installEventFilter(this);
    // A pasted ";" would split the record: it goes, wherever it came from.
    connect(txtNote, &QPlainTextEdit::textChanged, this, [this] {
        const QString testo = txtNote->toPlainText();
        if (!testo.contains(QLatin1Char(';'))) return;
        QTextCursor cursore = txtNote->textCursor();
        const int prima = static_cast<int>(testo.left(cursore.position()).count(QLatin1Char(';')));
        const int posizione = cursore.position() - prima;
        QString pulito = testo;
        pulito.remove(QLatin1Char(';'));
        txtNote->setPlainText(pulito);
        cursore = txtNote->textCursor();
        cursore.setPosition(posizione);
        txtNote->setTextCursor(cursore);
    });
    (new QVBoxLayout(annotazioni))->addWidget(txtNote);

    Command2 = new QPushButton(QStringLiteral("Salva"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    Command1 = new QPushButton(QStringLiteral("Chiudi"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &Catasto::Salva);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCat, &QPushButton::clicked, this, &Catasto::ApriCategorie);

    auto* anagrafica = new QGridLayout;
    anagrafica->addWidget(new QLabel(QStringLiteral("Proprietario:"), this), 0, 0);
    anagrafica->addWidget(txtNome, 0, 1);
    anagrafica->addWidget(new QLabel(QStringLiteral("Comune:"), this), 1, 0);
    anagrafica->addWidget(txtComune, 1, 1);
    anagrafica->addWidget(new QLabel(QStringLiteral("Ubicazione o descrizione:"), this), 2, 0);
    anagrafica->addWidget(txtUbicazione, 2, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command2);
    pulsanti->addWidget(Command1);
    auto* basso = new QHBoxLayout;
    basso->addWidget(redditi);
    basso->addWidget(annotazioni, 1);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(anagrafica);
    colonna->addWidget(tipologia);
    colonna->addWidget(dati);
    colonna->addLayout(basso);
    colonna->addLayout(pulsanti);

    // Mode 1 only fills the name lists. Mode 0 falls through after relabelling the button. With no
    // browser loaded or nothing selected, the fields stay empty and indice_ stays -1.
    switch (Modulo1::ModoCatasto) {
        case 1:
            CaricaComboNomi();
            break;
        case 0:
            Command2->setText(QStringLiteral("Stampa"));
            [[fallthrough]];
        default:
            if (Modulo1::Caricata<Immobili>()) {
                if (const auto i = Modulo1::Form<Immobili>().IndiceSelezionato())
                    MostraImmobile(*i);
            }
            break;
    }
}

// The focus-out is handled and then passed on, so the combo still gets it. Only key presses are
// filtered from here on.
bool Catasto::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == txtComune && evento->type() == QEvent::FocusOut) {
        LasciaComune(static_cast<QFocusEvent*>(evento)->reason());
        return QDialog::eventFilter(oggetto, evento);
    }
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(oggetto, evento);
    const auto* tasto = static_cast<QKeyEvent*>(evento);
    const QString testo = tasto->text();
    // Only a typed ";" is swallowed. A pasted one is removed by the textChanged handler instead.
    if (oggetto == txtNote) return testo == QStringLiteral(";");
    // Shortcuts (the paste among them) are the shared rules' and the box's.
    if (tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const auto* box = qobject_cast<QLineEdit*>(oggetto);
    // A widget that is not one of the ten data fields, or a null box, yields i == 10 because find
    // reaches the end of Text1.
    const int i = static_cast<int>(std::find(Text1.begin(), Text1.end(), box) - Text1.begin());
    // Empty text and control characters (backspace, return, tab) are never blocked.
    if (!box || i >= 10 || testo.isEmpty() || testo.at(0).unicode() < 0x20) return false;
    // This applies to all ten fields, text codes such as Sezione included. insert writes at the
    // cursor over any selection.
    if (testo == QStringLiteral(".")) {
        Text1[static_cast<std::size_t>(i)]->insert(QStringLiteral(","));
        return true;
    }
    // In the five numeric fields, any other printable key is eaten, and so is any text longer than
    // one character.
    if (SoloCifre(i))
        return !(testo.size() == 1 && (testo.at(0).isDigit() || testo.at(0) == QLatin1Char(',')));
    return false;
}

// Leaving the municipality for another field: a name of one municipality of the program's list
// takes the list's spelling, as in the calculation, any other name loses the blanks around it,
// and a long name is read from its start.
void Catasto::LasciaComune(Qt::FocusReason motivo) {
    // Losing the window or opening the combo's own drop-down does not count as leaving the field.
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) return;
    const modCodFis::TabellaComuni& elenco = modCodFis::ElencoComuni();
    const std::string digitato(modCodFis::NomeSenzaSpazi(S(txtComune->currentText())));
    // When the list's lookup returns an index, the spelling at that index replaces the text.
    // Otherwise the typed name without surrounding blanks stands.
    const auto k = elenco.CercaUnico(digitato);
    const QString nome = Q(k ? elenco.ComuniNome[*k] : digitato);
    // The text is only rewritten when it differs, so an unchanged name is left alone.
    if (txtComune->currentText() != nome) txtComune->setEditText(nome);
    txtComune->lineEdit()->setCursorPosition(0);
}

void Catasto::CaricaComboNomi() {
    txtNome->clear();
    txtComune->clear();
    const auto archivio = Archivio();
    // With no archive file, both lists stay empty.
    if (!archivio.Esiste()) return;
    // The register browser's order, so a name stands in the same place in both windows.
    const std::vector<std::string> righe = archivio.Leggi();
    // Columns 1 and 2 of each archive line give the owner and the municipality.
    for (const auto& nome : Catastale::ValoriDistinti(righe, 1)) txtNome->addItem(Q(nome));
    for (const auto& comune : Catastale::ValoriDistinti(righe, 2)) txtComune->addItem(Q(comune));
    // After addItem an editable combo shows its first item. Index -1 plus an empty edit text leave
    // both boxes blank for a new entry.
    txtNome->setCurrentIndex(-1);
    txtComune->setCurrentIndex(-1);
    txtNome->setEditText(QString());
    txtComune->setEditText(QString());
}

void Catasto::MostraImmobile(int indice) {
    const auto& righe = Modulo1::Form<Immobili>().Righe();
    // An index outside the browser's lines leaves the window and indice_ as they were.
    if (indice < 0 || indice >= static_cast<int>(righe.size())) return;
    // The index is stored before filling the fields so that ArchiviaModifica replaces this line.
    indice_ = indice;
    const SchedaCatastale s = SchedaCatastale::DaRiga(righe[static_cast<std::size_t>(indice)]);
    txtNome->setEditText(Q(s.Nome));
    txtComune->setEditText(Q(s.Comune));
    txtUbicazione->setText(Q(s.Ubicazione));
    // A kind that maps to no box leaves all three boxes clear.
    if (const auto k = Catastale::CasellaDaTipologia(s.Tipologia))
        Check1[static_cast<std::size_t>(*k)]->setChecked(true);
    // This order must match Text1. Scheda keeps an identical list for the way back, and the two
    // must change together.
    const std::string SchedaCatastale::*campi[] = {
        &SchedaCatastale::Partita, &SchedaCatastale::Sezione,    &SchedaCatastale::Foglio,
        &SchedaCatastale::Numero,  &SchedaCatastale::Subalterno, &SchedaCatastale::Categoria,
        &SchedaCatastale::Classe,  &SchedaCatastale::Vani,       &SchedaCatastale::Metri,
        &SchedaCatastale::Possesso};
    for (std::size_t i = 0; i < 10; ++i) Text1[i]->setText(Q(s.*campi[i]));
    txtRendita->setText(Q(s.RenditaCatastale));
    txtRA->setText(Q(s.RedditoAgrario));
    txtRD->setText(Q(s.RedditoDominicale));
    txtNote->setPlainText(Q(Catastale::NoteDaCampo(s.Annotazioni)));
}

SchedaCatastale Catasto::Scheda() const {
    SchedaCatastale s;
    s.Nome = S(txtNome->currentText());
    s.Comune = S(txtComune->currentText());
    s.Ubicazione = S(txtUbicazione->text());
    s.Tipologia = Catastale::TipologiaDaCaselle(
        {Check1[0]->isChecked(), Check1[1]->isChecked(), Check1[2]->isChecked()});
    std::string SchedaCatastale::*campi[] = {
        &SchedaCatastale::Partita, &SchedaCatastale::Sezione,    &SchedaCatastale::Foglio,
        &SchedaCatastale::Numero,  &SchedaCatastale::Subalterno, &SchedaCatastale::Categoria,
        &SchedaCatastale::Classe,  &SchedaCatastale::Vani,       &SchedaCatastale::Metri,
        &SchedaCatastale::Possesso};
    for (std::size_t i = 0; i < 10; ++i) s.*campi[i] = S(Text1[i]->text());
    s.RenditaCatastale = S(txtRendita->text());
    s.RedditoAgrario = S(txtRA->text());
    s.RedditoDominicale = S(txtRD->text());
    // The notes are converted by NoteInCampo on the way out, just as MostraImmobile converts them
    // back with NoteDaCampo.
    s.Annotazioni = Catastale::NoteInCampo(S(txtNote->toPlainText()));
    return s;
}

// It always returns false, so callers can write "return Avvisa(m)" as their failure result.
bool Catasto::Avvisa(const Calcolo::Messaggio& m) {
    Calcolo::MostraMessaggio(m, this);
    return false;
}

bool Catasto::ControllaDati() {
    if (const auto m = Catastale::ControllaDati(Scheda())) return Avvisa(*m);
    return true;
}

// The key is compared against every browser line. With no match, the line is appended straight to
// the file, and the browser's copy of the lines is only refreshed when Salva has it reload.
bool Catasto::ArchiviaNuovo() {
    const SchedaCatastale s = Scheda();
    if (const auto m = Catastale::ControllaScheda(s)) return Avvisa(*m);
    Immobili& browser = Modulo1::Form<Immobili>();
    std::vector<std::string> righe = browser.Righe();
    const std::string chiave = s.Chiave();
    const auto uguale = std::find_if(righe.begin(), righe.end(), [&](const std::string& r) {
        return Catastale::ChiaveRiga(r) == chiave;
    });
    if (uguale == righe.end()) {
        if (const auto errore = Archivio().Aggiungi(s.Riga())) return Avvisa(*errore);
        return true;
    }
    // Refusing the overwrite returns false, so Salva stops without the "archiviati" message.
    if (MsgBox(QStringLiteral("Questo immobile è già presente nell'archivio catastale.\r\nVuoi "
                              "sovrascriverlo?"),
               Icona::Domanda, Pulsanti::SiNo) != Risposta::Si)
        return false;
    // The old line is removed before the new one goes in, so the key appears only once in the
    // rewritten archive.
    righe.erase(uguale);
    Archivi::InserisciOrdinata(righe, s.Riga());
    return browser.RiscriviArchivio(std::move(righe));
}

// indice_ indexes the same browser lines MostraImmobile read. Because this window is modal, they
// cannot be reloaded in between. If indice_ is -1 or out of range, nothing is removed and the
// record is simply inserted.
bool Catasto::ArchiviaModifica() {
    const SchedaCatastale s = Scheda();
    if (const auto m = Catastale::ControllaScheda(s)) return Avvisa(*m);
    Immobili& browser = Modulo1::Form<Immobili>();
    std::vector<std::string> righe = browser.Righe();
    if (indice_ >= 0 && indice_ < static_cast<int>(righe.size()))
        righe.erase(righe.begin() + indice_);
    Archivi::InserisciOrdinata(righe, s.Riga());
    return browser.RiscriviArchivio(std::move(righe));
}

std::function<void()>& Catasto::StampaImmobile() {
    // This is a function-local static: it stays empty until the shell assigns it, which is why
    // Salva tests it before calling.
    static std::function<void()> stampa;
    return stampa;
}

void Catasto::Salva() {
    if (Modulo1::ModoCatasto == 0) {
        if (MsgBox(QStringLiteral("Vuoi stampare i dati catastali di questo immobile?"),
                   Icona::Domanda, Pulsanti::SiNo) != Risposta::Si)
            return;
        const QString pdf =
            Modulo1::UnisciPercorso(Modulo1::CartellaTemp(), QStringLiteral("immobileimu.pdf"));
        // If the PDF is still held open, printing stops here.
        if (FileInUso::ControllaFileInUso(pdf)) return;
        if (!StampaImmobile()) {
            MsgBox(QStringLiteral("La stampa non è disponibile."), Icona::Esclamazione);
            return;
        }
        StampaImmobile()();
        return;
    }
    // Any mode other than 0 and 1 is treated as a modification.
    const bool nuovo = Modulo1::ModoCatasto == 1;
    if (MsgBox(nuovo ? QStringLiteral("Vuoi archiviare questi dati catastali?")
                     : QStringLiteral("Vuoi modificare questi dati catastali?"),
               Icona::Domanda, Pulsanti::SiNo) != Risposta::Si)
        return;
    // The checks run only after the user confirms. A failure keeps the window open with what was
    // typed.
    if (!ControllaDati()) return;
    if (!(nuovo ? ArchiviaNuovo() : ArchiviaModifica())) return;
    MsgBox(QStringLiteral("Dati catastali archiviati!"), Icona::Informazione);
    Immobili& browser = Modulo1::Form<Immobili>();
    // CaricaComboCatasto remembers the owner shown before rereading the file, and RicaricaNome
    // selects that owner again, so the browser lists the same owner's records.
    browser.CaricaComboCatasto();
    browser.RicaricaNome();
    accept();
}

// Escape, wherever the focus is, would close the window and throw away what was typed: only
// "Chiudi" (or the window's own close) and a completed save end it.
void Catasto::keyPressEvent(QKeyEvent* evento) {
    if (evento->matches(QKeySequence::Cancel)) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void Catasto::ApriCategorie() {
    // The categories table lives on the stack and is destroyed as soon as exec returns.
    frmCategorie categorie(this);
    categorie.exec();
}
