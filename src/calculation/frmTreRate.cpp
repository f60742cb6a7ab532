/*
 * Builds a results window for the three-instalment calculation of the main home. It shows ten
 * caption and value pairs: the first four in a calculation group and the last six in an instalment
 * group, with Stampa and Chiudi buttons. MostraRisultato copies the ten strings of a
 * Calcolo::RisultatoTreRate into Label1 to Label10 in order. Printing asks for confirmation,
 * checks whether the temporary PDF is in use and then runs the procedure held in the static
 * ProceduraStampa. That procedure stays empty until something assigns it, and an empty one gives a
 * message instead.
 */
#include "calculation/frmTreRate.h"

#include "calculation/LimitiImporti.h"
#include "frame/Cartelle.h"
#include "frame/CasellaBianca.h"
#include "frame/FileInUso.h"
#include "frame/Interazione.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

frmTreRate::frmTreRate(QWidget* genitore) : DialogoSenzaPrincipale(genitore) {
    setObjectName(QStringLiteral("frmTreRate"));
    setWindowTitle(QStringLiteral("Calcolo abitazione principale in tre rate"));
    auto* l = new QVBoxLayout(this);

    // The captions are in the same order as the value labels below, index by index.
    const std::array<QString, 10> didascalie = {
        QStringLiteral("Imposta totale sull'immobile:"),
        QStringLiteral("Imposta totale del contribuente:"),
        QStringLiteral("Detrazione totale spettante:"),
        QStringLiteral("Versamento IMU dovuto:"),
        QStringLiteral("Prima rata (Giugno):"),
        QStringLiteral("Detrazione prima rata:"),
        QStringLiteral("Seconda rata (Settembre):"),
        QStringLiteral("Detrazione seconda rata:"),
        QStringLiteral("Terza rata (Dicembre):"),
        QStringLiteral("Detrazione terza rata:"),
    };
    // Addresses of the member pointers, so the loop can both build a label and store it in its
    // member.
    std::array<QLabel**, 10> valori = {&Label1, &Label2, &Label3, &Label4, &Label5,
                                       &Label6, &Label7, &Label8, &Label9, &Label10};
    const QColor blu(0, 0, 128);
    const QColor verde(0, 128, 0);
    QGroupBox* gruppi[2] = {
        new QGroupBox(QStringLiteral("Calcolo abitazione principale"), this),
        new QGroupBox(QStringLiteral("Versamento in tre rate"), this),
    };
    gruppi[0]->setObjectName(QStringLiteral("fraCalcolo"));
    gruppi[1]->setObjectName(QStringLiteral("fraRate"));
    QGridLayout* griglie[2] = {new QGridLayout(gruppi[0]), new QGridLayout(gruppi[1])};
    for (std::size_t i = 0; i < valori.size(); ++i) {
        // Indexes 0 to 3 go to the first group on rows 0 to 3, the rest to the second on rows i -
        // 4. Example: i = 6 lands in the instalment group on row 2, "Seconda rata".
        QGroupBox* g = gruppi[i < 4 ? 0 : 1];
        QGridLayout* griglia = griglie[i < 4 ? 0 : 1];
        const int riga = static_cast<int>(i < 4 ? i : i - 4);
        lblEtichetta[i] = new QLabel(didascalie[i], g);
        lblEtichetta[i]->setObjectName(QStringLiteral("lblEtichetta(%1)").arg(i));
        // The name uses i + 1, so "Label1" to "Label10" match the members that receive them.
        auto* v = Modulo1::CasellaBianca(g, QStringLiteral("Label%1").arg(i + 1),
                                         Qt::AlignRight | Qt::AlignVCenter, QFrame::Panel,
                                         QFrame::Sunken);
        QPalette p = v->palette();
        QFont f = v->font();
        f.setBold(true);
        // In the instalment group, even indexes (4, 6, 8) are instalments, shown in blue at 1.5
        // times the size; odd ones (5, 7, 9) are deductions, shown in green at the normal size.
        if (i >= 4) {
            const bool rata = i % 2 == 0;
            p.setColor(QPalette::WindowText, rata ? blu : verde);
            if (rata) f.setPointSizeF(f.pointSizeF() * 1.5);
        }
        v->setPalette(p);
        v->setFont(f);
        v->setMargin(2);
        griglia->addWidget(lblEtichetta[i], riga, 0);
        griglia->addWidget(v, riga, 1);
        *valori[i] = v;
    }
    // One width for every value, wide enough for the largest amount in the largest font.
    const QString piuLungo = QString::fromLatin1(Calcolo::ImportoPiuLungo);
    // Each label is measured in its own font, so the enlarged instalment labels usually decide the
    // width; 160 is the floor and 10 is added as slack. Example: a widest text of 170 gives 180 to
    // all ten.
    int larghezza = 160;
    for (QLabel** v : valori)
        larghezza = std::max(larghezza, (*v)->fontMetrics().horizontalAdvance(piuLungo) + 10);
    // The same fixed width makes the value columns line up across both groups.
    for (QLabel** v : valori) (*v)->setFixedWidth(larghezza);
    l->addWidget(gruppi[0]);
    l->addWidget(gruppi[1]);

    cmdPrint = new QPushButton(QStringLiteral("Stampa"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    for (QPushButton* b : {cmdPrint, cmdClose}) {
        b->setAutoDefault(false);
        pulsanti->addWidget(b);
    }
    pulsanti->addStretch(1);
    l->addLayout(pulsanti);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdClose, &QPushButton::clicked, this, &frmTreRate::Chiudi);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTreRate::Stampa);
}

void frmTreRate::MostraRisultato(const Calcolo::RisultatoTreRate& r) {
    const std::array<std::pair<QLabel*, const std::string*>, 10> valori = {{
        {Label1, &r.Label1},
        {Label2, &r.Label2},
        {Label3, &r.Label3},
        {Label4, &r.Label4},
        {Label5, &r.Label5},
        {Label6, &r.Label6},
        {Label7, &r.Label7},
        {Label8, &r.Label8},
        {Label9, &r.Label9},
        {Label10, &r.Label10},
    }};
    // Writes each result into its label in the order of the pairs above.
    for (const auto& [etichetta, testo] : valori) etichetta->setText(Q(*testo));
}

void frmTreRate::StampaTreRatePdf() {
    // An empty std::function tests false, so the window reports that printing is unavailable
    // instead of calling it.
    if (!ProceduraStampa()) {
        MsgBox(QStringLiteral("La stampa non è disponibile."), Icona::Esclamazione);
        return;
    }
    // The procedure gets this window, so it prints the labels as currently shown.
    ProceduraStampa()(*this);
}

std::function<void(const frmTreRate&)>& frmTreRate::ProceduraStampa() {
    // A function-local static: one procedure for every window, empty until assigned through the
    // returned reference.
    static std::function<void(const frmTreRate&)> stampa;
    return stampa;
}

void frmTreRate::Stampa() {
    // Any answer other than Si stops here without printing.
    if (MsgBox(QStringLiteral("Vuoi stampare il calcolo IMU in 3 rate?"), Icona::Domanda,
               Pulsanti::SiNo) != Risposta::Si) {
        return;
    }
    const QString percorso = Modulo1::CartellaTemp() + QStringLiteral("fiscoramarate.pdf");
    // When the in-use check returns true, the report is not written.
    if (FileInUso::ControllaFileInUso(percorso)) return;
    StampaTreRatePdf();
}
