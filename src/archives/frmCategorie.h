#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

// The table of cadastral categories ("Categorie catastali"), modal over the entry window. In its
// new and modify modes the chosen code goes into the entry window's category box.
class frmCategorie : public QDialog {
    Q_OBJECT
  public:
    // `scheda` is the entry window that receives the code (the window's parent).
    explicit frmCategorie(QWidget* scheda = nullptr);

    // "Inserisci valore selezionato".
    void Inserisci();

    QTreeWidget* List1;  // code and description, one row each, an empty row between groups
    QPushButton* Command1;
    QPushButton* Command2;

  private:
    int RigaSelezionata() const;
    QString CodiceSelezionato() const;
    void Selezione();
    void DoppioClic();
};
