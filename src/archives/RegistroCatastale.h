#pragma once

#include <string>
#include <string_view>
#include <vector>

// The cadastral register browser over the lines of imucat.dat, and what it hands to the
// calculation window.
namespace Catastale {

// Each field 1 once (exact comparison), in the sorted list's order: the owner box.
std::vector<std::string> Proprietari(const std::vector<std::string>& righe);

// Each text of field `campo` once (exact comparison), in the sorted list's order: letters
// compared without regard to case or accent.
std::vector<std::string> ValoriDistinti(const std::vector<std::string>& righe, int campo);

// One row of an owner's list: four cells joined by ";" (municipality cut or padded to 12,
// description to 25, the cadastral income and the dominical income or "    ---"), and the index
// of its line.
struct RigaElenco {
    std::string testo;
    int indice = 0;

    bool operator==(const RigaElenco&) const = default;
};

// The owner's buildings, then land, then building land, each group in list order; lines of any
// other type are left out.
std::vector<RigaElenco> RigheProprietario(const std::vector<std::string>& righe,
                                          std::string_view proprietario);

// The kind of property of the calculation window for a record's type and category; -1 for a
// type that is none of the three.
int TipoImmobileDaCatasto(std::string_view tipologia, std::string_view categoria);

// The text less one trailing "%".
std::string TogliPercento(std::string_view testo);

// What a record writes into the calculation window.
struct DatiPerCalcolo {
    std::string contribuente;  // Combo1
    std::string indirizzo;     // Combo3
    std::string comune;        // Combo2, in capitals
    std::string reddito;       // Text3
    std::string possesso;      // Text9
    int tipo = 0;              // Option1

    bool operator==(const DatiPerCalcolo&) const = default;
};
DatiPerCalcolo PerCalcolo(std::string_view riga);

// The CSV export: the header, then the lines in file order, fields joined with ",". Rooms,
// metres, share and incomes that are Italian numbers are written with a decimal point and no
// thousands marks; every other field as CellaCsv writes it.
std::vector<std::string> RigheCsv(const std::vector<std::string>& righe);

// The 51 rows of the categories table: group after group, an empty row between two groups; a
// category row is its code, a tab and its description.
const std::vector<std::string>& RigheCategorie();

// The code of a row of that table, "" for a separator row or a row outside it.
std::string CodiceSelezionato(int riga);

}  // namespace Catastale
