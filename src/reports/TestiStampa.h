#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text work of the reports, on UTF-8 text counted in characters.
namespace Stampe {

// Every word with a capital first letter and the other letters small; words are separated by
// blanks, tabs and line breaks only ("D'ANGELO" gives "D'angelo").
std::string Iniziali(std::string_view testo);

// The first n characters.
std::string Primi(std::string_view testo, int n);

// The notes cut into rows of at most `larghezza` characters, a closing blank included: split at
// every blank (line breaks stay inside their word), a word that does not fit begins the next row,
// a word longer than a row fills the current row and goes on, uncut, in the next.
std::vector<std::string> SpezzaTesto(std::string_view testo, int larghezza);

}  // namespace Stampe
