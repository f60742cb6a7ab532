#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "archives/SchedaCatastale.h"
#include "calculation/Messaggio.h"

// The cadastral archive imucat.dat: Windows-1252 text, one SchedaCatastale a line ending CR LF.
// Every write leaves either the new file or the old one whole, never a part: rewrites go through
// a temporary file renamed over the archive, and a failure says why.
namespace Catastale {

class ArchivioCatastale {
  public:
    static constexpr const char* kNomeFile = "imucat.dat";

    explicit ArchivioCatastale(std::filesystem::path cartella);

    const std::filesystem::path& Percorso() const { return percorso_; }
    bool Esiste() const;

    // Every line in file order, without its line end; empty when the file is missing or cannot
    // be read.
    std::vector<std::string> Leggi() const;

    // Appends one line; the file is created when missing, and a last line left without its end
    // gets one first.
    std::optional<Calcolo::Messaggio> Aggiungi(const std::string& riga) const;

    // Writes the file anew with these lines; with none, deletes it.
    std::optional<Calcolo::Messaggio> Riscrivi(const std::vector<std::string>& righe) const;

  private:
    std::filesystem::path cartella_;
    std::filesystem::path percorso_;
};

// Lines of Windows-1252 text ending CR LF, LF or a lone CR, as UTF-8.
std::vector<std::string> DividiRighe(std::string_view byte);

}  // namespace Catastale
