#pragma once

#include <QString>

// The two folders of the program and the tests for files and folders.
namespace Modulo1 {

// The program folder, where the archives and datiF24 live: the per-user data folder
// (~/.local/share/Fiscorama, honouring XDG_DATA_HOME), created with mode 0700 on first use.
// Never ends with a separator.
QString PercorsoApp();
QString CartellaProgramma();

// The temporary folder, always ending with exactly one separator: the private folder
// fiscorama-<uid> in the system temporary folder (TMPDIR, else /tmp), used only when it is a real
// folder of this user with mode 0700; otherwise a fresh private folder made for this run; the
// program folder when the system temporary folder is missing or no private folder can be made.
QString CartellaTemp();

// The folder and the name joined with exactly one separator.
QString UnisciPercorso(const QString& cartella, const QString& nome);

// A regular file that can be opened for reading; never a folder.
bool EsisteFile(const QString& percorso);
// An existing folder.
bool EsisteCartella(const QString& percorso);

// Tests: use these folders instead of the real ones; an empty string restores the real one.
void ImpostaCartelleDiProva(const QString& programma, const QString& temp);

}  // namespace Modulo1
