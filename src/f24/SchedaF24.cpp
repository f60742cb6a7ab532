/*
 * Turns a payer record into one ";"-separated line and back, and checks a record before it is
 * saved. The single table CampiConCasella pairs each member with the box it comes from, in record
 * order. That one table drives Riga, DaRiga and ControllaCaratteri, so the order of the line and
 * the box of a faulty field cannot drift apart.
 */
#include "f24/SchedaF24.h"

#include "f24/CodiceFiscale.h"
#include "frame/Cp1252.h"
#include "frame/TestoImporti.h"

#include <array>
#include <utility>

namespace {

// Every field in record order with the box of the F24 window it comes from.
template <class Scheda>
auto CampiConCasella(Scheda& s) {
    using Puntatore = decltype(&s.CodiceFiscale);
    // Being a template, it works on a const record for Riga and ControllaCaratteri and on a
    // mutable one for DaRiga; the pointer type follows that constness.
    return std::array<std::pair<Puntatore, const char*>, 14>{{{&s.CodiceFiscale, "txtCodFis"},
                                                              {&s.Cognome, "txtCognome"},
                                                              {&s.Nome, "txtNome"},
                                                              {&s.DataNascita, "txtData"},
                                                              {&s.Sesso, "cboSesso"},
                                                              {&s.ComuneNascita, "txtComuneN"},
                                                              {&s.ProvinciaNascita, "txtProvN"},
                                                              {&s.ComuneDomicilio, "txtComuneR"},
                                                              {&s.ProvinciaDomicilio, "txtProvR"},
                                                              {&s.Indirizzo, "txtIndirizzo"},
                                                              {&s.Delega, "txtDelega"},
                                                              {&s.Agenzia, "txtAgenzia"},
                                                              {&s.ProvinciaAgenzia, "txtProv"},
                                                              {&s.Iban, "txtIban"}}};
}

}  // namespace

std::string SchedaF24::Riga() const {
    std::string riga;
    for (const auto& [campo, casella] : CampiConCasella(*this)) {
        (void)casella;
        // A separator goes before every field but the first. The check compares with the first
        // member's address, so an empty tax code still yields its own empty slot and a record
        // always has 13 ";".
        if (!riga.empty() || campo != &CodiceFiscale) riga += ';';
        riga += *campo;
    }
    return riga;
}

SchedaF24 SchedaF24::DaRiga(std::string_view riga) {
    SchedaF24 s;
    int n = 1;
    for (const auto& [campo, casella] : CampiConCasella(s)) {
        (void)casella;
        *campo = Modulo1::Campo(riga, ";", n++);
    }
    return s;
}

// Leading blanks are skipped, then only the leading digits are read. "  0012AB" reaches the 1 and
// gives true, "000" gives false, and "RSSMRA..." has no leading digit and gives false.
bool EnteGiuridico(std::string_view codiceFiscale) {
    std::size_t i = 0;
    while (i < codiceFiscale.size() && codiceFiscale[i] == ' ') ++i;
    for (; i < codiceFiscale.size() && codiceFiscale[i] >= '0' && codiceFiscale[i] <= '9'; ++i)
        if (codiceFiscale[i] != '0') return true;
    return false;
}

// The date is checked before the tax code, so a bad date is the first message even when other
// fields are empty.
std::optional<RifiutoDati> ControllaDati(const SchedaF24& s) {
    if (!modCodFis::DataValida(s.DataNascita))
        return RifiutoDati{"Devi inserire una data valida.", "txtData"};
    if (s.CodiceFiscale.empty())
        return RifiutoDati{"Devi immettere il codice fiscale del contribuente.", "txtCodFis"};
    if (s.Cognome.empty())
        return RifiutoDati{"Devi immettere il cognome del contribuente.", "txtCognome"};
    if (s.Nome.empty()) return RifiutoDati{"Devi immettere il nome del contribuente.", "txtNome"};
    return std::nullopt;
}

// For a legal entity, no date or given name is required; Cognome holds the name.
std::optional<RifiutoDati> ControllaDatiEnte(const SchedaF24& s) {
    if (s.CodiceFiscale.empty())
        return RifiutoDati{"Devi immettere il codice fiscale del contribuente.", "txtCodFis"};
    if (s.Cognome.empty())
        return RifiutoDati{"Devi immettere la denominazione del contribuente.", "txtCognome"};
    return std::nullopt;
}

std::optional<RifiutoDati> ControllaCaratteri(const SchedaF24& s) {
    // The check is made field by field in record order, so the box returned is that of the first
    // faulty field.
    for (const auto& [campo, casella] : CampiConCasella(s)) {
        bool sano = Cp1252::Rappresentabile(*campo);
        for (const char c : *campo)
            if (c == ';' || (static_cast<unsigned char>(c) < 0x20)) sano = false;
        if (!sano)
            return RifiutoDati{
                "I dati contengono un carattere che l'archivio non può registrare: nulla è "
                "stato archiviato.",
                casella};
    }
    return std::nullopt;
}
