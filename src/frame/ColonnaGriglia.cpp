#include "frame/ColonnaGriglia.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

ColonnaGriglia::ColonnaGriglia(QWidget* genitore) : QTableView(genitore) {
    horizontalHeader()->hide();
    // The column is as wide as the view, sized by the view itself: the table would answer each
    // change of its width by painting every row again after the paint under way.
    disconnect(horizontalHeader(), SIGNAL(sectionResized(int, int, int)), this,
               SLOT(columnResized(int, int, int)));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list, as it leaves a list box, instead of moving along the hidden columns.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AltezzaRighe();
}

void ColonnaGriglia::setModel(QAbstractItemModel* modello) {
    QTableView::setModel(modello);
    MostraColonna();
}

void ColonnaGriglia::setModelColumn(int colonna) {
    colonna_ = colonna;
    MostraColonna();
}

void ColonnaGriglia::MostraColonna() {
    if (!model()) return;
    for (int c = 0; c < model()->columnCount(); ++c) setColumnHidden(c, c != colonna_);
    LarghezzaColonna();
}

void ColonnaGriglia::LarghezzaColonna() {
    if (!model() || colonna_ >= model()->columnCount() ||
        columnWidth(colonna_) == viewport()->width())
        return;
    setColumnWidth(colonna_, viewport()->width());
    updateGeometries();
    viewport()->update();
}

void ColonnaGriglia::resizeEvent(QResizeEvent* evento) {
    QTableView::resizeEvent(evento);
    LarghezzaColonna();
}

void ColonnaGriglia::AltezzaRighe() {
    // A list box's row: one line of text, nothing more.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
}

void ColonnaGriglia::changeEvent(QEvent* evento) {
    QTableView::changeEvent(evento);
    if (evento->type() == QEvent::FontChange) AltezzaRighe();
}

int ColonnaGriglia::count() const {
    return model() ? model()->rowCount() : 0;
}

QModelIndex ColonnaGriglia::Indice(int riga) const {
    return model() ? model()->index(riga, colonna_) : QModelIndex();
}

QString ColonnaGriglia::Testo(int riga) const {
    return Indice(riga).data().toString();
}
