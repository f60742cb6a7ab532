#pragma once

#include <QString>

// The embedded pages, forms and municipality list, written to files on every request and replaced
// whole, through a temporary name. Each writer says whether the file now holds the resource; an
// opener that could not write tells the user and opens nothing.
namespace Modulo1 {

// Writes page `numero` (101..108) to the temporary folder under `nomeFile` and opens it. False when
// the file could not be written (the user has been told) or the desktop would not open it.
bool ApriPaginaHtml(const QString& nomeFile, int numero);

// Blank forms into the temporary folder ("f24imu.pdf", "f24imusemplificato.pdf",
// "dichiarazioneIMU.pdf"), then opened.
bool ApriF24Vuoto();
bool ApriF24SemplificatoVuoto();
bool ApriDichiarazioneVuota();

// The F24 templates copied to datiF24/<base>.pdf in the program folder; not opened. datiF24 must
// exist already, and the base must be a plain file name: otherwise nothing is written.
bool CreaF24Pdf(const QString& base);
bool CreaF24SemplificatoPdf(const QString& base);

}  // namespace Modulo1

namespace modCodFis {

// Writes page `numero` to the temporary folder under `nomeFile` without opening it.
bool SalvaRisorsaHtml(const QString& nomeFile, int numero);

}  // namespace modCodFis
