/*
 * Fills the archive browser's grid model: Imposta swaps in the index and its row list inside a
 * model reset, so attached views drop what they cached, and data reads each cell's text from the
 * index only when a view draws it.
 */
#include "archives/ModelloGriglia.h"

void ModelloGriglia::Imposta(const Archivi::IndiceArchivio* indice,
                             std::vector<std::uint32_t> righe) {
    beginResetModel();
    indice_ = indice;
    righe_ = indice ? std::move(righe) : std::vector<std::uint32_t>{};
    endResetModel();
}

int ModelloGriglia::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(righe_.size());
}

int ModelloGriglia::columnCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : 4;
}

QVariant ModelloGriglia::data(const QModelIndex& indice, int ruolo) const {
    if (ruolo != Qt::DisplayRole || !indice_ || !indice.isValid() || indice.column() > 3 ||
        indice.row() >= rowCount())
        return {};
    // The cell is a view into the index's line, turned at once into a UTF-8 QString.
    const std::string_view cella = indice_->Cella(Riga(indice.row()), indice.column());
    return QString::fromUtf8(cella.data(), static_cast<qsizetype>(cella.size()));
}
