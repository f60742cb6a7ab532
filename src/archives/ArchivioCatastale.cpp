/*
 * Reads, appends to and rewrites imucat.dat, turning its Windows-1252 lines into UTF-8 on the way
 * in and back on the way out. Every write failure, whether from encoding, a line break inside a
 * line, or the file operation, gives the same exclamation message, and success gives no message.
 */
#include "archives/ArchivioCatastale.h"

#include <system_error>

#include "frame/Cp1252.h"
#include "frame/FileRighe.h"

namespace fs = std::filesystem;

namespace Catastale {

namespace {

// The one message for every failed write, whatever the cause.
Calcolo::Messaggio ErroreScrittura() {
    Calcolo::Messaggio m;
    m.testo =
        "Impossibile scrivere l'archivio imucat.dat: le modifiche non sono state registrate e "
        "l'archivio è rimasto com'era.";
    m.icona = Calcolo::IconaMessaggio::Esclamazione;
    return m;
}

}  // namespace

// Each line is converted on its own, so the lines come out split the same way whatever their
// encoding.
std::vector<std::string> DividiRighe(std::string_view testo) {
    std::vector<std::string> righe;
    Modulo1::PerOgniRiga(testo, [&](std::string_view r) { righe.push_back(Cp1252::AUtf8(r)); });
    return righe;
}

ArchivioCatastale::ArchivioCatastale(fs::path cartella)
    : cartella_(std::move(cartella)), percorso_(cartella_ / kNomeFile) {}

bool ArchivioCatastale::Esiste() const {
    std::error_code ec;
    return fs::is_regular_file(percorso_, ec);
}

std::vector<std::string> ArchivioCatastale::Leggi() const {
    const auto dati = Modulo1::LeggiArchivio(percorso_, {int(SchedaCatastale::kCampi)});
    return dati ? DividiRighe(*dati) : std::vector<std::string>{};
}

std::optional<Calcolo::Messaggio> ArchivioCatastale::Aggiungi(const std::string& riga) const {
    auto byte = Cp1252::DaUtf8Esatto(riga);
    // A line that Windows-1252 cannot hold exactly, or that carries its own CR or LF, is refused
    // before the file is touched, since either would corrupt the one-record-per-line layout.
    if (!byte || riga.find_first_of("\r\n") != std::string::npos) return ErroreScrittura();
    if (!Modulo1::AggiungiRiga(percorso_, *byte, {int(SchedaCatastale::kCampi)}))
        return ErroreScrittura();
    return std::nullopt;
}

std::optional<Calcolo::Messaggio> ArchivioCatastale::Riscrivi(
    const std::vector<std::string>& righe) const {
    std::error_code ec;
    // With no lines the file is deleted rather than left empty; a file that was already missing
    // still counts as success only if remove reports no error.
    if (righe.empty()) {
        fs::remove(percorso_, ec);
        if (ec) return ErroreScrittura();
        return std::nullopt;
    }
    std::string dati;
    for (const auto& r : righe) {
        auto byte = Cp1252::DaUtf8Esatto(r);
        if (!byte || r.find_first_of("\r\n") != std::string::npos) return ErroreScrittura();
        dati += *byte;
        dati += "\r\n";
    }
    // The whole text is built first, so a bad line anywhere stops the rewrite before anything is
    // written.
    if (!Modulo1::RiscriviAtomico(percorso_, dati)) return ErroreScrittura();
    return std::nullopt;
}

}  // namespace Catastale
