#pragma once

#include "calculation/DatiCalcolo.h"
#include "calculation/DialogoSenzaPrincipale.h"

#include <array>
#include <functional>

class QLabel;
class QPushButton;

// "Calcolo abitazione principale in tre rate": the results of the three-instalment calculation,
// shown with the main window hidden.
class frmTreRate : public DialogoSenzaPrincipale {
    Q_OBJECT
  public:
    explicit frmTreRate(QWidget* genitore);

    // Writes the ten results into the labels.
    void MostraRisultato(const Calcolo::RisultatoTreRate& risultato);

    // Writes the report "fiscoramarate.pdf" of the shown results and opens it.
    void StampaTreRatePdf();
    // The procedure behind it: the reports stand above this window, so the program's shell hands
    // it over at start-up.
    static std::function<void(const frmTreRate&)>& ProceduraStampa();

    std::array<QLabel*, 10> lblEtichetta{};
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

  private:
    void Stampa();
};
