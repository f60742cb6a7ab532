#pragma once

#include <filesystem>

// What start-up does to the program folder before anything reads it, after the previous run
// may have been cut short (a crash, a power cut, a full disk).
namespace Modulo1 {

// The folder, the archives, their backups and set-aside lines lose every permission of group and
// others (the owner keeps theirs, read-only included); an upgrade a crash interrupted is finished
// or undone; temporary files a crash left (in the folder and in datiF24) and the trial files of
// starts killed while they tried the folder (in the folder) are removed; a last line an interrupted
// append left in an archive is set aside and announced (LeggiArchivio).
void ManutenzioneAvvio(const std::filesystem::path& cartella);

}  // namespace Modulo1
