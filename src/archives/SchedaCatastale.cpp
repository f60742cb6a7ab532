/*
 * Converts a cadastral record between its 18 member strings and one ";"-joined line of imucat.dat,
 * and checks a record before it is stored. Campi lists the members in field order, so Riga, DaRiga
 * and ControllaScheda all walk the same table, and a field's place in the file is its place in
 * that array. The free functions convert the notes, the three type boxes and field 4, build the
 * key of a stored line, and return the first message that stops a save.
 */
#include "archives/SchedaCatastale.h"

#include "frame/Cp1252.h"
#include "frame/TestoImporti.h"

const std::array<std::string SchedaCatastale::*, SchedaCatastale::kCampi>&
SchedaCatastale::Campi() {
    // The array is built once, on the first call. Reordering or inserting an entry changes which
    // text lands in which column of every line read or written.
    static const std::array<std::string SchedaCatastale::*, kCampi> campi{
        &SchedaCatastale::Nome,
        &SchedaCatastale::Comune,
        &SchedaCatastale::Ubicazione,
        &SchedaCatastale::Tipologia,
        &SchedaCatastale::Partita,
        &SchedaCatastale::Sezione,
        &SchedaCatastale::Foglio,
        &SchedaCatastale::Numero,
        &SchedaCatastale::Subalterno,
        &SchedaCatastale::Categoria,
        &SchedaCatastale::Classe,
        &SchedaCatastale::Vani,
        &SchedaCatastale::Metri,
        &SchedaCatastale::Possesso,
        &SchedaCatastale::RenditaCatastale,
        &SchedaCatastale::RedditoAgrario,
        &SchedaCatastale::RedditoDominicale,
        &SchedaCatastale::Annotazioni,
    };
    return campi;
}

std::string SchedaCatastale::Riga() const {
    std::string riga;
    for (std::size_t i = 0; i < kCampi; ++i) {
        // The separator goes only between fields, so a record yields 17 semicolons and no trailing
        // one.
        if (i > 0) riga += ';';
        riga += this->*Campi()[i];
    }
    return riga;
}

SchedaCatastale SchedaCatastale::DaRiga(std::string_view riga) {
    SchedaCatastale s;
    // Campo counts from 1, hence i + 1: member 0, Nome, takes field 1.
    for (std::size_t i = 0; i < kCampi; ++i)
        s.*Campi()[i] = Modulo1::Campo(riga, ";", static_cast<int>(i) + 1);
    return s;
}

std::string SchedaCatastale::Chiave() const {
    return Nome + ';' + Comune + ';' + Ubicazione;
}

namespace Catastale {

// Gives the same text as Chiave would give on the record DaRiga reads from this line, without
// building that record.
std::string ChiaveRiga(std::string_view riga) {
    return Modulo1::Campo(riga, ";", 1) + ';' + Modulo1::Campo(riga, ";", 2) + ';' +
           Modulo1::Campo(riga, ";", 3);
}

std::string NoteInCampo(std::string_view note) {
    std::string campo;
    for (std::size_t i = 0; i < note.size(); ++i) {
        const char c = note[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one break, so its LF is skipped: "a\r\nb\nc" becomes "a\b\c", and each lone
            // CR or LF also counts as one break.
            if (c == '\r' && i + 1 < note.size() && note[i + 1] == '\n') ++i;
            campo += '\\';
        } else {
            campo += c;
        }
    }
    return campo;
}

std::string NoteDaCampo(std::string_view campo) {
    std::string note(campo);
    // Every "\" becomes CR LF, so a note typed with bare LF comes back with CR LF.
    Modulo1::Sostituisci(note, "\\", "\r\n");
    return note;
}

std::string TipologiaDaCaselle(const std::array<bool, 3>& caselle) {
    int tipo = 0;
    // Later boxes overwrite earlier ones. {true, false, true} gives "2", and all false leaves "0".
    for (int k = 0; k < 3; ++k)
        if (caselle[static_cast<std::size_t>(k)]) tipo = k;
    return std::to_string(tipo);
}

std::optional<int> CasellaDaTipologia(std::string_view tipologia) {
    // Only these exact texts match; " 1" or "01" give nothing.
    if (tipologia == "0") return 0;
    if (tipologia == "1") return 1;
    if (tipologia == "2") return 2;
    return std::nullopt;
}

namespace {

Calcolo::Messaggio Avviso(const char* testo, const char* controllo) {
    Calcolo::Messaggio m;
    m.testo = testo;
    m.icona = Calcolo::IconaMessaggio::Informazione;
    m.controllo = controllo;
    return m;
}

}  // namespace

std::optional<Calcolo::Messaggio> ControllaDati(const SchedaCatastale& s) {
    // The checks run in this order and the first failing one is returned. A record missing both
    // its name and every income therefore names txtNome.
    if (s.Nome.empty()) return Avviso("Devi immettere il nome del proprietario.", "txtNome");
    if (s.Comune.empty()) return Avviso("Devi immettere il nome del Comune.", "txtComune");
    if (s.Ubicazione.empty())
        return Avviso("Devi immettere una descrizione per l'immobile.", "txtUbicazione");
    if (s.RenditaCatastale.empty() && s.RedditoAgrario.empty() && s.RedditoDominicale.empty())
        return Avviso("Devi immettere una rendita o un reddito per l'immobile.", "txtRendita");
    return std::nullopt;
}

std::optional<Calcolo::Messaggio> ControllaScheda(const SchedaCatastale& s) {
    // The first bad field ends the loop. The message names no control to focus.
    for (const auto campo : SchedaCatastale::Campi()) {
        const std::string& testo = s.*campo;
        bool valido = Cp1252::Rappresentabile(testo);
        // The cast limits the control test to bytes 0x00 to 0x1F. Bytes of multi-byte characters
        // are 0x80 or above and are left to Rappresentabile.
        for (const char c : testo)
            if (c == ';' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7F) valido = false;
        if (!valido) {
            Calcolo::Messaggio m;
            m.testo =
                "I dati contengono un carattere che l'archivio non può registrare (come \";\"): "
                "nulla è stato archiviato.";
            m.icona = Calcolo::IconaMessaggio::Esclamazione;
            return m;
        }
    }
    return std::nullopt;
}

}  // namespace Catastale
