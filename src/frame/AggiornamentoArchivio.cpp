/*
 * Converts the imu.dat archive to a new line layout. Every line is rewritten with a trailing ';'
 * into a temporary file. The old archive is then renamed to the first free imuold name, and the
 * temporary file takes its place. A failing step undoes the steps before it, and the result names
 * the step that failed.
 */
#include "frame/AggiornamentoArchivio.h"

#include "frame/FileRighe.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace Modulo1 {

namespace {

constexpr const char* kArchivio = "imu.dat";
constexpr const char* kTemporaneo = "imu.dat.aggiornamento";

bool Occupato(const fs::path& percorso) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(percorso, ec));
}

}  // namespace

std::vector<std::string> RigheArchivio(const std::string& contenuto) {
    return DividiRighe(contenuto);
}

// An archive needs converting when any line holds exactly 32 separators; an unreadable file counts
// as not needing it.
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
    // Tries imuold.dat, then imuold1.dat, imuold2.dat and so on, and takes the first name with no
    // entry; a dangling link counts as taken.
    for (int n = 1; Occupato(nome); ++n) nome = cartella / ("imuold" + std::to_string(n) + ".dat");
    return nome;
}

EsitoAggiornamento AggiornaFileArchivio(const fs::path& cartella) {
    EsitoAggiornamento esito;
    const fs::path archivio = cartella / kArchivio;
    const fs::path temporaneo = cartella / kTemporaneo;
    std::error_code ec;

    const auto contenuto = LeggiByte(archivio);
    if (!contenuto) {
        esito.errore = "lettura di imu.dat";
        return esito;
    }
    {
        std::ofstream out(temporaneo, std::ios::binary | std::ios::trunc);
        // Each line as DividiRighe returns it gains ';' followed by CRLF.
        for (const std::string& riga : RigheArchivio(*contenuto)) out << riga << ";\r\n";
        out.close();
        if (!out) {
            fs::remove(temporaneo, ec);
            esito.errore = "scrittura del nuovo archivio";
            return esito;
        }
    }
    const fs::path copia = NomeCopiaArchivio(cartella);
    fs::rename(archivio, copia, ec);
    if (ec) {
        fs::remove(temporaneo, ec);
        esito.errore = "creazione della copia " + copia.filename().string();
        return esito;
    }
    fs::rename(temporaneo, archivio, ec);
    if (ec) {
        std::error_code ignora;
        // If the new file cannot take the name, the old archive is moved back, so imu.dat still
        // exists.
        fs::rename(copia, archivio, ignora);
        fs::remove(temporaneo, ignora);
        esito.errore = "sostituzione di imu.dat";
        return esito;
    }
    esito.riuscito = true;
    esito.copia = copia;
    return esito;
}

}  // namespace Modulo1
