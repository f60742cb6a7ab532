#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Copies of the archives for backup, restore and import. A copy never leaves a half-written
// file behind: it is written beside its destination under a temporary name and renamed over it.
namespace Modulo1 {

// The archives that backup and restore copy, in this order.
inline constexpr std::array<std::string_view, 3> ArchiviProgramma = {"imu.dat", "imucat.dat",
                                                                     "imuf24.dat"};

enum class EsitoCopia { Copiato, StessoFile, Errore };

// Copies a file whole, byte for byte, over `destinazione`. A source that is the destination
// itself is left alone (StessoFile); on any failure the destination is as it was.
EsitoCopia CopiaSicura(const std::filesystem::path& sorgente,
                       const std::filesystem::path& destinazione);

// An archive of cadastral records holds lines of 18 ";"-separated fields, ended by CR LF or LF.
// Gives the number (from 1) of the first non-empty line that does not (a lone CR spoils its line),
// nothing when every line does; 0 when no line holds a record; -1 when the file cannot be read.
std::optional<int> RigaNonCatastale(const std::filesystem::path& file);

struct CopiaMancata {
    std::string archivio;
    EsitoCopia esito;
};

// "Copia di sicurezza effettuata." and "Salvato 1 archivio." / "Salvati n archivi.".
std::string MessaggioSalvataggio(int copiati);
// "Copia di sicurezza ripristinate." and "Ripristinato 1 archivio." / "Ripristinati n archivi.".
std::string MessaggioRipristino(int copiati);
// Names each archive that was not copied, and why.
std::string MessaggioCopieMancate(const std::vector<CopiaMancata>& mancate);

}  // namespace Modulo1
