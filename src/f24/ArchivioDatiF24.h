#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The payer archive imuf24.dat: Windows-1252 text, one record a line ending CR LF, in the order of
// saving. The lines in memory are kept equal to the file: every write rewrites the whole file
// under a temporary name renamed over it, so a failure leaves the old file whole and the lines
// as they were.
class ArchivioDatiF24 {
  public:
    static constexpr const char* kNomeFile = "imuf24.dat";
    // The number of fields of a whole record.
    static constexpr int kCampi = 14;

    // The archive in the given folder, loaded at once.
    explicit ArchivioDatiF24(std::filesystem::path cartella);

    const std::filesystem::path& Percorso() const { return percorso_; }

    // Reads the file again; a missing or unreadable file is an empty archive. A last line an
    // interrupted write left is set aside (Modulo1::LeggiArchivio).
    void Carica();

    // Every line in file order, UTF-8, without its line end.
    const std::vector<std::string>& Righe() const { return righe_; }

    // The first line whose fields 1 and 14, joined with ";", equal the key.
    std::optional<std::size_t> Trova(std::string_view chiave) const;

    // Adds the line at the end of the file; a last line left without its end gets one first. A
    // line holding a line break, another control character or DEL is refused by every write.
    bool Aggiungi(const std::string& riga);

    // Removes line `indice` and adds `riga` at the end.
    bool Sostituisci(std::size_t indice, const std::string& riga);

    // Removes line `indice`; the file goes when no line remains.
    bool Elimina(std::size_t indice);

  private:
    bool Scrivi(const std::vector<std::string>& righe);

    std::filesystem::path percorso_;
    std::vector<std::string> righe_;
};
