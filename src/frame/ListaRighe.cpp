/*
 * Wraps its own ModelloRighe in a single-selection, read-only list view. count, setCurrentRow,
 * Testo and clear forward to that model.
 */
#include "frame/ListaRighe.h"

#include "frame/ModelloRighe.h"

ListaRighe::ListaRighe(QWidget* genitore) : QListView(genitore), proprie_(new ModelloRighe(this)) {
    // Uniform sizes and single-pass layout let the view size rows without measuring each one.
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setModel(proprie_);
}

int ListaRighe::count() const {
    return proprie_->rowCount();
}

void ListaRighe::setCurrentRow(int riga) {
    if (riga < 0 || riga >= count()) {
        if (selectionModel()) selectionModel()->clear();
        return;
    }
    // An index past the last row gives an invalid index, and Testo reads that as an empty string.
    setCurrentIndex(proprie_->index(riga, 0));
}

QString ListaRighe::Testo(int riga) const {
    return proprie_->index(riga, 0).data().toString();
}

void ListaRighe::clear() {
    proprie_->Svuota();
}
