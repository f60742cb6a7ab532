/*
 * Lays a list's rows out in columns under a fixed, unclickable header. The header measures each
 * column from its heading and its cells, and a private delegate paints every row cell by cell at
 * the header's text edges. The list links back to the header through a dynamic property, which Di
 * reads. The header follows the list's horizontal scrollbar, and Adatta must run again whenever
 * the list's items or its numeric flags change.
 */
#include "frame/IntestazioneColonne.h"

#include "frame/clsListBox.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The name of the dynamic property through which the list points back to its header. Di reads it,
// and the destructor clears it.
constexpr const char* kProprieta = "IntestazioneColonne";

// Draws a row of the list cell by cell, at the places of the header's columns.
class DelegatoColonne : public QStyledItemDelegate {
  public:
    // The delegate is parented to the list, so the list deletes it. It holds the header through a
    // QPointer, so a deleted header turns every later paint into the plain-item path.
    DelegatoColonne(const IntestazioneColonne* intestazione, QListWidget* lista)
        : QStyledItemDelegate(lista), intestazione_(intestazione), lista_(lista) {}

    void paint(QPainter* pittore, const QStyleOptionViewItem& opzione,
               const QModelIndex& indice) const override {
        // Without its header the row is drawn as a plain item.
        if (!intestazione_) {
            QStyledItemDelegate::paint(pittore, opzione, indice);
            return;
        }
        // The row's background and selection as the style draws them, without its text.
        QStyleOptionViewItem sfondo = opzione;
        // initStyleOption fills the text from the display role. Clearing it makes the style paint
        // only the background and selection, so the cells drawn afterwards do not overlap a second
        // copy of the text.
        initStyleOption(&sfondo, indice);
        sfondo.text.clear();
        const QWidget* vista = opzione.widget;
        QStyle* stile = vista ? vista->style() : lista_->style();
        stile->drawControl(QStyle::CE_ItemViewItem, &sfondo, pittore, vista);

        // The cells come from the RuoloCelle role as a string list. An item without that role
        // yields an empty list and draws only its background.
        const QStringList celle = indice.data(clsListBox::RuoloCelle).toStringList();
        pittore->save();
        pittore->setFont(opzione.font);
        pittore->setPen(opzione.palette.color(
            opzione.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // The header's columns, brought from its viewport into the list's.
        const int scarto =
            lista_->viewport()->mapFromGlobal(intestazione_->viewport()->mapToGlobal(QPoint())).x();
        // Cells beyond the header's columns are skipped, and columns with no cell stay blank.
        for (int c = 0; c < celle.size() && c < intestazione_->count(); ++c) {
            const int bordo = intestazione_->BordoTesto(c) + scarto;
            const QRect riga(opzione.rect.left(), opzione.rect.top(), 0, opzione.rect.height());
            // A number column right-aligns its text in the span from the row's left edge to the
            // edge, so the text ends there. A text column starts its text at the edge, in a very
            // wide rectangle.
            if (intestazione_->Numerica(c)) {
                pittore->drawText(
                    QRect(riga.left(), riga.top(), bordo - riga.left(), riga.height()),
                    Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, celle[c]);
            } else {
                pittore->drawText(QRect(bordo, riga.top(), 100000, riga.height()),
                                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, celle[c]);
            }
        }
        pittore->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override {
        const QSize base = QStyledItemDelegate::sizeHint(opzione, indice);
        // The header's full length becomes the row width, so the list's horizontal scroll range
        // covers every column.
        return intestazione_ ? QSize(intestazione_->length(), base.height()) : base;
    }

  private:
    QPointer<const IntestazioneColonne> intestazione_;
    QListWidget* lista_;
};

}  // namespace

IntestazioneColonne::IntestazioneColonne(const QStringList& titoli, QListWidget* lista,
                                         QWidget* genitore)
    : QHeaderView(Qt::Horizontal, genitore), lista_(lista) {
    // The model has no rows, only one column per title, and serves just to carry the heading
    // labels.
    titoli_ = new QStandardItemModel(0, static_cast<int>(titoli.size()), this);
    titoli_->setHorizontalHeaderLabels(titoli);
    setModel(titoli_);
    setSectionsClickable(false);
    // Widths are fixed: only Adatta sets them, from the measured contents.
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lista->setItemDelegate(new DelegatoColonne(this, lista));
    lista->setProperty(kProprieta, QVariant::fromValue<QObject*>(this));
    // Per-pixel scrolling makes the scrollbar value a pixel offset, which is the unit setOffset
    // expects for the header.
    lista->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(lista->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &IntestazioneColonne::setOffset);
    Adatta();
}

// A list that outlives its header no longer names it.
IntestazioneColonne::~IntestazioneColonne() {
    // lista_ is a QPointer, so it is null if the list was destroyed first.
    if (lista_) lista_->setProperty(kProprieta, QVariant());
}

IntestazioneColonne* IntestazioneColonne::Di(const QListWidget* lista) {
    // A null list, a missing property or an object that is not a header all give nullptr.
    return lista ? qobject_cast<IntestazioneColonne*>(lista->property(kProprieta).value<QObject*>())
                 : nullptr;
}

int IntestazioneColonne::Margine() const {
    // The style's header margin, applied on both sides of every column.
    return style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
}

bool IntestazioneColonne::Numerica(int colonna) const {
    // A column outside the flags the list last gave, negative included, counts as a text column.
    return colonna >= 0 && static_cast<std::size_t>(colonna) < numeriche_.size() &&
           numeriche_[static_cast<std::size_t>(colonna)];
}

int IntestazioneColonne::BordoTesto(int colonna) const {
    const int inizio = sectionViewportPosition(colonna);
    // For example, a section at viewport x 40, 100 wide, with a margin of 4, gives 136 for a
    // number column and 44 for a text column.
    return Numerica(colonna) ? inizio + sectionSize(colonna) - Margine() : inizio + Margine();
}

// Each column's width is the wider of its heading and its widest cell, plus two margins and the
// gap. For example, a heading of 60, a widest cell of 80, a margin of 4 and a gap of 20 give 108.
void IntestazioneColonne::Adatta() {
    numeriche_.clear();
    for (const QVariant& n : lista_->property(clsListBox::ProprietaNumeriche).toList())
        numeriche_.push_back(n.toBool());
    const QFontMetrics celle = lista_->fontMetrics();
    const QFontMetrics titoli = fontMetrics();
    // When the list gives no filler, five spaces stand in for the gap.
    const QString riempimento = lista_->property(clsListBox::ProprietaRiempimento).toString();
    // The formatter's blanks between two columns, in the list's font.
    const int stacco =
        celle.horizontalAdvance(riempimento.isEmpty() ? QStringLiteral("     ") : riempimento);
    // Each row's cells read once, widening the columns they fall in.
    std::vector<int> larghezze(static_cast<std::size_t>(std::max(count(), 0)));
    for (int c = 0; c < count(); ++c)
        larghezze[static_cast<std::size_t>(c)] =
            titoli.horizontalAdvance(titoli_->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < lista_->count(); ++r) {
        const QStringList voce = lista_->item(r)->data(clsListBox::RuoloCelle).toStringList();
        // Cells past the header's columns are ignored. A row with fewer cells leaves the remaining
        // columns at their heading width.
        const int quante = std::min(count(), static_cast<int>(voce.size()));
        for (int c = 0; c < quante; ++c) {
            int& larghezza = larghezze[static_cast<std::size_t>(c)];
            larghezza = std::max(larghezza, celle.horizontalAdvance(voce[c]));
        }
    }
    for (int c = 0; c < count(); ++c)
        resizeSection(c, larghezze[static_cast<std::size_t>(c)] + 2 * Margine() + stacco);
    // One line of headings, in the header's font.
    setFixedHeight(sizeHint().height());
    // The delegate's row width follows the header length, which just changed, so the list lays its
    // items out again and both viewports repaint.
    lista_->doItemsLayout();
    lista_->viewport()->update();
    viewport()->update();
}

QSize IntestazioneColonne::sizeHint() const {
    QSize misura = QHeaderView::sizeHint();
    // For example, a font height of 16 and a margin of 4 give 16 + 8 + 2 = 26.
    misura.setHeight(fontMetrics().height() + 2 * Margine() + 2);
    return misura;
}

// The heading at the very place its cells are drawn from.
void IntestazioneColonne::paintSection(QPainter* pittore, const QRect& rettangolo,
                                       int sezione) const {
    QStyleOptionHeader opzione;
    initStyleOption(&opzione);
    opzione.rect = rettangolo;
    opzione.section = sezione;
    // Without its text, the style draws only the section's frame. The heading is then drawn at the
    // same edge the cells use.
    opzione.text.clear();
    // The section alone, in a state of its own: the style leaves the painter changed.
    pittore->save();
    style()->drawControl(QStyle::CE_HeaderSection, &opzione, pittore, this);
    pittore->restore();
    const QString titolo = titoli_->headerData(sezione, Qt::Horizontal).toString();
    // BordoTesto minus the section's viewport position gives the edge's offset inside the section,
    // which is then moved into the painted rectangle. A text section at 40 with a margin of 4
    // gives 44 − 40 + left.
    const int bordo = BordoTesto(sezione) - sectionViewportPosition(sezione) + rettangolo.left();
    pittore->save();
    pittore->setPen(palette().color(QPalette::ButtonText));
    if (Numerica(sezione)) {
        pittore->drawText(QRect(rettangolo.left(), rettangolo.top(), bordo - rettangolo.left(),
                                rettangolo.height()),
                          Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, titolo);
    } else {
        pittore->drawText(
            QRect(bordo, rettangolo.top(), rettangolo.right() - bordo, rettangolo.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, titolo);
    }
    pittore->restore();
}
