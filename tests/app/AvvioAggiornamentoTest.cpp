// The archive upgrade and the upkeep before it, as the start runs them.
#include "CorniceProva.h"

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <system_error>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

fs::path Fs(const QString& percorso) {
    return fs::path(QFile::encodeName(percorso).toStdString());
}

mode_t Modo(const QString& percorso) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(percorso).constData(), &st), 0) << percorso.toStdString();
    return st.st_mode & 07777;
}

void ImpostaModo(const QString& percorso, mode_t modo) {
    ASSERT_EQ(::chmod(QFile::encodeName(percorso).constData(), modo), 0);
}

}  // namespace

// A folder, a link or a file of more names standing at the temporary name of the upgraded
// archive: the upgrade fails and says why, and nothing is written outside the folder.
TEST_F(CorniceProva, UnAltroElementoAlNomeDelNuovoArchivioFaFallireLAggiornamento) {
    QTemporaryDir fuori;
    const fs::path bersaglio = Fs(fuori.filePath("imu.dat"));
    const fs::path temporaneo = Fs(Prog("imu.dat.aggiornamento"));
    const struct {
        const char* caso;
        std::function<void()> prepara;
        std::function<bool()> rimasto;
    } casi[] = {
        {"una cartella", [&] { fs::create_directory(temporaneo); },
         [&] { return fs::is_directory(fs::symlink_status(temporaneo)); }},
        {"un collegamento che punta fuori", [&] { fs::create_symlink(bersaglio, temporaneo); },
         [&] {
             std::error_code ec;
             return fs::read_symlink(temporaneo, ec) == bersaglio;
         }},
        // Readable by all as its owner keeps it: neither the archive nor owner-only.
        {"un secondo nome di un file fuori",
         [&] {
             Scrivi(fuori.filePath("altro.dat"), "altrui");
             ImpostaModo(fuori.filePath("altro.dat"), 0644);
             fs::create_hard_link(Fs(fuori.filePath("altro.dat")), temporaneo);
         },
         [&] {
             std::error_code ec;
             return fs::equivalent(temporaneo, Fs(fuori.filePath("altro.dat")), ec) &&
                    Modo(fuori.filePath("altro.dat")) == 0644 &&
                    Leggi(fuori.filePath("altro.dat")) == "altrui";
         }},
    };
    const QByteArray vecchio = Righe({33, 34});
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        std::error_code ec;
        fs::remove_all(temporaneo, ec);
        Scrivi(Prog("imu.dat"), vecchio);
        c.prepara();
        finta.messaggi.clear();
        finta.risposte = {Risposta::Si};

        const auto esito = Modulo1::Main(Opzioni());
        EXPECT_FALSE(esito);
        EXPECT_EQ(esito.stato, 1);
        ASSERT_EQ(finta.messaggi.size(), 2u);
        // The data folder is hidden: the message names the whole path.
        EXPECT_EQ(finta.messaggi[1].testo,
                  QString::fromUtf8("Aggiornamento dati archivio non riuscito (scrittura del nuovo "
                                    "archivio: il nome %1 è già usato da un altro elemento).\r\n"
                                    "L'archivio non è stato modificato.")
                      .arg(QDir::toNativeSeparators(Prog("imu.dat.aggiornamento"))));
        EXPECT_EQ(finta.messaggi[1].icona, Icona::Esclamazione);
        EXPECT_EQ(finta.messaggi[1].titolo, "Fiscorama 6.5.0");
        EXPECT_FALSE(Modulo1::Caricata<Principale>());
        // What stood there stays, nothing was written outside the folder, and the archive is the
        // old file itself.
        EXPECT_TRUE(c.rimasto());
        EXPECT_FALSE(fs::exists(fs::symlink_status(bersaglio)));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Fs(Prog("imu.dat")))));
        EXPECT_EQ(Leggi(Prog("imu.dat")), vecchio);
        EXPECT_FALSE(QFile::exists(Prog("imuold.dat")));
    }
}

TEST_F(CorniceProva, LAvvioTogliePermessiAGruppoEAltriMaNonNeAggiunge) {
    const struct {
        mode_t file, cartella;
        mode_t fileDopo, cartellaDopo;
    } casi[] = {
        {0400, 0700, 0400, 0700},  // read-only stays read-only
        {0644, 0755, 0600, 0700},
        {0600, 0700, 0600, 0700},
        {0440, 0750, 0400, 0700},
    };
    const QByteArray vecchio = Righe({33});
    const QByteArray copia = Righe({33, 33});
    for (const auto& c : casi) {
        ImpostaModo(programma.path(), 0700);
        for (const char* nome : {"imu.dat", "imuold.dat"}) {
            QFile::remove(Prog(nome));
            Scrivi(Prog(nome), nome == std::string("imu.dat") ? vecchio : copia);
            ImpostaModo(Prog(nome), c.file);
        }
        ImpostaModo(programma.path(), c.cartella);
        finta.messaggi.clear();
        finta.risposte = {Risposta::No};

        const auto esito = Modulo1::Main(Opzioni());
        Modulo1::RilasciaIstanzaUnica();
        EXPECT_FALSE(esito);
        EXPECT_EQ(esito.stato, 0);
        // The upkeep ran before the question, which was asked and declined.
        ASSERT_EQ(finta.messaggi.size(), 1u);
        EXPECT_EQ(finta.messaggi[0].pulsanti, Pulsanti::SiNo);
        EXPECT_EQ(Modo(programma.path()), c.cartellaDopo) << std::oct << c.cartella;
        for (const char* nome : {"imu.dat", "imuold.dat"})
            EXPECT_EQ(Modo(Prog(nome)), c.fileDopo) << nome << " " << std::oct << c.file;
        EXPECT_EQ(Leggi(Prog("imu.dat")), vecchio);
        EXPECT_EQ(Leggi(Prog("imuold.dat")), copia);
        EXPECT_FALSE(QFile::exists(Prog("imuold1.dat")));
    }
    ImpostaModo(programma.path(), 0700);
}
