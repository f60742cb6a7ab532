#pragma once

#include <QString>

// The check made before a report file is written: is it held open by another program?
namespace FileInUso {

enum class StatoFile { Mancante, Bloccato, Libero };

// True when the file system has an entry at that path (a dangling link included).
bool TrovaFile(const QString& percorso);

// Mancante when there is no entry; Bloccato when the file cannot be opened for reading or another
// process holds a lock on it (probed with a non-blocking exclusive flock, released at once);
// Libero otherwise. Keeps no handle.
StatoFile FileBloccato(const QString& percorso);

// True when the file is held by another program, after telling the user; false, silently, when
// it is missing or free.
bool ControllaFileInUso(const QString& percorso);

}  // namespace FileInUso
