/*
 * Shows the archive of saved IMU calculations as a four-column grid that can be filtered by name,
 * municipality and year, and lets the user load, delete or copy one record. archivio_ reads and
 * writes the file, and its lines are handed to indice_, which holds them in order, supplies the
 * three filter lists and answers each filter with the matching rows and their total.
 * modelloGriglia_ shows those rows through four lists that griglia_ ties together. riempiendo_ is
 * raised while the code itself changes the lists, so the filter and selection handlers ignore
 * those changes. corrente_ holds the selected record's position in indice_'s lines, which loading,
 * deleting and copying read.
 */
#include "archives/Archivio.h"

#include "archives/ArchivioCalcoli.h"
#include "archives/CaricamentoCalcolo.h"
#include "archives/ModelloGriglia.h"
#include "archives/OrdineRighe.h"
#include "archives/ScritturaCalcolo.h"
#include "calculation/MainForm.h"
#include "calculation/ValoriCondivisi.h"
#include "frame/CMultiListbox.h"
#include "frame/Cartelle.h"
#include "frame/CasellaBianca.h"
#include "frame/ColonnaGriglia.h"
#include "frame/FineRiga.h"
#include "frame/Interazione.h"
#include "frame/IstanzaForm.h"
#include "frame/ListaRighe.h"
#include "frame/ModelloRighe.h"
#include "frame/TestoImporti.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A white boxed label at least 110 wide; only lblImposta asks for bold.
QLabel* Casella(QWidget* genitore, const char* nome, bool grassetto) {
    auto* l = Modulo1::CasellaBianca(genitore, QLatin1String(nome), Qt::AlignCenter, QFrame::Box);
    l->setMinimumWidth(110);
    if (grassetto) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The heading drawn twice, the second copy a little right and up, for a shadow.
QWidget* Intestazione(QWidget* genitore, std::array<QLabel*, 2>& etichette, const QString& testo,
                      const QColor& ombra, const QColor& colore, int dx, int dy) {
    auto* area = new QWidget(genitore);
    QFont f = area->font();
    f.setPointSize(18);
    f.setBold(true);
    // k 0 is the shadow at (0, dy) and k 1 is the coloured copy at (dx, 0). The copy is created
    // second, so it stacks above the shadow.
    for (int k = 0; k < 2; ++k) {
        auto* l = new QLabel(testo, area);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(k));
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, k == 0 ? ombra : colore);
        l->setPalette(p);
        l->adjustSize();
        l->move(k == 0 ? 0 : dx, k == 0 ? dy : 0);
        etichette[static_cast<std::size_t>(k)] = l;
    }
    // Sized to hold both layers. For example, dx 3 and dy 2 with a 250x30 label give an area of
    // 253x32.
    area->setFixedSize(etichette[1]->width() + dx, etichette[1]->height() + dy);
    return area;
}

}  // namespace

// indice_ starts as an empty index, so SvuotaTutto and FiltraArchivio always have an object, even
// when no file is loaded.
Archivio::Archivio()
    : FinestraCompito(QStringLiteral("Archivio"), QStringLiteral("Archivio dati")),
      archivio_(std::filesystem::path(Modulo1::PercorsoApp().toStdString())),
      indice_(std::make_unique<Archivi::IndiceArchivio>()) {
    setAutoFillBackground(true);
    QPalette sfondo = palette();
    sfondo.setColor(QPalette::Window, QColor(0, 192, 192));
    setPalette(sfondo);

    QWidget* intestazione = Intestazione(this, Label1, QStringLiteral("Archivio calcoli I.M.U."),
                                         QColor(64, 64, 64), QColor(255, 255, 0), 3, 2);

    const char* didascalie[] = {
        "Nome contribuente:", "Comune di ubicazione:", "Anno di contribuzione:"};
    // Captions for the three filter combos, in the same column order as the combos.
    for (int k = 0; k < 3; ++k) {
        Label3[static_cast<std::size_t>(k)] = new QLabel(QLatin1String(didascalie[k]), this);
        Label3[static_cast<std::size_t>(k)]->setObjectName(QStringLiteral("Label3(%1)").arg(k));
    }
    // The combos are not editable, so the current text passed to the filter is always one of their
    // items. Any change of index runs the filter unless riempiendo_ is raised.
    auto combo = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        c->setEditable(false);
        c->setMinimumWidth(200);
        // Sized by a fixed length, not by its longest item, which would mean measuring every
        // archived name whenever the window is laid out.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(20);
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!riempiendo_) FiltraArchivio();
        });
        return c;
    };
    Combo1 = combo("Combo1");
    Combo2 = combo("Combo2");
    Combo3 = combo("Combo3");

    // The grid: four lists side by side that scroll and select as one.
    auto* grigliaArea = new QWidget(this);
    auto* righeGriglia = new QGridLayout(grigliaArea);
    righeGriglia->setContentsMargins(0, 0, 0, 0);
    righeGriglia->setHorizontalSpacing(0);
    const char* intestazioni[] = {"Contribuente", "Indirizzo immobile", "Comune ubicazione",
                                  "Anno"};
    // Widths in twips, divided by 15 for pixels: 192, 262, 156 and 74.
    const int larghezze[] = {2880, 3930, 2340, 1110};
    modelloGriglia_ = new ModelloGriglia(this);
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Label2[i] = new QLabel(QLatin1String(intestazioni[k]), grigliaArea);
        Label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(k));
        List1[i] = new ColonnaGriglia(grigliaArea);
        List1[i]->setObjectName(QStringLiteral("List1(%1)").arg(k));
        // All four lists share one model, each showing its own column k.
        List1[i]->setModel(modelloGriglia_);
        List1[i]->setModelColumn(k);
        // The year column keeps its width; the three text columns share the room the window
        // has, in the proportions of their widths, so a long name is cut only when the window
        // is too narrow for it.
        if (k == 3) {
            List1[i]->setFixedWidth(larghezze[k] / 15);
        } else {
            List1[i]->setMinimumWidth(larghezze[k] / 15);
            List1[i]->setSizePolicy(QSizePolicy::Ignored, List1[i]->sizePolicy().verticalPolicy());
            // The twip widths serve directly as stretch factors, so the three columns grow in the
            // ratio 2880:3930:2340.
            righeGriglia->setColumnStretch(k, larghezze[k]);
        }
        // Mouse events of an item view reach its viewport, not the list itself, so the filter is
        // installed there.
        List1[i]->viewport()->installEventFilter(this);
        // A double click in any column loads the record, as Command1 does.
        connect(List1[i], &QAbstractItemView::doubleClicked, this,
                &Archivio::CaricaDatiSelezionati);
        righeGriglia->addWidget(Label2[i], 0, k);
        righeGriglia->addWidget(List1[i], 1, k);
    }
    // Only the row of lists grows vertically; the headings keep their height.
    righeGriglia->setRowStretch(1, 1);
    VScroll1 = new QScrollBar(Qt::Vertical, grigliaArea);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // As wide as the style draws a bar: the grid puts it over the right edge of the year column
    // keeping its width, and a widget not yet laid out is far wider than that.
    VScroll1->resize(VScroll1->sizeHint().width(), VScroll1->height());
    griglia_ = new CMultiListbox(this);
    griglia_->Create({List1[0], List1[1], List1[2], List1[3]}, VScroll1);
    // Every column follows list 0, so its row change is the grid's selection.
    connect(List1[0]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& riga) {
                // An invalid index comes when the rows are emptied. riempiendo_ hides the row
                // changes that FiltraArchivio and SvuotaTutto cause.
                if (riga.isValid() && !riempiendo_) TrovaRecordSelezionato();
            });

    // Kept hidden; its current row follows corrente_ (set in TrovaRecordSelezionato), and Righe
    // reads the lines through it.
    List2 = new ListaRighe(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->hide();

    lblNum = Casella(this, "lblNum", false);
    lblTot = Casella(this, "lblTot", false);
    lblAnno = new QLabel(this);
    lblAnno->setObjectName(QStringLiteral("lblAnno"));
    QFont grassetto = lblAnno->font();
    grassetto.setBold(true);
    lblAnno->setFont(grassetto);
    lblImposta = Casella(this, "lblImposta", true);
    Label7 = new QLabel(
        QStringLiteral("Cliccando col tasto destro del mouse sull'immobile sezionato potete "
                       "copiare tutti dati dello stesso negli appunti di sistema."),
        this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setWordWrap(true);

    // The & gives the Alt+C and Alt+E shortcuts.
    Command1 = new QPushButton(QStringLiteral("&Carica dati selezionati"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Elimina dati selezionati"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command1, &QPushButton::clicked, this, &Archivio::CaricaDatiSelezionati);
    connect(Command2, &QPushButton::clicked, this, &Archivio::EliminaDatiSelezionati);

    // Opened by eventFilter on a right click over the grid.
    Copia = new QMenu(QStringLiteral("Copia"), this);
    Copia->setObjectName(QStringLiteral("Copia"));
    mnCopia = Copia->addAction(QStringLiteral("Copia dati negli appunti"));
    mnCopia->setObjectName(QStringLiteral("mnCopia"));
    connect(mnCopia, &QAction::triggered, this, &Archivio::CopiaDati);

    // Layout.
    auto* filtri = new QGridLayout;
    for (int k = 0; k < 3; ++k) filtri->addWidget(Label3[static_cast<std::size_t>(k)], 0, k);
    filtri->addWidget(Combo1, 1, 0);
    filtri->addWidget(Combo2, 1, 1);
    filtri->addWidget(Combo3, 1, 2);
    // The empty stretching column keeps the filters packed to the left.
    filtri->setColumnStretch(3, 1);

    auto* conteggi = new QGridLayout;
    conteggi->addWidget(new QLabel(QStringLiteral("Numero elementi presenti:"), this), 0, 0);
    conteggi->addWidget(lblNum, 0, 1);
    conteggi->addWidget(
        new QLabel(QStringLiteral("Totale versato in Euro per gli immobili della lista:"), this), 1,
        0);
    conteggi->addWidget(lblTot, 1, 1);
    conteggi->addWidget(
        new QLabel(QStringLiteral("Immobile selezionato - Anno di contribuzione:"), this), 0, 2);
    conteggi->addWidget(lblAnno, 0, 3);
    conteggi->addWidget(new QLabel(QStringLiteral("Imposta totale annua del contribuente"), this),
                        1, 2);
    conteggi->addWidget(lblImposta, 1, 3);
    conteggi->setColumnStretch(4, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Label7, 1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(intestazione, 0, Qt::AlignHCenter);
    colonna->addLayout(filtri);
    colonna->addWidget(grigliaArea, 1);
    colonna->addLayout(conteggi);
    colonna->addLayout(pulsanti);

    // These zeros stay when the file is missing, because CaricaArchivio then returns without
    // running the filter.
    lblNum->setText(QStringLiteral("0"));
    lblTot->setText(QStringLiteral("0"));
    CaricaArchivio();
    // Off until a row is picked; TrovaRecordSelezionato enables them.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
}

Archivio::~Archivio() = default;

void Archivio::showEvent(QShowEvent* evento) {
    FinestraCompito::showEvent(evento);
    // When the window is shown again with no grid row selected, no stale year, tax or enabled
    // button remains.
    if (griglia_->ListIndex() < 0) {
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        lblAnno->clear();
        lblImposta->clear();
    }
}

bool Archivio::eventFilter(QObject* oggetto, QEvent* evento) {
    // A right click keeps the selection and offers the copy of the selected record.
    if (evento->type() == QEvent::MouseButtonPress ||
        evento->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() == Qt::RightButton) {
            // The menu opens only on a press, with a selected row and a current record. Returning
            // true for both press and double click keeps any right click from reaching the list,
            // so the grid's selection does not move.
            if (evento->type() == QEvent::MouseButtonPress && griglia_->ListIndex() >= 0 &&
                corrente_)
                Copia->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return FinestraCompito::eventFilter(oggetto, evento);
}

// After CaricaArchivio this reads indice_'s lines through List2's line model, with no copy made.
const std::vector<std::string>& Archivio::Righe() const {
    return List2->Righe()->Righe();
}

void Archivio::SvuotaTutto() {
    // Raised so emptying the model and the combos starts no filter and no selection handling.
    riempiendo_ = true;
    // The grid and the hidden list read the index's lines: both let go before it goes.
    modelloGriglia_->Imposta(nullptr, {});
    List2->clear();
    // The old index, and the lines it holds, go only after the model and List2 have dropped them.
    indice_ = std::make_unique<Archivi::IndiceArchivio>();
    griglia_->Update(0);
    for (QComboBox* c : {Combo1, Combo2, Combo3}) {
        // Clearing a combo changes its index; with signals blocked, no filter runs against the
        // empty index.
        const QSignalBlocker blocco(c);
        c->clear();
    }
    riempiendo_ = false;
    // Cleared last, since a position in the old lines means nothing in the new ones.
    corrente_.reset();
}

void Archivio::CaricaArchivio() {
    std::error_code ec;
    // A missing file leaves the window as it is. Ricarica empties the window first, so there a
    // missing file gives an empty window.
    if (!std::filesystem::is_regular_file(archivio_.Percorso(), ec)) return;
    SvuotaTutto();
    // The window keeps the only copy of the lines: sorted and indexed in the index, which the
    // hidden list shows.
    indice_ = std::make_unique<Archivi::IndiceArchivio>(archivio_.CediRighe());
    // List2 points at indice_'s own lines, so SvuotaTutto must unlink it before replacing indice_.
    List2->Righe()->Collega(&indice_->Righe());

    const Archivi::FiltriArchivio& filtri = indice_->Filtri();
    riempiendo_ = true;
    auto riempi = [](QComboBox* c, const std::vector<std::string>& voci) {
        const QSignalBlocker blocco(c);
        QStringList testi;
        testi.reserve(static_cast<qsizetype>(voci.size()));
        for (const auto& v : voci) testi << Q(v);
        c->addItems(testi);
        // Set to -1 while blocked, so the later setCurrentIndex(0) is a real change that emits.
        c->setCurrentIndex(-1);
    };
    riempi(Combo1, filtri.nomi);
    riempi(Combo2, filtri.comuni);
    riempi(Combo3, filtri.anni);
    // Choosing "*** TUTTI ***" in each runs the filter, which gives the same grid each time: it
    // runs once, for the last.
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
    riempiendo_ = false;
    // riempiendo_ is lowered just before the third combo, so this single change runs
    // FiltraArchivio.
    Combo3->setCurrentIndex(0);
}

void Archivio::FiltraArchivio() {
    // Raised while the model is replaced, so the resulting row changes do not call
    // TrovaRecordSelezionato.
    riempiendo_ = true;
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Archivi::IndiceArchivio::Filtrate g =
        indice_->Filtra(Combo1->currentText().toStdString(), Combo2->currentText().toStdString(),
                        Combo3->currentText().toStdString());
    // The row count is taken before g.righe is moved into the model.
    const std::size_t righe = g.righe.size();
    modelloGriglia_->Imposta(indice_.get(), std::move(g.righe));
    // No row is selected after a filter, and the buttons stay off until the user picks one.
    griglia_->setListIndex(-1);
    griglia_->setTopIndex(0);
    griglia_->Update(0);
    riempiendo_ = false;
    lblNum->setText(QString::number(righe));
    lblTot->setText(Q(Modulo1::FormatoImporto(g.totale)));
}

void Archivio::TrovaRecordSelezionato() {
    const int riga = griglia_->ListIndex();
    // Rejects no selection and rows past the model, such as those left from an earlier filter.
    if (riga < 0 || riga >= modelloGriglia_->rowCount()) return;
    // Maps the grid's row to a position i in indice_'s lines, which becomes corrente_ and List2's
    // current row.
    const std::size_t i = indice_->PrimaUguale(modelloGriglia_->Riga(riga));
    corrente_ = i;
    List2->setCurrentRow(static_cast<int>(i));
    // Fields 4 and 17 of the ';'-separated record, counted as Campo counts them, fill the year and
    // annual tax boxes.
    lblAnno->setText(Q(Modulo1::Campo(Righe()[i], ";", 4)));
    lblImposta->setText(Q(Modulo1::Campo(Righe()[i], ";", 17)));
    // The buttons are on only while the grid holds rows.
    const bool righe = griglia_->ListCount() > 0;
    Command1->setEnabled(righe);
    Command2->setEnabled(righe);
}

std::optional<std::string> Archivio::RecordCorrente() const {
    // Empty when nothing is selected or when the stored position lies past the current lines.
    if (!corrente_ || *corrente_ >= Righe().size()) return std::nullopt;
    return Righe()[*corrente_];
}

// Rereads the file into the store before rebuilding; Ricarica alone uses what the store already
// holds.
void Archivio::RicaricaDaFile() {
    archivio_.Carica();
    Ricarica();
}

void Archivio::Ricarica() {
    SvuotaTutto();
    CaricaArchivio();
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    lblAnno->clear();
    lblImposta->clear();
    // When the file is missing, CaricaArchivio returns before filtering, so the counts would keep
    // their old values; they are reset here.
    if (Righe().empty()) {
        lblNum->setText(QStringLiteral("0"));
        lblTot->setText(QStringLiteral("0"));
    }
}

void Archivio::EliminaDatiSelezionati() {
    // Nothing selected, or a position past the lines: nothing is deleted and no question is asked.
    if (!corrente_ || *corrente_ >= Righe().size()) return;
    if (MsgBox(QStringLiteral("Vuoi eliminare l'immobile selezionato?"), Icona::Domanda,
               Pulsanti::SiNo) != Risposta::Si)
        return;
    // A copy of every line except the selected one.
    std::vector<std::string> restanti = Righe();
    restanti.erase(restanti.begin() + static_cast<std::ptrdiff_t>(*corrente_));
    // When the last record goes, the file is removed instead of being rewritten empty.
    if (!restanti.empty()) {
        // An empty result means the rewrite succeeded; otherwise its text is shown and the file is
        // reread below.
        const auto errore = archivio_.Riscrivi(std::move(restanti));
        if (!errore) {
            // The store holds what it has just written: no need to read the file back.
            Ricarica();
            return;
        }
        MsgBox(Q(errore->testo), Icona::Esclamazione);
    } else {
        std::error_code ec;
        // The error_code form reports a failure through ec instead of throwing.
        std::filesystem::remove(archivio_.Percorso(), ec);
        if (ec)
            MsgBox(QStringLiteral("Impossibile eliminare l'archivio imu.dat: l'archivio è rimasto "
                                  "com'era."),
                   Icona::Esclamazione);
    }
    // The lists always show what the file holds, also after a failed write.
    RicaricaDaFile();
}

void Archivio::CopiaDati() {
    // Nothing selected means nothing is copied and no message is shown.
    const auto record = RecordCorrente();
    if (!record) return;
    // Lines end as the desktop's programs expect, or a paste shows them as one.
    interazione().ImpostaAppunti(Q(Archivi::TestoAppunti(*record, Modulo1::FineRigaSistema)));
    MsgBox(QStringLiteral("Fiscorama copiato negli appunti!"), Icona::Informazione);
}

void Archivio::CaricaDatiSelezionati() {
    const auto record = RecordCorrente();
    if (!record) return;
    // The calculation window is not open beside this one: loading it resets it.
    MainForm& calcolo = Modulo1::Form<MainForm>();
    // The fields come from PianoCaricamento first, then the shares from Quote, both built from the
    // same record.
    ScriviInCalcolo(calcolo, Archivi::PianoCaricamento(*record));
    RipristinaQuote(calcolo, Archivi::Quote(*record));
    // Cleared once the record is in place in the calculation window.
    Modulo1::NoAutoCompleta = false;
    // This window goes now; it is deleted once its own click is over.
    Modulo1::IstanzaForm<Archivio>() = nullptr;
    hide();
    deleteLater();
    // Shown only after this window is hidden.
    calcolo.Show();
}
