#include "archives/ArchivioCatastale.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <system_error>

#include "frame/Cp1252.h"

namespace fs = std::filesystem;

namespace Catastale {

namespace {

Calcolo::Messaggio ErroreScrittura() {
    Calcolo::Messaggio m;
    m.testo =
        "Impossibile scrivere l'archivio imucat.dat: le modifiche non sono state registrate e "
        "l'archivio è rimasto com'era.";
    m.icona = Calcolo::IconaMessaggio::Esclamazione;
    return m;
}

void SoloProprietario(const fs::path& p) {
    std::error_code ec;
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    ec);
}

std::string NomeTemporaneo(const fs::path& percorso) {
    static std::atomic<unsigned> contatore{0};
    const auto t = std::chrono::steady_clock::now().time_since_epoch().count();
    return percorso.filename().string() + "." + std::to_string(t) + "." +
           std::to_string(contatore++) + ".tmp";
}

bool Scrivi(std::ofstream& out, std::string_view dati) {
    out.write(dati.data(), static_cast<std::streamsize>(dati.size()));
    out.flush();
    out.close();
    return !out.fail();
}

}  // namespace

std::vector<std::string> DividiRighe(std::string_view testo) {
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c != '\r' && c != '\n') continue;
        righe.push_back(Cp1252::AUtf8(testo.substr(inizio, i - inizio)));
        if (c == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
        inizio = i + 1;
    }
    if (inizio < testo.size()) righe.push_back(Cp1252::AUtf8(testo.substr(inizio)));
    return righe;
}

std::optional<std::string> LeggiFile(const fs::path& percorso) {
    std::error_code ec;
    if (!fs::is_regular_file(percorso, ec)) return std::nullopt;
    std::ifstream in(percorso, std::ios::binary);
    if (!in) return std::nullopt;
    std::string dati;
    char buf[1 << 16];
    while (in.read(buf, sizeof buf) || in.gcount() > 0)
        dati.append(buf, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return dati;
}

bool ScriviFileAtomico(const fs::path& percorso, std::string_view dati) {
    const fs::path temporaneo = percorso.parent_path() / NomeTemporaneo(percorso);
    std::error_code ec;
    {
        std::ofstream out(temporaneo, std::ios::binary | std::ios::trunc);
        if (!out || !Scrivi(out, dati)) {
            fs::remove(temporaneo, ec);
            return false;
        }
    }
    SoloProprietario(temporaneo);
    fs::rename(temporaneo, percorso, ec);
    if (ec) {
        fs::remove(temporaneo, ec);
        return false;
    }
    return true;
}

ArchivioCatastale::ArchivioCatastale(fs::path cartella)
    : cartella_(std::move(cartella)), percorso_(cartella_ / kNomeFile) {}

bool ArchivioCatastale::Esiste() const {
    std::error_code ec;
    return fs::is_regular_file(percorso_, ec);
}

std::vector<std::string> ArchivioCatastale::Leggi() const {
    const auto dati = LeggiFile(percorso_);
    return dati ? DividiRighe(*dati) : std::vector<std::string>{};
}

std::optional<Calcolo::Messaggio> ArchivioCatastale::Aggiungi(const std::string& riga) const {
    auto byte = Cp1252::DaUtf8Esatto(riga);
    if (!byte || riga.find_first_of("\r\n") != std::string::npos) return ErroreScrittura();
    std::error_code ec;
    const bool esisteva = fs::exists(percorso_, ec);
    const auto dimensione = esisteva ? fs::file_size(percorso_, ec) : std::uintmax_t{0};
    if (ec) return ErroreScrittura();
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
    if (!out || !Scrivi(out, dati)) {
        // Take back whatever part of the line reached the disk.
        if (esisteva)
            fs::resize_file(percorso_, dimensione, ec);
        else
            fs::remove(percorso_, ec);
        return ErroreScrittura();
    }
    if (!esisteva) SoloProprietario(percorso_);
    return std::nullopt;
}

std::optional<Calcolo::Messaggio> ArchivioCatastale::Riscrivi(
    const std::vector<std::string>& righe) const {
    std::error_code ec;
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
    if (!ScriviFileAtomico(percorso_, dati)) return ErroreScrittura();
    return std::nullopt;
}

}  // namespace Catastale
