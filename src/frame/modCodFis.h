#pragma once

#include "frame/TabellaComuni.h"

#include <QString>

// The municipality table of the windows that look codes up (code search, tax code).
namespace modCodFis {

// The tables loaded by CaricaComuni: ComuniNome, ComuniCodice, ComuniProv.
inline TabellaComuni Comuni;

// Province of the entry the last lookup found; empty after a lookup that found nothing.
inline QString ProvinciaComune;
// Set by a lookup that found nothing; a successful one leaves it as it was.
inline bool ErroreComune = false;

// Writes the embedded list to the temporary folder as "codfis.imu" (start-up); reports nothing.
bool EstraiFileComuni();

// Fills the tables from "codfis.imu" of the temporary folder, or from the embedded list when that
// file cannot be read or holds no entry. False, after one message, when both fail.
bool CaricaComuni();

// Empties the tables (the windows that loaded them, when they close).
void SvuotaComuni();

// The program's list of municipalities, for windows that look a code up as a name is typed:
// loaded from the embedded list on first use and kept to exit, apart from the tables above.
// Empty when the list cannot be read.
const TabellaComuni& ElencoComuni();

// The cadastral code of the municipality of that name, or empty after the not-found message.
// Sets ProvinciaComune, and ErroreComune on failure; "san remo" in the caller's text becomes
// "SANREMO".
QString CodiceComune(QString& nome);

// Deletes "codfis.imu" of the temporary folder when present.
void EliminaFileComuni();

}  // namespace modCodFis
