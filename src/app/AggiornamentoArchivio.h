#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// One-time upgrade of the calculation archive "imu.dat" from the older 33-field layout: every
// line gets one more, empty, field at its end.
namespace Modulo1 {

// The file's lines, split at CR LF, CR or LF; a line end at the very end adds no empty line.
std::vector<std::string> RigheArchivio(const std::string& contenuto);

// True when the file can be read and one of its lines has exactly 33 fields (32 ";").
bool ArchivioDaAggiornare(const std::filesystem::path& archivio);

// Where the old archive goes: "imuold.dat", or when that exists the first free "imuold1.dat",
// "imuold2.dat" ... of the folder. An older backup is never replaced.
std::filesystem::path NomeCopiaArchivio(const std::filesystem::path& cartella);

struct EsitoAggiornamento {
    bool riuscito = false;
    std::filesystem::path copia;  // the old archive under its new name
    std::string errore;           // the step that failed, for the message
};

// Writes the upgraded lines (each followed by ";" and CR LF) to a temporary file of the folder,
// gives the old "imu.dat" its backup name as well, then renames the temporary file over
// "imu.dat": at no moment is there no "imu.dat". Any failure is undone: the archive stays as it
// was and no temporary file is left.
EsitoAggiornamento AggiornaFileArchivio(const std::filesystem::path& cartella);

// For tests: runs with the path of the new file just before it is renamed over "imu.dat", so that
// something else may stand there by then. Empty: nothing runs.
void ImpostaPrimaDellaSostituzione(
    std::function<void(const std::filesystem::path& temporaneo)> azione);

// At start-up, after a crash during an upgrade: one stopped before the new file took the place
// of "imu.dat" is undone (the temporary file and the backup it made go, the next start asks
// again); one that left no "imu.dat" at all is finished from the backup. Only a file of this user
// with one name counts as what an upgrade left at the temporary name.
void RiprendiAggiornamento(const std::filesystem::path& cartella);

}  // namespace Modulo1
