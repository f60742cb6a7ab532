#pragma once

#include <QString>

#include <functional>

// How the totals window reaches the F24 windows, and what they hand back to it. The main window is
// hidden before these are called; the F24 windows show it again when they close.
namespace FinestreF24 {

// Shows the F24 window (not modal) for the rows in Modulo1::RigheF24. With `soloSemplificato`,
// or with more than 8 rows, only the simplified form can be chosen until the window's "Chiudi".
void MostraF24(bool soloSemplificato);

// Shows the list of the F24 forms made (not modal).
void MostraModelliF24();

// The folder of the forms made: the program folder's "datiF24".
QString CartellaModelli();

// Enables the totals window's "Archivio modelli F24" exactly while datiF24 exists.
void AggiornaArchivioModelli();

// The text of a control of the totals window (a combo box's text, a label's caption), or empty
// when that window is not loaded.
QString TestoTotali(const char* nomeControllo);

// The document that shows the form made whose FDF is `nomeFdf` in datiF24. On Windows the FDF
// itself, which the viewer fills from the template it names. Elsewhere no viewer opens an FDF or
// runs the form's scripts: the PDF of the same base name beside it is filled with its values into
// the temporary folder, and that file is the document. Empty after a message naming the file at
// fault.
QString DocumentoModello(const QString& nomeFdf);

// The template writers of the compilation: the program's embedded templates unless a test
// installs others. Each writes datiF24/<base>.pdf and says whether the file now holds it.
using ScrittoreModello = std::function<bool(const QString& base)>;
void ImpostaScrittoriModelli(ScrittoreModello normale, ScrittoreModello semplificato);
bool CreaModelloNormale(const QString& base);
bool CreaModelloSemplificato(const QString& base);

}  // namespace FinestreF24

namespace Modulo1 {

// True while the tax-code calculator was opened from the F24 window.
inline bool CFdaF24 = false;
// Base name of the files of the last F24 compilation.
inline QString NomeFileF24;

}  // namespace Modulo1
