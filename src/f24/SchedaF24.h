#pragma once

#include <optional>
#include <string>
#include <string_view>

// One line of the payer archive imuf24.dat: 14 fields separated by ";", the key being the tax
// code and the IBAN. Texts are UTF-8 in memory.
struct SchedaF24 {
    std::string CodiceFiscale;       // 1, first part of the key
    std::string Cognome;             // 2, or the legal entity's name
    std::string Nome;                // 3
    std::string DataNascita;         // 4, "dd/mm/yyyy" or the mask "  /  /    "
    std::string Sesso;               // 5, "M", "F" or empty
    std::string ComuneNascita;       // 6
    std::string ProvinciaNascita;    // 7
    std::string ComuneDomicilio;     // 8
    std::string ProvinciaDomicilio;  // 9
    std::string Indirizzo;           // 10
    std::string Delega;              // 11
    std::string Agenzia;             // 12
    std::string ProvinciaAgenzia;    // 13
    std::string Iban;                // 14, second part of the key

    std::string Riga() const;
    // Missing fields read as empty.
    static SchedaF24 DaRiga(std::string_view riga);
    std::string Chiave() const { return CodiceFiscale + ";" + Iban; }

    bool operator==(const SchedaF24&) const = default;
};

// A tax code read as a number from its start (blanks skipped, then digits) that is not zero: the
// code of a legal entity.
bool EnteGiuridico(std::string_view codiceFiscale);

// The first of the checks of "Salva dati" that fails, as its message and the box to focus.
struct RifiutoDati {
    std::string messaggio;
    std::string campo;  // objectName of the box

    bool operator==(const RifiutoDati&) const = default;
};
std::optional<RifiutoDati> ControllaDati(const SchedaF24& scheda);
std::optional<RifiutoDati> ControllaDatiEnte(const SchedaF24& scheda);

// A field that would break the record: ";", a line break or control character, or a character
// Windows-1252 cannot hold. Gives the box of the first such field.
std::optional<RifiutoDati> ControllaCaratteri(const SchedaF24& scheda);
