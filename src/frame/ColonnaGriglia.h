#pragma once

#include <QTableView>

// One column of a table model shown as a list box: rows of one fixed height, so a model of any
// size costs the view nothing until its rows are seen (a list view keeps a position per row).
// The members mirror the list box ones its readers use, as ListaRighe's do.
class ColonnaGriglia : public QTableView {
  public:
    explicit ColonnaGriglia(QWidget* genitore = nullptr);

    void setModel(QAbstractItemModel* modello) override;

    // The model column shown; the others stay hidden.
    int modelColumn() const { return colonna_; }
    void setModelColumn(int colonna);

    int count() const;
    // The text of a row, empty past the last.
    QString Testo(int riga) const;
    // The index of a row in the column shown.
    QModelIndex Indice(int riga) const;

  protected:
    void changeEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

  private:
    void MostraColonna();
    void AltezzaRighe();
    void LarghezzaColonna();

    int colonna_ = 0;
};
