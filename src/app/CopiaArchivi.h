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

// Whether the two paths name one file (through a link, "..", or as the same path).
bool StessoFile(const std::filesystem::path& uno, const std::filesystem::path& altro);

// Copies an archive of cadastral records over `destinazione` as CopiaSicura does, less its lines
// that hold no record (empty, or separators among blanks): the register would read each as a
// record with every field empty.
EsitoCopia CopiaCatastale(const std::filesystem::path& sorgente,
                          const std::filesystem::path& destinazione);

// The records a cadastral archive holds: its lines that are neither empty nor made of separators
// among blanks; 0 when it is missing.
int RecordCatastali(const std::filesystem::path& file);

// Why a file is no archive of cadastral records.
enum class DifettoCatastale {
    Illeggibile,  // the file cannot be read
    SenzaRecord,  // no line holds a record
    Campi,        // a line does not hold 18 fields (a lone CR spoils its line)
    Controllo,    // a line holds NUL or another control character
};

struct RigaDifettosa {
    DifettoCatastale difetto;
    int riga = 0;  // from 1, for a fault of one line

    bool operator==(const RigaDifettosa&) const = default;
};

// An archive of cadastral records holds lines of 18 ";"-separated fields, ended by CR LF or LF,
// and no other control character; empty lines and lines of separators among blanks hold no record
// and are passed over. Gives the first fault, nothing when the file is sound.
std::optional<RigaDifettosa> RigaNonCatastale(const std::filesystem::path& file);

struct CopiaMancata {
    std::string archivio;
    EsitoCopia esito;
};

// "Copia di sicurezza effettuata." and "Salvato 1 archivio." / "Salvati n archivi.".
std::string MessaggioSalvataggio(int copiati);
// "Copia di sicurezza ripristinate." and "Ripristinato 1 archivio." / "Ripristinati n archivi.".
std::string MessaggioRipristino(int copiati);
// The question before an import replaces a register that holds `record` records.
std::string DomandaImportazione(int record);
// Names each archive that was not copied, and why.
std::string MessaggioCopieMancate(const std::vector<CopiaMancata>& mancate);

}  // namespace Modulo1
