/*
 * Copies archive files for backup, restore and import, checks that a file has the shape of a
 * cadastral archive, and builds the messages the user sees about the outcome. CopiaSicura streams
 * a file into a new, exclusively created temporary file, syncs it and renames it over the target.
 * CopiaCatastale drops lines that hold no record and hands the rest to RiscriviAtomico.
 * RecordCatastali counts with SenzaDati, and RigaNonCatastale applies the same rule byte by byte.
 */
#include "app/CopiaArchivi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "frame/FileRighe.h"
#include "frame/PuntoCrash.h"

namespace Modulo1 {

namespace fs = std::filesystem;

namespace {

// A line, without its end, that holds no record: an empty one, or one of separators among blanks
// (";;;;", " ; ;"), which the register would read as a record with every field empty. Blanks
// alone are no such line: that is a record with its fields missing.
bool SenzaDati(std::string_view riga) {
    // The first test allows only ';' and blanks, the second rules out blanks alone: "" and " ; ;"
    // give true, "   " gives false.
    return riga.find_first_not_of("; ") == std::string_view::npos &&
           (riga.empty() || riga.find(';') != std::string_view::npos);
}

}  // namespace

bool StessoFile(const fs::path& uno, const fs::path& altro) {
    std::error_code ec;
    // A destination not yet created is never the same file, and an error from either call also
    // reads as different files.
    return fs::exists(altro, ec) && fs::equivalent(uno, altro, ec);
}

EsitoCopia CopiaSicura(const fs::path& sorgente, const fs::path& destinazione) {
    std::error_code ec;
    // Checked before anything is opened, so a copy onto itself writes nothing.
    if (StessoFile(sorgente, destinazione)) return EsitoCopia::StessoFile;
    if (!fs::is_regular_file(sorgente, ec)) return EsitoCopia::Errore;
    std::ifstream in(sorgente, std::ios::binary);
    if (!in) return EsitoCopia::Errore;

    // A new file beside the destination, created exclusively so nothing else is overwritten.
    const fs::path temporaneo = NomeTemporaneo(destinazione);
    const int fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return EsitoCopia::Errore;
    // The mode given to open is reduced by the umask; fchmod sets 0600 exactly.
    bool riuscito = ::fchmod(fd, 0600) == 0;
    char blocco[65536];
    off_t posizione = 0;
    while (riuscito && in) {
        in.read(blocco, sizeof blocco);
        const std::string_view letti(blocco, static_cast<std::size_t>(in.gcount()));
        riuscito = ScriviTutto(fd, letti, posizione);
        posizione += static_cast<off_t>(letti.size());
        if (riuscito) PuntoCrash("copia-blocco");
    }
    // A failed read ends the loop, and only end of file ends it cleanly; a short last block sets
    // eof, but gcount still gave its bytes, already written above.
    if (in.bad() || !in.eof()) riuscito = false;
    if (riuscito && !Sincronizza(fd)) riuscito = false;
    if (::close(fd) != 0) riuscito = false;
    if (riuscito) {
        PuntoCrash("copia-pronta");
        // A rename within one folder replaces the destination in one step: readers see the old
        // file or the new one.
        fs::rename(temporaneo, destinazione, ec);
        riuscito = !ec;
    }
    if (!riuscito) {
        // On failure only the temporary file is removed; the destination keeps its old bytes.
        fs::remove(temporaneo, ec);
        return EsitoCopia::Errore;
    }
    PuntoCrash("copia-rinominata");
    // Its result is not looked at: the destination has already been replaced.
    SincronizzaCartella(destinazione.parent_path());
    return EsitoCopia::Copiato;
}

EsitoCopia CopiaCatastale(const fs::path& sorgente, const fs::path& destinazione) {
    if (StessoFile(sorgente, destinazione)) return EsitoCopia::StessoFile;
    const auto dati = LeggiByte(sorgente);
    if (!dati) return EsitoCopia::Errore;
    // Every other line keeps its bytes and its own line end.
    std::string record;
    record.reserve(dati->size());
    const std::string_view testo(*dati);
    for (std::size_t inizio = 0; inizio < testo.size();) {
        const auto fine = testo.find('\n', inizio);
        const std::size_t dopo = fine == std::string_view::npos ? testo.size() : fine + 1;
        const std::string_view riga = testo.substr(inizio, dopo - inizio);
        // The line end is cut before the test: "a;b\r\n" is tested as "a;b". For "\r\n" alone,
        // find_last_not_of gives npos, npos + 1 wraps to 0, and the empty line is dropped.
        if (!SenzaDati(riga.substr(0, riga.find_last_not_of("\r\n") + 1))) record += riga;
        inizio = dopo;
    }
    return RiscriviAtomico(destinazione, record) ? EsitoCopia::Copiato : EsitoCopia::Errore;
}

int RecordCatastali(const fs::path& file) {
    const auto dati = LeggiByte(file);
    // An unreadable file counts as 0 records, like one that holds none.
    if (!dati) return 0;
    int record = 0;
    PerOgniRiga(SenzaBom(*dati), [&](std::string_view riga) {
        if (!SenzaDati(riga)) ++record;
    });
    return record;
}

std::optional<RigaDifettosa> RigaNonCatastale(const fs::path& file) {
    using enum DifettoCatastale;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return RigaDifettosa{Illeggibile};
    std::ifstream in(file, std::ios::binary);
    if (!in) return RigaDifettosa{Illeggibile};
    int riga = 1;
    int separatori = 0;
    int record = 0;
    bool vuota = true;  // nothing but its end so far
    bool dati = false;  // something other than separators and blanks
    auto chiudi = [&]() -> bool {
        // A line with no data that is empty or has separators is skipped; any other line counts as
        // a record and needs 17 separators, so 18 fields. "   " has none and is a Campi fault.
        if (!dati && (vuota || separatori > 0)) return true;
        ++record;
        return separatori == 17;
    };
    char c = 0;
    while (in.get(c)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            // Only as part of CR LF: a lone CR would split the line for some readers only.
            if (in.peek() != '\n') return RigaDifettosa{Campi, riga};
        } else if (c == '\n') {
            if (!chiudi()) return RigaDifettosa{Campi, riga};
            ++riga;
            separatori = 0;
            vuota = true;
            dati = false;
        } else if (byte < 0x20 || byte == 0x7F) {
            // A NUL would later read as the remains of an interrupted write.
            return RigaDifettosa{Controllo, riga};
        } else {
            vuota = false;
            if (c == ';')
                ++separatori;
            else if (c != ' ')
                dati = true;
        }
    }
    if (in.bad()) return RigaDifettosa{Illeggibile};
    // The last line is checked even without a final LF; after a final LF, vuota is true and the
    // empty tail is skipped.
    if (!chiudi()) return RigaDifettosa{Campi, riga};
    if (record == 0) return RigaDifettosa{SenzaRecord};
    return std::nullopt;
}

// Only 1 takes the singular; 0 reads "Salvati 0 archivi.".
std::string MessaggioSalvataggio(int copiati) {
    return "Copia di sicurezza effettuata.\r\n" +
           (copiati == 1 ? std::string("Salvato 1 archivio.")
                         : "Salvati " + std::to_string(copiati) + " archivi.");
}

std::string MessaggioRipristino(int copiati) {
    return "Copia di sicurezza ripristinate.\r\n" +
           (copiati == 1 ? std::string("Ripristinato 1 archivio.")
                         : "Ripristinati " + std::to_string(copiati) + " archivi.");
}

std::string DomandaImportazione(int record) {
    return "Attenzione: l'archivio catastale contiene " + std::to_string(record) +
           (record == 1 ? " immobile, che verrà sostituito"
                        : " immobili, che verranno sostituiti") +
           " da quelli del file scelto.\r\nVuoi continuare?";
}

// Each archive goes on a CRLF line of its own; with none, only the opening and closing sentences
// remain.
std::string MessaggioCopieMancate(const std::vector<CopiaMancata>& mancate) {
    std::string testo = "Non è stato possibile copiare:";
    for (const auto& m : mancate) {
        testo += "\r\n" + m.archivio +
                 (m.esito == EsitoCopia::StessoFile
                      ? " (la cartella di origine è quella di destinazione)"
                      : " (copia non riuscita)");
    }
    testo += "\r\nQuesti file non sono stati modificati.";
    return testo;
}

}  // namespace Modulo1
