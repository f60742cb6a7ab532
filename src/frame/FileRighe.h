#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whole-file reads, line splitting and the two safe ways the archives change a file on disk.
namespace Modulo1 {

// The regular file at `percorso` (a link to one included) open for reading, or -1. Nothing else
// that stands there is opened, and a fifo put there meanwhile is never waited on; `st` holds what
// was opened.
int ApriFileRegolare(const std::filesystem::path& percorso, struct stat& st);

// The bytes of a regular file, or nothing when it is missing, cannot be read or is no regular file
// (a fifo there is never waited on).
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

// The text without the UTF-8 byte order mark some editors put at its start.
std::string_view SenzaBom(std::string_view testo);

// The numbers of ";"-separated fields a whole record of an archive may have.
using CampiRecord = std::initializer_list<int>;

// Where the last line of `dati` starts when an interrupted write left it: it has no line end, and
// it holds a NUL byte or a number of fields no whole record has. Nothing when the file ends well.
std::optional<std::size_t> InizioCodaInterrotta(std::string_view dati, CampiRecord campi);

// The archive's bytes, without a byte order mark; nothing when it is missing or unreadable. A last
// line an interrupted write left is never returned: it is added to "<archive>.scarto" beside the
// archive, cut from the file, and announced once (AvvisoArchivi).
std::optional<std::string> LeggiArchivio(const std::filesystem::path& percorso, CampiRecord campi);

// The same for the last line alone, without reading the rest of the file (start-up).
void ControllaCodaArchivio(const std::filesystem::path& percorso, CampiRecord campi);

// The bytes read to find the last lines of archives since the process started, and the bytes
// placed or moved in those lines: the work of that search, which tests bound by the size of the
// line.
std::uint64_t LavoroUltimaRiga();

// Appends `riga` and CR LF and flushes them to disk. A last line an interrupted write left is set
// aside first, as LeggiArchivio does; a whole last line left without its end gets one, so the new
// line starts a line of its own; after a byte order mark alone it is the first line. The space is
// reserved before the bytes go in, so a crash leaves a last line that reads as interrupted, never a
// shorter record. On failure (full disk, file-size limit) the file keeps its old bytes, and a file
// this call created is removed. A new file is readable by its owner only.
bool AggiungiRiga(const std::filesystem::path& percorso, std::string_view riga, CampiRecord campi);

// Writes the bytes under a temporary name in the same folder, flushes them to disk and renames them
// over `percorso`, then flushes the folder, so a reader sees the old file or the new one, never a
// part. The result is readable by its owner only. False on any failure, the old file untouched, no
// temporary left, and errno the error number of the step that failed.
bool RiscriviAtomico(const std::filesystem::path& percorso, std::string_view dati);

// A fresh name beside `destinazione` for the temporary file that will replace it.
std::filesystem::path NomeTemporaneo(const std::filesystem::path& destinazione);
// A temporary name of a replaced file: one NomeTemporaneo gives, or "<name>.<clock>.<counter>.tmp".
bool NomeDiTemporaneo(std::string_view nome);

// Writes every byte of `dati` at `posizione` of the open file `fd`, going on after short writes.
// With `aMeta`, the first half (size / 2 bytes, when there is one) goes in first and the crash
// point of that name comes between the halves.
bool ScriviTutto(int fd, std::string_view dati, off_t posizione, const char* aMeta = nullptr);
// Flushes an open file to disk.
bool Sincronizza(int fd);

// Flushes a folder's entries (a rename or a new file in it) to disk.
bool SincronizzaCartella(const std::filesystem::path& cartella);
// Flushes a file written by other means (a stream already closed) to disk.
bool SincronizzaFile(const std::filesystem::path& file);

// Whether `percorso` names a regular file of this user, looked at without following a link; `st`
// holds what was seen.
bool FileNostro(const std::filesystem::path& percorso, struct stat& st);

// Where the announcements of set-aside lines go; without a receiver they wait in a list.
void ImpostaAvvisoArchivi(std::function<void(const std::string&)> ricevente);
std::vector<std::string> PrendiAvvisiArchivi();

}  // namespace Modulo1
