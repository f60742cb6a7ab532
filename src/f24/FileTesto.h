#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whole-file reads and writes of the F24 files. A rewrite goes to a temporary name in the same
// folder and is renamed over the target, so a failure never leaves a partial file behind.
namespace FileF24 {

// The bytes of a regular file, or nothing when it cannot be read.
std::optional<std::string> Leggi(const std::filesystem::path& percorso);

// Writes the bytes under a temporary name and renames it over `percorso`; a new file is readable
// by its owner only. False on any failure, the old file untouched.
bool ScriviAtomico(const std::filesystem::path& percorso, std::string_view dati);

// Lines of a text: each ends at CR LF, CR or LF; a last line without an end counts too.
std::vector<std::string> DividiRighe(std::string_view testo);

}  // namespace FileF24
