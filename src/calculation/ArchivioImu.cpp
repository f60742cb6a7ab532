/*
 * Keeps imu.dat both on disk and as decoded lines in memory. Carica reads the Windows-1252 file
 * into UTF-8 lines, and each write changes righe_ only after the file write succeeds. Aggiungi
 * appends one line, while Sostituisci and Riscrivi re-encode every line with CR LF and rewrite the
 * file through RiscriviAtomico. A file that exists but cannot be read leaves leggibile_ false, and
 * Scrivibile then stops every write. The free functions scan the lines for the window's lists and
 * for a municipality's cadastral code in field 34.
 */
#include "calculation/ArchivioImu.h"

#include <system_error>
#include <unordered_set>

#include "frame/CodiceCatastale.h"
#include "frame/Cp1252.h"
#include "frame/FileRighe.h"
#include "frame/TestoImporti.h"

namespace fs = std::filesystem;

namespace Calcolo {

namespace {

using Modulo1::CampoArchivio;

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

// One line of Windows-1252 bytes as UTF-8; most lines are plain ASCII and are copied as they are.
std::string DecodificaRiga(std::string_view byte) {
    // The first pass sizes the output. A code point below 0x800 takes two UTF-8 bytes (one extra),
    // a higher one three (two extra), and a line of plain ASCII is returned unchanged.
    std::size_t extra = 0;
    for (const char c : byte) {
        const auto b = static_cast<unsigned char>(c);
        extra += b >= 0x80 ? (Cp1252::CodicePunto(b) < 0x800 ? 1 : 2) : 0;
    }
    if (extra == 0) return std::string(byte);
    std::string out(byte.size() + extra, '\0');
    char* p = out.data();
    for (const char c : byte) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *p++ = c;
            continue;
        }
        const char32_t cp = Cp1252::CodicePunto(b);
        // This is the standard UTF-8 layout: a lead byte 110xxxxx or 1110xxxx, then 10xxxxxx
        // continuation bytes carrying six bits each.
        if (cp < 0x800) {
            *p++ = static_cast<char>(0xC0 | (cp >> 6));
        } else {
            *p++ = static_cast<char>(0xE0 | (cp >> 12));
            *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Lines of Windows-1252 bytes, decoded.
std::vector<std::string> DividiRighe(std::string_view testo) {
    std::vector<std::string> righe;
    std::size_t n = 0;
    // Counting the LFs first lets the vector be allocated once.
    for (const char c : testo) n += c == '\n';
    righe.reserve(n + 1);
    Modulo1::PerOgniRiga(testo, [&](std::string_view r) { righe.push_back(DecodificaRiga(r)); });
    return righe;
}

// Appends the Windows-1252 bytes of a line and its CR LF; false when it cannot be written. Latin
// letters, the usual case, are converted here; anything else goes through the full codec.
bool CodificaRiga(std::string_view riga, std::string& out) {
    const std::size_t inizio = out.size();
    auto rifiuta = [&] {
        out.resize(inizio);
        return false;
    };
    // An embedded line break would split the record in two on the next read, so the line is
    // refused.
    if (riga.find_first_of("\r\n") != std::string_view::npos) return false;
    for (std::size_t i = 0; i < riga.size(); ++i) {
        const auto b = static_cast<unsigned char>(riga[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        const auto n = i + 1 < riga.size() ? static_cast<unsigned char>(riga[i + 1]) : 0;
        // A C2 or C3 lead followed by a continuation byte is a code point from U+0080 to U+00FF.
        // For example, C3 A0 gives (3 << 6) | 0x20 = 0xE0, which is looked up directly.
        if ((b == 0xC2 || b == 0xC3) && (n & 0xC0) == 0x80) {
            const auto byte = Cp1252::Byte(static_cast<char32_t>(((b & 0x1F) << 6) | (n & 0x3F)));
            // rifiuta trims out back to its size on entry, so the lines already encoded stay
            // intact.
            if (!byte) return rifiuta();
            out += static_cast<char>(*byte);
            ++i;
            continue;
        }
        // Any other multi-byte character drops what this loop wrote for the line and encodes the
        // whole line at once, so the loop ends here.
        out.resize(inizio);
        const auto byte = Cp1252::DaUtf8Esatto(riga);
        if (!byte) return false;
        out += *byte;
        break;
    }
    out += "\r\n";
    return true;
}

Messaggio ErroreCaratteri() {
    return Errore(
        "I dati contengono un carattere che l'archivio non può registrare: nulla è stato "
        "archiviato.");
}

std::size_t Dimensione(const std::vector<std::string>& righe) {
    std::size_t n = 0;
    // Each line adds two bytes for CR LF. The result only sizes a reserve: a Windows-1252 line is
    // never longer than its UTF-8 form.
    for (const auto& r : righe) n += r.size() + 2;
    return n;
}

}  // namespace

ArchivioImu::ArchivioImu(fs::path cartella)
    : cartella_(std::move(cartella)), percorso_(cartella_ / kNomeFile) {
    Carica();
}

void ArchivioImu::Carica() {
    righe_.clear();
    std::error_code ec;
    // A missing file is an empty archive that can be written to. Only an error while checking for
    // it marks the archive unreadable.
    if (!fs::exists(percorso_, ec)) {
        leggibile_ = !ec;
        return;
    }
    auto dati = Modulo1::LeggiArchivio(percorso_, kCampiRecord);
    leggibile_ = dati.has_value();
    if (dati) righe_ = DividiRighe(*dati);
}

std::optional<std::size_t> ArchivioImu::Trova(std::string_view chiave,
                                              const modCodFis::TabellaComuni& elenco) const {
    const auto uguali = [&](std::string_view riga) {
        // Fields 1, 2 and 4 must match exactly. Field 3 also matches when FormaNome gives both
        // texts the same form, and the first such line wins.
        for (const int n : {1, 2, 4})
            if (CampoArchivio(riga, n) != CampoArchivio(chiave, n)) return false;
        return CampoArchivio(riga, 3) == CampoArchivio(chiave, 3) ||
               elenco.FormaNome(CampoArchivio(riga, 3)) ==
                   elenco.FormaNome(CampoArchivio(chiave, 3));
    };
    for (std::size_t i = 0; i < righe_.size(); ++i)
        if (uguali(righe_[i])) return i;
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

    // The memory copy grows only once the line is on disk.
    if (!Modulo1::AggiungiRiga(percorso_, *byte, kCampiRecord)) return ErroreScrittura();
    righe_.push_back(riga);
    return std::nullopt;
}

std::optional<Messaggio> ArchivioImu::Sostituisci(std::size_t indice, const SchedaImu& scheda) {
    if (auto e = Scrivibile()) return e;
    if (auto e = ControllaScheda(scheda)) return e;
    // An index past the end reports a write error without touching the file.
    if (indice >= righe_.size()) return ErroreScrittura();
    std::string riga = scheda.Riga();
    std::string dati;
    dati.reserve(Dimensione(righe_) + riga.size() + 2);
    // The old line is left out and the new one appended last, so a replaced record moves to the
    // end of the file. A line that cannot be encoded stops everything before anything is written.
    for (std::size_t i = 0; i < righe_.size(); ++i)
        if (i != indice && !CodificaRiga(righe_[i], dati)) return ErroreCaratteri();
    if (!CodificaRiga(riga, dati)) return ErroreCaratteri();
    if (auto e = ScriviAtomico(dati)) return e;
    // Memory takes the new file's order only after the write succeeds.
    righe_.erase(righe_.begin() + static_cast<std::ptrdiff_t>(indice));
    righe_.push_back(std::move(riga));
    return std::nullopt;
}

std::optional<Messaggio> ArchivioImu::Riscrivi(std::vector<std::string> righe) {
    if (auto e = Scrivibile()) return e;
    std::string dati;
    dati.reserve(Dimensione(righe));
    for (const auto& r : righe)
        if (!CodificaRiga(r, dati)) return ErroreCaratteri();
    if (auto e = ScriviAtomico(dati)) return e;
    // Taking the lines by value lets them be moved in once the write has succeeded.
    righe_ = std::move(righe);
    return std::nullopt;
}

std::optional<Messaggio> ArchivioImu::ScriviAtomico(std::string_view dati) const {
    if (!Modulo1::RiscriviAtomico(percorso_, dati)) return ErroreScrittura();
    return std::nullopt;
}

ElenchiArchivio CaricaElenchi(const std::vector<std::string>& righe,
                              const ElenchiArchivio& precedenti) {
    ElenchiArchivio e;
    // Addresses and municipalities build up across loads, starting from the previous lists.
    // Taxpayers come from these lines alone.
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
        // Field 1 is the taxpayer, field 2 the address and field 3 the municipality. A line with
        // fewer fields gives an empty text for each missing one, and that text enters its list
        // once like any other.
        const auto p1 = riga.find(';');
        const auto nome = riga.substr(0, p1);
        std::string_view indirizzo, comune;
        if (p1 != std::string_view::npos) {
            const auto p2 = riga.find(';', p1 + 1);
            indirizzo = riga.substr(p1 + 1, p2 == riga.npos ? riga.npos : p2 - p1 - 1);
            if (p2 != std::string_view::npos) {
                const auto p3 = riga.find(';', p2 + 1);
                comune = riga.substr(p2 + 1, p3 == riga.npos ? riga.npos : p3 - p2 - 1);
            }
        }
        // insert().second is true only the first time a text is seen, so each list keeps
        // first-appearance order with no duplicates.
        if (nomi.insert(nome).second) e.contribuenti.emplace_back(nome);
        if (comuni.insert(comune).second) e.comuni.emplace_back(comune);
        if (indirizzi.insert(indirizzo).second) e.indirizzi.emplace_back(indirizzo);
    }
    return e;
}

std::string CodiceCatastaleDaArchivio(const std::vector<std::string>& righe,
                                      std::string_view comune) {
    for (const auto& r : righe) {
        // Comparison is on exact text, without FormaNome. The first line of that municipality with
        // a non-empty field 34 decides.
        if (CampoArchivio(r, 3) != comune) continue;
        const auto codice = CampoArchivio(r, 34);
        if (!codice.empty()) return std::string(codice);
    }
    return {};
}

std::string CodiceCatastaleDelContribuente(const std::vector<std::string>& righe,
                                           std::string_view contribuente, std::string_view comune,
                                           const modCodFis::TabellaComuni& elenco) {
    if (contribuente.empty()) return {};
    const std::string forma = elenco.FormaNome(comune);
    std::string trovato;
    for (const auto& r : righe) {
        if (CampoArchivio(r, 1) != contribuente) continue;
        // Codes are compared after FormaCodice, so two spellings it maps alike count as one code.
        std::string codice = Modulo1::FormaCodice(CampoArchivio(r, 34));
        if (codice.empty() || codice == trovato) continue;
        if (CampoArchivio(r, 3) != comune && elenco.FormaNome(CampoArchivio(r, 3)) != forma)
            continue;
        // A second, different code makes the answer ambiguous. Codes X then Y return "", while X
        // then X return X.
        if (!trovato.empty()) return {};
        trovato = std::move(codice);
    }
    return trovato;
}

}  // namespace Calcolo
