#include "calculation/ArchivioImu.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <system_error>
#include <unordered_set>

#include "frame/Cp1252.h"

namespace fs = std::filesystem;

namespace Calcolo {

namespace {

Messaggio Errore(std::string testo) {
    Messaggio m;
    m.testo = std::move(testo);
    m.icona = IconaMessaggio::Esclamazione;
    return m;
}

Messaggio ErroreScrittura() {
    return Errore(
        "Impossibile scrivere l'archivio imu.dat: i dati non sono stati archiviati e l'archivio "
        "è rimasto com'era.");
}

// Only the owner reads and writes the archive.
void SoloProprietario(const fs::path& p) {
    std::error_code ec;
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    ec);
}

std::optional<std::string> LeggiFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::string dati;
    std::error_code ec;
    const auto dimensione = fs::file_size(p, ec);
    if (!ec) dati.reserve(static_cast<std::size_t>(dimensione));
    char buf[1 << 16];
    while (in.read(buf, sizeof buf) || in.gcount() > 0)
        dati.append(buf, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return dati;
}

// Lines end with CR LF, LF or a lone CR; a last line without an end still counts.
std::vector<std::string> DividiRighe(std::string_view testo) {
    std::vector<std::string> righe;
    std::size_t n = 0;
    for (const char c : testo) n += c == '\n';
    righe.reserve(n + 1);
    std::size_t inizio = 0;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c != '\r' && c != '\n') continue;
        righe.emplace_back(testo.substr(inizio, i - inizio));
        if (c == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
        inizio = i + 1;
    }
    if (inizio < testo.size()) righe.emplace_back(testo.substr(inizio));
    return righe;
}

// The Windows-1252 bytes of the lines, each ended by CR LF; nothing when a line cannot be written.
std::optional<std::string> Codifica(const std::vector<std::string>& righe) {
    std::string out;
    std::size_t totale = 0;
    for (const auto& r : righe) totale += r.size() + 2;
    out.reserve(totale);
    for (const auto& r : righe) {
        if (r.find_first_of("\r\n") != std::string::npos) return std::nullopt;
        auto byte = Cp1252::DaUtf8Esatto(r);
        if (!byte) return std::nullopt;
        out += *byte;
        out += "\r\n";
    }
    return out;
}

bool ScriviTutto(std::ofstream& out, std::string_view dati) {
    out.write(dati.data(), static_cast<std::streamsize>(dati.size()));
    out.flush();
    out.close();
    return !out.fail();
}

std::string NomeTemporaneo() {
    static std::atomic<unsigned> contatore{0};
    const auto t = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::string(ArchivioImu::kNomeFile) + "." + std::to_string(t) + "." +
           std::to_string(contatore++) + ".tmp";
}

std::string_view Campo(std::string_view riga, int n) {
    std::size_t inizio = 0;
    for (int k = 1; k < n; ++k) {
        const auto pos = riga.find(';', inizio);
        if (pos == std::string_view::npos) return {};
        inizio = pos + 1;
    }
    const auto fine = riga.find(';', inizio);
    return riga.substr(inizio, fine == std::string_view::npos ? riga.npos : fine - inizio);
}

}  // namespace

ArchivioImu::ArchivioImu(fs::path cartella)
    : cartella_(std::move(cartella)), percorso_(cartella_ / kNomeFile) {
    Carica();
}

void ArchivioImu::Carica() {
    righe_.clear();
    std::error_code ec;
    if (!fs::exists(percorso_, ec)) {
        leggibile_ = !ec;
        return;
    }
    auto dati = fs::is_regular_file(percorso_, ec) ? LeggiFile(percorso_) : std::nullopt;
    leggibile_ = dati.has_value();
    if (dati) righe_ = DividiRighe(Cp1252::AUtf8(*dati));
}

std::optional<std::size_t> ArchivioImu::Trova(std::string_view chiave) const {
    for (std::size_t i = 0; i < righe_.size(); ++i) {
        const std::string_view riga = righe_[i];
        // Fields 1 to 4 with their separators are the start of the line up to the fourth ";".
        std::size_t fine = 0;
        int separatori = 0;
        for (; fine < riga.size(); ++fine)
            if (riga[fine] == ';' && ++separatori == 4) break;
        std::string chiaveRiga(riga.substr(0, fine));
        for (; separatori < 3; ++separatori) chiaveRiga += ';';
        if (chiaveRiga == chiave) return i;
    }
    return std::nullopt;
}

std::optional<Messaggio> ArchivioImu::Scrivibile() const {
    if (leggibile_) return std::nullopt;
    return Errore(
        "L'archivio imu.dat esiste ma non può essere letto: i dati non sono stati archiviati.");
}

std::optional<Messaggio> ArchivioImu::Aggiungi(const SchedaImu& scheda) {
    if (auto e = Scrivibile()) return e;
    if (auto e = ControllaScheda(scheda)) return e;
    const std::string riga = scheda.Riga();
    auto byte = Cp1252::DaUtf8Esatto(riga);
    if (!byte) return ControllaScheda(scheda);

    std::error_code ec;
    const bool esisteva = fs::exists(percorso_, ec);
    const auto dimensione = esisteva ? fs::file_size(percorso_, ec) : std::uintmax_t{0};
    if (ec) return ErroreScrittura();

    // A last line left without its end gets one first, so the new record starts a line.
    std::string dati;
    if (dimensione > 0) {
        std::ifstream in(percorso_, std::ios::binary);
        in.seekg(-1, std::ios::end);
        char ultimo = '\n';
        if (!in.get(ultimo)) return ErroreScrittura();
        if (ultimo != '\n' && ultimo != '\r') dati = "\r\n";
    }
    dati += *byte;
    dati += "\r\n";

    std::ofstream out(percorso_, std::ios::binary | std::ios::app);
    if (!out || !ScriviTutto(out, dati)) {
        // Take back whatever part of the line reached the disk.
        if (esisteva)
            fs::resize_file(percorso_, dimensione, ec);
        else
            fs::remove(percorso_, ec);
        return ErroreScrittura();
    }
    if (!esisteva) SoloProprietario(percorso_);
    righe_.push_back(riga);
    return std::nullopt;
}

std::optional<Messaggio> ArchivioImu::Sostituisci(std::size_t indice, const SchedaImu& scheda) {
    if (auto e = Scrivibile()) return e;
    if (auto e = ControllaScheda(scheda)) return e;
    if (indice >= righe_.size()) return ErroreScrittura();
    std::vector<std::string> nuove;
    nuove.reserve(righe_.size());
    for (std::size_t i = 0; i < righe_.size(); ++i)
        if (i != indice) nuove.push_back(righe_[i]);
    nuove.push_back(scheda.Riga());
    return Riscrivi(std::move(nuove));
}

std::optional<Messaggio> ArchivioImu::Riscrivi(std::vector<std::string> righe) {
    if (auto e = Scrivibile()) return e;
    const auto dati = Codifica(righe);
    if (!dati)
        return Errore(
            "I dati contengono un carattere che l'archivio non può registrare: nulla è stato "
            "archiviato.");

    const fs::path temporaneo = cartella_ / NomeTemporaneo();
    std::error_code ec;
    {
        std::ofstream out(temporaneo, std::ios::binary | std::ios::trunc);
        if (!out || !ScriviTutto(out, *dati)) {
            fs::remove(temporaneo, ec);
            return ErroreScrittura();
        }
    }
    SoloProprietario(temporaneo);
    fs::rename(temporaneo, percorso_, ec);
    if (ec) {
        fs::remove(temporaneo, ec);
        return ErroreScrittura();
    }
    righe_ = std::move(righe);
    return std::nullopt;
}

ElenchiArchivio CaricaElenchi(const std::vector<std::string>& righe,
                              const ElenchiArchivio& precedenti) {
    ElenchiArchivio e;
    e.indirizzi = precedenti.indirizzi;
    e.comuni = precedenti.comuni;
    // The sets look into `righe` and `precedenti`, which stay put while they are used.
    std::unordered_set<std::string_view> nomi, indirizzi, comuni;
    nomi.reserve(righe.size());
    indirizzi.reserve(righe.size() + precedenti.indirizzi.size());
    comuni.reserve(precedenti.comuni.size() + 64);
    for (const auto& v : precedenti.indirizzi) indirizzi.insert(v);
    for (const auto& v : precedenti.comuni) comuni.insert(v);
    for (const std::string& r : righe) {
        const std::string_view riga = r;
        if (const auto v = Campo(riga, 1); nomi.insert(v).second) e.contribuenti.emplace_back(v);
        if (const auto v = Campo(riga, 3); comuni.insert(v).second) e.comuni.emplace_back(v);
        if (const auto v = Campo(riga, 2); indirizzi.insert(v).second) e.indirizzi.emplace_back(v);
    }
    return e;
}

std::string CodiceCatastaleDaArchivio(const std::vector<std::string>& righe,
                                      std::string_view comune) {
    for (const auto& r : righe) {
        if (Campo(r, 3) != comune) continue;
        const auto codice = Campo(r, 34);
        if (!codice.empty()) return std::string(codice);
    }
    return {};
}

}  // namespace Calcolo
