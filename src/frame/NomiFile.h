#pragma once

#include <optional>
#include <string>
#include <string_view>

// File names built from typed text (a taxpayer's name, a code typed by hand) must stay plain names
// inside their folder: no separator, drive colon, wildcard or control character, no hidden name.
namespace Modulo1 {

// Every \ / : * ? " < > | and control character becomes "-", and so does a leading ".";
// blanks and every other character stay. UTF-8 in, UTF-8 out.
std::string NomeFileSicuro(std::string_view nome);

// True when `percorso` names an entry directly inside `cartella`, both compared lexically after
// normalisation: not the folder itself, not an entry of a sub-folder, nothing outside it.
bool DirettamenteInCartella(std::string_view cartella, std::string_view percorso);

// The folder joined with the made-safe name, or nothing when the result would not lie directly
// inside the folder (an empty name, for instance).
std::optional<std::string> PercorsoSicuro(std::string_view cartella, std::string_view nome);

// A path fit for a message: a file name longer than `massimo` characters keeps its start and its
// end, joined by "...", so a name typed very long cannot fill the screen; the shortened name has
// `massimo` characters, dots included, for any limit. UTF-8 in and out.
std::string PercorsoPerMessaggio(std::string_view percorso, std::size_t massimo = 80);

}  // namespace Modulo1
