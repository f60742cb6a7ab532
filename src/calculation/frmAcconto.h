#pragma once

#include "calculation/DialogoAcconto.h"
#include "calculation/DialogoSenzaPrincipale.h"

class MainForm;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Acconto versato": the June amounts actually paid, typed or loaded from the June results of the
// calculation window; "Calcola" hands them over and runs the balance.
class frmAcconto : public DialogoSenzaPrincipale {
    Q_OBJECT
  public:
    explicit frmAcconto(MainForm& calcolo);

    QLineEdit* txtComune = nullptr;
    QLineEdit* txtStato = nullptr;
    QLineEdit* txtPrima = nullptr;
    QLabel* lblTotale = nullptr;
    QCheckBox* chkAcconto = nullptr;
    QPushButton* cmdCalcola = nullptr;
    QPushButton* cmdAnnulla = nullptr;

  private:
    void Leggi();
    void Sincronizza();
    void Calcola();

    MainForm& m_calcolo;
    Calcolo::DialogoAcconto m_stato;
    bool m_sincronizzando = false;
};
