#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Why a folder takes no files, found by trying, since a refused lock or open only says "denied" or
// "unknown".
namespace Modulo1 {

// How the trial file is made: with no name where the file system allows it, so that it never
// outlives the process, else with a name; or with a name in any case, as on a file system that
// makes no unnamed files.
enum class FileDiProva { SenzaNomeDovePossibile, ConNome };

// The error number of making the folder when it is missing (with its missing parents), then of
// creating a small file in it and writing it to disk; 0 when all of it went through. A named trial
// file (".fiscorama-prova-" and six ASCII letters or digits) is removed, whatever the result.
int ErroreScritturaCartella(const std::filesystem::path& cartella,
                            FileDiProva file = FileDiProva::SenzaNomeDovePossibile);

// Whether `nome` is the name of a named trial file, whatever the locale.
bool NomeDiProva(std::string_view nome);

// The cause of a failed write, open, lock or removal in Italian words for the user: "disco in sola
// lettura", "disco pieno", "permesso negato"...; "errore di sistema" and the number for a cause
// outside the table, never the system's own description, which is English under the C locale.
std::string CausaErroreScrittura(int codice);

// ": " and that cause, to follow the name of the file in a message; nothing for 0, when the failure
// left no error number.
std::string DopoIlNomeLaCausa(int codice);

}  // namespace Modulo1
