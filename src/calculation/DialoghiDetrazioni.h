#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculation/Messaggio.h"

// The arithmetic of the dialogs frmFigli (deduction for the children) and frmPertinenze (income of
// the main home and its appurtenances).
namespace Calcolo {

struct RigaFiglio {
    bool abilitata = false;
    std::string txtMesi = "0";
    std::string lblDet = "0,00";
};

struct DialogoFigli {
    std::array<RigaFiglio, 8> righe;
    std::string lblTotFigli = "0,00";
    std::string lblTotDet = "0,00";
};

// The dialog as the calculation window opens it: one enabled row of 12 months for each child
// counted in txtFigli (at most eight), the others disabled with 0 months.
DialogoFigli ApriFigli(std::string_view txtFigli);

// Months of one row changed: above 12 the text becomes "12"; the row's deduction (50 / 12 euro a
// month) and both totals follow.
void CambiaMesi(DialogoFigli& dialogo, std::size_t riga, std::string testo);

// The children's deduction of one row, formatted.
std::string DetrazioneFiglio(std::string_view mesi);

// The sum of the shown child deductions, and that sum plus the base deduction of 200.
std::string TotaleFigli(const std::array<RigaFiglio, 8>& righe);
std::string DetrazioneTotale(std::string_view lblTotFigli);

// ((main home + appurtenance 1) + appurtenance 2) + appurtenance 3, "#,##0.00"; an empty box
// counts 0. Empty when a box holds no amount.
std::string TotalePertinenze(std::string_view txtPrinc, std::string_view txtPert1,
                             std::string_view txtPert2, std::string_view txtPert3);

// The refusal of "Copia il totale" for the first box that holds no amount, naming it.
std::optional<Messaggio> ControllaPertinenze(std::string_view txtPrinc, std::string_view txtPert1,
                                             std::string_view txtPert2, std::string_view txtPert3);

}  // namespace Calcolo
