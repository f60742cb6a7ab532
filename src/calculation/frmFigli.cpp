/*
 * Builds the children-deduction dialog: eight rows of child number, months box and deduction, then
 * the two totals and a close button. The rows mirror a Calcolo::DialogoFigli state, opened from
 * the text of the calculation window's txtFigli. Each change of months goes through
 * Calcolo::CambiaMesi, and Sincronizza writes back the row texts, deductions, totals and row
 * enabling. The dialog's own event filter lets only digits and a few control keys into the months
 * boxes. Closing by the button or from outside copies the total deduction label into the
 * calculation window's Text7.
 */
#include "calculation/frmFigli.h"

#include "calculation/MainForm.h"
#include "frame/ElementiFinestra.h"
#include "frame/RegoleInserimento.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A sunken, right-aligned panel label for an amount, bold when asked.
QLabel* Importo(QWidget* genitore, const QString& nome, bool grassetto = false) {
    auto* l = new QLabel(genitore);
    l->setObjectName(nome);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(80);
    l->setMargin(2);
    if (grassetto) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace

frmFigli::frmFigli(MainForm& calcolo) : DialogoSenzaPrincipale(&calcolo), m_calcolo(calcolo) {
    setObjectName(QStringLiteral("frmFigli"));
    setWindowTitle(QStringLiteral("Dettagio detrazione figli"));
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Figlio"), this), 0, 0, Qt::AlignCenter);
    l->addWidget(new QLabel(QStringLiteral("Mesi a carico"), this), 0, 1, Qt::AlignCenter);
    l->addWidget(new QLabel(QStringLiteral("Detrazione"), this), 0, 2, Qt::AlignCenter);
    // Grid row 0 holds the headings, so child i goes on row i + 1. Its object names keep the
    // 0-based index, so "txtMesi(0)" sits on grid row 1.
    for (std::size_t i = 0; i < txtMesi.size(); ++i) {
        const int riga = static_cast<int>(i) + 1;
        lblFiglio[i] = new QLabel(QString::number(riga), this);
        lblFiglio[i]->setObjectName(QStringLiteral("lblFiglio(%1)").arg(i));
        lblFiglio[i]->setAlignment(Qt::AlignCenter);
        txtMesi[i] = new QLineEdit(this);
        txtMesi[i]->setObjectName(QStringLiteral("txtMesi(%1)").arg(i));
        txtMesi[i]->setAlignment(Qt::AlignCenter);
        txtMesi[i]->setFixedWidth(50);
        lblDet[i] = Importo(this, QStringLiteral("lblDet(%1)").arg(i));
        l->addWidget(lblFiglio[i], riga, 0);
        l->addWidget(txtMesi[i], riga, 1, Qt::AlignCenter);
        l->addWidget(lblDet[i], riga, 2);

        Modulo1::CampoTesto(txtMesi[i]);
        // Digits only: installed after the shared rules, so it sees the keys first.
        txtMesi[i]->installEventFilter(this);
        // A text equal to the state's is one that Sincronizza just wrote, so the handler stops
        // there and does not recurse. Example: row 0 holds "12" and the user types "6": the texts
        // differ, CambiaMesi runs with "6", and any text Sincronizza then writes equals the state
        // and returns at once.
        connect(txtMesi[i], &QLineEdit::textChanged, this, [this, i](const QString& testo) {
            if (Q(m_stato.righe[i].txtMesi) == testo) return;
            Calcolo::CambiaMesi(m_stato, i, testo.toStdString());
            Sincronizza();
        });
    }
    // Rows 1 to 8 hold the children, so the totals take rows 9 and 10, the button row 11 and the
    // spacer row 12.
    lblTotFigli = Importo(this, QStringLiteral("lblTotFigli"));
    lblTotDet = Importo(this, QStringLiteral("lblTotDet"), true);
    l->addWidget(new QLabel(QStringLiteral("Totale detrazione figli:"), this), 9, 0, 1, 2,
                 Qt::AlignRight);
    l->addWidget(lblTotFigli, 9, 2);
    l->addWidget(new QLabel(QStringLiteral("Detrazione totale:"), this), 10, 0, 1, 2,
                 Qt::AlignRight);
    l->addWidget(lblTotDet, 10, 2);
    Command1 = new QPushButton(QStringLiteral("Chiudi"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    l->addWidget(Command1, 11, 0, 1, 3, Qt::AlignCenter);
    // The columns alone make the window narrower than its title in a window manager's title bar.
    const QMargins margini = l->contentsMargins();
    // The spacer plus the left and right margins reaches the title width. Example: a title width
    // of 300 with margins of 11 and 11 gives a 278-wide spacer.
    l->addItem(
        new QSpacerItem(Modulo1::LarghezzaPerIlTitolo(*this) - margini.left() - margini.right(), 0),
        12, 0, 1, 3);
    l->setSizeConstraint(QLayout::SetFixedSize);
    // The deduction is copied before closing, so the calculation window gets it.
    connect(Command1, &QPushButton::clicked, this, [this] {
        RiportaDetrazione();
        Chiudi();
    });

    m_stato = Calcolo::ApriFigli(m_calcolo.txtFigli->text().toStdString());
    Sincronizza();
}

// No guard flag here: the text comparison in the change handler stops the writes below from
// recomputing. Labels are set unconditionally because they emit no change signal.
void frmFigli::Sincronizza() {
    for (std::size_t i = 0; i < txtMesi.size(); ++i) {
        const Calcolo::RigaFiglio& r = m_stato.righe[i];
        if (txtMesi[i]->text() != Q(r.txtMesi)) txtMesi[i]->setText(Q(r.txtMesi));
        lblDet[i]->setText(Q(r.lblDet));
        // A disabled row greys its number, months and deduction together.
        for (QWidget* w : {static_cast<QWidget*>(lblFiglio[i]), static_cast<QWidget*>(txtMesi[i]),
                           static_cast<QWidget*>(lblDet[i])}) {
            w->setEnabled(r.abilitata);
        }
    }
    lblTotFigli->setText(Q(m_stato.lblTotFigli));
    lblTotDet->setText(Q(m_stato.lblTotDet));
}

// Copies the label text as shown, formatting included.
void frmFigli::RiportaDetrazione() {
    m_calcolo.Text7->setText(lblTotDet->text());
}

// Closing from outside copies the deduction too, so every way of closing leaves it in Text7.
void frmFigli::AllaChiusuraEsterna() {
    RiportaDetrazione();
}

// Returning true drops the key; every event other than a key press goes to the base class.
bool frmFigli::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return DialogoSenzaPrincipale::eventFilter(oggetto, evento);
    auto* tasto = static_cast<QKeyEvent*>(evento);
    const QString testo = tasto->text();
    // Keys with no single character (arrows, Shift and the like), the Return, Enter and Escape
    // keys, and modified keys are not filtered, so the box and the dialog handle them as usual.
    if (testo.size() != 1 || tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter ||
        tasto->key() == Qt::Key_Escape ||
        // Shortcuts (the paste among them) are the shared rules' and the box's.
        (tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    const char16_t c = testo.at(0).unicode();
    // Allowed are the digits and the ASCII backspace, tab and line feed characters. Example: "a"
    // gives 97, which is not allowed, so the key is dropped; "5" passes.
    const bool ammesso = (c >= u'0' && c <= u'9') || c == 8 || c == 9 || c == 10;
    return !ammesso;
}
