#pragma once

#include "calculation/DialogoSenzaPrincipale.h"

class MainForm;
class QLabel;
class QLineEdit;
class QPushButton;

// "Abitazione principale e pertinenze": the cadastral income of the main home and of up to three
// appurtenances, added up and copied into the income box of the calculation window on request.
class frmPertinenze : public DialogoSenzaPrincipale {
    Q_OBJECT
  public:
    explicit frmPertinenze(MainForm& calcolo);

    QLabel* lblTesto = nullptr;
    QLineEdit* txtPrinc = nullptr;
    QLineEdit* txtPert1 = nullptr;
    QLineEdit* txtPert2 = nullptr;
    QLineEdit* txtPert3 = nullptr;
    QLabel* lblTotale = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdRiporta = nullptr;

  private:
    void AzzeraRendite();
    void AggiornaTotale();
    QString Totale() const;

    MainForm& m_calcolo;
};
