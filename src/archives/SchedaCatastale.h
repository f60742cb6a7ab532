#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calculation/Messaggio.h"

// One line of imucat.dat: 18 fields separated by ";", neither quoted nor escaped. The notes keep
// their line breaks as "\".
struct SchedaCatastale {
    std::string Nome;               // 1, key
    std::string Comune;             // 2, key
    std::string Ubicazione;         // 3, key
    std::string Tipologia;          // 4, "0" building, "1" land, "2" building land
    std::string Partita;            // 5
    std::string Sezione;            // 6
    std::string Foglio;             // 7
    std::string Numero;             // 8
    std::string Subalterno;         // 9
    std::string Categoria;          // 10
    std::string Classe;             // 11
    std::string Vani;               // 12
    std::string Metri;              // 13
    std::string Possesso;           // 14, may end with "%" in imported records
    std::string RenditaCatastale;   // 15, "#,##0.00" or empty
    std::string RedditoAgrario;     // 16
    std::string RedditoDominicale;  // 17
    std::string Annotazioni;        // 18, "\" for each line break

    static constexpr std::size_t kCampi = 18;

    static const std::array<std::string SchedaCatastale::*, kCampi>& Campi();

    std::string Riga() const;
    static SchedaCatastale DaRiga(std::string_view riga);

    // Fields 1 to 3 joined with ";".
    std::string Chiave() const;

    bool operator==(const SchedaCatastale&) const = default;
};

namespace Catastale {

// The key of a stored line: its fields 1 to 3 joined with ";".
std::string ChiaveRiga(std::string_view riga);

// Notes as typed (CR LF, LF or CR between lines) to the field, and back with CR LF.
std::string NoteInCampo(std::string_view note);
std::string NoteDaCampo(std::string_view campo);

// Field 4 from the three type boxes: the highest checked index, "0" when none is checked.
std::string TipologiaDaCaselle(const std::array<bool, 3>& caselle);

// The type box a stored field 4 checks, or nothing when it names none of the three.
std::optional<int> CasellaDaTipologia(std::string_view tipologia);

// The four checks before saving, in order; the message names the control to focus.
std::optional<Calcolo::Messaggio> ControllaDati(const SchedaCatastale& scheda);

// Why a record cannot be written: a ";", a control character, or a character Windows-1252 cannot
// hold, in some field; nothing when it can.
std::optional<Calcolo::Messaggio> ControllaScheda(const SchedaCatastale& scheda);

}  // namespace Catastale
