#pragma once

#include <QListView>

class ModelloRighe;

// A list box whose rows are views over a model, not widget items: rows of equal height, laid out
// and drawn only as far as they are seen. By default it shows lines of its own (a ModelloRighe);
// given another model it shows that model's column `modelColumn()`. The members mirror the list
// box ones its readers use.
class ListaRighe : public QListView {
  public:
    explicit ListaRighe(QWidget* genitore = nullptr);

    // Its own lines; the model shown unless setModel gave another one.
    ModelloRighe* Righe() const { return proprie_; }

    int count() const;
    // The selected row, -1 for none.
    int currentRow() const;
    void setCurrentRow(int riga);
    // The text of a row, empty past the last.
    QString Testo(int riga) const;
    // The index of a row in the column shown.
    QModelIndex Indice(int riga) const;

    // Appends to, or empties, its own lines.
    void addItem(const QString& testo);
    void clear();

  private:
    ModelloRighe* proprie_;
};
