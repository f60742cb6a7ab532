/*
 * Keeps the imuf24.dat archive in memory as UTF-8 lines and writes it back as Windows-1252 text.
 * Loading reads the file through Modulo1::LeggiArchivio with the record's field count and splits
 * it with PerOgniRiga. Every write checks each line with Byte, builds the whole file text and
 * replaces the file with RiscriviAtomico. righe_ changes only after a write succeeds. Sostituisci
 * and Elimina edit a copy of the lines, while Aggiungi starts from the file as it is on disk.
 */
#include "f24/ArchivioDatiF24.h"

#include "frame/Cp1252.h"
#include "frame/FileRighe.h"
#include "frame/TestoImporti.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// The Windows-1252 bytes of a line the file can hold: no line break, no other control character
// and no DEL, which would split or spoil a record.
std::optional<std::string> Byte(const std::string& riga) {
    // The cast keeps bytes from 0x80 up, such as UTF-8 lead bytes, from counting as negative and
    // so as control characters.
    for (const char c : riga)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
    return Cp1252::DaUtf8Esatto(riga);
}

}  // namespace

// The archive path is the folder plus the fixed file name, and the lines are read at once.
ArchivioDatiF24::ArchivioDatiF24(fs::path cartella) : percorso_(std::move(cartella) / kNomeFile) {
    Carica();
}

void ArchivioDatiF24::Carica() {
    // Cleared first, so a file that cannot be read leaves an empty archive and not stale lines.
    righe_.clear();
    const auto dati = Modulo1::LeggiArchivio(percorso_, {kCampi});
    if (!dati) return;
    Modulo1::PerOgniRiga(*dati, [&](std::string_view r) { righe_.push_back(Cp1252::AUtf8(r)); });
}

std::optional<std::size_t> ArchivioDatiF24::Trova(std::string_view chiave) const {
    // Fields 1 and 14, as Modulo1::Campo counts them, joined with ";": fields "A" and "B" match
    // the key "A;B". On duplicates the lowest index wins.
    for (std::size_t i = 0; i < righe_.size(); ++i)
        if (Modulo1::Campo(righe_[i], ";", 1) + ";" + Modulo1::Campo(righe_[i], ";", 14) == chiave)
            return i;
    return std::nullopt;
}

bool ArchivioDatiF24::Aggiungi(const std::string& riga) {
    const auto byte = Byte(riga);
    // A refused line leaves the file and the lines untouched.
    if (!byte) return false;
    std::error_code ec;
    std::string dati;
    // A missing file starts from empty text; an error while checking whether it exists fails the
    // add.
    if (fs::exists(percorso_, ec)) {
        auto attuale = Modulo1::LeggiArchivio(percorso_, {kCampi});
        if (!attuale) return false;
        dati = std::move(*attuale);
    } else if (ec) {
        return false;
    }
    // Example: text ending "x" becomes "x\r\n" before the new line, so the two records do not
    // join.
    if (!dati.empty() && dati.back() != '\n' && dati.back() != '\r') dati += "\r\n";
    dati += *byte;
    dati += "\r\n";
    if (!Modulo1::RiscriviAtomico(percorso_, dati)) return false;
    // The lines as Carica would read them back from the file just written.
    righe_.clear();
    Modulo1::PerOgniRiga(Modulo1::SenzaBom(dati),
                         [&](std::string_view r) { righe_.push_back(Cp1252::AUtf8(r)); });
    return true;
}

// The replaced record moves to the end. Example: lines A, B, C with D put in at index 0 become B,
// C, D.
bool ArchivioDatiF24::Sostituisci(std::size_t indice, const std::string& riga) {
    if (indice >= righe_.size()) return false;
    std::vector<std::string> righe = righe_;
    righe.erase(righe.begin() + static_cast<std::ptrdiff_t>(indice));
    righe.push_back(riga);
    return Scrivi(righe);
}

bool ArchivioDatiF24::Elimina(std::size_t indice) {
    if (indice >= righe_.size()) return false;
    std::vector<std::string> righe = righe_;
    righe.erase(righe.begin() + static_cast<std::ptrdiff_t>(indice));
    if (!righe.empty()) return Scrivi(righe);
    // Removing the last line deletes the file instead of writing it empty; std::filesystem::remove
    // sets no error when the file is already gone.
    std::error_code ec;
    fs::remove(percorso_, ec);
    // On a failed removal righe_ keeps its lines, matching the file that is still there.
    if (ec) return false;
    righe_.clear();
    return true;
}

// Any line that Byte refuses aborts the write before the file is touched.
bool ArchivioDatiF24::Scrivi(const std::vector<std::string>& righe) {
    std::string dati;
    for (const auto& r : righe) {
        const auto byte = Byte(r);
        if (!byte) return false;
        dati += *byte;
        dati += "\r\n";
    }
    if (!Modulo1::RiscriviAtomico(percorso_, dati)) return false;
    righe_ = righe;
    return true;
}
