/*
 * Turns a payer's record and the rows of a payment into the field lists of the F24 sheets to be
 * written as FDF files, plus the base file name they share. PianoCompilazione picks the layout:
 * simplified, normal on one sheet, or normal on two sheets of up to four rows each. For every
 * sheet it writes the payer's boxes through CampiPagatore, then each row through CampiRiga, which
 * numbers fields by the row's place on that sheet. Multi-character values are split into UTF-8
 * characters, so each single-character box gets one whole character. Where the deduction from the
 * trailing summary goes depends on the layout and on which rows are for the main home.
 */
#include "f24/CompilazioneF24.h"

#include "frame/NomiFile.h"
#include "frame/TestoImporti.h"

#include <algorithm>

namespace CompilazioneF24 {

namespace {

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Caratteri(std::string_view testo) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < testo.size();) {
        std::size_t n = 1;
        // Continuation bytes are joined to the byte before them, so an accented letter stays one
        // entry; every step takes at least one byte, so the loop always advances.
        while (i + n < testo.size() && (static_cast<unsigned char>(testo[i + n]) & 0xC0) == 0x80)
            ++n;
        out.emplace_back(testo.substr(i, n));
        i += n;
    }
    return out;
}

// Character `posizione` (from 1), or empty past the end.
std::string Carattere(const std::vector<std::string>& caratteri, std::size_t posizione) {
    return posizione >= 1 && posizione <= caratteri.size() ? caratteri[posizione - 1]
                                                           : std::string();
}

void CampiPagatore(const SchedaF24& p, bool semplificato, std::vector<CampoFdf>& campi) {
    campi.push_back({"delega", p.Delega});
    campi.push_back({"agenzia", p.Agenzia});
    campi.push_back({"prov", p.ProvinciaAgenzia});
    const auto cf = Caratteri(p.CodiceFiscale);
    // Fields cf1, cf2 and so on are written only for the characters present.
    for (std::size_t i = 1; i <= cf.size(); ++i)
        campi.push_back({"cf" + std::to_string(i), cf[i - 1]});
    campi.push_back({"cognome", p.Cognome});
    campi.push_back({"nome", p.Nome});
    const auto data = Caratteri(p.DataNascita);
    // Positions assume dd/mm/yyyy: characters 1-2 are the day, 4-5 the month and 7-10 the year,
    // skipping the slashes; a shorter date leaves the missing boxes empty.
    campi.push_back({"g1", Carattere(data, 1)});
    campi.push_back({"g2", Carattere(data, 2)});
    campi.push_back({"m1", Carattere(data, 4)});
    campi.push_back({"m2", Carattere(data, 5)});
    for (std::size_t i = 1; i <= 4; ++i)
        campi.push_back({"a" + std::to_string(i), Carattere(data, 6 + i)});
    campi.push_back({"sesso", Carattere(Caratteri(p.Sesso), 1)});
    campi.push_back({"comune", p.ComuneNascita});
    const auto provN = Caratteri(p.ProvinciaNascita);
    campi.push_back({"prona1", Carattere(provN, 1)});
    campi.push_back({"prona2", Carattere(provN, 2)});
    // The simplified form has no domicile boxes.
    if (!semplificato) {
        campi.push_back({"comunedom", p.ComuneDomicilio});
        const auto provR = Caratteri(p.ProvinciaDomicilio);
        campi.push_back({"prodom1", Carattere(provR, 1)});
        campi.push_back({"prodom2", Carattere(provR, 2)});
        campi.push_back({"indirizzo", p.Indirizzo});
    }
    // The two letters of the country are printed on the form already.
    const auto iban = Caratteri(p.Iban);
    // Characters 3 to 27 fill iban1 to iban25; a shorter IBAN writes empty values into the
    // remaining boxes.
    for (std::size_t i = 1; i <= 25; ++i)
        campi.push_back({"iban" + std::to_string(i), Carattere(iban, i + 2)});
}

// Writes one row as row k of its sheet; true when its tax code is the main home's.
bool CampiRiga(std::string_view riga, int k, bool semplificato, std::vector<CampoFdf>& campi) {
    const std::string n = std::to_string(k);
    // The first ';'-separated field is spread over four one-character boxes, coca{k}1 to coca{k}4.
    const auto codice = Caratteri(Modulo1::Campo(riga, ";", 1));
    for (std::size_t i = 1; i <= 4; ++i)
        campi.push_back({"coca" + n + std::to_string(i), Carattere(codice, i)});
    campi.push_back({"acc" + n, Modulo1::Campo(riga, ";", 2)});
    campi.push_back({"sal" + n, Modulo1::Campo(riga, ";", 3)});
    campi.push_back({"immobili" + n, Modulo1::Campo(riga, ";", 4)});
    const std::string tributo = Modulo1::Campo(riga, ";", 5);
    campi.push_back({"cotri" + n, tributo});
    campi.push_back({"anno" + n, Modulo1::Campo(riga, ";", 6)});
    campi.push_back({"imu" + n, Modulo1::Campo(riga, ";", 7)});
    // Only such rows get the rata field, and the flag returned here decides where the deduction
    // goes.
    const bool abitazione = tributo == "3912";
    if (abitazione) campi.push_back({"rata" + n, "0101"});
    if (semplificato) {
        // On the simplified form every row gets the two boxes el{k}1 and el{k}2.
        campi.push_back({"el" + n + "1", "E"});
        campi.push_back({"el" + n + "2", "L"});
    }
    return abitazione;
}

}  // namespace

std::string NomePagamento(int tipo) {
    switch (tipo) {
        case 0:
            return "acconto";
        case 1:
            return "saldo";
        case 2:
            return "unico";
        default:
            return {};
    }
}

std::string NomeBaseF24(std::string_view contribuente, std::string_view codiceCatastale, int tipo,
                        std::string_view anno) {
    // Parts are joined in a fixed order; an unknown tipo leaves an empty part between two
    // underscores.
    return "f24imu_" + Modulo1::NomeFileSicuro(contribuente) + "_" +
           Modulo1::NomeFileSicuro(codiceCatastale) + "_" + NomePagamento(tipo) + "_" +
           Modulo1::NomeFileSicuro(anno);
}

bool DueFogli(bool semplificato, int numeroRighe) {
    // Only the normal form splits: 5 rows give two sheets, while 4 rows, or a simplified form,
    // give one.
    return !semplificato && numeroRighe > 4;
}

std::vector<FoglioF24> PianoCompilazione(const std::vector<std::string>& righe, int numeroRighe,
                                         bool semplificato, bool piuComuni,
                                         const SchedaF24& pagatore) {
    // The hand-over holds the rows and then the summary; in a shorter one the last item is still
    // the summary and only the rows before it are written.
    const int disponibili = static_cast<int>(righe.size());
    // n stays below the item count, so the summary is never written as a row: 6 rows asked with 4
    // items writes 3 rows and reads the deduction from item 4.
    const int n = std::clamp(numeroRighe, 0, std::max(disponibili - 1, 0));
    const std::string detrazione = n < disponibili
                                       ? Modulo1::Campo(righe[static_cast<std::size_t>(n)], ";", 2)
                                       : std::string();
    // k is 1-based, so row k is item k-1; every loop below keeps k within 1..n.
    const auto riga = [&](int k) -> const std::string& {
        return righe[static_cast<std::size_t>(k - 1)];
    };

    std::vector<FoglioF24> fogli;
    if (semplificato) {
        FoglioF24 f{"_s", true, {}};
        CampiPagatore(pagatore, true, f.campi);
        int ultimaAbitazione = 0;
        for (int k = 1; k <= n; ++k)
            if (CampiRiga(riga(k), k, true, f.campi)) ultimaAbitazione = k;
        // With one municipality the deduction always goes in the first box; with several it goes
        // beside the last main-home row, or nowhere when there is none.
        if (!piuComuni)
            f.campi.push_back({"detrazione1", detrazione});
        else if (ultimaAbitazione > 0)
            f.campi.push_back({"detrazione" + std::to_string(ultimaAbitazione), detrazione});
        fogli.push_back(std::move(f));
    } else if (!DueFogli(semplificato, numeroRighe)) {
        FoglioF24 f{"", false, {}};
        CampiPagatore(pagatore, false, f.campi);
        for (int k = 1; k <= n; ++k) CampiRiga(riga(k), k, false, f.campi);
        f.campi.push_back({"detrazione", detrazione});
        fogli.push_back(std::move(f));
    } else {
        // Sheet 1 takes rows 1-4 and sheet 2 takes rows 5..n renumbered from 1, so row 6 becomes
        // row 2 on sheet 2.
        for (int foglio = 1; foglio <= 2; ++foglio) {
            FoglioF24 f{"_" + std::to_string(foglio), false, {}};
            CampiPagatore(pagatore, false, f.campi);
            bool abitazione = false;
            const int primo = foglio == 1 ? 1 : 5;
            const int ultimo = foglio == 1 ? std::min(4, n) : n;
            for (int k = primo; k <= ultimo; ++k)
                abitazione = CampiRiga(riga(k), k - primo + 1, false, f.campi) || abitazione;
            // Each sheet holding a main-home row repeats the deduction; a sheet without one leaves
            // it unwritten.
            if (abitazione) f.campi.push_back({"detrazione", detrazione});
            fogli.push_back(std::move(f));
        }
    }
    return fogli;
}

}  // namespace CompilazioneF24
