/*
 * Shows the IMU tax-code table as a fixed-size modal dialog. The constructor fills the list from
 * Totali::kCodiciTributo with one "code<TAB>description" item per entry, storing the code again as
 * item data. It then sizes the list to show every row. TabulazioneDelegate paints and measures
 * those items so that the descriptions line up at one tab stop. MostraModale builds a fresh
 * dialog, centres it on the primary screen and runs it; Escape is swallowed, so only "Chiudi"
 * closes it.
 */
#include "totals/frmTributi.h"

#include "totals/TabellaTributi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Draws "code<TAB>description" with the description at a fixed tab stop, as a list box with tab
// stops at 30 and 80 dialog units does (a horizontal dialog unit is a quarter of the average
// character width).
class TabulazioneDelegate : public QStyledItemDelegate {
  public:
    explicit TabulazioneDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    // Multiplies before dividing so integer rounding happens once: an average width of 8 px gives
    // 8 * 30 / 4 = 60 px.
    static int Tabulazione(const QFontMetrics& fm) { return fm.averageCharWidth() * 30 / 4; }

    void paint(QPainter* p, const QStyleOptionViewItem& opzione,
               const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opzione;
        initStyleOption(&o, indice);
        // Any tabs after the first are later joined with spaces, so the description keeps its
        // words.
        const QStringList parti = o.text.split(QLatin1Char('\t'));
        // With the text cleared, the style draws only the background, selection and focus, and the
        // two columns are drawn by hand below.
        o.text.clear();
        const QWidget* w = o.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        p->save();
        p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                   : QPalette::Text));
        QRect r = o.rect.adjusted(3, 0, 0, 0);
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, parti.value(0));
        // The 3 px matches the left inset used for the code column, so both columns share one
        // margin.
        r.setLeft(o.rect.left() + 3 + Tabulazione(o.fontMetrics));
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, parti.mid(1).join(QLatin1Char(' ')));
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override {
        QSize s = QStyledItemDelegate::sizeHint(opzione, indice);
        const QStringList parti = indice.data().toString().split(QLatin1Char('\t'));
        const QFontMetrics& fm = opzione.fontMetrics;
        // Only the description is measured, and the tab stop covers the code: a 60 px stop and a
        // 200 px description give 6 + 60 + 200 = 266.
        s.setWidth(6 + Tabulazione(fm) + fm.horizontalAdvance(parti.mid(1).join(QLatin1Char(' '))));
        return s;
    }
};

}  // namespace

frmTributi::frmTributi(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmTributi"));
    setWindowTitle(QStringLiteral("Codici tributi IMU per il modello F24"));
    setModal(true);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    QFont f = List1->font();
    f.setPointSizeF(9.75);
    List1->setFont(f);
    // The list is the delegate's parent, so the delegate is deleted with it.
    List1->setItemDelegate(new TabulazioneDelegate(List1));
    Command2 = new QPushButton(QStringLiteral("Chiudi"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);

    // Must run before the sizing below, which reads the items' size hints and their count.
    CaricaCodiciTributo();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    layout->addWidget(Command2, 0, Qt::AlignHCenter);
    List1->setMinimumWidth(List1->sizeHintForColumn(0) + 2 * List1->frameWidth() + 12);
    // Uses the first row's height times the count, so every row is taken to be as tall as the
    // first; with an empty list the height is just the frame.
    List1->setMinimumHeight(List1->sizeHintForRow(0) * List1->count() + 2 * List1->frameWidth());
    // Fixes the dialog at the layout's size hint, so the list is never resized below its minimum.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmTributi::CaricaCodiciTributo() {
    for (const auto& t : Totali::kCodiciTributo) {
        auto* voce = new QListWidgetItem(
            QString::number(t.codice) + QLatin1Char('\t') + QString::fromUtf8(t.descrizione),
            List1);
        voce->setData(Qt::UserRole, t.codice);
    }
}

// Left only through "Chiudi".
void frmTributi::keyPressEvent(QKeyEvent* evento) {
    // Accepting the event here keeps QDialog from rejecting the dialog on Escape.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void frmTributi::MostraModale(QWidget* parent) {
    // Lives on the stack, so each call builds a new table and destroys it when exec returns.
    frmTributi finestra(parent);
    // Runs before centring so that frameGeometry already has the final size; with no primary
    // screen the dialog keeps its default position.
    finestra.adjustSize();
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        QRect r = finestra.frameGeometry();
        r.moveCenter(schermo->availableGeometry().center());
        finestra.move(r.topLeft());
    }
    finestra.exec();
}
