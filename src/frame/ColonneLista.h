#pragma once

#include <string>
#include <string_view>
#include <vector>

// The arithmetic of the column lists: items of separated cells rewritten as aligned columns,
// and the range of the one scroll bar shared by lists shown side by side.
namespace Modulo1 {

// A number in the Italian form, as the list formatting judges a cell: blanks around, a sign,
// digits grouped with ".", decimals after ",", an exponent. An empty cell is not a number.
bool NumeroItaliano(std::string_view cella);

// Rewrites every item, split at `separatore`, into columns as wide as their longest cell: number
// columns right-aligned, the others left-aligned, padded with the first character of
// `riempimento` and followed by the whole `riempimento`; blanks around each row are removed. An
// empty `riempimento` pads nothing. The rows are index for index with the items; besides them
// come each item's own cells and, for every column, whether it is a number column.
// `numeriche` says it for the first columns whatever their cells hold, so a column keeps one
// alignment however its rows change; a column past those is a number column when every cell is
// a number or "---", and a column without a cell is a text column.
struct ColonneDisposte {
    std::vector<std::string> righe;
    std::vector<std::vector<std::string>> celle;
    std::vector<bool> numeriche;
};
ColonneDisposte DisponiColonne(const std::vector<std::string>& voci, std::string_view separatore,
                               std::string_view riempimento,
                               const std::vector<bool>& numeriche = {});

// The shared scroll bar: hidden while every row fits.
struct BarraMultiLista {
    bool visibile = false;
    int massimo = 0;
    int passoGrande = 1;

    bool operator==(const BarraMultiLista&) const = default;
};

BarraMultiLista CalcolaBarra(int righe, int righeVisibili);

// Whole rows that fit a list area.
int RigheVisibili(int altezzaArea, int altezzaRiga);

}  // namespace Modulo1
