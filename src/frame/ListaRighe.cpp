#include "frame/ListaRighe.h"

#include "frame/ModelloRighe.h"

ListaRighe::ListaRighe(QWidget* genitore) : QListView(genitore), proprie_(new ModelloRighe(this)) {
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setModel(proprie_);
}

int ListaRighe::count() const {
    return model() ? model()->rowCount() : 0;
}

int ListaRighe::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

QModelIndex ListaRighe::Indice(int riga) const {
    return model() ? model()->index(riga, modelColumn()) : QModelIndex();
}

void ListaRighe::setCurrentRow(int riga) {
    if (riga < 0 || riga >= count()) {
        if (selectionModel()) selectionModel()->clear();
        return;
    }
    setCurrentIndex(Indice(riga));
}

QString ListaRighe::Testo(int riga) const {
    return Indice(riga).data().toString();
}

void ListaRighe::addItem(const QString& testo) {
    proprie_->Aggiungi(testo.toStdString());
}

void ListaRighe::clear() {
    proprie_->Svuota();
}
