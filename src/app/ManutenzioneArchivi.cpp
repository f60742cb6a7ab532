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

// Group and others lose every permission; the owner's stay as the user set them, so a file or a
// folder made read-only stays read-only.
void TogliPermessiAltrui(const fs::path& percorso, mode_t modo) {
    if ((modo & 077) != 0) ::chmod(percorso.c_str(), modo & 07777 & ~mode_t{077});
}

}  // namespace

void ManutenzioneAvvio(const fs::path& cartella) {
    struct stat st {};
    if (::lstat(cartella.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    if (st.st_uid == ::geteuid()) TogliPermessiAltrui(cartella, st.st_mode);

    RiprendiAggiornamento(cartella);
    RimuoviTemporanei(cartella, true);
    RimuoviTemporanei(cartella / "datiF24", false);

    std::error_code ec;
    for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec)) {
        struct stat f {};
        if (DaProteggere(it->path().filename().string()) && FileNostro(it->path(), f))
            TogliPermessiAltrui(it->path(), f.st_mode);
    }
    // The field counts of a whole record of each archive.
    ControllaCodaArchivio(cartella / "imu.dat", Calcolo::ArchivioImu::kCampiRecord);
    ControllaCodaArchivio(cartella / "imucat.dat", {int(SchedaCatastale::kCampi)});
    ControllaCodaArchivio(cartella / "imuf24.dat", {ArchivioDatiF24::kCampi});
}

}  // namespace Modulo1
