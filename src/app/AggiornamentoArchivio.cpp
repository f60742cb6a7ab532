#include "app/AggiornamentoArchivio.h"

#include "app/CopiaArchivi.h"
#include "calculation/ArchivioImu.h"
#include "frame/FileRighe.h"
#include "frame/ProvaScrittura.h"
#include "frame/PuntoCrash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace Modulo1 {

namespace {

constexpr const char* kArchivio = "imu.dat";
constexpr const char* kTemporaneo = "imu.dat.aggiornamento";

std::function<void(const fs::path&)> g_primaDellaSostituzione;

bool Occupato(const fs::path& percorso) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(percorso, ec));
}

// The backup the last upgrade made: the last taken name of the series "imuold.dat",
// "imuold1.dat" ...; nothing when "imuold.dat" is free.
std::optional<fs::path> UltimaCopiaArchivio(const fs::path& cartella) {
    std::optional<fs::path> ultima;
    fs::path nome = cartella / "imuold.dat";
    for (int n = 1; Occupato(nome); ++n) {
        ultima = nome;
        nome = cartella / ("imuold" + std::to_string(n) + ".dat");
    }
    return ultima;
}

std::string Aggiornato(std::string_view contenuto) {
    std::string dati;
    dati.reserve(contenuto.size() + contenuto.size() / 64);
    PerOgniRiga(SenzaBom(contenuto), [&](std::string_view riga) {
        dati += riga;
        dati += ";\r\n";
    });
    return dati;
}

// Which file a name stands for: a name whose file was replaced is no longer ours. The file is
// held open meanwhile, so its inode number cannot pass to a file made after it was removed.
class Identita {
  public:
    Identita(const struct stat& st, int tenuto)
        : dispositivo(st.st_dev), inode(st.st_ino), tenuto_(tenuto) {}
    Identita(const Identita&) = delete;
    Identita& operator=(const Identita&) = delete;
    ~Identita() {
        if (tenuto_ >= 0) ::close(tenuto_);
    }
    const dev_t dispositivo;
    const ino_t inode;

  private:
    int tenuto_;
};

bool AncoraCreato(const fs::path& percorso, const Identita& id) {
    struct stat st {};
    return FileNostro(percorso, st) && st.st_dev == id.dispositivo && st.st_ino == id.inode;
}

// Removes the file at `percorso` only while it is the one this upgrade created.
void RimuoviSeNostro(const fs::path& percorso, const std::optional<Identita>& id) {
    if (id && AncoraCreato(percorso, *id)) ::unlink(percorso.c_str());
}

// What an upgrade a crash cut short leaves at the temporary name: a file of this user with no
// other name. A file of more names is also another file, maybe outside the folder: taking it
// for ours would make that file the archive.
bool LasciatoDaUnAggiornamento(const fs::path& temporaneo, struct stat& st) {
    return FileNostro(temporaneo, st) && st.st_nlink == 1;
}

// The temporary name is free, or holds the file of an upgrade a crash cut short, which goes.
// Anything else there (a link, a folder, a fifo, another user's file, a file of more names) is
// not ours to touch: EEXIST. 0, or the error number.
int LiberaTemporaneo(const fs::path& temporaneo) {
    struct stat st {};
    if (::lstat(temporaneo.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!LasciatoDaUnAggiornamento(temporaneo, st)) return EEXIST;
    return ::unlink(temporaneo.c_str()) == 0 ? 0 : errno;
}

// Writes the upgraded file under the fixed temporary name, flushed, owner-only. The file is
// created new, never opened through a link nor over what stands there; `creato` tells which
// file it is, and holds it, so that a failure removes that one and nothing else. 0, or the error
// number.
int ScriviTemporaneo(const fs::path& temporaneo, std::string_view dati,
                     std::optional<Identita>& creato) {
    const int fd =
        ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    struct stat st {};
    bool riuscito = ::fstat(fd, &st) == 0;
    if (riuscito) {
        const int tenuto = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        creato.emplace(st, tenuto);
        riuscito = tenuto >= 0;
    }
    riuscito = riuscito && ::fchmod(fd, 0600) == 0;
    // In two halves, so a test may stop the process between them.
    const std::size_t meta = dati.size() / 2;
    riuscito = riuscito && ScriviTutto(fd, dati.substr(0, meta), 0);
    if (riuscito) PuntoCrash("scrittura-a-meta");
    riuscito =
        riuscito && ScriviTutto(fd, dati.substr(meta), static_cast<off_t>(meta)) && Sincronizza(fd);
    int errore = riuscito ? 0 : errno;
    if (::close(fd) != 0 && errore == 0) errore = errno;
    return errore;
}

// Why the new archive could not be written, for the user: what to remove, with its whole path,
// since the data folder is hidden; or the disk's cause.
std::string ErroreNuovoArchivio(const fs::path& temporaneo, int codice) {
    std::string testo = "scrittura del nuovo archivio";
    if (codice == EEXIST || codice == ELOOP)
        testo += ": il nome " + fs::path(temporaneo).make_preferred().string() +
                 " è già usato da un altro elemento";
    else if (codice != 0)
        testo += ": " + CausaErroreScrittura(codice);
    return testo;
}

}  // namespace

std::vector<std::string> RigheArchivio(const std::string& contenuto) {
    return DividiRighe(SenzaBom(contenuto));
}

bool ArchivioDaAggiornare(const fs::path& archivio) {
    const auto contenuto = LeggiByte(archivio);
    if (!contenuto) return false;
    const auto righe = RigheArchivio(*contenuto);
    return std::any_of(righe.begin(), righe.end(), [](const std::string& r) {
        return std::count(r.begin(), r.end(), ';') == 32;
    });
}

fs::path NomeCopiaArchivio(const fs::path& cartella) {
    fs::path nome = cartella / "imuold.dat";
    for (int n = 1; Occupato(nome); ++n) nome = cartella / ("imuold" + std::to_string(n) + ".dat");
    return nome;
}

EsitoAggiornamento AggiornaFileArchivio(const fs::path& cartella) {
    EsitoAggiornamento esito;
    const fs::path archivio = cartella / kArchivio;
    const fs::path temporaneo = cartella / kTemporaneo;
    std::error_code ec;

    const auto contenuto = LeggiArchivio(archivio, Calcolo::ArchivioImu::kCampiRecord);
    if (!contenuto) {
        esito.errore = "lettura di imu.dat";
        return esito;
    }
    std::optional<Identita> creato;
    int errore = LiberaTemporaneo(temporaneo);
    if (errore == 0) errore = ScriviTemporaneo(temporaneo, Aggiornato(*contenuto), creato);
    if (errore != 0) {
        RimuoviSeNostro(temporaneo, creato);
        esito.errore = ErroreNuovoArchivio(temporaneo, errore);
        return esito;
    }
    PuntoCrash("aggiornamento-scritto");
    // The old file takes the backup name as a second name, so "imu.dat" is never missing: the
    // rename below then replaces it with the new file in one step. Where the file system has no
    // links, the backup is a copy.
    const fs::path copia = NomeCopiaArchivio(cartella);
    fs::create_hard_link(archivio, copia, ec);
    if (ec && CopiaSicura(archivio, copia) != EsitoCopia::Copiato) {
        RimuoviSeNostro(temporaneo, creato);
        esito.errore = "creazione della copia " + copia.filename().string();
        return esito;
    }
    SincronizzaCartella(cartella);
    PuntoCrash("aggiornamento-copia");
    if (g_primaDellaSostituzione) g_primaDellaSostituzione(temporaneo);
    // The rename moves whatever stands at the name: only the file written above may take the
    // archive's place.
    if (AncoraCreato(temporaneo, *creato))
        fs::rename(temporaneo, archivio, ec);
    else
        ec = std::make_error_code(std::errc::file_exists);
    if (ec) {
        std::error_code ignora;
        fs::remove(copia, ignora);
        RimuoviSeNostro(temporaneo, creato);
        esito.errore = "sostituzione di imu.dat";
        return esito;
    }
    PuntoCrash("aggiornamento-rinominato");
    SincronizzaCartella(cartella);
    esito.riuscito = true;
    esito.copia = copia;
    return esito;
}

void ImpostaPrimaDellaSostituzione(std::function<void(const fs::path& temporaneo)> azione) {
    g_primaDellaSostituzione = std::move(azione);
}

void RiprendiAggiornamento(const fs::path& cartella) {
    const fs::path archivio = cartella / kArchivio;
    const fs::path temporaneo = cartella / kTemporaneo;
    std::error_code ec;
    // Only a file an upgrade of this user left: a link, a folder, a file of more names or
    // anything else stays.
    struct stat st {};
    if (!LasciatoDaUnAggiornamento(temporaneo, st)) return;
    const auto copia = UltimaCopiaArchivio(cartella);
    if (!Occupato(archivio)) {
        // No "imu.dat" beside the upgraded file: the backup holds the records.
        const auto vecchio = copia ? LeggiByte(*copia) : std::nullopt;
        const bool finito = vecchio ? RiscriviAtomico(archivio, Aggiornato(*vecchio))
                                    : (fs::rename(temporaneo, archivio, ec), !ec);
        if (!finito) return;
        fs::remove(temporaneo, ec);
        SincronizzaCartella(cartella);
        return;
    }
    // Stopped before the new file took the archive's place: the archive is the old one, still
    // to be upgraded, and the backup made for this upgrade goes with the temporary file.
    if (copia) {
        bool uguale = fs::equivalent(archivio, *copia, ec);
        if (!uguale) {
            const auto a = LeggiByte(archivio);
            const auto b = LeggiByte(*copia);
            uguale = a && b && *a == *b;
        }
        if (uguale) fs::remove(*copia, ec);
    }
    fs::remove(temporaneo, ec);
    SincronizzaCartella(cartella);
}

}  // namespace Modulo1
