/*
 * Writes an FDF through a temporary file that takes the target's name only at the end.
 * LeggiNomiCampi scans the form's text for field names, and NomeAmmesso then maps each requested
 * name onto the form's own spelling, without regard to case. OpenFdf creates a uniquely named
 * temporary file beside the target and writes the header. WriteField and WriteCheckBox append
 * entries through Scrivi, which writes nothing after the first failure. CloseFdf writes the tail,
 * syncs the file and renames it over the target. The destructor removes a file left open.
 */
#include "f24/ScritturaFdf.h"

#include "frame/Cp1252.h"
#include "frame/FileRighe.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path Percorso(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Only a trailing extension goes: a folder or a taxpayer named "x.pdf" stays whole.
std::string ConEstensione(std::string percorso, std::string_view estensione) {
    if (percorso.size() >= estensione.size() &&
        percorso.compare(percorso.size() - estensione.size(), estensione.size(), estensione) == 0)
        percorso.resize(percorso.size() - estensione.size());
    percorso += estensione;
    return percorso;
}

// Only ASCII letters change; bytes of other characters pass through unchanged.
std::string Minuscolo(std::string_view testo) {
    std::string s(testo);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Only spaces are trimmed; a text of spaces alone gives an empty view.
std::string_view Spuntato(std::string_view testo) {
    const auto inizio = testo.find_first_not_of(' ');
    if (inizio == std::string_view::npos) return {};
    const auto fine = testo.find_last_not_of(' ');
    return testo.substr(inizio, fine - inizio + 1);
}

bool Contiene(std::string_view riga, std::string_view parte) {
    return riga.find(parte) != std::string_view::npos;
}

}  // namespace

// Converts to Windows-1252 before escaping, so "a(b" becomes the bytes of "a\(b".
std::string StringaLetteraleFdf(std::string_view testo) {
    const std::string byte = Cp1252::DaUtf8(testo);
    std::string out;
    out.reserve(byte.size() + 4);
    for (const char c : byte) {
        if (c == '\\' || c == '(' || c == ')') out += '\\';
        out += c;
    }
    return out;
}

// Runs only when CloseFdf was never reached; the unfinished temporary file is removed and the
// target stays as it was.
ScritturaFdf::~ScritturaFdf() {
    if (!aperto_) return;
    uscita_.close();
    std::error_code ec;
    fs::remove(Percorso(temporaneo_), ec);
}

bool ScritturaFdf::LeggiNomiCampi(const std::string& nomepdf) {
    const auto dati = Modulo1::LeggiByte(Percorso(ConEstensione(nomepdf, ".pdf")));
    if (!dati) return false;
    nomiCampi_.clear();
    nomi_.clear();
    nomiMinuscoli_.clear();
    std::string_view resto = *dati;
    while (!resto.empty()) {
        // A line ends at CR, with a LF right after it; a lone LF is part of the line.
        const auto cr = resto.find('\r');
        const std::string_view riga = resto.substr(0, cr);
        if (cr == std::string_view::npos)
            resto = {};
        else
            resto.remove_prefix(cr + (resto.compare(cr, 2, "\r\n") == 0 ? 2 : 1));
        // Objects of later incremental updates are not read.
        if (riga == "%%EOF") break;
        if (!Contiene(riga, "obj")) continue;
        // A line counts only when it has "obj", a field type among text, button and choice, and
        // "/T(" followed by a ")".
        if (!Contiene(riga, "/FT/Tx") && !Contiene(riga, "/FT/Btn") && !Contiene(riga, "/FT/Ch"))
            continue;
        const auto t = riga.find("/T(");
        if (t == std::string_view::npos) continue;
        const auto chiusa = riga.find(')', t + 3);
        if (chiusa == std::string_view::npos) continue;
        // The name is the bytes between "/T(" and the next ")", read as Windows-1252.
        std::string nome = Cp1252::AUtf8(riga.substr(t + 3, chiusa - t - 3));
        nomiCampi_ += nome;
        nomiCampi_ += ';';
        nomiMinuscoli_.push_back(Minuscolo(nome));
        nomi_.push_back(std::move(nome));
    }
    return true;
}

bool ScritturaFdf::OpenFdf(const std::string& nomefile) {
    if (aperto_) {
        uscita_.close();
        std::error_code ec;
        fs::remove(Percorso(temporaneo_), ec);
        aperto_ = false;
    }
    // The clock reading plus a process-wide counter keeps two temporary names apart even when two
    // opens share a tick.
    static std::atomic<unsigned> contatore{0};
    destinazione_ = ConEstensione(nomefile, ".fdf");
    temporaneo_ = destinazione_ + "." +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                  "." + std::to_string(contatore++) + ".tmp";
    // Clears any failure state the stream kept from an earlier file.
    uscita_.clear();
    errore_ = false;
    codice_ = 0;
    // Cleared so that Fallisci records the open's own error, or 0 when the system gives none.
    errno = 0;
    uscita_.open(Percorso(temporaneo_), std::ios::binary | std::ios::trunc);
    if (!uscita_) {
        Fallisci(errno);
        return false;
    }
    aperto_ = true;
    return Scrivi("%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<</FDF<</Fields[\r\n");
}

std::string ScritturaFdf::NomeAmmesso(std::string_view nome) {
    // Without a list of names, any name is accepted as given.
    if (nomi_.empty()) return std::string(nome);
    const std::string cercato = Minuscolo(nome);
    const auto trovato = std::find(nomiMinuscoli_.begin(), nomiMinuscoli_.end(), cercato);
    // An empty name is refused even when the form lists an empty name.
    if (trovato != nomiMinuscoli_.end() && !nome.empty())
        return nomi_[static_cast<std::size_t>(trovato - nomiMinuscoli_.begin())];
    if (ShowMessage && Avviso) Avviso("Scrittura FDF: Nome campo inesistente " + std::string(nome));
    return {};
}

bool ScritturaFdf::WriteField(std::string_view NomeCampo, std::string_view Valore) {
    if (!aperto_) return false;
    const std::string nome = NomeAmmesso(NomeCampo);
    // A refused name is no failure, but an earlier write failure is still reported.
    if (nome.empty()) return !errore_;
    return Scrivi("<</T(" + StringaLetteraleFdf(nome) + ")/V(" +
                  StringaLetteraleFdf(Spuntato(Valore)) + ")>>\r\n");
}

bool ScritturaFdf::WriteCheckBox(std::string_view NomeCampo, int Valore) {
    if (!aperto_) return false;
    const std::string nome = NomeAmmesso(NomeCampo);
    if (nome.empty()) return !errore_;
    // Any nonzero Valore writes the fixed on-state name; 0 writes /Off.
    return Scrivi("<</T(" + StringaLetteraleFdf(nome) +
                  (Valore != 0 ? ")/V/S#EC>>\r\n" : ")/V/Off>>\r\n"));
}

bool ScritturaFdf::CloseFdf(const std::string& nomepdf) {
    if (!aperto_) return false;
    std::string modulo = ConEstensione(nomepdf, ".pdf");
    // Backslashes become forward slashes in the form's path written in /F.
    std::replace(modulo.begin(), modulo.end(), '\\', '/');
    // Its result is not checked here, since errore_ records any failure.
    Scrivi("]/F(" + StringaLetteraleFdf(modulo) +
           ")>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n");
    errno = 0;
    uscita_.flush();
    if (!uscita_) Fallisci(errno);
    uscita_.close();
    aperto_ = false;
    std::error_code ec;
    const fs::path temporaneo = Percorso(temporaneo_);
    if (!errore_) {
        // The permissions step may fail without failing the write; its error is ignored.
        fs::permissions(temporaneo, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace, ec);
        // On disk before it takes the name, and the name on disk after.
        errno = 0;
        if (!Modulo1::SincronizzaFile(temporaneo)) Fallisci(errno);
    }
    if (!errore_) {
        // The rename happens only after the sync succeeds, so the target's name never points at an
        // unsynced file.
        fs::rename(temporaneo, Percorso(destinazione_), ec);
        if (ec)
            Fallisci(ec.value());
        else
            Modulo1::SincronizzaCartella(temporaneo.parent_path());
    }
    // On any failure the temporary file goes and the target stays as it was.
    if (errore_) fs::remove(temporaneo, ec);
    return !errore_;
}

bool ScritturaFdf::Scrivi(std::string_view byte) {
    if (errore_) return false;
    errno = 0;
    uscita_.write(byte.data(), static_cast<std::streamsize>(byte.size()));
    if (!uscita_) Fallisci(errno);
    return !errore_;
}

void ScritturaFdf::Fallisci(int codice) {
    // Only the first failure's error number is kept; later ones just keep the flag set.
    if (!errore_) codice_ = codice;
    errore_ = true;
}
