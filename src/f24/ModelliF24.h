#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The forms made in datiF24: each an FDF file and the PDF of the same base name.
namespace ModelliF24 {

// The FDF files directly in the folder, by name ignoring letter case; none when it is missing.
std::vector<std::string> ElencoFdf(const std::filesystem::path& cartella);

// The list row of one FDF file name: the taxpayer cut to 18 characters, an empty column, the
// code, the payment word, the year and the sheet mark ("1", "2", "s" or "-"), joined by
// `separatore`. The pieces after the taxpayer are read from the end, so a taxpayer's name holding
// "_" stays whole. Pieces a name lacks are empty.
std::string RigaModello(std::string_view nomeFdf, std::string_view separatore = ";");

// The PDF of the FDF's base name.
std::string NomePdf(std::string_view nomeFdf);

// Deletes one form (the FDF, then its PDF); the names that could not be deleted.
std::vector<std::string> EliminaModello(const std::filesystem::path& cartella,
                                        std::string_view nomeFdf);

// Deletes every regular file directly in the folder (links are left alone), then the folder
// when it is empty. The names of what remains, the folder's own name last when it remains.
std::vector<std::string> EliminaTutto(const std::filesystem::path& cartella);

}  // namespace ModelliF24
