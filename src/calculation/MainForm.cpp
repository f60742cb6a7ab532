/*
 * Builds the IMU calculation window and keeps its widgets in step with the model m_modello. The
 * constructor builds the six group boxes, lays them out in three columns inside a scroll area, and
 * registers every controlled widget under its Controllo. It then sets the tab order, binds the
 * shared entry rules and connects the signals. User changes go to the model through Inoltra.
 * Sincronizza copies the model's texts, lists, check states, enabled and visible states back into
 * the widgets, running again while further requests come in, and moves the focus last. eventFilter
 * adds the per-field key rules and the leaving of fields, and the buttons start a new calculation,
 * open the dialogs or run the calculation.
 */
#include "calculation/MainForm.h"

#include "calculation/LimitiImporti.h"

#include "calculation/Etichetta.h"
#include "calculation/TastiMainForm.h"
#include "calculation/ValoriCondivisi.h"
#include "calculation/frmFigli.h"
#include "calculation/frmPertinenze.h"
#include "frame/ConfrontoComuni.h"
#include "frame/FormAttiva.h"
#include "frame/Interazione.h"
#include "frame/ListaRighe.h"
#include "frame/ModelloRighe.h"
#include "frame/RegoleInserimento.h"
#include "frame/TestoImporti.h"
#include "frame/UscitaImporto.h"
#include "frame/frmCodComune.h"
#include "frame/modCodFis.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>
#include <QWindow>

#include <algorithm>

namespace {

using C = Controllo;

// The boxes the amount rules bind, which they also leave.
constexpr Controllo CaselleImporto[] = {C::Text3, C::Text7, C::Text1, C::Text10};

// Converts from UTF-8, the encoding the model's strings are handled in here.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
// Converts back to UTF-8 for the model.
std::string S(const QString& s) {
    return s.toStdString();
}

// Twips of the design, at 15 to the pixel.
constexpr int Pixel(int twip) {
    // Integer division: 600 twips give 40 pixels, and 2400 twips give 160, the design width of a
    // result.
    return twip / 15;
}

// The design width of a result label in pixels; LarghezzaPerImporti decides how much wider the
// labels must be.
constexpr int LarghezzaRisultato = 160;

// The width a result label needs to show the longest result whole in its own font.
int LarghezzaPerImporti(const QLabel* e) {
    // The longest possible result, measured in the label's own font, plus the label's margins and
    // frame on both sides and 2 spare pixels.
    const QMargins m = e->contentsMargins();
    return e->fontMetrics().horizontalAdvance(QString::fromLatin1(Calcolo::ImportoPiuLungo)) +
           m.left() + m.right() + 2 * e->margin() + 2 * e->frameWidth() + 2;
}

// The screen order of the kinds of property.
constexpr std::array<int, NumeroTipologie> OrdineTipologie = {0, 1, 8, 5, 2, 6, 3, 4, 7};

// Indexed by kind number, not by screen row: OrdineTipologie gives the order in which the kinds
// appear.
const std::array<const char*, NumeroTipologie> DidascalieTipologie = {
    "Abitazioni e box destinaz. ordinaria (cat. A e C esclusi A10 e C1)",
    "Uffici e studi privati (A10)",
    "Negozi e botteghe (C1)",
    "Terreni agricoli",
    "Aree fabbricabili (valore venale)",
    "Collegi, convitti, case di cura,, ecc. (cat. B -  C3 - C4 - C5)",
    "Alberghi, pensioni, residences, teatri, ecc. (D tranne D5 e D10)",
    "Immobili strumentali alle attivit\u00e0 agricole (D10)",
    "Istituti di credito, cambio, assicurazioni con fini di lucro. (D5)",
};

template <typename T>
T* Nuovo(QWidget* genitore, const char* nome) {
    // The widget is created with its parent, so the parent owns and deletes it. The object name is
    // what findChild and the column lambda look up.
    auto* w = new T(genitore);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QLabel* Didascalia(const QString& testo, QWidget* genitore) {
    auto* l = new QLabel(testo, genitore);
    // Captions are plain text, so no caption is ever read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* Casella(QWidget* genitore, const char* nome, int larghezza, Qt::Alignment allineamento,
                   bool grassetto = false) {
    auto* c = Nuovo<QLineEdit>(genitore, nome);
    c->setAlignment(allineamento);
    // A fixed width, so the box keeps its design size however the layout stretches.
    c->setFixedWidth(larghezza);
    if (grassetto) {
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
    }
    return c;
}

void Colora(QLabel* l, const QColor& colore, bool grassetto, qreal ingrandimento = 1.0) {
    QFont f = l->font();
    f.setBold(grassetto);
    // The point size is scaled: with the window's 8.5-point type, 1.5 gives 12.75 points.
    if (ingrandimento != 1.0) f.setPointSizeF(f.pointSizeF() * ingrandimento);
    l->setFont(f);
    QPalette p = l->palette();
    // Labels paint their text with WindowText, so setting that role colours the text.
    p.setColor(QPalette::WindowText, colore);
    l->setPalette(p);
}

// No ";" or "," (nor what Windows-1252 cannot hold) reaches a name, an address or a
// municipality, pasted or typed.
class ValidatoreAnagrafica : public QValidator {
  public:
    using QValidator::QValidator;
    // Returning Invalid makes Qt refuse the whole edit. A pasted text holding one refused
    // character is therefore not inserted at all.
    State validate(QString& testo, int&) const override {
        return TestoAnagraficaAmmesso(testo.toStdString()) ? Acceptable : Invalid;
    }
};

QComboBox* NuovaCombo(QWidget* genitore, const char* nome) {
    auto* c = Nuovo<QComboBox>(genitore, nome);
    c->setEditable(true);
    // NoInsert keeps Enter from adding the typed text as a new item. The list holds only what the
    // model gives it.
    c->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer is switched off, because ComboAutoCompleta in LegaRegole supplies the
    // completion.
    c->setCompleter(nullptr);
    c->setMaxVisibleItems(20);
    // The layout gives the width: a box sized to its longest item would measure every archived
    // name and address each time the window is laid out. No item has an icon, so none takes room.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setIconSize(QSize(0, 0));
    // The validator is parented to the combo box, so it is deleted with it.
    c->lineEdit()->setValidator(new ValidatoreAnagrafica(c));
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

void TieniPosto(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    // The hidden widget keeps its room in the layout, so hiding or showing it from the model does
    // not shift its neighbours.
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

}  // namespace

// The order matters: the widgets are built and registered before Collega walks m_widget, and
// Sincronizza can only fill what is registered.
MainForm::MainForm() : FinestraCompito(QStringLiteral("MainForm"), QStringLiteral("Calcola IMU")) {
    // The model is given this window, whose effect methods it can call, and the list of
    // municipalities it completes from.
    m_modello.ImpostaEffetti(this);
    m_modello.ImpostaElencoComuni(&modCodFis::ElencoComuni());
    // A compact type, so the whole window fits the main window.
    QFont carattere(QStringLiteral("Liberation Sans"));
    carattere.setPointSizeF(8.5);
    setFont(carattere);

    // Three columns in a scroll area, so that a small main window hides nothing for good.
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("areaMainForm"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // A container, not a stop of the tab order: the fields inside are.
    area->setFocusPolicy(Qt::NoFocus);
    auto* contenuto = new QWidget(area);
    contenuto->setObjectName(QStringLiteral("contenutoMainForm"));
    // A form of its own colours over the main window's workspace.
    QPalette colori = contenuto->palette();
    const QPalette normale = QApplication::palette();
    // Every colour role of every group is set from the application palette. Since nothing is left
    // to inherit, the content does not take on the colours of the workspace it sits on.
    for (int ruolo = 0; ruolo < QPalette::NColorRoles; ++ruolo) {
        const auto r = static_cast<QPalette::ColorRole>(ruolo);
        for (const auto gruppo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colori.setColor(gruppo, r, normale.color(gruppo, r));
        }
    }
    contenuto->setPalette(colori);
    // The background is painted with the palette's window colour instead of showing through.
    contenuto->setAutoFillBackground(true);
    area->setWidget(contenuto);
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    esterno->addWidget(area);
    m_contenuto = contenuto;
    m_area = area;

    // The columns below look the group boxes up by object name, so each group must exist and keep
    // the name used here.
    CostruisciDatiAnagrafici();
    CostruisciImpostazioni();
    CostruisciTipologia();
    CostruisciPeriodo();
    CostruisciGestione();
    CostruisciRisultati();

    auto* colonne = new QHBoxLayout(contenuto);
    colonne->setContentsMargins(6, 6, 6, 6);
    const auto colonna = [&](std::initializer_list<const char*> gruppi) {
        auto* c = new QVBoxLayout;
        for (const char* nome : gruppi) {
            c->addWidget(contenuto->findChild<QGroupBox*>(QString::fromLatin1(nome)));
        }
        // The stretch at the bottom of each column keeps the group boxes at the top.
        c->addStretch(1);
        colonne->addLayout(c);
    };
    colonna({"fraDatiAnagrafici", "fraImpostazioni", "fraPeriodo"});
    colonna({"fraTipologia", "fraGestione"});
    colonna({"fraRisultati"});
    // The trailing stretch keeps the three columns together at the left when the window is wider.
    colonne->addStretch(1);

    // List1 is bound to the model's rows but stays hidden: it holds data, it is not part of the
    // visible form.
    List1 = Nuovo<ListaRighe>(this, "List1");
    List1->Righe()->Collega(&m_modello.List1());
    List1->hide();

    ImpostaOrdineTab();
    // LegaRegole installs the shared rules before Collega installs this window's event filter. Qt
    // runs the filter installed last first, so this window sees each key before the shared rules
    // do.
    LegaRegole();
    Collega();

    // Loading: the window to print, the State rate, then "&Nuovo Calcolo".
    Modulo1::FormAttiva = 1;
    m_modello.AliquotaStato = 7.6;
    // Ends loading the same way the button does: the form is reset, then the archive lists are
    // loaded.
    NuovoCalcolo();
}

MainForm::~MainForm() {
    // The receiver set in Collega is replaced with an empty one, so the code search has nothing of
    // this window left to call.
    Modulo1::ImpostaRicevitoreCodComune({});
}

// While the main window is coming on screen for the first time, the window makes it large
// enough to show all of it, within the screen and keeping it centred; a main window already on
// screen keeps the size the user gave it, and the scroll area covers what is missing.
void MainForm::showEvent(QShowEvent* evento) {
    FinestraCompito::showEvent(evento);
    // Sizing happens only at the first showing. A later show leaves the main window as the user
    // left it.
    if (m_dimensionata) return;
    m_dimensionata = true;
    QWidget* principale = window();
    // When this window is itself the top-level window there is no main window around it to
    // enlarge.
    if (principale == this) return;
    // A main window already on screen keeps the size the user gave it.
    if (const QWindow* w = principale->windowHandle(); w && w->isVisible()) return;
    // Measures how much room the content still lacks: a content minimum of 900x700 in an 800x720
    // viewport gives (100, -20).
    const QSize manca = m_contenuto->minimumSizeHint() - m_area->viewport()->size();
    if (manca.width() <= 0 && manca.height() <= 0) return;
    const QScreen* schermo = principale->screen();
    if (!schermo) return;
    const QRect disponibile = schermo->availableGeometry();
    const QRect cornice = principale->frameGeometry();
    // The frame size is the outer frame minus the client size, so the screen limit can be applied
    // to the client size.
    const QSize bordo = cornice.size() - principale->size();
    // Larger only: never below what the main window already has.
    const QSize voluta = (principale->size() + manca.expandedTo(QSize(0, 0)))
                             .boundedTo(disponibile.size() - bordo)
                             .expandedTo(principale->size());
    // With a client of 800x600 and a shortfall of (100, -20), the negative part becomes 0, giving
    // 900x600. That is bounded by the available screen minus the frame, and never below 800x600.
    if (voluta == principale->size()) return;
    QRect nuova(cornice.topLeft(), voluta + bordo);
    // The new frame is centred on the old one, then moved right or down when its left or top edge
    // would fall off the available area.
    nuova.moveCenter(cornice.center());
    nuova.moveLeft(std::max(nuova.left(), disponibile.left()));
    nuova.moveTop(std::max(nuova.top(), disponibile.top()));
    // resize takes the client size and move takes the frame's top-left corner, so both are given
    // in the terms Qt expects.
    principale->resize(voluta);
    principale->move(nuova.topLeft());
}

void MainForm::Registra(Controllo c, QWidget* w) {
    // A widget that is never registered stays null in m_widget, and every loop over m_widget skips
    // it.
    m_widget[Indice(c)] = w;
}

// ------------------------------------------------------------------------------- the groups

void MainForm::CostruisciDatiAnagrafici() {
    auto* g = Nuovo<QGroupBox>(m_contenuto, "fraDatiAnagrafici");
    g->setTitle(QStringLiteral("Dati anagrafici"));
    auto* l = new QGridLayout(g);
    Combo1 = NuovaCombo(g, "Combo1");
    Combo3 = NuovaCombo(g, "Combo3");
    Combo2 = NuovaCombo(g, "Combo2");
    // Room for a long municipality name whole, whatever the font.
    {
        // The style computes the combo box's width for the sample name plus 12 pixels, arrow and
        // frame included, in the box's current font.
        QStyleOptionComboBox opzione;
        opzione.initFrom(Combo2);
        opzione.editable = true;
        const QFontMetrics misura = Combo2->fontMetrics();
        const QSize testo(
            misura.horizontalAdvance(QStringLiteral("SAN GIOVANNI IN PERSICETO")) + 12,
            misura.height());
        Combo2->setMinimumWidth(Combo2->style()
                                    ->sizeFromContents(QStyle::CT_ComboBox, &opzione, testo, Combo2)
                                    .width());
    }
    lblCodCat = NuovaEtichettaRisultato("lblCodCat", g, Qt::AlignCenter);
    // The cadastral code is short, so its label has a fixed width that does not grow with the row.
    lblCodCat->setFixedWidth(60);
    cmdCodCat = Nuovo<QPushButton>(g, "cmdCodCat");
    cmdCodCat->setText(QStringLiteral("Cod.Cat"));
    l->addWidget(Didascalia(QStringLiteral("Cognome e nome contribuente:"), g), 0, 0);
    l->addWidget(Combo1, 0, 1, 1, 3);
    l->addWidget(Didascalia(QStringLiteral("Indirizzo immobile:"), g), 1, 0);
    l->addWidget(Combo3, 1, 1, 1, 3);
    l->addWidget(Didascalia(QStringLiteral("Comune ubicazione immobile:"), g), 2, 0);
    l->addWidget(Combo2, 2, 1);
    l->addWidget(lblCodCat, 2, 2);
    l->addWidget(cmdCodCat, 2, 3);
    l->setColumnStretch(1, 1);
    Registra(C::Combo1, Combo1);
    Registra(C::Combo3, Combo3);
    Registra(C::Combo2, Combo2);
    Registra(C::lblCodCat, lblCodCat);
    Registra(C::cmdCodCat, cmdCodCat);
}

void MainForm::CostruisciImpostazioni() {
    auto* g = Nuovo<QGroupBox>(m_contenuto, "fraImpostazioni");
    g->setTitle(QStringLiteral("Impostazioni generali"));
    auto* l = new QGridLayout(g);
    const auto destra = Qt::AlignRight | Qt::AlignVCenter;
    Text2 = Casella(g, "Text2", 50, Qt::AlignCenter);
    Text3 = Casella(g, "Text3", 130, destra, true);
    Text4 = Casella(g, "Text4", 60, destra, true);
    Text5 = Casella(g, "Text5", 40, destra);
    Text6 = Casella(g, "Text6", 40, destra);
    Text7 = Casella(g, "Text7", 100, destra);
    Text5->setReadOnly(true);
    Text6->setReadOnly(true);
    Text5->setToolTip(QStringLiteral("Rivalutazione 5%"));
    Text6->setToolTip(QStringLiteral("Rivalutazione 25%"));
    cmdPertinenze = Nuovo<QPushButton>(g, "cmdPertinenze");
    cmdPertinenze->setText(QStringLiteral("Pert."));
    // The appurtenances button keeps its place when the model hides it, so the deduction box does
    // not move.
    TieniPosto(cmdPertinenze);

    const std::array<QString, 6> didascalie = {
        QStringLiteral("Anno d'imposta:"),
        QStringLiteral("Aliquota IMU:"),
        QStringLiteral("Rivalutazione base del Reddito catastale:"),
        QStringLiteral("Riivalutazione base del Reddito dominicale:"),
        QStringLiteral("Detrazione abitazione principale:"),
        QStringLiteral("Reddito catastale in euro:"),
    };
    // Label2 holds the six captions in design order. The rows below place them in a different
    // order: Label2[5], the income caption, sits on the second row.
    for (std::size_t i = 0; i < Label2.size(); ++i) {
        Label2[i] = Didascalia(didascalie[i], g);
        Label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
    }
    // Each caption beside its box, the unit or button after the box.
    const auto riga = [&](int r, QLabel* didascalia, QWidget* casella, QWidget* dopo) {
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(casella);
        if (dopo) h->addWidget(dopo);
        h->addStretch(1);
        l->addWidget(didascalia, r, 0);
        l->addLayout(h, r, 1);
    };
    riga(0, Label2[0], Text2, nullptr);
    riga(1, Label2[5], Text3, nullptr);
    riga(2, Label2[1], Text4, Didascalia(QStringLiteral("x1000"), g));
    riga(3, Label2[2], Text5, Didascalia(QStringLiteral("%"), g));
    riga(4, Label2[3], Text6, Didascalia(QStringLiteral("%"), g));
    riga(5, Label2[4], Text7, cmdPertinenze);
    l->setColumnStretch(1, 1);
    Registra(C::Text2, Text2);
    Registra(C::Text3, Text3);
    Registra(C::Text4, Text4);
    Registra(C::Text5, Text5);
    Registra(C::Text6, Text6);
    Registra(C::Text7, Text7);
    Registra(C::cmdPertinenze, cmdPertinenze);
    // Only the income caption is registered. It is the only one of the six whose text or state the
    // model controls.
    Registra(C::Label2, Label2[5]);
}

void MainForm::CostruisciTipologia() {
    auto* g = Nuovo<QGroupBox>(m_contenuto, "fraTipologia");
    g->setTitle(QStringLiteral("Tipologia immobile"));
    auto* l = new QGridLayout(g);
    int riga = 0;
    for (const int k : OrdineTipologie) {
        // The captions are UTF-8 literals, so the accented letters come through.
        Option1[k] = new QRadioButton(QString::fromUtf8(DidascalieTipologie[k]), g);
        Option1[k]->setObjectName(QStringLiteral("Option1(%1)").arg(k));
        Label6[k] = Didascalia(QString(), g);
        Label6[k]->setObjectName(QStringLiteral("Label6(%1)").arg(k));
        // Kind 3, the agricultural land, shares its row with the check box for direct farming,
        // which keeps its room when the model hides it.
        if (k == 3) {
            chkTerreni = Nuovo<QCheckBox>(g, "chkTerreni");
            chkTerreni->setText(QStringLiteral("Conduzione diretta terreni o Iatp"));
            TieniPosto(chkTerreni);
            auto* terreni = new QHBoxLayout;
            terreni->addWidget(Option1[k]);
            terreni->addSpacing(12);
            terreni->addWidget(chkTerreni);
            terreni->addStretch(1);
            l->addLayout(terreni, riga, 0, 1, 3);
        } else {
            l->addWidget(Option1[k], riga, 0, 1, 3);
        }
        l->addWidget(Label6[k], riga, 3);
        ++riga;
    }
    auto* linea = new QFrame(g);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    // The separator spans all four columns and moves the row on to the main-home box.
    l->addWidget(linea, riga++, 0, 1, 4);

    Check1 = Nuovo<QCheckBox>(g, "Check1");
    Check1->setText(QStringLiteral("Abitazione principale"));
    l->addWidget(Check1, riga++, 0, 1, 4);
    txtNum = Casella(g, "txtNum", 30, Qt::AlignCenter);
    l->addWidget(txtNum, riga, 0);
    l->addWidget(
        Didascalia(QStringLiteral("Numero proprietari cui la casa \u00e8 adibita ad abitazione "
                                  "principale"),
                   g),
        riga++, 1, 1, 3);
    txtFigli = Casella(g, "txtFigli", 30, Qt::AlignCenter);
    cmdFigli = Nuovo<QPushButton>(g, "cmdFigli");
    cmdFigli->setText(QStringLiteral("Figli"));
    // A fixed policy keeps the button at its own size beside the caption.
    cmdFigli->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    l->addWidget(txtFigli, riga, 0);
    l->addWidget(Didascalia(QStringLiteral("Numero figli con meno di 26 anni:"), g), riga, 1);
    l->addWidget(cmdFigli, riga++, 2);
    chkInagibile = Nuovo<QCheckBox>(g, "chkInagibile");
    chkInagibile->setText(QStringLiteral(
        "Immobile inagibile o storico o in comodato d'uso gratuito a parenti (50%)"));
    l->addWidget(chkInagibile, riga++, 0, 1, 4);
    chkConcordato = Nuovo<QCheckBox>(g, "chkConcordato");
    chkConcordato->setText(
        QStringLiteral("Immobile locato a canone concordato (aliquota ridotta al 75%)"));
    l->addWidget(chkConcordato, riga++, 0, 1, 4);
    l->setColumnStretch(2, 1);
    Registra(C::chkTerreni, chkTerreni);
    Registra(C::Check1, Check1);
    Registra(C::txtNum, txtNum);
    Registra(C::txtFigli, txtFigli);
    Registra(C::cmdFigli, cmdFigli);
    Registra(C::chkInagibile, chkInagibile);
    Registra(C::chkConcordato, chkConcordato);
}

void MainForm::CostruisciPeriodo() {
    auto* g = Nuovo<QGroupBox>(m_contenuto, "fraPeriodo");
    g->setTitle(QStringLiteral("Periodo e quota di possesso"));
    auto* l = new QGridLayout(g);
    const auto destra = Qt::AlignRight | Qt::AlignVCenter;
    Text8 = Casella(g, "Text8", 36, destra);
    Text1 = Casella(g, "Text1", 36, destra);
    Text10 = Casella(g, "Text10", 36, destra);
    Text9 = Casella(g, "Text9", 60, destra);
    l->addWidget(Didascalia(QStringLiteral("Numero totale mesi:"), g), 0, 0);
    l->addWidget(Text8, 0, 1);
    l->addWidget(Didascalia(QStringLiteral("Quota % possesso:"), g), 0, 3);
    l->addWidget(Text9, 0, 4);
    l->addWidget(Didascalia(QStringLiteral("Mesi nel I semestre:"), g), 1, 0);
    l->addWidget(Text1, 1, 1);
    l->addWidget(Didascalia(QStringLiteral("Mesi nel II semestre:"), g), 1, 3);
    l->addWidget(Text10, 1, 4);
    l->setColumnMinimumWidth(2, 12);
    l->setColumnStretch(5, 1);
    Registra(C::Text8, Text8);
    Registra(C::Text1, Text1);
    Registra(C::Text10, Text10);
    Registra(C::Text9, Text9);
}

void MainForm::CostruisciGestione() {
    auto* g = Nuovo<QGroupBox>(m_contenuto, "fraGestione");
    g->setTitle(QStringLiteral("Gestione dati"));
    auto* l = new QGridLayout(g);
    Command1 = Nuovo<QPushButton>(g, "Command1");
    Command1->setText(QStringLiteral("&Calcola IMU"));
    Command2 = Nuovo<QPushButton>(g, "Command2");
    Command2->setText(QStringLiteral("&Nuovo Calcolo"));
    Command3 = Nuovo<QPushButton>(g, "Command3");
    Command3->setText(QStringLiteral("&Archivia dati"));
    chkUnica = Nuovo<QCheckBox>(g, "chkUnica");
    chkUnica->setText(QStringLiteral("Soluzione unica"));
    chkFisso = Nuovo<QCheckBox>(g, "chkFisso");
    chkFisso->setText(QStringLiteral("Calcola acconto fisso"));
    chkTre = Nuovo<QCheckBox>(g, "chkTre");
    chkTre->setText(QStringLiteral("Calcola tre rate"));
    TieniPosto(chkTre);
    chkManuale = Nuovo<QCheckBox>(g, "chkManuale");
    chkManuale->setText(QStringLiteral("Calcola Saldo inserendo manualmente Acconto versato"));
    l->addWidget(Command2, 0, 0);
    l->addWidget(Command3, 0, 1);
    l->addWidget(chkUnica, 1, 0);
    l->addWidget(chkFisso, 1, 1);
    l->addWidget(chkTre, 2, 0);
    l->addWidget(chkManuale, 3, 0, 1, 2);
    l->addWidget(Command1, 4, 0, 1, 2);
    Registra(C::Command1, Command1);
    Registra(C::Command2, Command2);
    Registra(C::Command3, Command3);
    Registra(C::chkUnica, chkUnica);
    Registra(C::chkFisso, chkFisso);
    Registra(C::chkTre, chkTre);
    Registra(C::chkManuale, chkManuale);
}

void MainForm::CostruisciRisultati() {
    auto* g = Nuovo<QGroupBox>(m_contenuto, "fraRisultati");
    g->setTitle(QStringLiteral("Fiscorama"));
    auto* l = new QVBoxLayout(g);
    l->setSpacing(2);
    const QColor blu(0, 0, 128);
    const QColor verde(0, 128, 0);
    // Each result under its caption.
    const auto risultato = [&](const char* nome, const QString& sopra) {
        l->addWidget(Didascalia(sopra, g));
        Etichetta* e = NuovaEtichettaRisultato(nome, g);
        e->setFixedWidth(LarghezzaRisultato);
        l->addWidget(e, 0, Qt::AlignLeft);
        l->addSpacing(2);
        return e;
    };
    // The tax of the property shares its row with "?", which narrows it when shown.
    l->addWidget(Didascalia(QStringLiteral("Imposta totale sull'immobile:"), g));
    Label8 = NuovaEtichettaRisultato("Label8", g);
    cmdTerreni = Nuovo<QPushButton>(g, "cmdTerreni");
    cmdTerreni->setText(QStringLiteral("?"));
    cmdTerreni->setToolTip(QStringLiteral("Dettaglio del calcolo dei terreni agricoli"));
    // The design gap of 600 twips gives 40 pixels; less 4 pixels of spacing, the button is 36
    // pixels wide.
    cmdTerreni->setFixedWidth(Pixel(2400 - 1800) - 4);
    auto* rigaImposta = new QHBoxLayout;
    rigaImposta->setSpacing(4);
    rigaImposta->addWidget(Label8);
    rigaImposta->addWidget(cmdTerreni);
    rigaImposta->addStretch(1);
    l->addLayout(rigaImposta);
    l->addSpacing(2);
    Label10 = risultato("Label10", QStringLiteral("Imposta totale del contribuente:"));
    Label11 = risultato("Label11", QStringLiteral("Detrazione totale spettante:"));
    Label18 = risultato("Label18", QStringLiteral("Versamento IMU dovuto:"));
    // The payment due is the one total that is set black and bold.
    Colora(Label18, Qt::black, true);

    l->addSpacing(4);
    auto* intestazione = Didascalia(QStringLiteral(" Dati da riportare nel pagamento"), g);
    QFont fi = intestazione->font();
    fi.setBold(true);
    intestazione->setFont(fi);
    l->addWidget(intestazione);
    auto* linea = new QFrame(g);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    l->addWidget(linea);

    const auto rata = [&](const char* nomeRata, const QString& didascaliaRata, const char* comune,
                          const char* stato, const char* nomeDetrazione,
                          const QString& didascaliaDetrazione, Etichetta*& eRata,
                          Etichetta*& eComune, Etichetta*& eStato, Etichetta*& eDetrazione) {
        eRata = risultato(nomeRata, didascaliaRata);
        // Each instalment is bold, blue, and 1.5 times the window's type size.
        Colora(eRata, blu, true, 1.5);
        eComune = NuovaEtichettaRisultato(comune, g);
        eStato = NuovaEtichettaRisultato(stato, g);
        for (auto [didascalia, e] : {std::pair{QStringLiteral("Comune:"), eComune},
                                     std::pair{QStringLiteral("Stato:"), eStato}}) {
            auto* r = new QHBoxLayout;
            auto* d = Didascalia(didascalia, g);
            d->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            d->setMinimumWidth(56);
            // The municipality and State amounts are 60 pixels narrower than the other results,
            // which leaves room for their captions.
            e->setFixedWidth(LarghezzaRisultato - 60);
            r->addWidget(d);
            r->addWidget(e);
            r->addStretch(1);
            l->addLayout(r);
        }
        l->addSpacing(2);
        eDetrazione = risultato(nomeDetrazione, didascaliaDetrazione);
        Colora(eDetrazione, verde, true);
        l->addSpacing(4);
    };
    rata("Label12", QStringLiteral("Rata in acconto (Giugno):"), "lblF24Com1", "lblF24Stato1",
         "Label13", QStringLiteral("Detrazione rata in acconto:"), Label12, lblF24Com1,
         lblF24Stato1, Label13);
    rata("Label14", QStringLiteral("Rata a saldo (Dicembre):"), "lblF24Com2", "lblF24Stato2",
         "Label15", QStringLiteral("Detrazione rata a saldo:"), Label14, lblF24Com2, lblF24Stato2,
         Label15);

    // The design widths hold the usual amounts; a font or an amount that needs more widens every
    // label of a column alike, so they stay aligned.
    int allarga = 0;
    // allarga is the largest extra width any of these labels needs for the longest result. It
    // never goes below 0, so the design width is the minimum.
    for (const QLabel* e : {Label8, Label10, Label11, Label18, Label12, Label13, Label14, Label15})
        allarga = std::max(allarga, LarghezzaPerImporti(e) - LarghezzaRisultato);
    // Label8 is left out here: Sincronizza gives it its width from the model, adding the same
    // extra width saved below.
    for (QLabel* e : {Label10, Label11, Label18, Label12, Label13, Label14, Label15})
        e->setFixedWidth(LarghezzaRisultato + allarga);
    for (QLabel* e : {lblF24Com1, lblF24Stato1, lblF24Com2, lblF24Stato2})
        e->setFixedWidth(std::max(LarghezzaRisultato - 60 + allarga, LarghezzaPerImporti(e)));
    m_allargamentoLabel8 = allarga;

    lblF24Stato = NuovaEtichettaRisultato("lblF24Stato", g);
    lblCodCom = NuovaEtichettaRisultato("lblCodCom", g);
    lblCodSta = NuovaEtichettaRisultato("lblCodSta", g);
    // These labels hold values the model writes, but they are never shown.
    for (QWidget* nascosto : {static_cast<QWidget*>(lblF24Stato), static_cast<QWidget*>(lblCodCom),
                              static_cast<QWidget*>(lblCodSta)}) {
        nascosto->hide();
    }

    const std::pair<Controllo, Etichetta*> etichette[] = {
        {C::Label8, Label8},
        {C::Label10, Label10},
        {C::Label11, Label11},
        {C::Label18, Label18},
        {C::Label12, Label12},
        {C::lblF24Com1, lblF24Com1},
        {C::lblF24Stato1, lblF24Stato1},
        {C::Label13, Label13},
        {C::Label14, Label14},
        {C::lblF24Com2, lblF24Com2},
        {C::lblF24Stato2, lblF24Stato2},
        {C::Label15, Label15},
        {C::lblF24Stato, lblF24Stato},
        {C::lblCodCom, lblCodCom},
        {C::lblCodSta, lblCodSta},
    };
    // Every result label is registered, so Collega connects its change signal and Sincronizza
    // writes its text.
    for (const auto& [c, e] : etichette) Registra(c, e);
    Registra(C::cmdTerreni, cmdTerreni);
}

void MainForm::ImpostaOrdineTab() {
    std::vector<QWidget*> ordine = {Combo1, Combo3, Combo2, cmdCodCat, Text2,   Text3,
                                    Text4,  Text5,  Text6,  Text7,     Text8,   Text1,
                                    Text10, Text9,  Check1, txtNum,    txtFigli};
    // The options are added in screen order, so Tab follows them top to bottom.
    for (const int k : OrdineTipologie) ordine.push_back(Option1[k]);
    for (QWidget* w : {static_cast<QWidget*>(chkTerreni), static_cast<QWidget*>(chkUnica),
                       static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Command3), static_cast<QWidget*>(cmdTerreni),
                       static_cast<QWidget*>(chkFisso), static_cast<QWidget*>(chkTre),
                       static_cast<QWidget*>(chkInagibile), static_cast<QWidget*>(cmdFigli),
                       static_cast<QWidget*>(cmdPertinenze), static_cast<QWidget*>(chkManuale),
                       static_cast<QWidget*>(chkConcordato)}) {
        ordine.push_back(w);
    }
    // Each call chains one widget to the next, so the tab order follows this list and not the
    // layout's placement.
    for (std::size_t i = 1; i < ordine.size(); ++i) setTabOrder(ordine[i - 1], ordine[i]);
}

// --------------------------------------------------------------------- widgets and model

void MainForm::Collega() {
    // Unregistered slots are null: qobject_cast of a null pointer gives null, so no branch
    // connects anything for them.
    for (std::size_t i = 0; i < NumeroControlli; ++i) {
        const auto c = static_cast<Controllo>(i);
        QWidget* w = m_widget[i];
        if (auto* casella = qobject_cast<QLineEdit*>(w)) {
            // The box's text as it stands: a change made inside another change's signals
            // (the completion, a reaction) leaves the outer signal with a stale text.
            connect(casella, &QLineEdit::textChanged, this, [this, c, casella] {
                const std::string t = S(casella->text());
                // A text equal to the model's is not forwarded. This is what stops a text
                // Sincronizza has just written from being echoed back to the model.
                if (m_modello.Testo(c) == t) return;
                Inoltra([&] { m_modello.ImpostaTesto(c, t); });
            });
            // After the shared rules, so that this filter sees the keys first.
            casella->installEventFilter(this);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            connect(combo, &QComboBox::editTextChanged, this, [this, c, combo] {
                const std::string t = S(combo->currentText());
                if (m_modello.Testo(c) == t) return;
                Inoltra([&] { m_modello.ImpostaTesto(c, t); });
            });
            combo->installEventFilter(this);
        } else if (auto* e = qobject_cast<Etichetta*>(w)) {
            // The label's own signal is the only way a change of its text becomes known, since
            // another window can write it directly.
            connect(e, &Etichetta::testoCambiato, this, [this, c](const QString& t) {
                if (m_modello.Testo(c) == S(t)) return;
                Inoltra([&] { m_modello.ImpostaTesto(c, S(t)); });
            });
        } else if (auto* casellaSpunta = qobject_cast<QCheckBox*>(w)) {
            connect(casellaSpunta, &QCheckBox::toggled, this, [this, c](bool si) {
                // The same echo check as for the texts, on the check state.
                if (m_modello.Spuntato(c) == si) return;
                Inoltra([&] { m_modello.ImpostaSpunta(c, si); });
            });
        }
    }
    // A long municipality name that another window writes is read from its start, as one typed;
    // queued, after the completion has placed its caret.
    connect(
        Combo2, &QComboBox::editTextChanged, this,
        [this] {
            // While the user is in the box the caret stays where the typing left it. Only a text
            // written from elsewhere is scrolled back to its start.
            if (!Combo2->hasFocus()) Combo2->lineEdit()->setCursorPosition(0);
        },
        Qt::QueuedConnection);
    // Check1 gets the filter for Enter and Escape. Its toggling reaches the model through the
    // check-box connection above.
    Check1->installEventFilter(this);
    // Enter goes on from the other boxes too, so the chain of fields reaches "&Calcola IMU".
    for (QCheckBox* casella :
         {chkTerreni, chkUnica, chkFisso, chkTre, chkInagibile, chkManuale, chkConcordato})
        casella->installEventFilter(this);
    // Enter from the municipality goes on to the year: what is typed next is not lost on the
    // button, which Tab and the mouse still reach.
    Modulo1::SaltaConInvio(cmdCodCat);
    for (int k = 0; k < NumeroTipologie; ++k) {
        Option1[k]->installEventFilter(this);
        connect(Option1[k], &QRadioButton::toggled, this, [this, k](bool si) {
            // Only the option that becomes checked is forwarded. The one being unchecked, and a
            // choice the model already holds, are ignored.
            if (!si || m_modello.Tipologia() == k) return;
            Inoltra([&] { m_modello.ScegliTipologia(k); });
        });
        // A click, or Space, on the kind already chosen chooses it again.
        connect(Option1[k], &QRadioButton::clicked, this,
                [this, k] { Inoltra([&] { m_modello.RiscegliTipologia(k); }); });
    }
    // An item of the municipality list chosen by the user, or selected by the completion.
    const auto scelto = [this](int indice) {
        // An index of -1, as when the list is cleared or has no current item, chooses nothing.
        if (indice < 0) return;
        const std::string comune = S(Combo2->itemText(indice));
        Inoltra([&] { m_modello.ScegliComune(comune); });
    };
    connect(Combo2, &QComboBox::activated, this, scelto);
    connect(Combo2, &QComboBox::currentIndexChanged, this, scelto);
    connect(Text2, &QLineEdit::textChanged, this,
            [this] { Text2->setCursorPosition(static_cast<int>(Text2->text().size())); });

    // A new calculation starts from the taxpayer: what is typed next goes there.
    connect(Command2, &QPushButton::clicked, this, [this] {
        NuovoCalcolo();
        // The focus moves only after NuovoCalcolo has finished.
        Combo1->setFocus(Qt::OtherFocusReason);
    });
    connect(Command1, &QPushButton::clicked, this, &MainForm::Calcola);
    connect(Command3, &QPushButton::clicked, this, &MainForm::Archivia);
    connect(cmdFigli, &QPushButton::clicked, this, &MainForm::ApriFigli);
    connect(cmdPertinenze, &QPushButton::clicked, this, &MainForm::ApriPertinenze);
    connect(cmdTerreni, &QPushButton::clicked, this, &MainForm::MostraTerreni);
    // "Cod.Cat": the code search hands its code back to this window when it closes.
    connect(cmdCodCat, &QPushButton::clicked, this,
            [this] { Modulo1::ApriCodComuneDaMain(Combo2->currentText()); });
    Modulo1::ImpostaRicevitoreCodComune(
        [finestra = QPointer<MainForm>(this)](const QString& codice) {
            // The QPointer is null once the window is destroyed, so a code that arrives after that
            // is dropped.
            if (finestra) finestra->ImpostaCodiceCatastale(codice);
        });
}

void MainForm::ImpostaCodiceCatastale(const QString& codice) {
    // The code goes through the model like any other change, so Sincronizza writes it into
    // lblCodCat.
    Inoltra([&] { m_modello.ImpostaTesto(C::lblCodCat, S(codice)); });
}

void MainForm::Sincronizza() {
    // A call made while a sync is running only asks for another pass. The outer loop runs
    // SincronizzaUnaVolta again until a whole pass ends with no new request, so a change made
    // while writing the widgets is never lost.
    if (m_sincronizzando) {
        m_daRisincronizzare = true;
        return;
    }
    m_sincronizzando = true;
    do {
        m_daRisincronizzare = false;
        SincronizzaUnaVolta();
    } while (m_daRisincronizzare);
    m_sincronizzando = false;
    // The focus is moved only after every pass, because a focus change can fire focus-out events
    // that change the model again.
    if (m_fuoco) {
        const Controllo c = *m_fuoco;
        m_fuoco.reset();
        if (QWidget* w = Widget(c)) w->setFocus(Qt::OtherFocusReason);
    }
}

void MainForm::SincronizzaElenco(Controllo c, QComboBox* combo) {
    const std::vector<std::string>& elenco = m_modello.Elenco(c);
    // The version of the list the box was last given stands for its items: no item is read back
    // or compared on each change.
    unsigned& mostrata = m_versioniMostrate[Indice(c)];
    const unsigned versione = m_modello.VersioneElenco(c);
    // Both the item count and the list version must match before the rebuild is skipped, so a new
    // list of the same length is still rebuilt.
    if (combo->count() == static_cast<int>(elenco.size()) && mostrata == versione) return;
    // The completion takes the model's own list, as the items are rebuilt from it.
    Modulo1::VociDaElenco(combo, m_modello.ElencoCondiviso(c));
    // Rebuilding the list must not touch the text the user sees.
    const QSignalBlocker blocco(combo);
    combo->clear();
    QStringList voci;
    voci.reserve(static_cast<qsizetype>(elenco.size()));
    for (const std::string& voce : elenco) voci << Q(voce);
    combo->addItems(voci);
    // No item stays selected, and the model's text is put back as the visible text.
    combo->setCurrentIndex(-1);
    combo->setEditText(Q(m_modello.Testo(c)));
    mostrata = versione;
}

void MainForm::SincronizzaUnaVolta() {
    // The three lists are rebuilt before the texts are compared below, so each box is compared
    // against its rebuilt list.
    for (const Controllo c : {C::Combo1, C::Combo2, C::Combo3}) {
        SincronizzaElenco(c, static_cast<QComboBox*>(Widget(c)));
    }
    for (std::size_t i = 0; i < NumeroControlli; ++i) {
        const auto c = static_cast<Controllo>(i);
        QWidget* w = m_widget[i];
        if (!w) continue;
        const QString testo = Q(m_modello.Testo(c));
        if (auto* casella = qobject_cast<QLineEdit*>(w)) {
            if (casella->text() != testo) casella->setText(testo);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->currentText() != testo) combo->setEditText(testo);
        } else if (auto* e = qobject_cast<Etichetta*>(w)) {
            // Etichetta is tested before QLabel because it is one. Calling setText through
            // Etichetta is needed for its signal, and its own check skips a text already shown.
            e->setText(testo);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text() != testo) l->setText(testo);
        } else if (auto* casellaSpunta = qobject_cast<QCheckBox*>(w)) {
            if (casellaSpunta->isChecked() != m_modello.Spuntato(c)) {
                casellaSpunta->setChecked(m_modello.Spuntato(c));
            }
        }
        if (w->isEnabled() != m_modello.Abilitato(c)) w->setEnabled(m_modello.Abilitato(c));
        // isHidden is true only for a widget hidden on its own, so a mismatch shows up as isHidden
        // equal to the model's visibility.
        if (w->isHidden() == m_modello.Visibile(c)) w->setHidden(!m_modello.Visibile(c));
    }
    for (int k = 0; k < NumeroTipologie; ++k) {
        const bool scelta = m_modello.Tipologia() == k;
        if (Option1[k]->isChecked() != scelta) Option1[k]->setChecked(scelta);
        // The group is one stop of the tab order: its chosen option.
        Option1[k]->setFocusPolicy(scelta ? Qt::StrongFocus : Qt::ClickFocus);
        const QString moltiplicatore = Q(m_modello.Moltiplicatore(k));
        if (Label6[k]->text() != moltiplicatore) Label6[k]->setText(moltiplicatore);
    }
    // The model's width is in twips: 2400 gives 160 pixels, to which the extra width computed for
    // the column is added.
    const int larghezza = Pixel(m_modello.LarghezzaLabel8()) + m_allargamentoLabel8;
    if (Label8->minimumWidth() != larghezza || Label8->maximumWidth() != larghezza) {
        Label8->setFixedWidth(larghezza);
    }
}

std::optional<Controllo> MainForm::ControlloDi(QObject* oggetto) const {
    // A linear search over the registered widgets. The first match gives the control, and an
    // unregistered object gives nothing.
    for (std::size_t i = 0; i < NumeroControlli; ++i) {
        QWidget* w = m_widget[i];
        if (!w) continue;
        if (w == oggetto) return static_cast<Controllo>(i);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------- entry rules

bool MainForm::eventFilter(QObject* oggetto, QEvent* evento) {
    const auto tipo = evento->type();
    // Only key presses, key releases and focus-outs are handled here; every other event goes on to
    // the base filter.
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::FocusOut) {
        return FinestraCompito::eventFilter(oggetto, evento);
    }
    // The main-home box and the kinds: Enter and Escape are their only rule.
    const bool opzione = std::find(Option1.begin(), Option1.end(), oggetto) != Option1.end();
    if (opzione || oggetto == Check1) {
        // For the options and Check1, Enter moves the focus forward and Escape moves it back. Any
        // other key is left to the widget.
        if (tipo != QEvent::KeyPress) return false;
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Escape) {
            Modulo1::SpostaFuoco(static_cast<QWidget*>(oggetto), tasto != Qt::Key_Escape);
            return true;
        }
        return false;
    }
    if (auto* casella = qobject_cast<QCheckBox*>(oggetto)) {
        if (tipo != QEvent::KeyPress) return false;
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        // For the other check boxes only Enter moves on. Escape and the other keys keep their
        // usual behaviour.
        if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
        Modulo1::SpostaFuoco(casella, true);
        return true;
    }
    const std::optional<Controllo> c = ControlloDi(oggetto);
    if (!c) return FinestraCompito::eventFilter(oggetto, evento);
    QLineEdit* casella = qobject_cast<QLineEdit*>(oggetto);
    // For a combo box the rules apply to its line edit, whose text and selection are the ones
    // being changed.
    if (auto* combo = qobject_cast<QComboBox*>(oggetto)) casella = combo->lineEdit();
    if (!casella) return false;

    if (tipo == QEvent::KeyPress) return TastoPremuto(*c, casella, static_cast<QKeyEvent*>(evento));
    if (tipo == QEvent::KeyRelease) {
        // The share box reacts once per real key release: auto-repeat releases are skipped, and
        // the model decides whether the text is selected.
        if (*c == C::Text9 && !static_cast<QKeyEvent*>(evento)->isAutoRepeat()) {
            bool seleziona = false;
            Inoltra([&] { seleziona = m_modello.RilascioTastoQuota(); });
            if (seleziona) Text9->selectAll();
        }
        return false;
    }
    // Leaving a field is the user's move to another control; another window coming up is not.
    const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
    // Losing the focus to another window or to a popup, such as the combo box's list, is not
    // leaving the field.
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) return false;
    // The amount boxes are left by the entry rules, which come here once the amount is written.
    if (std::ranges::find(CaselleImporto, *c) == std::end(CaselleImporto)) LasciaControllo(*c);
    return false;
}

void MainForm::LasciaControllo(Controllo c) {
    // The model is given the current year as a number, as Lascia needs it to tidy the field.
    const int anno = interazione().Oggi().year();
    const std::string prima = m_modello.Testo(c);
    Inoltra([&] { m_modello.Lascia(c, anno); });
    if (c == C::Combo2) {
        // The list's spelling is an item of the box's list when the archive holds it: the item
        // chosen brings the archive's code, as choosing it would.
        if (m_modello.Testo(c) != prima && !Modulo1::NoAutoCompleta) {
            const int voce = Combo2->findText(Combo2->currentText());
            // Selecting the matching item fires currentIndexChanged, so scelto forwards the
            // municipality exactly as a choice from the list would.
            if (voce >= 0 && voce != Combo2->currentIndex()) Combo2->setCurrentIndex(voce);
        }
        // A long name is read from its start once the box is left.
        Combo2->lineEdit()->setCursorPosition(0);
    }
}

// In front of the shared entry rules: the keys each field refuses, and "." as ",".
bool MainForm::TastoPremuto(Controllo c, QLineEdit* casella, QKeyEvent* tasto) {
    const QString testo = tasto->text();
    // Keys without text and the navigation keys are left to the shared rules and to Qt.
    if (testo.isEmpty() || tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter ||
        tasto->key() == Qt::Key_Escape || tasto->key() == Qt::Key_Tab ||
        tasto->key() == Qt::Key_Backtab) {
        return false;
    }
    // Key combinations with Control, Alt or Meta, such as copy and paste, are not filtered here.
    if (tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    // A read-only box (the revaluations) is the program's to set: `insert` would not stop at it.
    if (casella->isReadOnly()) return false;
    // The first code point of the typed text. The text is known not to be empty here.
    const char32_t carattere = testo.toUcs4().value(0);
    const AzioneTasto azione = FiltraTasto(c, carattere);
    // The rate stays below 100 per thousand, so every result fits its label.
    if (c == C::Text4 && (azione == AzioneTasto::Accetta || azione == AzioneTasto::Virgola)) {
        QString dopo = casella->text();
        const int inizio =
            casella->hasSelectedText() ? casella->selectionStart() : casella->cursorPosition();
        dopo.replace(inizio, static_cast<int>(casella->selectedText().size()),
                     azione == AzioneTasto::Virgola ? QStringLiteral(",") : testo);
        if (!Calcolo::AliquotaAmmessa(dopo.toStdString())) return true;
    }
    switch (azione) {
        case AzioneTasto::Rifiuta:
            return true;
        case AzioneTasto::Virgola: {
            const int massimo = LunghezzaMassima(c);
            // The comma is inserted only while the text, less its selection, is under the length
            // limit: with a limit of 10 and 10 characters nothing goes in, but with 3 of them
            // selected the comma goes in. The typed key is swallowed either way.
            if (massimo == 0 || casella->text().size() - casella->selectedText().size() < massimo) {
                casella->insert(QStringLiteral(","));
            }
            return true;
        }
        case AzioneTasto::Accetta:
        case AzioneTasto::Importo:
        case AzioneTasto::ImportoIntero:
            // Accepted keys go on to the shared entry rules, which insert and check them.
            return false;
    }
    return false;
}

// The shared entry rules of every field: amount boxes, digit boxes, the combo boxes with their
// completion; Enter, Escape and the select-all on entry come with them.
void MainForm::LegaRegole() {
    using Modulo1::RegoleTesto;
    const auto testo = [](QLineEdit* casella, Controllo c) {
        RegoleTesto regole;
        // Each box's maximum length comes from its control, the same limit TastoPremuto uses for
        // the comma.
        regole.lunghezzaMassima = LunghezzaMassima(c);
        Modulo1::CampoTesto(casella, regole);
    };
    testo(Text2, C::Text2);
    testo(Text4, C::Text4);
    testo(Text5, C::Text5);
    testo(Text6, C::Text6);
    testo(Text8, C::Text8);
    testo(Text9, C::Text9);
    testo(txtNum, C::txtNum);
    testo(txtFigli, C::txtFigli);
    // The income box and the deduction box are each bounded by their own largest amount.
    Modulo1::CampoImporto(Text3, LunghezzaMassima(C::Text3), true, Modulo1::ComportamentoStandard,
                          Calcolo::ImportoMassimo);
    Modulo1::CampoImporto(Text7, LunghezzaMassima(C::Text7), true, Modulo1::ComportamentoStandard,
                          Calcolo::DetrazioneMassima);
    Modulo1::CampoImporto(Text1, LunghezzaMassima(C::Text1), false);
    Modulo1::CampoImporto(Text10, LunghezzaMassima(C::Text10), false);
    // The model's own rule keeps a text a record brought as it is.
    for (const Controllo c : CaselleImporto)
        Modulo1::UscitaImporto(static_cast<QLineEdit*>(Widget(c)), {},
                               [this, c](Qt::FocusReason) { LasciaControllo(c); });
    RegoleTesto anagrafica;
    anagrafica.rifiutati = QStringLiteral(",;");
    // The taxpayer's box takes the default navigation, which includes selecting its text on entry.
    Modulo1::ComboAutoCompleta(Combo1, anagrafica);
    // Only the taxpayer's box selects its text on entry.
    const unsigned navigazione = Modulo1::InvioAvanti | Modulo1::EscIndietro;
    Modulo1::ComboAutoCompleta(Combo3, anagrafica, navigazione);
    // Municipalities in capitals, as the program's list and the archive keep them; a name typed
    // whole is the entry of any spelling of that town ("FORLÌ" is FORLI'), and a town of the list
    // typed whole is that town, not a longer name archived.
    RegoleTesto comune = anagrafica;
    // Municipality names are turned to capitals and compared with the program's list of
    // municipalities.
    comune.maiuscolo = true;
    Modulo1::ComboAutoCompleta(Combo2, comune, navigazione,
                               Modulo1::ConfrontoComuni(modCodFis::ElencoComuni()));
}

// ------------------------------------------------------------------------------ effects

bool MainForm::ConfermaUnica2012() {
    // Only a "Yes" lets the single payment go ahead.
    return MsgBox(QStringLiteral("Vista l'incertezza sulle aliquote per il 2012 si sconsiglia "
                                 "vivamente l'utilizzo del pagamento in soluzione unica.\r\n\r\n"
                                 "Vuoi comunque proseguire?"),
                  Icona::Informazione, Pulsanti::SiNo) == Risposta::Si;
}

void MainForm::SpostaFuoco(Controllo c) {
    // The control is only recorded here. Sincronizza gives it the focus after its last pass.
    m_fuoco = c;
}

// ------------------------------------------------------------------------------ buttons

void MainForm::Azzera() {
    // Resetting takes the current year, as a new calculation starts from it.
    const int anno = interazione().Oggi().year();
    Inoltra([&] { m_modello.Azzera(anno); });
}

void MainForm::NuovoCalcolo() {
    // The form is reset first, then the archive lists are loaded into the cleared form.
    Azzera();
    CaricaArchivio();
}

void MainForm::ApriFigli() {
    // The dialog sets itself up from the number of children, then takes the focus to row 0.
    auto* dialogo = new frmFigli(*this);
    dialogo->Apri();
    // Apri sets the dialog up first; only then is the focus given to the months of the first row.
    dialogo->txtMesi[0]->setFocus(Qt::OtherFocusReason);
}

void MainForm::ApriPertinenze() {
    (new frmPertinenze(*this))->Apri();
}
