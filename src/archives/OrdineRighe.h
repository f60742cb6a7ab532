#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The order of the hidden sorted lists of whole archive lines: ascending, letters compared without
// regard to case or accent, ties broken byte by byte so the order never depends on insertion.
namespace Archivi {

bool Precede(std::string_view a, std::string_view b);

void OrdinaRighe(std::vector<std::string>& righe);

// Inserts the line at its place and returns that place.
std::size_t InserisciOrdinata(std::vector<std::string>& righe, std::string riga);

// A text cut or padded with blanks to exactly `larghezza` characters (not bytes).
std::string Adatta(std::string_view testo, std::size_t larghezza);

}  // namespace Archivi
