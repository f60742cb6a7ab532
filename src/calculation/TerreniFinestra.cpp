/*
 * Shows, in a modal dialog, the land tier figures that CalcolaScaglioni worked out before the
 * dialog opens. The constructor only lays out and fills widgets: a bold title, the income row, a
 * grid of four tiers with headers, the total, and two buttons. The code computes nothing again.
 * Each value label gets an object name in the form "Label3(0)".
 */
#include "calculation/TerreniFinestra.h"

#include "frame/CasellaBianca.h"
#include "frame/Risorse.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Each value is a sunken panel built by CasellaBianca with the given object name. It is
// right-aligned, has a margin of 2 and is at least 110 pixels wide.
QLabel* Valore(QWidget* genitore, const QString& nome, const std::string& testo) {
    auto* l = Modulo1::CasellaBianca(genitore, nome, Qt::AlignRight | Qt::AlignVCenter,
                                     QFrame::Panel, QFrame::Sunken);
    l->setText(Q(testo));
    l->setMargin(2);
    l->setMinimumWidth(110);
    return l;
}

}  // namespace

// The QStrings go over as UTF-8 std::string texts to the calculation, which does the parsing and
// the refusal.
Calcolo::Esito<Calcolo::FigureTerreni> Terreni::CalcolaScaglioni(const QString& Text3,
                                                                 const QString& Text4) {
    return Calcolo::CalcolaScaglioni(Text3.toStdString(), Text4.toStdString());
}

Terreni::Terreni(const Calcolo::FigureTerreni& figure, QWidget* genitore) : QDialog(genitore) {
    setObjectName(QStringLiteral("Terreni"));
    setWindowTitle(QStringLiteral("Terreni agricoli condotti direttamente"));
    // CustomizeWindowHint with only WindowTitleHint leaves a title bar with no close button, so
    // Chiudi is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* l = new QVBoxLayout(this);

    Label11 = new QLabel(
        QStringLiteral("Fiscorama per terreni agricoli posseduti e condotti direttamente da "
                       "coltivatori diretti o da imprenditori agricoli che esplicano la loro "
                       "attivit\u00e0 a titolo principale (Iatp)"),
        this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setWordWrap(true);
    // This bold copy of the title font is reused for the column headers and the total.
    QFont grassetto = Label11->font();
    grassetto.setBold(true);
    Label11->setFont(grassetto);
    l->addWidget(Label11);

    auto* redditi = new QGridLayout;
    Label10[0] = Valore(this, QStringLiteral("Label10(0)"), figure.Label10[0]);
    Label10[1] = Valore(this, QStringLiteral("Label10(1)"), figure.Label10[1]);
    // The caption sits in row 0, column 3, above the revalued value. Column 2 is a 20-pixel gap,
    // and the stretch in column 4 keeps the row packed to the left.
    redditi->addWidget(new QLabel(QStringLiteral("Valore (rivalutazione 25% x 75):"), this), 0, 3);
    redditi->addWidget(new QLabel(QStringLiteral("Reddito dominicale:"), this), 1, 0);
    redditi->addWidget(Label10[0], 1, 1);
    redditi->setColumnMinimumWidth(2, 20);
    redditi->addWidget(Label10[1], 1, 3);
    redditi->setColumnStretch(4, 1);
    l->addLayout(redditi);

    auto* tabella = new QGridLayout;
    // Headers take columns 1 to 4. Column 0 holds the tier ranges, so it has no header.
    const char* intestazioni[] = {"QUOTA IMPONIBILE", "ALIQUOTA", "COEFFICIENTI RIDUZIONE",
                                  "IMU PER SCAGLIONI"};
    for (int c = 0; c < 4; ++c) {
        auto* h = new QLabel(QString::fromLatin1(intestazioni[c]), this);
        h->setFont(grassetto);
        h->setAlignment(Qt::AlignCenter);
        tabella->addWidget(h, 0, c + 1);
    }
    const char* scaglioni[] = {"da euro 6.000,00   a euro 15.500,00",
                               "da euro 15.501,00  a euro 25.500,00",
                               "da euro 25.501,00 a euro 32.000,00", "oltre euro 32.000,00"};
    // The coefficients are fixed texts. They match the factors ImposteScaglioni applies: 0.3, 0.5,
    // 0.75 and 1.
    const char* coefficienti[] = {"0.30", "0.50", "0.75", "1"};
    for (std::size_t i = 0; i < 4; ++i) {
        const int riga = static_cast<int>(i) + 1;
        tabella->addWidget(new QLabel(QString::fromLatin1(scaglioni[i]), this), riga, 0);
        Label3[i] = Valore(this, QStringLiteral("Label3(%1)").arg(i), figure.Label3[i]);
        Label4[i] = Valore(this, QStringLiteral("Label4(%1)").arg(i), figure.Label4[i]);
        // The rate text is centered, overriding the right alignment Valore gives.
        Label4[i]->setAlignment(Qt::AlignCenter);
        auto* coefficiente = new QLabel(QString::fromLatin1(coefficienti[i]), this);
        coefficiente->setAlignment(Qt::AlignCenter);
        Label6[i] = Valore(this, QStringLiteral("Label6(%1)").arg(i), figure.Label6[i]);
        tabella->addWidget(Label3[i], riga, 1);
        tabella->addWidget(Label4[i], riga, 2);
        tabella->addWidget(coefficiente, riga, 3);
        tabella->addWidget(Label6[i], riga, 4);
    }
    auto* dovuta = new QLabel(QStringLiteral("IMU DOVUTA:"), this);
    dovuta->setFont(grassetto);
    Label8 = Valore(this, QStringLiteral("Label8"), figure.Label8);
    Label8->setFont(grassetto);
    // The total goes in row 5, under the four tier rows, with its caption right-aligned in the
    // coefficient column.
    tabella->addWidget(dovuta, 5, 3, Qt::AlignRight);
    tabella->addWidget(Label8, 5, 4);
    l->addLayout(tabella);

    Command2 = new QPushButton(QStringLiteral("Informazioni"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("Chiudi"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    for (QPushButton* b : {Command2, Command1}) {
        // With auto-default off, Enter does not press whichever button has the focus.
        b->setAutoDefault(false);
        pulsanti->addWidget(b);
    }
    l->addLayout(pulsanti);
    // SetFixedSize keeps the dialog at its layout's size hint. The title label's fixed 620-pixel
    // width sets where it wraps, and with it the width of the dialog.
    l->setSizeConstraint(QLayout::SetFixedSize);
    Label11->setFixedWidth(620);

    // Chiudi accepts the dialog. Informazioni opens the help page without closing it.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this,
            [] { Modulo1::ApriPaginaHtml(QStringLiteral("Terreni.htm"), 104); });
}
