#include "frame/FileRighe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <random>
#include <system_error>

#include "frame/PuntoCrash.h"

namespace fs = std::filesystem;

namespace Modulo1 {

namespace {

constexpr mode_t kSoloProprietario = S_IRUSR | S_IWUSR;
// Where a test may stop the process half way through the bytes of a write.
constexpr const char* kAMeta = "scrittura-a-meta";

std::function<void(const std::string&)> g_ricevente;
std::vector<std::string> g_avvisi;

void Avvisa(std::string testo) {
    if (g_ricevente)
        g_ricevente(testo);
    else
        g_avvisi.push_back(std::move(testo));
}

int Campi(std::string_view riga) {
    return static_cast<int>(std::count(riga.begin(), riga.end(), ';')) + 1;
}

bool Interrotta(std::string_view riga, CampiRecord campi) {
    if (riga.empty()) return false;
    if (riga.find('\0') != std::string_view::npos) return true;
    const int n = Campi(riga);
    return std::find(campi.begin(), campi.end(), n) == campi.end();
}

// Whether the file of `dimensione` bytes ends with `dati`, compared a block at a time.
bool FinisceCon(int fd, off_t dimensione, std::string_view dati) {
    if (dimensione < static_cast<off_t>(dati.size())) return false;
    char blocco[1 << 16];
    off_t da = dimensione - static_cast<off_t>(dati.size());
    while (!dati.empty()) {
        const std::size_t quanti = std::min(dati.size(), sizeof blocco);
        if (::pread(fd, blocco, quanti, da) != static_cast<ssize_t>(quanti) ||
            dati.substr(0, quanti) != std::string_view(blocco, quanti))
            return false;
        dati.remove_prefix(quanti);
        da += static_cast<off_t>(quanti);
    }
    return true;
}

// Keeps the bytes of an interrupted last line in "<archive>.scarto" (the NULs of space reserved
// and never filled are dropped), then cuts the archive at `taglio`. False when the piece could not
// be kept or the archive not cut; then nothing is announced and the line stays in the file.
bool MettiDaParte(const fs::path& archivio, std::string_view coda, std::uintmax_t taglio) {
    // A byte order mark belongs to the file, not to the piece of line kept.
    if (taglio == 0) coda = SenzaBom(coda);
    // The piece and its CR LF, one copy of a line of any size. The CR LF before it is written only
    // after a piece a crash cut short while it was being kept, so that piece stays a line of its
    // own.
    std::string riga = "\r\n";
    riga.reserve(coda.size() + 4);
    std::remove_copy(coda.begin(), coda.end(), std::back_inserter(riga), '\0');
    const bool vuota = riga.size() == 2;
    riga += "\r\n";
    const std::string_view dati = std::string_view(riga).substr(2);
    const std::string nome = archivio.filename().string();
    fs::path scarto = archivio;
    scarto += ".scarto";
    if (!vuota) {
        std::error_code ec;
        const bool nuovo = !fs::exists(scarto, ec);
        const int fd = ::open(scarto.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                              kSoloProprietario);
        if (fd < 0) return false;
        struct stat st {};
        bool scritto = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        // Already there when a crash came between keeping it and cutting the archive.
        const bool presente = scritto && FinisceCon(fd, st.st_size, dati);
        if (scritto && !presente) {
            char ultimo = '\n';
            if (st.st_size > 0 && ::pread(fd, &ultimo, 1, st.st_size - 1) != 1) scritto = false;
            scritto = scritto &&
                      ScriviTutto(fd, ultimo == '\n' ? dati : std::string_view(riga),
                                  static_cast<off_t>(st.st_size), kAMeta) &&
                      Sincronizza(fd);
        }
        if (::close(fd) != 0) scritto = false;
        if (!scritto) return false;
        if (nuovo) SincronizzaCartella(archivio.parent_path());
        PuntoCrash("scarto-scritto");
    }
    // A write-only open of a fifo with no reader would wait for one.
    const int fd = ::open(archivio.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool tagliato = ::ftruncate(fd, static_cast<off_t>(taglio)) == 0 && Sincronizza(fd);
    if (::close(fd) != 0) tagliato = false;
    if (!tagliato) return false;
    if (!vuota)
        Avvisa("L'ultima riga dell'archivio " + nome +
               " era incompleta, perché la sua scrittura è stata interrotta: è stata tolta "
               "dall'archivio e conservata nel file " +
               scarto.filename().string() + ", nella cartella del programma.");
    return true;
}

// The bytes UltimaRiga has read or placed in the line (LavoroUltimaRiga).
std::uint64_t g_lavoroUltimaRiga = 0;

// Character traits that add every byte copied, moved or filled into a string to the work of
// UltimaRiga, so a line built by repeated inserts shows what it costs, not only what was read.
struct TrattiContati : std::char_traits<char> {
    using std::char_traits<char>::assign;
    static char* copy(char* verso, const char* da, std::size_t quanti) {
        g_lavoroUltimaRiga += quanti;
        return std::char_traits<char>::copy(verso, da, quanti);
    }
    static char* move(char* verso, const char* da, std::size_t quanti) {
        g_lavoroUltimaRiga += quanti;
        return std::char_traits<char>::move(verso, da, quanti);
    }
    static char* assign(char* verso, std::size_t quanti, char c) {
        g_lavoroUltimaRiga += quanti;
        return std::char_traits<char>::assign(verso, quanti, c);
    }
};
using RigaContata = std::basic_string<char, TrattiContati>;

std::string_view Vista(const RigaContata& riga) {
    return {riga.data(), riga.size()};
}

// Reads `quanti` bytes at `da` for UltimaRiga, going on after short reads; false when the file
// ends before.
bool LeggiTutto(int fd, char* dove, std::size_t quanti, off_t da) {
    while (quanti > 0) {
        const ssize_t n = ::pread(fd, dove, quanti, da);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        g_lavoroUltimaRiga += static_cast<std::uint64_t>(n);
        dove += n;
        da += n;
        quanti -= static_cast<std::size_t>(n);
    }
    return true;
}

// The start and the bytes of the file's last line, after its last CR or LF (empty when the file
// ends with one). The end is found reading backwards; the line is then read once, forwards, into a
// string of its size, so a line of any length costs work linear in it.
std::optional<std::pair<off_t, RigaContata>> UltimaRiga(int fd, off_t dimensione) {
    off_t inizio = 0;
    char blocco[1 << 16];
    for (off_t fine = dimensione; fine > 0;) {
        const off_t da = std::max<off_t>(fine - static_cast<off_t>(sizeof blocco), 0);
        const auto quanti = static_cast<std::size_t>(fine - da);
        if (!LeggiTutto(fd, blocco, quanti, da)) return std::nullopt;
        const auto pos = std::string_view(blocco, quanti).find_last_of("\r\n");
        if (pos != std::string_view::npos) {
            inizio = da + static_cast<off_t>(pos) + 1;
            break;
        }
        fine = da;
    }
    RigaContata coda(static_cast<std::size_t>(dimensione - inizio), '\0');
    if (!LeggiTutto(fd, coda.data(), coda.size(), inizio)) return std::nullopt;
    return std::pair{inizio, std::move(coda)};
}

void AvvisaNonMessaDaParte(const fs::path& archivio) {
    Avvisa("L'ultima riga dell'archivio " + archivio.filename().string() +
           " è incompleta, perché la sua scrittura è stata interrotta, e non è stato possibile "
           "metterla da parte: non viene letta, e l'archivio non può ricevere nuove righe.");
}

// What became of an archive's last line.
enum class Coda { Finita, Intera, MessaDaParte, Rimasta };

// Sets the last line (its start and bytes, as UltimaRiga gives them) aside when an interrupted
// write left it, and announces it when it could not be.
Coda SistemaCoda(const fs::path& archivio, const std::pair<off_t, RigaContata>& ultima,
                 CampiRecord campi) {
    const off_t inizio = ultima.first;
    const std::string_view testo = Vista(ultima.second);
    if (testo.empty()) return Coda::Finita;
    // A byte order mark belongs to the file, not to its only line.
    if (!Interrotta(inizio == 0 ? SenzaBom(testo) : testo, campi)) return Coda::Intera;
    if (MettiDaParte(archivio, testo, static_cast<std::uintmax_t>(inizio)))
        return Coda::MessaDaParte;
    AvvisaNonMessaDaParte(archivio);
    return Coda::Rimasta;
}

std::string Esadecimale(std::uint64_t n) {
    char testo[17];
    std::snprintf(testo, sizeof testo, "%016llx", static_cast<unsigned long long>(n));
    return testo;
}

bool SoloCifre(std::string_view t, bool esadecimali) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [&](char c) {
        return (c >= '0' && c <= '9') || (esadecimali && c >= 'a' && c <= 'f');
    });
}

}  // namespace

bool ScriviTutto(int fd, std::string_view dati, off_t posizione, const char* aMeta) {
    const std::size_t meta = aMeta ? dati.size() / 2 : 0;
    std::size_t scritti = 0;
    while (scritti < dati.size()) {
        const std::size_t quanti = scritti < meta ? meta - scritti : dati.size() - scritti;
        const ssize_t n =
            ::pwrite(fd, dati.data() + scritti, quanti, posizione + static_cast<off_t>(scritti));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        scritti += static_cast<std::size_t>(n);
        if (scritti == meta) PuntoCrash(aMeta);
    }
    return true;
}

bool Sincronizza(int fd) {
    while (::fsync(fd) != 0)
        if (errno != EINTR) return false;
    return true;
}

int ApriFileRegolare(const fs::path& percorso, struct stat& st) {
    if (::stat(percorso.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    // Without O_NONBLOCK a fifo put at the name after the look would hold the open until a writer
    // came.
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::string> LeggiByte(const fs::path& percorso) {
    struct stat st {};
    const int fd = ApriFileRegolare(percorso, st);
    if (fd < 0) return std::nullopt;
    std::string dati;
    dati.reserve(static_cast<std::size_t>(st.st_size));
    // A file that grew meanwhile is read to its end.
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        dati.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return dati;
}

std::vector<std::string> DividiRighe(std::string_view testo) {
    std::vector<std::string> righe;
    PerOgniRiga(testo, [&](std::string_view r) { righe.emplace_back(r); });
    return righe;
}

std::string_view SenzaBom(std::string_view testo) {
    if (testo.substr(0, 3) == "\xEF\xBB\xBF") testo.remove_prefix(3);
    return testo;
}

std::optional<std::size_t> InizioCodaInterrotta(std::string_view dati, CampiRecord campi) {
    const auto fine = dati.find_last_of("\r\n");
    const std::size_t inizio = fine == std::string_view::npos ? 0 : fine + 1;
    if (inizio == dati.size()) return std::nullopt;
    const std::string_view ultima = dati.substr(inizio);
    // A byte order mark belongs to the file, not to its only line.
    if (!Interrotta(inizio == 0 ? SenzaBom(ultima) : ultima, campi)) return std::nullopt;
    return inizio;
}

std::optional<std::string> LeggiArchivio(const fs::path& percorso, CampiRecord campi) {
    auto dati = LeggiByte(percorso);
    if (!dati) return std::nullopt;
    if (const auto inizio = InizioCodaInterrotta(*dati, campi)) {
        if (!MettiDaParte(percorso, std::string_view(*dati).substr(*inizio), *inizio))
            AvvisaNonMessaDaParte(percorso);
        dati->resize(*inizio);
    }
    if (dati->starts_with("\xEF\xBB\xBF")) dati->erase(0, 3);
    return dati;
}

void ControllaCodaArchivio(const fs::path& percorso, CampiRecord campi) {
    // A fifo at the name must not hold the start until a writer comes: it is no archive.
    struct stat st {};
    const int fd = ApriFileRegolare(percorso, st);
    if (fd < 0) return;
    const auto ultima = UltimaRiga(fd, st.st_size);
    ::close(fd);
    if (ultima) SistemaCoda(percorso, *ultima, campi);
}

bool AggiungiRiga(const fs::path& percorso, std::string_view riga, CampiRecord campi) {
    std::error_code ec;
    const bool esisteva = fs::exists(percorso, ec);
    if (ec) return false;
    const int fd = ::open(percorso.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kSoloProprietario);
    if (fd < 0) return false;
    auto fallisci = [&] {
        ::close(fd);
        if (!esisteva) fs::remove(percorso, ec);
        return false;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fallisci();
    off_t dimensione = st.st_size;

    // The last line decides: set aside when an interrupted write left it, ended when whole.
    std::string dati;
    if (dimensione > 0) {
        const auto ultima = UltimaRiga(fd, dimensione);
        if (!ultima) return fallisci();
        switch (SistemaCoda(percorso, *ultima, campi)) {
            case Coda::Rimasta:
                return fallisci();
            case Coda::MessaDaParte:
                dimensione = ultima->first;
                break;
            case Coda::Intera:
                // A byte order mark alone, as an editor leaves a file whose every line it deleted,
                // is an empty archive: the record is its first line, not one after a blank line.
                if (ultima->first != 0 || !SenzaBom(Vista(ultima->second)).empty()) dati = "\r\n";
                break;
            case Coda::Finita:
                break;
        }
    }
    dati += riga;
    dati += "\r\n";

    // Space first: a crash from here on leaves NULs at the end, which read as an interrupted line.
    bool riuscito = ::ftruncate(fd, dimensione + static_cast<off_t>(dati.size())) == 0;
    if (riuscito) {
        PuntoCrash("aggiunta-spazio");
        riuscito = ScriviTutto(fd, dati, dimensione, kAMeta) && Sincronizza(fd);
    }
    // Take back whatever part of the line reached the disk.
    if (!riuscito && esisteva && ::ftruncate(fd, dimensione) == 0) Sincronizza(fd);
    if (::close(fd) != 0) riuscito = false;
    if (!riuscito) {
        if (!esisteva) fs::remove(percorso, ec);
        return false;
    }
    if (!esisteva) {
        fs::permissions(percorso, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace, ec);
        SincronizzaCartella(percorso.parent_path());
    }
    PuntoCrash("aggiunta-fatta");
    return true;
}

fs::path NomeTemporaneo(const fs::path& destinazione) {
    static std::mt19937_64 caso{std::random_device{}()};
    return destinazione.parent_path() /
           ("." + destinazione.filename().string() + "." + Esadecimale(caso()) + ".tmp");
}

bool NomeDiTemporaneo(std::string_view nome) {
    if (!nome.ends_with(".tmp")) return false;
    nome.remove_suffix(4);
    const auto punto = nome.rfind('.');
    if (punto == std::string_view::npos || punto == 0) return false;
    const std::string_view ultimo = nome.substr(punto + 1);
    // ".<name>.<16 hex>.tmp" as NomeTemporaneo gives it, or "<name>.<clock>.<counter>.tmp".
    if (nome.front() == '.' && ultimo.size() == 16 && SoloCifre(ultimo, true)) return true;
    const std::string_view prima = nome.substr(0, punto);
    const auto punto2 = prima.rfind('.');
    return punto2 != std::string_view::npos && punto2 > 0 && SoloCifre(ultimo, false) &&
           SoloCifre(prima.substr(punto2 + 1), false);
}

bool SincronizzaCartella(const fs::path& cartella) {
    const fs::path p = cartella.empty() ? fs::path(".") : cartella;
    const int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool riuscito = Sincronizza(fd);
    ::close(fd);
    return riuscito;
}

bool FileNostro(const fs::path& percorso, struct stat& st) {
    return ::lstat(percorso.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool SincronizzaFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool riuscito = Sincronizza(fd);
    ::close(fd);
    return riuscito;
}

bool RiscriviAtomico(const fs::path& percorso, std::string_view dati) {
    if (percorso.filename().empty()) return false;
    const fs::path temporaneo = NomeTemporaneo(percorso);
    const int fd =
        ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kSoloProprietario);
    if (fd < 0) return false;
    bool riuscito =
        ::fchmod(fd, kSoloProprietario) == 0 && ScriviTutto(fd, dati, 0, kAMeta) && Sincronizza(fd);
    int errore = riuscito ? 0 : errno;
    if (::close(fd) != 0) {
        if (riuscito) errore = errno;
        riuscito = false;
    }
    std::error_code ec;
    if (riuscito) {
        PuntoCrash("riscrittura-pronta");
        fs::rename(temporaneo, percorso, ec);
        riuscito = !ec;
        errore = ec.value();
    }
    if (!riuscito) {
        fs::remove(temporaneo, ec);
        // The cause is the failed step's, whatever the removal left.
        errno = errore;
        return false;
    }
    PuntoCrash("riscrittura-rinominata");
    SincronizzaCartella(percorso.parent_path());
    return true;
}

void ImpostaAvvisoArchivi(std::function<void(const std::string&)> ricevente) {
    g_ricevente = std::move(ricevente);
    if (!g_ricevente) return;
    auto attesi = std::move(g_avvisi);
    g_avvisi.clear();
    for (const auto& a : attesi) g_ricevente(a);
}

std::uint64_t LavoroUltimaRiga() {
    return g_lavoroUltimaRiga;
}

std::vector<std::string> PrendiAvvisiArchivi() {
    auto avvisi = std::move(g_avvisi);
    g_avvisi.clear();
    return avvisi;
}

}  // namespace Modulo1
