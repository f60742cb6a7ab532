#include "frame/ModelloRighe.h"

void ModelloRighe::Collega(const std::vector<std::string>* righe) {
    beginResetModel();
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
    proprie_ = std::move(righe);
    endResetModel();
}

void ModelloRighe::Aggiungi(std::string riga) {
    if (collegate_) Imposta(*collegate_);
    const int riga0 = static_cast<int>(proprie_.size());
    beginInsertRows({}, riga0, riga0);
    proprie_.push_back(std::move(riga));
    endInsertRows();
}

void ModelloRighe::Svuota() {
    Imposta({});
}

int ModelloRighe::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(Righe().size());
}

QVariant ModelloRighe::data(const QModelIndex& indice, int ruolo) const {
    if (ruolo != Qt::DisplayRole || !indice.isValid() || indice.column() != 0) return {};
    const auto riga = static_cast<std::size_t>(indice.row());
    if (riga >= Righe().size()) return {};
    return QString::fromStdString(Righe()[riga]);
}
