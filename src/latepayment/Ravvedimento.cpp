/*
 * Builds and runs the late-payment correction window. The constructor lays out captions, eight
 * entry boxes in an acconto and a saldo column, nine result labels and three buttons, all at
 * positions given in twips. It then wires the rules that run when a box is left, the focus filter
 * and the change checks. The entries go as text to CalcoloRavvedimento, which either refuses them
 * and names a box to return to, or returns the strings written into the result labels.
 * calcolatoDa_ remembers the entries behind the shown results, and chiusa_, set on close, stops
 * the leaving rules and the focus filter.
 */
#include "latepayment/Ravvedimento.h"

#include "frame/CasellaBianca.h"
#include "frame/ElementiFinestra.h"
#include "frame/Interazione.h"
#include "frame/RegoleInserimento.h"
#include "frame/Risorse.h"
#include "frame/TestoImporti.h"
#include "frame/UscitaImporto.h"
#include "latepayment/CalcoloRavvedimento.h"
#include "latepayment/DateRavvedimento.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace CalcoloRavvedimento;

// Places are given in twips, 15 to the pixel.
QPoint Posto(int x, int y) {
    // Integer division drops the remainder: 2775 twips gives pixel 185, and 2790 gives 186.
    return {x / 15, y / 15};
}
// The size shared by the entry boxes and the result labels, 129 by 19 pixels, so results line up
// under the boxes at the same x.
constexpr QSize kCasella{1935 / 15, 285 / 15};

QString Q(std::string_view s) {
    // The explicit length means the view need not be null-terminated.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string S(const QLineEdit* box) {
    // The calculation works on the raw text of a box, not on a parsed number or date.
    return box->text().toStdString();
}

Data InData(const QDate& d) {
    // Converts to the calculation's Data; QDate gives signed fields, so month and day are cast to
    // unsigned first.
    return Data{std::chrono::year{d.year()}, std::chrono::month{static_cast<unsigned>(d.month())},
                std::chrono::day{static_cast<unsigned>(d.day())}};
}
QDate DaData(Data d) {
    // The reverse conversion, going through unsigned to reach the int fields QDate wants.
    return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
            static_cast<int>(static_cast<unsigned>(d.day()))};
}
QString Scritta(const QDate& d) {
    // The date text is produced by the calculation's ScriviData, so shown dates match the format
    // it reads back.
    return Q(ScriviData(InData(d)));
}

void Colore(QWidget* w, QPalette::ColorRole ruolo, const QColor& colore) {
    // Works on a copy of the palette and sets it back, changing one role and leaving the others as
    // they were.
    QPalette p = w->palette();
    p.setColor(ruolo, colore);
    w->setPalette(p);
}

QLabel* Etichetta(QWidget* genitore, const QString& nome, const QString& testo, QPoint posto,
                  bool grassetto = false) {
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    if (grassetto) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    l->move(posto);
    // Sizes the label to its text now; Segue reads this geometry, and any later change of font
    // needs another adjustSize.
    l->adjustSize();
    return l;
}

QLabel* EtichettaRisultato(QWidget* genitore, const char* nome, QPoint posto, bool grassetto,
                           Qt::Alignment allineamento = Qt::AlignRight | Qt::AlignVCenter) {
    auto* l = Etichetta(genitore, QLatin1String(nome), QString(), posto, grassetto);
    // Result labels start empty and are filled only by CalcolaRavvedimento.
    Modulo1::VestiCasellaBianca(*l, QFrame::Box);
    l->setLineWidth(1);
    Colore(l, QPalette::WindowText, Qt::black);
    l->setAlignment(allineamento);
    l->setMargin(1);
    // Same fixed size as CasellaEntrata, so a result sits exactly under the entry box at the same
    // x.
    l->setFixedSize(kCasella);
    return l;
}

QLineEdit* CasellaEntrata(QWidget* genitore, const char* nome, QPoint posto) {
    auto* box = new QLineEdit(genitore);
    box->setObjectName(QLatin1String(nome));
    QFont f = box->font();
    f.setPointSizeF(8.25);
    f.setBold(true);
    box->setFont(f);
    // Amounts and dates read right-aligned, like the result labels.
    box->setAlignment(Qt::AlignRight);
    box->setTextMargins(0, 0, 0, 0);
    box->move(posto);
    box->setFixedSize(kCasella);
    return box;
}

// The text after a bold caption starts where the caption ends when the caption is wider than
// the room the layout gives it.
void Segue(QLabel* testo, const QLabel* didascalia) {
    // Places the text 5 pixels past the caption's right edge; for example, a caption at x 57 whose
    // right edge is 120 moves a text placed at 121 to 125.
    const int x = didascalia->geometry().right() + 5;
    // Only moves the text to the right; a text already far enough along stays where the layout put
    // it.
    if (testo->x() < x) testo->move(x, testo->y());
}

QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo, QPoint posto) {
    QPushButton* b = Modulo1::Pulsante(genitore, nome, testo);
    b->move(posto);
    // 1815 by 375 twips gives 121 by 25 pixels.
    b->setFixedSize(1815 / 15, 375 / 15);
    return b;
}

}  // namespace

Ravvedimento::Ravvedimento()
    : FinestraCompito(QStringLiteral("Ravvedimento"), QStringLiteral("Ravvedimento operoso")) {
    const QString titolo = QStringLiteral("Ravvedimento operoso - Calcolo");
    // The shadow first, so the red title lies over it.
    Label1[0] = Etichetta(this, QStringLiteral("Label1(0)"), titolo, Posto(2775, 210));
    // Created after the shadow, so as a later sibling it is drawn on top, 1 pixel right and 2
    // pixels up from it.
    Label1[1] = Etichetta(this, QStringLiteral("Label1(1)"), titolo, Posto(2790, 180));
    for (QLabel* l : Label1) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSize(18);
        f.setBold(true);
        l->setFont(f);
        // Resized again because the new font changes the size of the text.
        l->adjustSize();
    }
    Colore(Label1[0], QPalette::WindowText, QColor(64, 64, 64));
    Colore(Label1[1], QPalette::WindowText, Qt::red);

    Label2 = Etichetta(this, QStringLiteral("Label2"),
                       QStringLiteral("In caso di omesso pagamento sia dell’acconto che del saldo "
                                      "si consiglia di effettuare il pagamento utilizzando due "
                                      "bollettini distinti."),
                       Posto(855, 780));
    Label11 = Etichetta(this, QStringLiteral("Label11"),
                        QStringLiteral("Ti ricordiamo inoltre di barrare, sui bollettini di "
                                       "pagamento, la casella 'ravvedimento operoso'"),
                        Posto(855, 1020));
    Label3 = Etichetta(this, QStringLiteral("Label3"), QStringLiteral("Guida alla compilazione:"),
                       Posto(855, 1260), true);
    {
        QFont f = Label3->font();
        f.setPointSizeF(9.75);
        Label3->setFont(f);
        // The font grows after the first adjustSize, so the label is measured again.
        Label3->adjustSize();
        Colore(Label3, QPalette::WindowText, Qt::red);
    }
    Label4 = Etichetta(this, QStringLiteral("Label4"), QStringLiteral("IMU dovuta:"),
                       Posto(855, 1560), true);
    Label5 = Etichetta(this, QStringLiteral("Label5"),
                       QStringLiteral("inserire l’importo che avresti dovuto pagare. Se non "
                                      "ricordi l’importo puoi calcolarlo con 'Calcola IMU'"),
                       Posto(1815, 1560));
    Label7 = Etichetta(this, QStringLiteral("Label7"),
                       QStringLiteral("IMU eventualmente versata e data eventuale versamento:"),
                       Posto(855, 1800), true);
    Label6 = Etichetta(this, QStringLiteral("Label6"),
                       QStringLiteral("se hai già pagato una delle due rate IMU, inserisci la "
                                      "cifra pagata e la data in cui hai effettuato il "
                                      "pagamento."),
                       Posto(1815, 2040));
    Label9 = Etichetta(this, QStringLiteral("Label9"), QStringLiteral("Data del ravvedimento:"),
                       Posto(855, 2280), true);
    Label8 = Etichetta(this, QStringLiteral("Label8"),
                       QStringLiteral("inserisci la data in cui effettuerai il pagamento."),
                       Posto(2895, 2280));
    Label10 = Etichetta(this, QStringLiteral("Label10"),
                        QStringLiteral("Attualmente è possibile calcolare e pagare il "
                                       "ravvedimento operoso solo per l'anno"),
                        Posto(1815, 2505));
    // Empty until AnniRavvedibili fills it during the reset.
    Label25 = Etichetta(this, QStringLiteral("Label25"), QString(), Posto(7710, 2505), true);
    // These run after every caption has its final font and size, since Segue measures the
    // captions.
    Segue(Label5, Label4);
    Segue(Label8, Label9);
    Segue(Label25, Label10);

    const char* colonne[] = {"ACCONTO", "SALDO"};
    const int xColonne[] = {4335, 6600};
    // The column headings sit over the two columns of boxes, at x 4335 and 6600 twips.
    for (std::size_t i = 0; i < 2; ++i)
        Label13[i] = Etichetta(this, QStringLiteral("Label13(%1)").arg(i),
                               QLatin1String(colonne[i]), Posto(xColonne[i], 3045), true);

    const char* righe[] = {"IMU dovuta:", "IMU eventualmente versata:",
                           "Data eventuale versamento:", "Data del ravvedimento:"};
    const int yRighe[] = {3285, 3645, 4005, 4365};
    for (std::size_t i = 0; i < 4; ++i)
        Label12[i] = Etichetta(this, QStringLiteral("Label12(%1)").arg(i), QLatin1String(righe[i]),
                               Posto(975, yRighe[i]));
    // The acconto column, at 3735 twips, on the same rows as the captions in yRighe.
    Text1 = CasellaEntrata(this, "Text1", Posto(3735, yRighe[0]));
    Text2 = CasellaEntrata(this, "Text2", Posto(3735, yRighe[1]));
    Text3 = CasellaEntrata(this, "Text3", Posto(3735, yRighe[2]));
    Text4 = CasellaEntrata(this, "Text4", Posto(3735, yRighe[3]));
    // The saldo column, at 6000 twips, on the same rows.
    Text5 = CasellaEntrata(this, "Text5", Posto(6000, yRighe[0]));
    Text6 = CasellaEntrata(this, "Text6", Posto(6000, yRighe[1]));
    Text7 = CasellaEntrata(this, "Text7", Posto(6000, yRighe[2]));
    Text8 = CasellaEntrata(this, "Text8", Posto(6000, yRighe[3]));

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    // A one-pixel rule across the window, from 855 to 10455 twips, between the entries and the
    // results.
    Line1->setGeometry(855 / 15, 4725 / 15, (10455 - 855) / 15, 1);

    const char* risultati[] = {"Imposta:", "Sanzione:", "Interessi di mora:", "Totale:"};
    const int yCaptions[] = {4965, 5325, 5685, 6045};
    for (std::size_t i = 0; i < 4; ++i)
        Label14[i] = Etichetta(this, QStringLiteral("Label14(%1)").arg(i),
                               QLatin1String(risultati[i]), Posto(975, yCaptions[i]));
    // The result labels start 120 twips above their captions, so the taller boxes are centred on
    // the caption line.
    const int yRisultati[] = {4845, 5205, 5565, 5925};
    Label15 = EtichettaRisultato(this, "Label15", Posto(3735, yRisultati[0]), false);
    Label16 = EtichettaRisultato(this, "Label16", Posto(3735, yRisultati[1]), false);
    Label17 = EtichettaRisultato(this, "Label17", Posto(3735, yRisultati[2]), false);
    // The totals of each column are bold.
    Label18 = EtichettaRisultato(this, "Label18", Posto(3735, yRisultati[3]), true);
    Label19 = EtichettaRisultato(this, "Label19", Posto(6000, yRisultati[0]), false);
    Label20 = EtichettaRisultato(this, "Label20", Posto(6000, yRisultati[1]), false);
    Label21 = EtichettaRisultato(this, "Label21", Posto(6000, yRisultati[2]), false);
    Label22 = EtichettaRisultato(this, "Label22", Posto(6000, yRisultati[3]), true);
    Label24 = Etichetta(this, QStringLiteral("Label24"), QStringLiteral("TOTALE DA VERSARE:"),
                        Posto(8310, 5670), true);
    // The grand total is centred rather than right-aligned.
    Label23 = EtichettaRisultato(this, "Label23", Posto(8235, 5925), true, Qt::AlignCenter);

    cmdCalcola = Pulsante(this, "cmdCalcola", QStringLiteral("Calcola"), Posto(8415, 3765));
    cmdCancel = Pulsante(this, "cmdCancel", QStringLiteral("Annulla"), Posto(8415, 4245));
    cmdHelp = Pulsante(this, "cmdHelp", QStringLiteral("Informazioni"), Posto(8415, 4845));

    // Within each column: due, paid, payment date, correction date; June first.
    QWidget* const ordine[] = {Text1, Text2, Text3,      Text4,     Text5,  Text6,
                               Text7, Text8, cmdCalcola, cmdCancel, cmdHelp};
    // Chains each widget to the next, so Tab walks the acconto boxes, then the saldo boxes, then
    // the buttons.
    for (std::size_t i = 1; i < std::size(ordine); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);

    // Only the four amount boxes get the amount entry rules; the four date boxes get the date
    // rules below.
    for (QLineEdit* box : {Text1, Text2, Text5, Text6}) Modulo1::CampoImporto(box, 15, true);
    // Leaving an amount, or a command read while the user is still in it.
    const auto uscita = [this](QLineEdit* box, auto regola) {
        Modulo1::UscitaImporto(box, ImportoUscita, [this, regola](Qt::FocusReason motivo) {
            // Leaving rules must not run on boxes that are going away.
            if (!chiusa_) regola(motivo);
        });
    };
    uscita(Text1, [this](Qt::FocusReason) { EsceDovuta(); });
    uscita(Text5, [this](Qt::FocusReason) { EsceDovuta(); });
    uscita(Text2, [this](Qt::FocusReason motivo) {
        // Only a Tab focus reason counts as going forward, so only then does EsceVersata move the
        // focus to the date.
        EsceVersata(Text2, Text3, ScadenzaAcconto(), motivo == Qt::TabFocusReason);
    });
    uscita(Text6, [this](Qt::FocusReason motivo) {
        EsceVersata(Text6, Text7, ScadenzaSaldo(), motivo == Qt::TabFocusReason);
    });
    for (QLineEdit* box : {Text3, Text4, Text7, Text8}) Modulo1::CampoData(box);
    // Installed after the entry rules, so the window sees the focus first.
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8})
        box->installEventFilter(this);

    // setText counts too, so resets, normalised dates and filled-in deadlines also go through
    // VerificaRisultati.
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8})
        connect(box, &QLineEdit::textChanged, this, &Ravvedimento::VerificaRisultati);
    connect(cmdCalcola, &QPushButton::clicked, this, &Ravvedimento::cmdCalcola_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &Ravvedimento::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &Ravvedimento::cmdHelp_Click);

    // Load: the window's colour, then the reset.
    setAutoFillBackground(true);
    Colore(this, QPalette::Window, QColor(255, 235, 168));
    // The reset sets the starting values and ends with the amount selected, so it comes after all
    // the wiring.
    AzzeraRavvedimento();
}

void Ravvedimento::AzzeraRavvedimento() {
    // Each setText here fires VerificaRisultati; SvuotaRisultati below clears the results anyway.
    for (QLineEdit* box : {Text1, Text2, Text5, Text6}) box->setText(QStringLiteral("0,00"));
    Text3->clear();
    Text7->clear();
    const QString oggi = Scritta(interazione().Oggi());
    Text4->setText(oggi);
    Text8->setText(oggi);
    // The payment dates stay disabled until EsceVersata finds an amount paid or something due.
    Text3->setEnabled(false);
    Text7->setEnabled(false);
    SvuotaRisultati();
    // Disabled until EsceDovuta sees a non-zero amount due in either column.
    cmdCalcola->setEnabled(false);
    AnniRavvedibili();
    // Typing on opening overwrites the amount, as after entering the box.
    Text1->selectAll();
}

QDate Ravvedimento::ScadenzaAcconto() const {
    // Passes the text of this column's correction date together with today's date; the calculation
    // chooses the deadline from them.
    return DaData(CalcoloRavvedimento::ScadenzaAcconto(S(Text4), InData(interazione().Oggi())));
}

QDate Ravvedimento::ScadenzaSaldo() const {
    // The same for the saldo column, read from Text8.
    return DaData(CalcoloRavvedimento::ScadenzaSaldo(S(Text8), InData(interazione().Oggi())));
}

void Ravvedimento::AnniRavvedibili() {
    Label25->setText(Q(CalcoloRavvedimento::AnniRavvedibili(InData(interazione().Oggi()))));
    // Resized so the whole text shows, since the label had no text when it was placed.
    Label25->adjustSize();
}

CalcoloRavvedimento::Ingresso Ravvedimento::Ingresso() const {
    // The acconto column, then the saldo column, each as due, paid, payment date, correction date;
    // Rifiuto::fuoco counts boxes in this same order.
    return {{S(Text1), S(Text2), S(Text3), S(Text4)}, {S(Text5), S(Text6), S(Text7), S(Text8)}};
}

// The report prints the boxes beside the labels: results that another entry would change go at
// once, and "Stampa" then finds nothing to print until the next calculation.
void Ravvedimento::VerificaRisultati() {
    // Compares the entries as Letto reads them, so an edit that reads the same keeps the results;
    // with nothing computed there is nothing to check.
    if (calcolatoDa_ && Letto(Ingresso()) != *calcolatoDa_) SvuotaRisultati();
}

void Ravvedimento::SvuotaRisultati() {
    // Forgetting the source first means VerificaRisultati has nothing to compare until the next
    // calculation.
    calcolatoDa_.reset();
    for (QLabel* l :
         {Label15, Label16, Label17, Label18, Label19, Label20, Label21, Label22, Label23})
        l->clear();
}

void Ravvedimento::CalcolaRavvedimento() {
    // The entries are taken once, so the results and calcolatoDa_ come from the same text.
    const CalcoloRavvedimento::Ingresso ingresso = Ingresso();
    const Esito esito = Calcola(ingresso);
    if (esito.rifiuto) {
        const Rifiuto& r = *esito.rifiuto;
        // Only an Informazione icon keeps that icon; every other refusal shows the exclamation
        // icon.
        MsgBox(Q(r.messaggio),
               r.icona == IconaAvviso::Informazione ? Icona::Informazione : Icona::Esclamazione);
        QLineEdit* const caselle[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8};
        // fuoco indexes the eight boxes in Ingresso order: 0 to 3 the acconto column, 4 to 7 the
        // saldo column.
        QLineEdit* box = caselle[static_cast<std::size_t>(r.fuoco)];
        // A disabled box cannot take the focus.
        if (r.abilitaFuoco || !box->isEnabled()) box->setEnabled(true);
        // The function returns here, so the shown results and calcolatoDa_ are left as they were.
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    const CalcoloRavvedimento::Risultato& r = esito.risultato;
    const std::pair<QLabel*, const std::string*> scritte[] = {
        {Label15, &r.acconto.imposta},   {Label16, &r.acconto.sanzione},
        {Label17, &r.acconto.interessi}, {Label18, &r.acconto.totale},
        {Label19, &r.saldo.imposta},     {Label20, &r.saldo.sanzione},
        {Label21, &r.saldo.interessi},   {Label22, &r.saldo.totale},
        {Label23, &r.totaleDaVersare},
    };
    // Writes the nine strings as given; the calculation does all the formatting.
    for (const auto& [etichetta, testo] : scritte) etichetta->setText(Q(*testo));
    // Recorded after the labels are written; from now on an edit that reads differently clears
    // them.
    calcolatoDa_ = Letto(ingresso);
}

void Ravvedimento::cmdCalcola_Click() {
    CalcolaRavvedimento();
}

void Ravvedimento::cmdCancel_Click() {
    AzzeraRavvedimento();
    // The reset only selects Text1's text; the focus is moved there explicitly.
    Text1->setFocus(Qt::OtherFocusReason);
}

void Ravvedimento::cmdHelp_Click() {
    Modulo1::ApriPaginaHtml(QStringLiteral("Ravvedimento.htm"), 105);
}

bool Ravvedimento::eventFilter(QObject* oggetto, QEvent* evento) {
    // Once the window is closing, or for any event other than focus, the filter does nothing and
    // lets the event through.
    if (chiusa_ || (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut))
        return false;
    // Switching to another program or opening a menu is not leaving the box.
    const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
    if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) return false;
    // The filter is installed only on the eight QLineEdit boxes, so the object is always one of
    // them.
    auto* box = static_cast<QLineEdit*>(oggetto);
    if (evento->type() == QEvent::FocusIn) {
        // Entering any of the four date boxes normalises its text; the amount boxes need nothing
        // on entry.
        if (box == Text3 || box == Text4 || box == Text7 || box == Text8) EntraData(box);
        // Every path returns false, so the boxes still get their own focus handling after the
        // filter.
        return false;
    }
    // Only the payment dates are checked on leaving; the correction dates are not.
    if (box == Text3)
        EsceDataVersamento(Text3, ScadenzaAcconto());
    else if (box == Text7)
        EsceDataVersamento(Text7, ScadenzaSaldo());
    return false;
}

void Ravvedimento::closeEvent(QCloseEvent* evento) {
    // Leaving rules must not run on boxes that are going away.
    chiusa_ = true;
    FinestraCompito::closeEvent(evento);
}

void Ravvedimento::EntraData(QLineEdit* box) {
    // The text changes only when DataNormalizzata gives a value; unreadable text stays as typed.
    if (const auto data = DataNormalizzata(S(box))) box->setText(Q(*data));
}

void Ravvedimento::EsceDovuta() {
    // For example, "0,00" in both due boxes disables Calcola, while a non-zero amount in either
    // enables it.
    cmdCalcola->setEnabled(ImportoNonZero(S(Text1)) || ImportoNonZero(S(Text5)));
}

void Ravvedimento::EsceVersata(QLineEdit* versata, QLineEdit* data, const QDate& scadenza,
                               bool avanti) {
    // The date is needed when something was paid, or when Calcola is enabled because something is
    // due.
    if (ImportoNonZero(S(versata)) || cmdCalcola->isEnabled()) {
        data->setEnabled(true);
        // Every time the amount is left this way, any date already in the box is replaced by the
        // deadline.
        data->setText(Scritta(scadenza));
        // Tab and Enter (which moves as Tab does) went on from the amount while the date was still
        // disabled, so past it; any other way out is a place the user chose.
        if (avanti) data->setFocus(Qt::OtherFocusReason);
    } else {
        data->clear();
        // With nothing paid and nothing due, the date is emptied and cannot be entered.
        data->setEnabled(false);
    }
}

void Ravvedimento::EsceDataVersamento(QLineEdit* data, const QDate& scadenza) {
    // Dates from 2011 on, and anything AnterioreAl2011 rejects, are kept as entered.
    if (!AnterioreAl2011(S(data))) return;
    MsgBox(Q(MessaggioAnte2011), Icona::Informazione);
    // After the message, the date goes back to the deadline of its column.
    data->setText(Scritta(scadenza));
}
