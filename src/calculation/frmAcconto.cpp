/*
 * Builds the "Acconto versato" dialog: three amount boxes, a total, a check box that loads amounts
 * from the calculation window, and the Calcola and Annulla buttons. The widgets mirror a
 * Calcolo::DialogoAcconto state. On each user change, Leggi copies the box texts into the state, a
 * Calcolo function updates it, and Sincronizza writes texts, total, enabling and the check back.
 * m_sincronizzando keeps Sincronizza's own writes from running the change handler again. Calcola
 * checks the state with Calcolo::ValoriAcconto, stores the four amounts in the Modulo1 shared
 * values, closes the dialog and asks the calculation window to compute.
 */
#include "calculation/frmAcconto.h"

#include "calculation/CaselleImporti.h"
#include "calculation/Etichetta.h"
#include "calculation/Letture.h"
#include "calculation/MainForm.h"
#include "calculation/MostraMessaggio.h"
#include "calculation/ValoriCondivisi.h"
#include "frame/TestoImporti.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Conversions between the std::string texts of the Calcolo state and Qt text.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

}  // namespace

// The calculation window is both the parent and the source of the opening data and of the June
// labels read when the check box is ticked.
frmAcconto::frmAcconto(MainForm& calcolo) : DialogoSenzaPrincipale(&calcolo), m_calcolo(calcolo) {
    setObjectName(QStringLiteral("frmAcconto"));
    setWindowTitle(QStringLiteral("Acconto versato"));
    auto* l = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("Inserimento ACCONTO versato"), this);
    QFont grande = titolo->font();
    grande.setPointSize(12);
    grande.setBold(true);
    titolo->setFont(grande);
    titolo->setAlignment(Qt::AlignCenter);
    l->addWidget(titolo);

    auto* gruppo = new QGroupBox(QStringLiteral("Dati versati in acconto"), this);
    gruppo->setObjectName(QStringLiteral("fraAcconto"));
    auto* g = new QGridLayout(gruppo);
    QFont grassetto = font();
    grassetto.setBold(true);
    // Builds one amount box on the given grid row and ties its changes to the state, so all three
    // boxes share one handler.
    const auto casella = [&](const char* nome, const QString& didascalia, int riga) {
        QLineEdit* c = CasellaImporto(*g, gruppo, nome, didascalia, riga, grassetto);
        connect(c, &QLineEdit::textChanged, this, [this] {
            // Sincronizza's setText also emits textChanged; without this guard each write would
            // re-read and recompute in the middle of the sync.
            if (m_sincronizzando) return;
            // All three boxes are read, not just the changed one, so the total is computed from
            // what is on screen now.
            Leggi();
            // The total follows every change of the boxes.
            Calcolo::AggiornaTotale(m_stato);
            Sincronizza();
        });
        return c;
    };
    txtComune = casella("txtComune", QStringLiteral("Comune:"), 0);
    txtStato = casella("txtStato", QStringLiteral("Stato:"), 1);
    txtPrima = casella("txtPrima", QStringLiteral("Detrazione prima casa:"), 2);
    lblTotale = EtichettaTotaleImporti(gruppo, grassetto);
    // A QLabel paints its Window colour only with auto-fill on, so the pale yellow needs both
    // steps.
    lblTotale->setAutoFillBackground(true);
    QPalette giallo = lblTotale->palette();
    giallo.setColor(QPalette::Window, QColor(255, 255, 192));
    lblTotale->setPalette(giallo);
    g->addWidget(new QLabel(QStringLiteral("Totale versato:"), gruppo), 3, 0, Qt::AlignRight);
    g->addWidget(lblTotale, 3, 1);
    l->addWidget(gruppo);

    chkAcconto = new QCheckBox(
        QStringLiteral("Carica acconti versati dalla scheda aperta nella schermata principale"),
        this);
    chkAcconto->setObjectName(QStringLiteral("chkAcconto"));
    l->addWidget(chkAcconto);
    cmdCalcola = new QPushButton(QStringLiteral("Calcola"), this);
    cmdCalcola->setObjectName(QStringLiteral("cmdCalcola"));
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    // With auto-default off, neither button takes the default role when it gets focus.
    for (QPushButton* b : {cmdCalcola, cmdAnnulla}) {
        b->setAutoDefault(false);
        pulsanti->addWidget(b);
    }
    pulsanti->addStretch(1);
    l->addLayout(pulsanti);
    // The window takes the size its layout asks for and cannot be resized.
    l->setSizeConstraint(QLayout::SetFixedSize);

    // The boxes are read first so typed amounts are in the state when SpuntaCaricaAcconti takes
    // the three label texts of the calculation window; Sincronizza then shows the amounts and
    // enabling the state now holds.
    connect(chkAcconto, &QCheckBox::toggled, this, [this](bool spuntata) {
        Leggi();
        Calcolo::SpuntaCaricaAcconti(m_stato, spuntata, S(m_calcolo.lblF24Com1->text()),
                                     S(m_calcolo.lblF24Stato1->text()),
                                     S(m_calcolo.Label13->text()));
        Sincronizza();
    });
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmAcconto::Chiudi);
    connect(cmdCalcola, &QPushButton::clicked, this, &frmAcconto::Calcola);

    // The state is opened only after every widget and connection exists, because Sincronizza
    // writes to all of them.
    m_stato = Calcolo::ApriAcconto(m_calcolo.Dati());
    Sincronizza();
}

// Copies only the three texts; enabling, total and the check always come from the state.
void frmAcconto::Leggi() {
    m_stato.txtComune = S(txtComune->text());
    m_stato.txtStato = S(txtStato->text());
    m_stato.txtPrima = S(txtPrima->text());
}

void frmAcconto::Sincronizza() {
    m_sincronizzando = true;
    // Each box is paired with the state string it shows, in the order of the boxes.
    const std::pair<QLineEdit*, const std::string*> caselle[] = {{txtComune, &m_stato.txtComune},
                                                                 {txtStato, &m_stato.txtStato},
                                                                 {txtPrima, &m_stato.txtPrima}};
    for (const auto& [c, testo] : caselle) {
        // Only a box whose text differs from the state is rewritten, so an unchanged box is left
        // alone.
        if (c->text() != Q(*testo)) c->setText(Q(*testo));
    }
    lblTotale->setText(Q(m_stato.lblTotale));
    // The state decides whether the state and deduction boxes accept input, for example after the
    // check box loads amounts.
    txtStato->setEnabled(m_stato.txtStatoAbilitato);
    txtPrima->setEnabled(m_stato.txtPrimaAbilitato);
    if (chkAcconto->isChecked() != m_stato.chkAcconto) {
        // Blocked so that setting the check here does not run the toggled handler, which would
        // read and recompute the state again.
        const QSignalBlocker blocco(chkAcconto);
        chkAcconto->setChecked(m_stato.chkAcconto);
    }
    m_sincronizzando = false;
}

// On a refusal the message is shown and the dialog stays open with its boxes as typed; nothing
// shared is written.
void frmAcconto::Calcola() {
    Leggi();
    const auto esito = Calcolo::ValoriAcconto(m_stato);
    if (!esito) {
        Calcolo::MostraMessaggio(esito.rifiuto(), this);
        return;
    }
    const Calcolo::AccontoVersato& versato = *esito;
    // All four shared amounts are written before the calculation window is asked to compute.
    Modulo1::AccontoComuneVersato = versato.AccontoComuneVersato;
    Modulo1::AccontoStatoVersato = versato.AccontoStatoVersato;
    Modulo1::DetrazioneAccontoVersata = versato.DetrazioneAccontoVersata;
    Modulo1::TotaleAccontoVersato = versato.TotaleAccontoVersato;
    // The reference is copied to a local so the call after Chiudi uses no member of this dialog.
    MainForm& calcolo = m_calcolo;
    Chiudi();
    calcolo.CalcolaAccontoVersato();
}
