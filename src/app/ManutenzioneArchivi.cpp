#include "app/ManutenzioneArchivi.h"

#include "app/AggiornamentoArchivio.h"
#include "archives/SchedaCatastale.h"
#include "calculation/ArchivioImu.h"
#include "f24/ArchivioDatiF24.h"
#include "frame/FileRighe.h"
#include "frame/ProvaScrittura.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace Modulo1 {

namespace {

const char* const kArchivi[] = {"imu.dat", "imucat.dat", "imuf24.dat"};

// A regular file of this user, never through a link.
bool FileNostro(const fs::path& percorso, struct stat& st) {
    return ::lstat(percorso.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool DaProteggere(const std::string& nome) {
    for (const char* a : kArchivi) {
        if (nome == a || nome == std::string(a) + ".scarto") return true;
    }
    return nome.starts_with("imuold") && nome.ends_with(".dat");
}

// The temporary files of writes a crash cut short; with `prove`, also the trial files of starts
// killed while they tried whether the folder takes files.
void RimuoviTemporanei(const fs::path& cartella, bool prove) {
    std::error_code ec;
    for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        struct stat st {};
        if ((NomeDiTemporaneo(nome) || (prove && NomeDiProva(nome))) && FileNostro(it->path(), st))
            fs::remove(it->path(), ec);
        ec.clear();
    }
}

}  // namespace

void ManutenzioneAvvio(const fs::path& cartella) {
    struct stat st {};
    if (::lstat(cartella.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    if (st.st_uid == ::geteuid() && (st.st_mode & 0777) != 0700) ::chmod(cartella.c_str(), 0700);

    RiprendiAggiornamento(cartella);
    RimuoviTemporanei(cartella, true);
    RimuoviTemporanei(cartella / "datiF24", false);

    std::error_code ec;
    for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec)) {
        struct stat f {};
        if (DaProteggere(it->path().filename().string()) && FileNostro(it->path(), f) &&
            (f.st_mode & 0777) != 0600)
            ::chmod(it->path().c_str(), 0600);
    }
    // The field counts of a whole record of each archive.
    ControllaCodaArchivio(cartella / "imu.dat", Calcolo::ArchivioImu::kCampiRecord);
    ControllaCodaArchivio(cartella / "imucat.dat", {int(SchedaCatastale::kCampi)});
    ControllaCodaArchivio(cartella / "imuf24.dat", {ArchivioDatiF24::kCampi});
}

}  // namespace Modulo1
