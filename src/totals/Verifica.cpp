/*
 * Builds and drives the totals window, where a taxpayer, municipality and year chosen from imu.dat
 * fill a grid of captions from which F24 forms are compiled. Choosing in Combo1 refills Combo2,
 * which refills Combo3, which lists the addresses and calls CalcolaTotali. Each step selects the
 * first entry itself and calls the next handler directly. The captions are the state the F24
 * commands work from: Etichette reads them back into an EtichetteTotali, so the rows built match
 * what is displayed. memo_ keeps several municipalities between presses, and the payment type
 * comes from Option1, which is kept in step with OpComuni.
 */
#include "totals/Verifica.h"

#include "calculation/ArchivioImu.h"
#include "calculation/MostraMessaggio.h"
#include "frame/CaratteriUtf8.h"
#include "frame/Cartelle.h"
#include "frame/CasellaBianca.h"
#include "frame/ElementiFinestra.h"
#include "frame/FinestraPrincipale.h"
#include "frame/Interazione.h"
#include "frame/RegoleInserimento.h"
#include "frame/RigheF24.h"
#include "frame/TestoImporti.h"
#include "frame/modCodFis.h"
#include "totals/ApriF24.h"
#include "totals/LetturaArchivio.h"
#include "totals/RigheF24Totali.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace {

// Window background, applied through the palette in the constructor.
const QColor kSfondo(192, 255, 192);

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QLabel* Didascalia(const QString& testo, QWidget* genitore) {
    return new QLabel(testo, genitore);
}

// A value box: white, framed, right-aligned.
QLabel* Casella(QWidget* genitore, const char* nome, bool grassetto = false,
                const QColor& colore = Qt::black) {
    auto* l =
        Modulo1::CasellaBianca(genitore, QLatin1String(nome), Qt::AlignRight | Qt::AlignVCenter,
                               QFrame::Panel, QFrame::Sunken);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colore);
    l->setPalette(p);
    QFont f = l->font();
    f.setPointSizeF(9.75);
    f.setBold(grassetto);
    l->setFont(f);
    // The minimum width fits the widest expected amount, so the box keeps its size as totals
    // change.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")) + 8);
    l->setMargin(2);
    return l;
}

// A cell of the municipality / State grids.
QLabel* Cella(QWidget* genitore, const char* nome) {
    auto* l = new QLabel(genitore);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Grid cells get the same treatment with one group of digits fewer.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0.000.000,00")) + 4);
    return l;
}

QLabel* Nascosta(QWidget* genitore, const char* nome) {
    // Hidden labels start at "0" and only carry values for CalcolaTotali and Etichette. Their
    // object names let findChild locate them.
    auto* l = new QLabel(QStringLiteral("0"), genitore);
    l->setObjectName(QLatin1String(nome));
    l->hide();
    return l;
}

using Modulo1::Pulsante;

QRadioButton* Opzione(QWidget* genitore, const QString& nome, const QString& testo) {
    auto* o = new QRadioButton(testo, genitore);
    o->setObjectName(nome);
    return o;
}

QGroupBox* Cornice(QWidget* genitore, const char* nome, const QString& titolo) {
    auto* g = new QGroupBox(titolo, genitore);
    g->setObjectName(QLatin1String(nome));
    return g;
}

// The values of a combo, distinct, in ascending order ignoring letter case.
void Riempi(QComboBox* combo, std::vector<std::string> valori) {
    // Each value upper-cased once, not at every comparison; the bytes of UTF-8 text compare as
    // its characters do, so the pairs sort by the capitals and, among texts equal but for case,
    // by the original text.
    std::vector<std::pair<std::string, std::string>> chiavi;
    chiavi.reserve(valori.size());
    for (auto& v : valori) chiavi.emplace_back(Utf8::Maiuscolo(v), std::move(v));
    std::sort(chiavi.begin(), chiavi.end());
    QStringList voci;
    voci.reserve(static_cast<qsizetype>(chiavi.size()));
    for (const auto& v : chiavi) voci << Q(v.second);
    // Signals are blocked while the list is replaced. Index -1 then leaves nothing chosen until
    // the user picks an entry.
    const QSignalBlocker blocco(combo);
    combo->clear();
    combo->addItems(voci);
    combo->setCurrentIndex(-1);
}

// One place for two panels, the first shown.
QStackedWidget* Posto(QWidget* genitore, QWidget* primo, QWidget* secondo) {
    auto* posto = new QStackedWidget(genitore);
    posto->addWidget(primo);
    posto->addWidget(secondo);
    posto->setCurrentWidget(primo);
    return posto;
}

// Shows a panel in the place it shares with another.
void Scambia(QWidget* entrante) {
    // Does nothing when the panel does not stand in a QStackedWidget.
    if (auto* posto = qobject_cast<QStackedWidget*>(entrante->parentWidget()))
        posto->setCurrentWidget(entrante);
}

using Modulo1::CursoreAttesa;

}  // namespace

Verifica::Verifica()
    : FinestraCompito(QStringLiteral("Verifica"), QStringLiteral("Totali utente")) {
    setAutoFillBackground(true);
    QPalette sfondo = palette();
    sfondo.setColor(QPalette::Window, kSfondo);
    setPalette(sfondo);

    // Title with its shadow one pixel left and down.
    auto* titolo = new QWidget(this);
    auto* gTitolo = new QGridLayout(titolo);
    gTitolo->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        // Both labels share one grid cell. The red one, created second, is drawn over the grey
        // one, and their opposite margins produce the offset.
        Label1[static_cast<std::size_t>(i)] = new QLabel(
            QStringLiteral("Totali per contribuente e per comune di ubicazione"), titolo);
        QLabel* l = Label1[static_cast<std::size_t>(i)];
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        QFont f = l->font();
        f.setPointSize(18);
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, i == 1 ? QColor(255, 0, 0) : QColor(64, 64, 64));
        l->setPalette(p);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (i == 1)
            l->setContentsMargins(1, 0, 0, 1);
        else
            l->setContentsMargins(0, 1, 1, 0);
        gTitolo->addWidget(l, 0, 0);
    }

    // Selection.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    for (QComboBox* c : {Combo1, Combo2, Combo3}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(20);
    }
    // Combo3 holds years, so it needs far fewer characters than the names.
    Combo3->setMinimumContentsLength(6);
    lblCodCat =
        Modulo1::CasellaBianca(this, QStringLiteral("lblCodCat"), Qt::AlignCenter, QFrame::Box);
    lblCodCat->setMinimumWidth(
        lblCodCat->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWW")));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));

    auto* selezione = new QGridLayout;
    selezione->addWidget(Didascalia(QStringLiteral("Nome contribuente:"), this), 0, 0);
    selezione->addWidget(Combo1, 0, 1, 1, 3);
    selezione->addWidget(Didascalia(QStringLiteral("Comune di ubicazione:"), this), 1, 0);
    selezione->addWidget(Combo2, 1, 1, 1, 3);
    selezione->addWidget(Didascalia(QStringLiteral("Anno di contribuzione"), this), 2, 0);
    selezione->addWidget(Combo3, 2, 1);
    selezione->addWidget(Didascalia(QStringLiteral("Cod. Comune:"), this), 2, 2, Qt::AlignRight);
    selezione->addWidget(lblCodCat, 2, 3);
    selezione->setColumnStretch(1, 1);

    // Frame1: the totals.
    Frame1 = Cornice(this, "Frame1",
                     QStringLiteral("Totale IMU contribuente per il comune selezionato:"));
    Label22 = Casella(Frame1, "Label22");
    Label5 = Casella(Frame1, "Label5");
    // Label4 is the amount due, and ImpostaLabel4 derives the enabling of the F24 commands from
    // its text.
    Label4 = Casella(Frame1, "Label4", true);
    // Toggling it swaps Frame2 and Frame3 and the visible payment options, through chkUnicoClick.
    chkUnico = new QCheckBox(QStringLiteral("Soluzione unica"), Frame1);
    chkUnico->setObjectName(QStringLiteral("chkUnico"));
    {
        auto* g = new QGridLayout(Frame1);
        g->addWidget(Didascalia(QStringLiteral("Imposta IMU totale:"), Frame1), 0, 0);
        g->addWidget(Label22, 0, 1);
        g->addWidget(Didascalia(QStringLiteral("Detrazione totale:"), Frame1), 1, 0);
        g->addWidget(Label5, 1, 1);
        g->addWidget(Didascalia(QStringLiteral("Versamento IMU dovuto:"), Frame1), 2, 0);
        g->addWidget(Label4, 2, 1);
        g->addWidget(Didascalia(QStringLiteral("Tipo di pagamento:"), Frame1), 3, 0);
        g->addWidget(chkUnico, 3, 1);
        g->setVerticalSpacing(3);
    }

    auto* sinistra = new QVBoxLayout;
    sinistra->addLayout(selezione);
    sinistra->addWidget(Frame1);
    sinistra->addStretch();
    auto* elenco = new QVBoxLayout;
    auto* didElenco = Didascalia(
        QStringLiteral("Elenco immobili dell'utente nel comune di ubicazione selezionato:"), this);
    didElenco->setWordWrap(true);
    elenco->addWidget(didElenco);
    elenco->addWidget(List1, 1);
    auto* alto = new QHBoxLayout;
    alto->addLayout(sinistra, 3);
    alto->addLayout(elenco, 2);

    const QStringList righe = {
        QStringLiteral("Numero fabbricati:"), QStringLiteral("Terreni agricoli:"),
        QStringLiteral("Aree fabbricabili:"), QStringLiteral("Abitazione principale:"),
        QStringLiteral("Altri fabbricati:"),  QStringLiteral("Immobili str. e cat. D:")};
    const QColor blu(0, 0, 192);

    // Frame2: advance and balance.
    Frame2 =
        Cornice(this, "Frame2", QStringLiteral("Dati da riportare sui modelli di versamento:"));
    Label6 = Casella(Frame2, "Label6", true, blu);
    Label7 = Casella(Frame2, "Label7", true, blu);
    Label8 = Casella(Frame2, "Label8", true, blu);
    Label9 = Casella(Frame2, "Label9", true, blu);
    Label12 = Cella(Frame2, "Label12");
    Label42 = Cella(Frame2, "Label42");
    Label17 = Cella(Frame2, "Label17");
    Label47 = Cella(Frame2, "Label47");
    Label13 = Cella(Frame2, "Label13");
    Label41 = Cella(Frame2, "Label41");
    Label18 = Cella(Frame2, "Label18");
    Label46 = Cella(Frame2, "Label46");
    Label14 = Cella(Frame2, "Label14");
    Label40 = Cella(Frame2, "Label40");
    Label19 = Cella(Frame2, "Label19");
    Label45 = Cella(Frame2, "Label45");
    Label15 = Cella(Frame2, "Label15");
    Label39 = Cella(Frame2, "Label39");
    Label20 = Cella(Frame2, "Label20");
    Label44 = Cella(Frame2, "Label44");
    Label16 = Cella(Frame2, "Label16");
    Label38 = Cella(Frame2, "Label38");
    Label21 = Cella(Frame2, "Label21");
    Label43 = Cella(Frame2, "Label43");
    Label54 = Cella(Frame2, "Label54");
    Label55 = Cella(Frame2, "Label55");
    Label56 = Cella(Frame2, "Label56");
    Label57 = Cella(Frame2, "Label57");
    Frame6 = Cornice(Frame2, "Frame6", QString());
    // Toggling it swaps Frame4 and Frame5, through chkMultiClick.
    chkMulti = new QCheckBox(QStringLiteral("Crea F24 per più comuni"), Frame6);
    chkMulti->setObjectName(QStringLiteral("chkMulti"));
    (new QHBoxLayout(Frame6))->addWidget(chkMulti);
    {
        auto* g = new QGridLayout(Frame2);
        auto titoloMeta = [&](const QString& t, int col) {
            auto* l = Didascalia(t, Frame2);
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            g->addWidget(l, 0, col, 1, 2, Qt::AlignHCenter);
        };
        titoloMeta(QStringLiteral("Acconto (Giugno)"), 1);
        titoloMeta(QStringLiteral("Saldo (Dicembre)"), 4);
        g->addWidget(Didascalia(QStringLiteral("Rata:"), Frame2), 1, 0, Qt::AlignRight);
        g->addWidget(Label6, 1, 1, 1, 2);
        g->addWidget(Didascalia(QStringLiteral("Detrazione:"), Frame2), 2, 0, Qt::AlignRight);
        g->addWidget(Label7, 2, 1, 1, 2);
        g->addWidget(Didascalia(QStringLiteral("Rata:"), Frame2), 1, 3, Qt::AlignRight);
        g->addWidget(Label8, 1, 4, 1, 2);
        g->addWidget(Didascalia(QStringLiteral("Detrazione:"), Frame2), 2, 3, Qt::AlignRight);
        g->addWidget(Label9, 2, 4, 1, 2);
        for (int col : {1, 4}) {
            g->addWidget(Didascalia(QStringLiteral("Comune:"), Frame2), 3, col, Qt::AlignRight);
            g->addWidget(Didascalia(QStringLiteral("Stato:"), Frame2), 3, col + 1, Qt::AlignRight);
        }
        // The rows follow the captions in righe: counts, land, areas, main home, other buildings,
        // productive buildings. The columns are June municipality, June State, December
        // municipality, December State.
        const std::array<std::array<QLabel*, 4>, 6> celle = {{
            {Label12, Label42, Label17, Label47},
            {Label13, Label41, Label18, Label46},
            {Label14, Label40, Label19, Label45},
            {Label15, Label39, Label20, Label44},
            {Label16, Label38, Label21, Label43},
            {Label54, Label55, Label56, Label57},
        }};
        for (int r = 0; r < 6; ++r) {
            g->addWidget(Didascalia(righe[r], Frame2), 4 + r, 0);
            g->addWidget(Didascalia(righe[r], Frame2), 4 + r, 3);
            const auto& c = celle[static_cast<std::size_t>(r)];
            g->addWidget(c[0], 4 + r, 1);
            g->addWidget(c[1], 4 + r, 2);
            g->addWidget(c[2], 4 + r, 4);
            g->addWidget(c[3], 4 + r, 5);
        }
        // Frame6 takes the empty top-left corner of the grid, beside the June title.
        g->addWidget(Frame6, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        g->setColumnMinimumWidth(3, 16);
        g->setVerticalSpacing(2);
    }

    // Frame3: single payment, in the same place.
    Frame3 =
        Cornice(this, "Frame3", QStringLiteral("Dati da riportare sui modelli di versamento:"));
    Label30 = Casella(Frame3, "Label30", true, blu);
    Label29 = Casella(Frame3, "Label29", true, blu);
    Label28 = Cella(Frame3, "Label28");
    Label36 = Cella(Frame3, "Label36");
    Label27 = Cella(Frame3, "Label27");
    Label35 = Cella(Frame3, "Label35");
    Label26 = Cella(Frame3, "Label26");
    Label34 = Cella(Frame3, "Label34");
    Label25 = Cella(Frame3, "Label25");
    Label33 = Cella(Frame3, "Label33");
    Label24 = Cella(Frame3, "Label24");
    Label32 = Cella(Frame3, "Label32");
    Label58 = Cella(Frame3, "Label58");
    Label59 = Cella(Frame3, "Label59");
    {
        auto* g = new QGridLayout(Frame3);
        auto* t = Didascalia(QStringLiteral("Soluzione unica"), Frame3);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        g->addWidget(t, 0, 1, 1, 2, Qt::AlignHCenter);
        g->addWidget(Didascalia(QStringLiteral("Rata:"), Frame3), 1, 0, Qt::AlignRight);
        g->addWidget(Label30, 1, 1, 1, 2);
        g->addWidget(Didascalia(QStringLiteral("Detrazione:"), Frame3), 2, 0, Qt::AlignRight);
        g->addWidget(Label29, 2, 1, 1, 2);
        g->addWidget(Didascalia(QStringLiteral("Comune:"), Frame3), 3, 1, Qt::AlignRight);
        g->addWidget(Didascalia(QStringLiteral("Stato:"), Frame3), 3, 2, Qt::AlignRight);
        // The same rows as Frame2, with one municipality and one State column for the single
        // payment.
        const std::array<std::array<QLabel*, 2>, 6> celle = {{
            {Label28, Label36},
            {Label27, Label35},
            {Label26, Label34},
            {Label25, Label33},
            {Label24, Label32},
            {Label58, Label59},
        }};
        for (int r = 0; r < 6; ++r) {
            g->addWidget(Didascalia(righe[r], Frame3), 4 + r, 0);
            g->addWidget(celle[static_cast<std::size_t>(r)][0], 4 + r, 1);
            g->addWidget(celle[static_cast<std::size_t>(r)][1], 4 + r, 2);
        }
        g->setColumnStretch(3, 1);
        g->setRowStretch(10, 1);
        g->setVerticalSpacing(2);
    }

    // Hidden labels.
    lblNpr = Nascosta(this, "lblNpr");
    lblNaltri = Nascosta(this, "lblNaltri");
    lblNter = Nascosta(this, "lblNter");
    lblNafa = Nascosta(this, "lblNafa");
    lblNstru = Nascosta(this, "lblNstru");
    lblAltri1 = Nascosta(this, "lblAltri1");
    lblAltri2 = Nascosta(this, "lblAltri2");
    lblAltriU = Nascosta(this, "lblAltriU");
    lblAree1 = Nascosta(this, "lblAree1");
    lblAree2 = Nascosta(this, "lblAree2");
    lblAreeU = Nascosta(this, "lblAreeU");
    lblTerre1 = Nascosta(this, "lblTerre1");
    lblTerre2 = Nascosta(this, "lblTerre2");
    lblTerreU = Nascosta(this, "lblTerreU");
    lblStru1 = Nascosta(this, "lblStru1");
    lblStru2 = Nascosta(this, "lblStru2");
    lblStruU = Nascosta(this, "lblStruU");

    // Frame4 and Frame5, in one place at the bottom.
    const QStringList tipi = {QStringLiteral("Acconto"), QStringLiteral("Saldo"),
                              QStringLiteral("Soluzione unica")};
    Frame4 = Cornice(this, "Frame4", QStringLiteral("Compilazione modello F24"));
    for (int i = 0; i < 3; ++i)
        Option1[static_cast<std::size_t>(i)] =
            Opzione(Frame4, QStringLiteral("Option1(%1)").arg(i), tipi[i]);
    cmdF24 = Pulsante(Frame4, "cmdF24", QStringLiteral("Compila modello F24"));
    cmdArchivioF24 = Pulsante(Frame4, "cmdArchivioF24", QStringLiteral("Archivio modelli F24"));
    {
        auto* h = new QHBoxLayout(Frame4);
        h->addWidget(Didascalia(QStringLiteral("Compila modello F24 per: "), Frame4));
        for (auto* o : Option1) h->addWidget(o);
        h->addStretch();
        h->addWidget(cmdF24);
        h->addWidget(cmdArchivioF24);
    }
    Frame5 = Cornice(this, "Frame5", QStringLiteral("Compilazione F24 per più comuni"));
    for (int i = 0; i < 3; ++i)
        OpComuni[static_cast<std::size_t>(i)] =
            Opzione(Frame5, QStringLiteral("OpComuni(%1)").arg(i), tipi[i]);
    cmdMemo = Pulsante(Frame5, "cmdMemo", QStringLiteral("Memorizza"));
    // Shows how many municipalities are memorised; cmdMemoClick and cmdAzzeraClick update it.
    lblNumCom = new QLabel(QStringLiteral("0"), Frame5);
    lblNumCom->setObjectName(QStringLiteral("lblNumCom"));
    {
        QFont f = lblNumCom->font();
        f.setBold(true);
        lblNumCom->setFont(f);
    }
    cmdAzzera = Pulsante(Frame5, "cmdAzzera", QStringLiteral("Azzera"));
    cmdF24Comuni = Pulsante(Frame5, "cmdF24Comuni", QStringLiteral("Compila modello F24"));
    {
        auto* h = new QHBoxLayout(Frame5);
        h->addWidget(Didascalia(QStringLiteral("Leggete la guida in linea"), Frame5));
        for (auto* o : OpComuni) h->addWidget(o);
        h->addStretch();
        h->addWidget(cmdMemo);
        h->addWidget(Didascalia(QStringLiteral("Comuni:"), Frame5));
        h->addWidget(lblNumCom);
        h->addWidget(cmdAzzera);
        h->addWidget(cmdF24Comuni);
    }
    // The single-payment option is hidden until chkUnico is checked.
    Option1[2]->hide();
    OpComuni[2]->hide();
    // Starting with the advance checked keeps TipoPagamento at 0 and both groups in agreement.
    Option1[0]->setChecked(true);
    OpComuni[0]->setChecked(true);

    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(8, 4, 8, 4);
    principale->setSpacing(4);
    principale->addWidget(titolo);
    principale->addLayout(alto, 1);
    // Each pair of panels stands in one place, which is as large as the larger of the two
    // whichever is shown: swapping them never asks the main window for more room.
    principale->addWidget(Posto(this, Frame2, Frame3));
    principale->addWidget(Posto(this, Frame4, Frame5));

    // etichette_[i] is the label named by VociEtichette()[i]. CalcolaTotali and Etichette rely on
    // that shared index.
    for (const auto& v : Totali::VociEtichette())
        etichette_.push_back(findChild<QLabel*>(QLatin1String(v.nome)));

    // Loading.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdF24, Option1[0], Option1[1], Option1[2],
                                                      cmdMemo, cmdAzzera, cmdF24Comuni, OpComuni[0],
                                                      OpComuni[1], OpComuni[2], chkMulti})
        w->setEnabled(false);
    // The F24 commands start disabled, and ImpostaLabel4 enables them once the totals show a due
    // payment. Loading fills Combo1 but chooses nothing.
    CaricaArchivioCalcoli();
    // The F24 archive button is enabled only if the datiF24 folder exists when the window is
    // built.
    cmdArchivioF24->setEnabled(Modulo1::EsisteCartella(
        Modulo1::UnisciPercorso(Modulo1::CartellaProgramma(), QStringLiteral("datiF24"))));

    // activated fires only on a user choice, so the handlers can change the combos themselves
    // without re-entering.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3Click(); });
    // Gives Return, Enter and Escape in Combo1 the focus moves of eventFilter.
    Combo1->installEventFilter(this);
    connect(chkUnico, &QCheckBox::toggled, this, &Verifica::chkUnicoClick);
    connect(chkMulti, &QCheckBox::toggled, this, &Verifica::chkMultiClick);
    // The two groups are one choice shown in two panels: the forms are built from Option1, and
    // either panel, when it comes up, must show the payment they will be built for.
    for (std::size_t i = 0; i < 3; ++i) {
        // Checking an already checked button emits no toggled signal, so the mutual updates stop
        // after one round.
        connect(OpComuni[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Option1[i]->setChecked(true);
        });
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) OpComuni[i]->setChecked(true);
        });
    }
    connect(cmdF24, &QPushButton::clicked, this, &Verifica::cmdF24Click);
    connect(cmdArchivioF24, &QPushButton::clicked, this, &Verifica::cmdArchivioF24Click);
    connect(cmdMemo, &QPushButton::clicked, this, &Verifica::cmdMemoClick);
    connect(cmdAzzera, &QPushButton::clicked, this, &Verifica::cmdAzzeraClick);
    connect(cmdF24Comuni, &QPushButton::clicked, this, &Verifica::cmdF24ComuniClick);
}

void Verifica::CaricaArchivioCalcoli() {
    const QString percorso =
        Modulo1::UnisciPercorso(Modulo1::PercorsoApp(), QStringLiteral("imu.dat"));
    // Without imu.dat, List2 stays empty and Combo1 has nothing to offer.
    if (Modulo1::EsisteFile(percorso)) {
        Calcolo::ArchivioImu archivio(
            std::filesystem::path(Modulo1::PercorsoApp().toStdU16String()));
        List2 = archivio.CediRighe();
        // An empty result from a non-empty file means the file could not be read; an empty file
        // stays silent.
        if (List2.empty() && QFileInfo(percorso).size() > 0)
            MsgBox(QStringLiteral("Impossibile leggere l'archivio imu.dat: i totali non sono "
                                  "disponibili."),
                   Icona::Esclamazione);
    }
    // The archive is built over List2 with a function that returns the program's municipality
    // list.
    archivio_.emplace(List2, [] { return &modCodFis::ElencoComuni(); });
    Riempi(Combo1, archivio_->Contribuenti());
}

void Verifica::Combo1Click() {
    {
        const QSignalBlocker blocco(Combo2);
        Combo2->clear();
    }
    List1->clear();
    const std::string contribuente = Combo1->currentText().toStdString();
    // Without a taxpayer, Combo2 and List1 stay empty and the captions keep their previous values.
    if (contribuente.empty()) return;
    Riempi(Combo2, archivio_->Comuni(contribuente));
    if (Combo2->count() == 0) return;
    {
        const QSignalBlocker blocco(Combo2);
        // The first municipality is chosen without a signal, and Combo2Click is called directly to
        // cascade to years and totals.
        Combo2->setCurrentIndex(0);
    }
    Combo2Click();
}

void Verifica::Combo2Click() {
    List1->clear();
    const std::string comune = Combo2->currentText().toStdString();
    if (comune.empty()) return;
    // The code is cleared here and set only after Combo3Click, so it is empty while the totals are
    // computed.
    lblCodCat->clear();
    const std::string contribuente = Combo1->currentText().toStdString();
    {
        const QSignalBlocker blocco(Combo3);
        Combo3->clear();
        for (const auto& a : archivio_->Anni(contribuente, comune)) Combo3->addItem(Q(a));
        // The years are sorted before the first one is selected.
        Modulo1::OrdinaCombo(Combo3, 0);
        // The index is -1 when the pair has no years, and Combo3Click then runs with an empty
        // year.
        Combo3->setCurrentIndex(Combo3->count() > 0 ? 0 : -1);
    }
    Combo3Click();
    lblCodCat->setText(Q(archivio_->Codice(contribuente, comune)));
}

void Verifica::Combo3Click() {
    List1->clear();
    QStringList indirizzi;
    for (const auto& i : archivio_->Indirizzi(Combo1->currentText().toStdString(),
                                              Combo2->currentText().toStdString(),
                                              Combo3->currentText().toStdString()))
        indirizzi << Q(i);
    List1->addItems(indirizzi);
    // The totals are recomputed on every choice of year, and so on every choice of taxpayer or
    // municipality.
    CalcolaTotali();
}

void Verifica::CalcolaTotali() {
    const auto esito =
        archivio_->Totali(Combo1->currentText().toStdString(), Combo2->currentText().toStdString(),
                          Combo3->currentText().toStdString());
    const auto& voci = Totali::VociEtichette();
    for (std::size_t i = 0; i < voci.size(); ++i) {
        // Each field is copied through its member pointer into the label at the same index.
        const QString testo = Q(esito.etichette.*voci[i].campo);
        // Label4 goes through ImpostaLabel4, so the buttons follow the new amount.
        if (etichette_[i] == Label4)
            ImpostaLabel4(testo);
        else
            etichette_[i]->setText(testo);
    }
    // The unreadable-lines notice comes before the minimum notice, and both come after every
    // caption is set.
    if (esito.righeIlleggibili > 0)
        MsgBox(Q(Totali::TestoRigheIlleggibili(esito.righeIlleggibili)), Icona::Esclamazione);
    if (esito.avvisoMinimo) MsgBox(Q(Totali::TestoAvvisoMinimo()), Icona::Nessuna);
}

Totali::EtichetteTotali Verifica::Etichette() const {
    Totali::EtichetteTotali e;
    const auto& voci = Totali::VociEtichette();
    for (std::size_t i = 0; i < voci.size(); ++i)
        e.*voci[i].campo = etichette_[i]->text().toStdString();
    return e;
}

void Verifica::ImpostaLabel4(const QString& testo) {
    // Enabling is recomputed only when the text changes; the same total for another selection
    // leaves the buttons as they were. For that reason, cmdMemoClick updates the memo buttons
    // itself.
    if (Label4->text() == testo) return;
    Label4->setText(testo);
    const auto a = Totali::RegolaAbilitazione(testo.toStdString(), memo_.NumeroComuni());
    cmdF24->setEnabled(a.cmdF24);
    // Each group of options follows its command: Option1 with cmdF24, OpComuni with cmdMemo.
    for (auto* o : Option1) o->setEnabled(a.cmdF24);
    cmdMemo->setEnabled(a.cmdMemo);
    for (auto* o : OpComuni) o->setEnabled(a.cmdMemo);
    cmdAzzera->setEnabled(a.cmdAzzera);
    cmdF24Comuni->setEnabled(a.cmdF24Comuni);
    chkMulti->setEnabled(a.chkMulti);
}

void Verifica::chkUnicoClick(bool selezionato) {
    // For 2012 this only warns, and the switch still happens.
    if (selezionato && Totali::AnnoNumerico(Combo3->currentText().toStdString()) == 2012)
        MsgBox(
            QStringLiteral("Vista l'incertezza sulle aliquote per il 2012 si sconsiglia "
                           "vivamente l'utilizzo del pagamento in soluzione unica."));
    Scambia(selezionato ? Frame3 : Frame2);
    const std::size_t scelto = selezionato ? 2 : 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // Checked shows only option 2; unchecked shows only 0 and 1. Either way, the visible
        // options match the panel now shown.
        Option1[i]->setVisible((i == 2) == selezionato);
        OpComuni[i]->setVisible((i == 2) == selezionato);
    }
    // Checking index 2 or 0 in both groups keeps TipoPagamento equal to what chkUnico shows.
    Option1[scelto]->setChecked(true);
    OpComuni[scelto]->setChecked(true);
}

void Verifica::chkMultiClick(bool selezionato) {
    Scambia(selezionato ? Frame5 : Frame4);
    // Turning the switch off leaves cmdF24Comuni as it was, since its panel is hidden.
    if (selezionato) cmdF24Comuni->setEnabled(memo_.NumeroComuni() >= 2);
}

int Verifica::TipoPagamento() const {
    // Reads Option1 only; OpComuni mirrors it through the toggled connections.
    return Totali::TipoPagamento(Option1[0]->isChecked(), Option1[1]->isChecked(),
                                 Option1[2]->isChecked());
}

void Verifica::cmdF24Click() {
    const auto consegna =
        Totali::ConsegnaComune(Etichette(), lblCodCat->text().toStdString(),
                               Combo3->currentText().toStdString(), TipoPagamento());
    // The notice for more than 8 rows appears before the main window is hidden, and the form then
    // opens with the simplified flag.
    if (consegna.soloSemplificato) Calcolo::MostraMessaggio(Totali::AvvisoSoloSemplificato());
    // The wait cursor lasts to the end of the method, covering both the hand-over and the opening.
    const CursoreAttesa attesa;
    Modulo1::NascondiPrincipale();
    Totali::Consegna(consegna);
    ApriF24::ApriFinestraF24(consegna.soloSemplificato);
}

void Verifica::cmdMemoClick() {
    const Totali::MemorizzazioneF24::Selezione s{Combo1->currentText().toStdString(),
                                                 Combo3->currentText().toStdString(),
                                                 lblCodCat->text().toStdString(), TipoPagamento()};
    // A refusal is shown and the count stays as it was.
    if (const auto rifiuto = memo_.Memorizza(s, Etichette())) {
        Calcolo::MostraMessaggio(*rifiuto);
        return;
    }
    // The count and the buttons are updated here because the Label4 caption has not changed.
    lblNumCom->setText(QString::number(memo_.NumeroComuni()));
    AbilitaPulsantiComuni();
}

void Verifica::AbilitaPulsantiComuni() {
    cmdF24Comuni->setEnabled(memo_.NumeroComuni() >= 2);
    cmdAzzera->setEnabled(memo_.NumeroComuni() > 0);
}

void Verifica::cmdF24ComuniClick() {
    const auto esito = memo_.Compila();
    // The message comes either with a hand-over, as a notice, or without one, as a refusal after
    // which nothing opens.
    if (esito.messaggio) Calcolo::MostraMessaggio(*esito.messaggio);
    if (!esito.consegna) return;
    const CursoreAttesa attesa;
    Totali::Consegna(*esito.consegna);
    Modulo1::NascondiPrincipale();
    ApriF24::ApriFinestraF24(esito.consegna->soloSemplificato);
}

void Verifica::cmdAzzeraClick() {
    // Besides the memory, the shared hand-over is reset: the type comes from the current option,
    // and the row count and rows are cleared.
    memo_.Azzera();
    Modulo1::TipoPagamentoF24 = TipoPagamento();
    Modulo1::NumeroRigheF24 = 0;
    Modulo1::AzzeraRigheF24();
    lblNumCom->setText(QStringLiteral("0"));
    AbilitaPulsantiComuni();
}

void Verifica::cmdArchivioF24Click() {
    Modulo1::NascondiPrincipale();
    ApriF24::ApriModelliF24();
}

bool Verifica::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == Combo1 && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // Return or Enter in Combo1 moves the focus forward and Escape moves it back,
            // consuming the key. Every other event goes to the base class.
            focusNextChild();
            return true;
        }
        if (tasto == Qt::Key_Escape) {
            focusPreviousChild();
            return true;
        }
    }
    return FinestraCompito::eventFilter(oggetto, evento);
}
