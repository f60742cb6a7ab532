#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

// Text lines for a list view, with no item object per line: a row's text is made only when a
// view asks for it, so a list of a whole archive costs no more than its lines. The lines are the
// model's own, or those of a table it is bound to, whose owner calls Aggiornato after a change.
class ModelloRighe : public QAbstractListModel {
  public:
    explicit ModelloRighe(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // Shows an outside table from now on; nullptr goes back to the model's own lines.
    void Collega(const std::vector<std::string>* righe);
    // The bound table changed: the views start over.
    void Aggiornato();

    const std::vector<std::string>& Righe() const { return collegate_ ? *collegate_ : proprie_; }

    // The model's own lines (bound to no table).
    void Imposta(std::vector<std::string> righe);
    void Svuota();

    int rowCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;

  private:
    const std::vector<std::string>* collegate_ = nullptr;
    std::vector<std::string> proprie_;
};
