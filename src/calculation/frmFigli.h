#pragma once

#include "calculation/DialoghiDetrazioni.h"
#include "calculation/DialogoSenzaPrincipale.h"

#include <array>

class MainForm;
class QLabel;
class QLineEdit;
class QPushButton;

// "Dettagio detrazione figli": the main-home deduction from the months each child was dependent,
// copied into the deduction box of the calculation window on closing.
class frmFigli : public DialogoSenzaPrincipale {
    Q_OBJECT
  public:
    // Rows of the children the window counts are enabled with 12 months, the others disabled.
    explicit frmFigli(MainForm& calcolo);

    std::array<QLabel*, 8> lblFiglio{};
    std::array<QLineEdit*, 8> txtMesi{};
    std::array<QLabel*, 8> lblDet{};
    QLabel* lblTotFigli = nullptr;
    QLabel* lblTotDet = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void AllaChiusuraEsterna() override;

  private:
    void Sincronizza();
    void RiportaDetrazione();

    MainForm& m_calcolo;
    Calcolo::DialogoFigli m_stato;
};
