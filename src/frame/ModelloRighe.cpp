/*
 * Holds text lines for a list view, either its own vector or a borrowed table. Every change runs
 * between beginResetModel and endResetModel, so attached views discard their indexes and reread
 * rowCount and data.
 */
#include "frame/ModelloRighe.h"

void ModelloRighe::Collega(const std::vector<std::string>* righe) {
    beginResetModel();
    // The table is only pointed to, never copied: it must outlive the binding, or be unbound with
    // nullptr.
    collegate_ = righe;
    endResetModel();
}

void ModelloRighe::Aggiornato() {
    beginResetModel();
    endResetModel();
}

void ModelloRighe::Imposta(std::vector<std::string> righe) {
    beginResetModel();
    collegate_ = nullptr;
    // Setting its own lines also drops any bound table.
    proprie_ = std::move(righe);
    endResetModel();
}

void ModelloRighe::Svuota() {
    Imposta({});
}

int ModelloRighe::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(Righe().size());
}

QVariant ModelloRighe::data(const QModelIndex& indice, int ruolo) const {
    // Only the display role of column 0 has data. Everything else is an empty QVariant.
    if (ruolo != Qt::DisplayRole || !indice.isValid() || indice.column() != 0) return {};
    const auto riga = static_cast<std::size_t>(indice.row());
    // A row past the end of the current lines gives an empty QVariant.
    if (riga >= Righe().size()) return {};
    return QString::fromStdString(Righe()[riga]);
}
