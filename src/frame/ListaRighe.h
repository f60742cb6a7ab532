#pragma once

#include <QListView>

class ModelloRighe;

// A list box whose rows are views over its own lines (a ModelloRighe), not widget items: rows of
// equal height, laid out and drawn only as far as they are seen. The members mirror the list box
// ones its readers use.
class ListaRighe : public QListView {
  public:
    explicit ListaRighe(QWidget* genitore = nullptr);

    // Its lines, the model shown.
    ModelloRighe* Righe() const { return proprie_; }

    int count() const;
    // Selects a row; a row out of range clears the selection.
    void setCurrentRow(int riga);
    // The text of a row, empty past the last.
    QString Testo(int riga) const;

    // Empties its lines.
    void clear();

  private:
    ModelloRighe* proprie_;
};
