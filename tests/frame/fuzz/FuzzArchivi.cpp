// libFuzzer target: every reader of the archive files on arbitrary bytes, as if they were
// imu.dat, imucat.dat, imuf24.dat or an imported icicat.dat. Nothing may crash, read out of
// bounds or overflow (AddressSanitizer and UndefinedBehaviorSanitizer watch).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AggiornamentoArchivio.h"
#include "app/CopiaArchivi.h"
#include "archives/ArchivioCalcoli.h"
#include "archives/ArchivioCatastale.h"
#include "archives/CaricamentoCalcolo.h"
#include "archives/RegistroCatastale.h"
#include "archives/SchedaCatastale.h"
#include "calculation/ArchivioImu.h"
#include "calculation/SchedaImu.h"
#include "f24/ArchivioDatiF24.h"
#include "f24/SchedaF24.h"
#include "frame/FileRighe.h"
#include "frame/TestoImporti.h"
#include "totals/ArchivioTotali.h"
#include "totals/Totali.h"

namespace fs = std::filesystem;

namespace {

// One folder per process, where the bytes become each archive in turn; gone at the end.
const fs::path& Cartella() {
    static const fs::path cartella = [] {
        const fs::path c =
            fs::temp_directory_path() / ("fiscorama-fuzz-archivi-" + std::to_string(::getpid()));
        fs::create_directories(c);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Cartella(), ec);
        });
        return c;
    }();
    return cartella;
}

void Scrivi(const fs::path& p, std::string_view byte) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(byte.data(), byte.size());
}

void SuRighe(const std::vector<std::string>& righe) {
    const std::string primo = righe.empty() ? std::string() : Modulo1::Campo(righe[0], ";", 1);
    const std::string comune = righe.empty() ? std::string() : Modulo1::Campo(righe[0], ";", 3);
    const std::string anno = righe.empty() ? std::string() : Modulo1::Campo(righe[0], ";", 4);
    // The calculation archive: calculation window, archive browser, totals, load-back.
    (void)Calcolo::CaricaElenchi(righe);
    (void)Calcolo::CodiceCatastaleDaArchivio(righe, comune);
    const Archivi::IndiceArchivio indice(righe);
    const auto filtrate = indice.Filtra(primo, comune, anno);
    if (!filtrate.righe.empty()) (void)indice.PrimaUguale(filtrate.righe.back());
    (void)Totali::ArchivioTotali(righe, {}).Totali(primo, comune, anno);
    (void)Totali::AnnoNumerico(anno);
    // The cadastral register.
    (void)Catastale::Proprietari(righe);
    (void)Catastale::RigheProprietario(righe, primo);
    (void)Catastale::RigheCsv(righe);
    for (const auto& r : righe) {
        (void)SchedaImu::DaRiga(r);
        (void)Archivi::TestoAppunti(r, "\r\n");
        (void)Archivi::PianoCaricamento(r);
        (void)Archivi::Quote(r);
        (void)SchedaCatastale::DaRiga(r);
        (void)Catastale::PerCalcolo(r);
        (void)SchedaF24::DaRiga(r);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view byte(reinterpret_cast<const char*>(data), size);
    (void)Modulo1::InizioCodaInterrotta(byte, {33, 34});
    (void)Modulo1::RigheArchivio(std::string(byte));
    SuRighe(Catastale::DividiRighe(byte));

    // The loaders, on the bytes as files. A file that ends in a torn line would be cut and
    // flushed to disk at every run: the fuzzer keeps to the reading, the tests cover the rest.
    const fs::path& c = Cartella();
    Scrivi(c / "icicat.dat", byte);
    (void)Modulo1::RigaNonCatastale(c / "icicat.dat");
    if (!Modulo1::InizioCodaInterrotta(byte, {33, 34})) {
        Scrivi(c / "imu.dat", byte);
        (void)Calcolo::ArchivioImu(c).Righe();
    }
    if (!Modulo1::InizioCodaInterrotta(byte, {18})) {
        Scrivi(c / "imucat.dat", byte);
        (void)Catastale::ArchivioCatastale(c).Leggi();
    }
    if (!Modulo1::InizioCodaInterrotta(byte, {14})) {
        Scrivi(c / "imuf24.dat", byte);
        (void)ArchivioDatiF24(c).Righe();
    }
    return 0;
}
