#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculation/DatiCalcolo.h"
#include "calculation/Messaggio.h"

// One line of imu.dat: 34 fields separated by ";", neither quoted nor escaped.
struct SchedaImu {
    std::string Contribuente;             // 1, key
    std::string IndirizzoImmobile;        // 2, key
    std::string ComuneUbicazione;         // 3, key
    std::string AnnoContributivo;         // 4, key
    std::string RenditaCatastale;         // 5
    std::string AliquotaImu;              // 6, "," written as "."
    std::string RivalutazioneCatastale;   // 7
    std::string RivalutazioneDominicale;  // 8
    std::string DetrazioneAbitazione;     // 9
    std::string MesiPossesso;             // 10
    std::string MesiPrimoSemestre;        // 11
    std::string MesiSecondoSemestre;      // 12
    std::string QuotaPossesso;            // 13
    std::string TipologiaImmobile;        // 14, kind 0..8
    std::string AbitazionePrincipale;     // 15, "1" or "0"
    std::string ImpostaTotale;            // 16
    std::string TotaleContribuente;       // 17
    std::string DetrazioneTotale;         // 18
    std::string RataAcconto;              // 19, "0.00" when empty
    std::string DetrazioneAcconto;        // 20
    std::string RataSaldo;                // 21
    std::string DetrazioneSaldo;          // 22
    std::string NumeroProprietari;        // 23
    std::string NumeroFigli;              // 24
    std::string QuotaStatoAnno;           // 25, number text
    std::string QuotaComuneAcconto;       // 26
    std::string QuotaStatoAcconto;        // 27
    std::string QuotaComuneSaldo;         // 28
    std::string QuotaStatoSaldo;          // 29
    std::string CodTributoComune;         // 30
    std::string CodTributoStato;          // 31
    std::string CodiceOpzioni;            // 32
    std::string AccontoFisso;             // 33
    std::string CodiceCatastale;          // 34

    static constexpr std::size_t kCampi = 34;

    // The fields in file order, for reading and writing them one by one.
    static const std::array<std::string SchedaImu::*, kCampi>& Campi();

    // The line, fields joined with ";" and no ";" at the end.
    std::string Riga() const;

    // The record of a line, each field read as the n-th text between ";" (empty past the last).
    static SchedaImu DaRiga(std::string_view riga);

    // Fields 1 to 4 joined with ";".
    std::string Chiave() const;

    bool operator==(const SchedaImu&) const = default;
};

namespace Calcolo {

// Field 32: the single payment, the unfit box and the agreed-rent box packed in one digit; the
// unfit box wins when both reductions are set.
std::string CodiceOpzioni(bool unica, bool inagibile, bool concordato);

// The record of the calculation window as it stands: its inputs and the texts and values its last
// calculation (or a record loaded back) left. An empty RataAcconto or RataSaldo is stored "0.00";
// the window keeps that text afterwards.
SchedaImu ComponiScheda(const DatiCalcolo& dati, const RisultatoCalcolo& risultato);

// Why a record cannot be written: a ";", a line break or another control character, or a character
// Windows-1252 cannot hold, in any field. Nothing when it can.
std::optional<Messaggio> ControllaScheda(const SchedaImu& scheda);

// True when a text may become a field: no ";", no control character, only Windows-1252 characters.
bool TestoArchiviabile(std::string_view testo);

// The checks before archiving. `domandaAnno`, when present, is asked first ("No" puts the focus on
// the year and archives nothing); then `rifiuto`, when present, is shown and nothing is archived.
struct ControlloAnagrafica {
    std::optional<Messaggio> domandaAnno;
    std::optional<Messaggio> rifiuto;
};
ControlloAnagrafica ControllaAnagrafica(const DatiCalcolo& dati, int annoCorrente);

// The questions and the confirmation around archiving.
Messaggio DomandaArchiviazione();   // "Vuoi archiviare questi dati?"
Messaggio DomandaSovrascrittura();  // "Questo immobile è già presente nell'archivio." ...
Messaggio ConfermaArchiviazione();  // "Dati archiviati!"
// Archiving refused: an input was changed after the results shown were computed.
Messaggio RisultatiDaRicalcolare();

}  // namespace Calcolo
