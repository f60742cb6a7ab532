/*
 * Builds the dialog that adds up the cadastral income of the main home and of up to three
 * appurtenances. Four amount boxes feed Calcolo::TotalePertinenze through Totale, and every text
 * change refreshes the total label. "Copia il totale" first checks the four texts with
 * Calcolo::ControllaPertinenze. A refusal shows its message and keeps the dialog open. Otherwise
 * the total goes into the calculation window's Text3, the dialog closes and focus moves to Text4.
 * Opening puts "0" in every box and in the total.
 */
#include "calculation/frmPertinenze.h"

#include "calculation/CaselleImporti.h"
#include "calculation/DialoghiDetrazioni.h"
#include "calculation/Letture.h"
#include "calculation/MainForm.h"
#include "calculation/MostraMessaggio.h"
#include "frame/TestoImporti.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Conversion of a box text to the std::string the Calcolo functions take.
std::string S(const QString& s) {
    return s.toStdString();
}

}  // namespace

frmPertinenze::frmPertinenze(MainForm& calcolo)
    : DialogoSenzaPrincipale(&calcolo), m_calcolo(calcolo) {
    setObjectName(QStringLiteral("frmPertinenze"));
    setWindowTitle(QStringLiteral("Abitazione principale e pertinenze"));
    auto* l = new QGridLayout(this);
    auto* titolo = new QLabel(QStringLiteral("Rendita abitazione principale e pertinenze"), this);
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    l->addWidget(titolo, 0, 0, 1, 2);

    lblTesto = new QLabel(this);
    lblTesto->setObjectName(QStringLiteral("lblTesto"));
    lblTesto->setWordWrap(true);
    // The fixed width makes the long explanation wrap into a column instead of widening the
    // window.
    lblTesto->setFixedWidth(460);
    l->addWidget(lblTesto, 1, 0, 1, 2);

    // Builds one amount box on the window's grid at the given row, with its caption in bold.
    const auto casella = [&](const char* nome, const QString& didascalia, int riga) {
        QLineEdit* c = CasellaImporto(*l, this, nome, didascalia, riga, grassetto);
        // The total follows every change, pasted or typed.
        connect(c, &QLineEdit::textChanged, this, &frmPertinenze::AggiornaTotale);
        return c;
    };
    // Rows 0 and 1 hold the title and the explanation, so the boxes take rows 2 to 5 and the total
    // row 6.
    txtPrinc = casella("txtPrinc", QStringLiteral("Rendita abitazione principale:"), 2);
    txtPert1 = casella("txtPert1", QStringLiteral("Rendita pertinenza 1:"), 3);
    txtPert2 = casella("txtPert2", QStringLiteral("Rendita pertinenza 2:"), 4);
    txtPert3 = casella("txtPert3", QStringLiteral("Rendita pertinenza 3:"), 5);

    auto* didascaliaTotale = new QLabel(QStringLiteral("Rendita totale:"), this);
    didascaliaTotale->setFont(grassetto);
    lblTotale = EtichettaTotaleImporti(this, grassetto);
    l->addWidget(didascaliaTotale, 6, 0, Qt::AlignRight);
    l->addWidget(lblTotale, 6, 1);

    cmdRiporta = new QPushButton(QStringLiteral("Copia il totale"), this);
    cmdRiporta->setObjectName(QStringLiteral("cmdRiporta"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // With auto-default off, neither button takes the default role when it gets focus.
    for (QPushButton* b : {cmdRiporta, cmdClose}) b->setAutoDefault(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdRiporta);
    pulsanti->addWidget(cmdClose);
    l->addLayout(pulsanti, 7, 0, 1, 2);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdClose, &QPushButton::clicked, this, &frmPertinenze::Chiudi);
    connect(cmdRiporta, &QPushButton::clicked, this, [this] {
        // A returned refusal stops the copy: nothing is written to the calculation window and the
        // dialog stays open.
        if (const auto rifiuto =
                Calcolo::ControllaPertinenze(S(txtPrinc->text()), S(txtPert1->text()),
                                             S(txtPert2->text()), S(txtPert3->text()))) {
            Calcolo::MostraMessaggio(*rifiuto, this);
            return;
        }
        // The total and the window reference are taken before Chiudi, so nothing after it reads
        // this dialog.
        const QString totale = Totale();
        MainForm& calcolo = m_calcolo;
        calcolo.Text3->setText(totale);
        Chiudi();
        // Focus moves to Text4 once the dialog is closed, so input continues after the copied
        // income.
        calcolo.Text4->setFocus(Qt::OtherFocusReason);
    });

    lblTesto->setText(QStringLiteral(
        "Potete eseguire un conteggio unico dell'abitazione principale e delle relative "
        "pertinenze.\r\n"
        "ATTENZIONE!\r\n"
        "Le pertinenza devono essere di categorie catastali diverse tra loro (C2, C6 e C7) e "
        "potete inserirne al massimo 3.\r\n"
        "Se sono della stessa categoria potete calcolarne una sola con l'abitazione "
        "principale.\r\n"
        "Le pertinenze devono avere lo stesso periodo di possesso e percentuale di possesso "
        "dell'abitazione principale, altrimenti dovete ricorrere al calcolo separato. (Leggete "
        "la guida in linea)\r\n"));
    // Runs last, once the boxes, the total label and their connections exist.
    AzzeraRendite();
}

// Each of the four setText calls emits textChanged and recomputes the total; the last line then
// puts the literal "0" back over the total those calls computed.
void frmPertinenze::AzzeraRendite() {
    for (QLineEdit* c : {txtPrinc, txtPert1, txtPert2, txtPert3}) c->setText(QStringLiteral("0"));
    lblTotale->setText(QStringLiteral("0"));
}

// Always recomputed from the four current box texts; the label is never read back.
QString frmPertinenze::Totale() const {
    return QString::fromStdString(Calcolo::TotalePertinenze(
        S(txtPrinc->text()), S(txtPert1->text()), S(txtPert2->text()), S(txtPert3->text())));
}

void frmPertinenze::AggiornaTotale() {
    // The opening puts "0" in the boxes and the total; from the first change on the total is
    // an amount.
    lblTotale->setText(Totale());
}
