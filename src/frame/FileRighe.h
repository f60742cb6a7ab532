#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whole-file reads, line splitting and the two safe ways the archives change a file on disk.
namespace Modulo1 {

// The bytes of a regular file, or nothing when it is missing or cannot be read.
std::optional<std::string> LeggiByte(const std::filesystem::path& percorso);

// Calls `riga(std::string_view)` for each line of `testo`; a line ends at CR LF, LF or a lone CR,
// and a last line without an end counts too.
template <class F>
void PerOgniRiga(std::string_view testo, F&& riga) {
    std::size_t inizio = 0;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c != '\r' && c != '\n') continue;
        riga(testo.substr(inizio, i - inizio));
        if (c == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
        inizio = i + 1;
    }
    if (inizio < testo.size()) riga(testo.substr(inizio));
}

// The lines of `testo`, bytes as they are.
std::vector<std::string> DividiRighe(std::string_view testo);

// Appends `riga` and CR LF; a last line left without its end gets one first, so the new line
// starts a line of its own. On failure whatever reached the disk is taken back: the file keeps its
// old bytes, and a file this call created is removed. A new file is readable by its owner only.
bool AggiungiRiga(const std::filesystem::path& percorso, std::string_view riga);

// Writes the bytes under a temporary name in the same folder, flushes them to disk and renames them
// over `percorso`, so a reader sees the old file or the new one, never a part. The result is
// readable by its owner only. False on any failure, the old file untouched and no temporary left.
bool RiscriviAtomico(const std::filesystem::path& percorso, std::string_view dati);

}  // namespace Modulo1
