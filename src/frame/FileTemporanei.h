#pragma once

#include <QString>

// Deleting the program's own files from the temporary folder (the list is in ElencoFileTemp.h).
// Every deletion is tried only for an existing file, ignores failures and never touches another
// file of the folder.
namespace Modulo1 {

// Deletes that file of the temporary folder when present; the name must be a plain file name.
void CancellaFileTemp(const QString& nomeFile);
void EliminaFileTemp(const QString& nomeFile);

// Deletes the program's ten PDF files (reports and blank forms) of the temporary folder.
void CancellaPdfTemp();

// Deletes the F24 forms filled for viewing ("f24imu_" + base name + ".pdf"), regular files directly
// in the temporary folder; the forms made stay in datiF24.
void CancellaF24Compilati();

// The exit clean-up. When the main window is asked to close: the PDF files and the filled F24
// forms, then "codfis.imu".
void PuliziaRichiestaChiusura();
// After the main window has closed: the seven pages, then "catasto.csv".
void PuliziaDopoChiusura();

}  // namespace Modulo1
