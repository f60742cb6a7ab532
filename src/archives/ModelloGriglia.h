#pragma once

#include "archives/ArchivioCalcoli.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

// The archive browser's grid as one table: a row for each line that passed the filters, the
// columns fields 1 to 4 of that line, read from the lines when a view draws them. Each column of
// the grid is a list showing one column of this table.
class ModelloGriglia : public QAbstractTableModel {
  public:
    explicit ModelloGriglia(QObject* genitore = nullptr) : QAbstractTableModel(genitore) {}

    // The rows (indexes of lines of `indice`) the grid shows from now on; nullptr empties it.
    void Imposta(const Archivi::IndiceArchivio* indice, std::vector<std::uint32_t> righe);

    // The line shown by a grid row.
    std::size_t Riga(int riga) const { return righe_[static_cast<std::size_t>(riga)]; }

    // A view asks for an index of every row as it lays them out: no checks through the virtual
    // counts for each.
    QModelIndex index(int riga, int colonna, const QModelIndex& genitore = {}) const override {
        return genitore.isValid() || riga < 0 || colonna < 0 || colonna > 3 ||
                       static_cast<std::size_t>(riga) >= righe_.size()
                   ? QModelIndex()
                   : createIndex(riga, colonna);
    }
    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;

  private:
    const Archivi::IndiceArchivio* indice_ = nullptr;
    std::vector<std::uint32_t> righe_;
};
