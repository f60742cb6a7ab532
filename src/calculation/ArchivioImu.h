#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/Messaggio.h"
#include "calculation/SchedaImu.h"
#include "frame/FileRighe.h"
#include "frame/TabellaComuni.h"

// The calculation archive imu.dat: Windows-1252 text, one record a line ending CR LF. The list of
// lines in memory is kept equal to the file: every write either succeeds and updates both, or
// fails, leaves the file as it was and the list untouched, and says why.
namespace Calcolo {

class ArchivioImu {
  public:
    static constexpr const char* kNomeFile = "imu.dat";
    // A whole record has 34 fields, or 33 in the layout before the cadastral code.
    static constexpr Modulo1::CampiRecord kCampiRecord = {33, 34};

    // The archive in the given folder, loaded at once.
    explicit ArchivioImu(std::filesystem::path cartella);

    const std::filesystem::path& Percorso() const { return percorso_; }

    // Reads the file again. A missing file is an empty archive; a file that exists but cannot be
    // read leaves the list empty and refuses every write until a later load succeeds.
    void Carica();

    // Every line in file order, without its line end.
    const std::vector<std::string>& Righe() const { return righe_; }

    // Hands the lines over without a copy, for a reader that keeps its own; the list stays empty
    // until the next load or Riscrivi.
    std::vector<std::string> CediRighe() { return std::move(righe_); }

    // The first line whose fields 1 to 4 equal those of the key (fields joined with ";"; a missing
    // field reads as empty), the municipalities compared by their one form in the program's list
    // (TabellaComuni::FormaNome): a record archived as "FORLÌ" is the one "FORLI'" stands for.
    std::optional<std::size_t> Trova(std::string_view chiave,
                                     const modCodFis::TabellaComuni& elenco) const;

    // Appends the record as a new last line; the file is created when missing and never rewritten.
    std::optional<Messaggio> Aggiungi(const SchedaImu& scheda);

    // Removes line `indice` and writes the record as the new last line, rewriting the file.
    std::optional<Messaggio> Sostituisci(std::size_t indice, const SchedaImu& scheda);

    // Writes the file anew with these lines, through a temporary file in the same folder renamed
    // over the archive, so a failure leaves the old file whole.
    std::optional<Messaggio> Riscrivi(std::vector<std::string> righe);

  private:
    std::optional<Messaggio> Scrivibile() const;
    // Writes a temporary file in the folder and renames it over the archive.
    std::optional<Messaggio> ScriviAtomico(std::string_view dati) const;

    std::filesystem::path cartella_;
    std::filesystem::path percorso_;
    std::vector<std::string> righe_;
    bool leggibile_ = true;
};

// The lists of the three combo boxes: each value once, in the order of its first line. Taxpayers
// are listed afresh; addresses and municipalities keep the values `precedenti` already holds.
struct ElenchiArchivio {
    std::vector<std::string> contribuenti;  // field 1, Combo1
    std::vector<std::string> indirizzi;     // field 2, Combo3
    std::vector<std::string> comuni;        // field 3, Combo2

    bool operator==(const ElenchiArchivio&) const = default;
};
ElenchiArchivio CaricaElenchi(const std::vector<std::string>& righe,
                              const ElenchiArchivio& precedenti = {});

// Field 34 of the first line whose field 3 is the municipality and whose field 34 is not empty.
std::string CodiceCatastaleDaArchivio(const std::vector<std::string>& righe,
                                      std::string_view comune);

// The code a taxpayer's own lines give a municipality: field 34 of the lines whose field 1 is the
// taxpayer and whose field 3 is that municipality in any spelling (TabellaComuni::FormaNome), read
// without blanks and in capitals. Empty when they give none, or two different ones.
std::string CodiceCatastaleDelContribuente(const std::vector<std::string>& righe,
                                           std::string_view contribuente, std::string_view comune,
                                           const modCodFis::TabellaComuni& elenco);

}  // namespace Calcolo
