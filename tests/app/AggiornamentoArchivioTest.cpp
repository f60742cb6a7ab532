#include "app/AggiornamentoArchivio.h"
#include "app/ManutenzioneArchivi.h"

#include "../support/LimiteFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;
using namespace Modulo1;

namespace {

std::string Campi(int n) {
    std::string riga = "ROSSI";
    for (int i = 1; i < n; ++i) riga += ";" + std::to_string(i);
    return riga;
}

struct CartellaProva : ::testing::Test {
    fs::path cartella;
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        cartella = fs::temp_directory_path() / (std::string("fiscorama-aggiornamento-") +
                                                info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(cartella);
        fs::create_directories(cartella);
    }
    void TearDown() override {
        fs::permissions(cartella, fs::perms::owner_all);
        fs::remove_all(cartella);
        fs::remove_all(Fuori());
    }
    // A folder beside the program folder, outside it.
    fs::path Fuori() const { return cartella.string() + "-fuori"; }
    // Both folders empty again.
    void Svuota() {
        for (const fs::path& c : {cartella, Fuori()}) {
            fs::remove_all(c);
            fs::create_directories(c);
        }
    }
    void Scrivi(const std::string& nome, const std::string& contenuto) {
        std::ofstream(cartella / nome, std::ios::binary) << contenuto;
    }
    std::string Leggi(const std::string& nome) {
        std::ifstream in(cartella / nome, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    int FileNellaCartella() {
        return static_cast<int>(
            std::distance(fs::directory_iterator(cartella), fs::directory_iterator()));
    }
};

// What the upgrade did in a child process that cannot pass over permissions.
struct EsitoFiglio {
    std::string saltato;  // why the child could not set itself up; empty when it ran
    bool riuscito = false;
    std::string errore;
};

// Runs the upgrade of `cartella` in a child. Root writes into read-only folders, so a child of
// root first gives the folder and the archive to the unprivileged user 65534 and becomes it.
EsitoFiglio AggiornaDaUtenteSenzaPermessi(const fs::path& cartella) {
    int tubo[2];
    if (::pipe(tubo) != 0) return {std::string("pipe: ") + std::strerror(errno), false, {}};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        std::string risposta;
        const auto prepara = [&]() -> std::string {
            if (::geteuid() != 0) return {};
            const uid_t nessuno = 65534;
            for (const fs::path& p : {cartella, cartella / "imu.dat"})
                if (::chown(p.c_str(), nessuno, nessuno) != 0)
                    return "chown: " + std::string(std::strerror(errno));
            if (::setgroups(0, nullptr) != 0 || ::setgid(nessuno) != 0 || ::setuid(nessuno) != 0)
                return "setuid: " + std::string(std::strerror(errno));
            // The folder's parents must let the user through, or the test proves nothing.
            if (::access((cartella / "imu.dat").c_str(), R_OK) != 0)
                return "the archive cannot be read as user 65534: " +
                       std::string(std::strerror(errno));
            return {};
        };
        if (const std::string saltato = prepara(); !saltato.empty()) {
            risposta = "S" + saltato;
        } else {
            const auto esito = AggiornaFileArchivio(cartella);
            risposta = std::string("R") + (esito.riuscito ? '1' : '0') + esito.errore;
        }
        const bool scritto = ::write(tubo[1], risposta.data(), risposta.size()) ==
                             static_cast<ssize_t>(risposta.size());
        ::_exit(scritto ? 0 : 1);
    }
    ::close(tubo[1]);
    std::string risposta;
    char blocco[256];
    ssize_t n;
    while ((n = ::read(tubo[0], blocco, sizeof blocco)) > 0) risposta.append(blocco, n);
    ::close(tubo[0]);
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    EsitoFiglio esito;
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0 || risposta.size() < 2) {
        ADD_FAILURE() << "the child did not end normally";
        esito.saltato = "the child did not end normally";
        return esito;
    }
    if (risposta[0] == 'S') {
        esito.saltato = risposta.substr(1);
        return esito;
    }
    esito.riuscito = risposta[1] == '1';
    esito.errore = risposta.substr(2);
    return esito;
}

// What stands at `percorso`, seen without following a link: owner, kind and content, and a
// file's permissions.
std::string Ritratto(const fs::path& percorso) {
    struct stat st {};
    if (::lstat(percorso.c_str(), &st) != 0) return "nothing";
    const std::string proprietario = std::to_string(st.st_uid) + " ";
    if (S_ISLNK(st.st_mode)) return proprietario + "link to " + fs::read_symlink(percorso).string();
    if (S_ISFIFO(st.st_mode)) return proprietario + "fifo";
    if (S_ISDIR(st.st_mode)) {
        std::vector<std::string> voci;
        for (const auto& e : fs::directory_iterator(percorso))
            voci.push_back(e.path().filename().string() + ": " + Ritratto(e.path()));
        std::sort(voci.begin(), voci.end());
        std::string ritratto = proprietario + "folder {";
        for (const auto& v : voci) ritratto += v + "; ";
        return ritratto + "}";
    }
    if (!S_ISREG(st.st_mode)) return proprietario + "other";
    char modo[8];
    std::snprintf(modo, sizeof modo, "%04o ", static_cast<unsigned>(st.st_mode & 07777));
    std::ifstream in(percorso, std::ios::binary);
    return proprietario + modo + "file " +
           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The inode at `percorso`, seen without following a link; 0 when nothing is there.
ino_t Inode(const fs::path& percorso) {
    struct stat st {};
    return ::lstat(percorso.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Whether `percorso` is another name of a file in `fuori`.
bool NomeDiUnFileDi(const fs::path& percorso, const fs::path& fuori) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(percorso, ec))) return false;
    for (const auto& e : fs::directory_iterator(fuori))
        if (fs::is_regular_file(e.symlink_status()) && fs::equivalent(percorso, e.path(), ec))
            return true;
    return false;
}

// What may stand at the upgrade's temporary name. Only a file of this user with one name, left
// by an upgrade a crash cut short, is the upgrade's own.
struct Occupante {
    const char* caso;
    std::function<void(const fs::path& temporaneo, const fs::path& fuori)> prepara;
    bool suo;
    std::string saltato = {};  // why the row cannot run here; empty when it can
};

std::vector<Occupante> Occupanti() {
    std::vector<Occupante> casi = {
        {"nothing", [](const fs::path&, const fs::path&) {}, true},
        {"a stale file of this user",
         [](const fs::path& t, const fs::path&) { std::ofstream(t, std::ios::binary) << "resto"; },
         true},
        {"a dangling link to outside",
         [](const fs::path& t, const fs::path& f) { fs::create_symlink(f / "imu.dat", t); }, false},
        {"a link to a file outside",
         [](const fs::path& t, const fs::path& f) {
             std::ofstream(f / "altro.dat", std::ios::binary) << "altrui";
             fs::create_symlink(f / "altro.dat", t);
         },
         false},
        {"an empty folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); },
         false},
        {"a folder with a file",
         [](const fs::path& t, const fs::path&) {
             fs::create_directory(t);
             std::ofstream(t / "nota.txt", std::ios::binary) << "mia";
         },
         false},
        {"a fifo",
         [](const fs::path& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); },
         false},
        // Readable by all, as the user keeps it: it must not become the archive, nor 0600.
        {"a hard link to a file outside",
         [](const fs::path& t, const fs::path& f) {
             std::ofstream(f / "altro.dat", std::ios::binary) << "altrui";
             fs::permissions(f / "altro.dat", fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
             fs::create_hard_link(f / "altro.dat", t);
         },
         false},
        {"another user's file",
         [](const fs::path& t, const fs::path&) {
             std::ofstream(t, std::ios::binary) << "altrui";
             ASSERT_EQ(::chown(t.c_str(), 65534, 65534), 0);
         },
         false, ::geteuid() == 0 ? "" : "giving a file to another user needs root"},
    };
    return casi;
}

// The rows a table left out, and why, as the test's skip message.
std::string Tralasciati(const std::vector<std::string>& righe) {
    std::string testo = "rows left out:";
    for (const auto& r : righe) testo += " [" + r + "]";
    return testo;
}

}  // namespace

TEST(RigheArchivio, FineRiga) {
    EXPECT_EQ(RigheArchivio("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(RigheArchivio("a\nb"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(RigheArchivio("a\r\n\r\nb\r"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(RigheArchivio("").empty());
}

TEST_F(CartellaProva, QualeArchivioVaAggiornato) {
    const struct {
        const char* caso;
        std::string contenuto;
        bool atteso;
    } casi[] = {
        {"all 34 fields", Campi(34) + "\r\n" + Campi(34) + "\r\n", false},
        {"one 33-field line among others", Campi(34) + "\r\n" + Campi(33) + "\r\n", true},
        {"only 33-field lines", Campi(33) + "\r\n", true},
        {"32 fields", Campi(32) + "\r\n", false},
        {"empty file", "", false},
    };
    for (const auto& c : casi) {
        Scrivi("imu.dat", c.contenuto);
        EXPECT_EQ(ArchivioDaAggiornare(cartella / "imu.dat"), c.atteso) << c.caso;
    }
    EXPECT_FALSE(ArchivioDaAggiornare(cartella / "manca.dat"));
    EXPECT_FALSE(ArchivioDaAggiornare(cartella));  // a folder is not an archive
}

TEST_F(CartellaProva, AggiornaOgniRigaETieneLaCopia) {
    const std::string vecchio = Campi(33) + "\r\n" + Campi(34) + "\r\n" + "CITTÀ;\xE0\r\n";
    Scrivi("imu.dat", vecchio);
    const auto esito = AggiornaFileArchivio(cartella);
    ASSERT_TRUE(esito.riuscito) << esito.errore;
    EXPECT_EQ(esito.copia, cartella / "imuold.dat");
    EXPECT_EQ(Leggi("imuold.dat"), vecchio);
    EXPECT_EQ(Leggi("imu.dat"), Campi(33) + ";\r\n" + Campi(34) + ";\r\n" + "CITTÀ;\xE0;\r\n");
    EXPECT_EQ(FileNellaCartella(), 2);
    EXPECT_EQ(fs::status(cartella / "imu.dat").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CartellaProva, CopiaPrecedenteConservata) {
    Scrivi("imuold.dat", "copia di un anno fa");
    Scrivi("imuold1.dat", "copia di due anni fa");
    Scrivi("imu.dat", Campi(33) + "\r\n");
    EXPECT_EQ(NomeCopiaArchivio(cartella), cartella / "imuold2.dat");
    const auto esito = AggiornaFileArchivio(cartella);
    ASSERT_TRUE(esito.riuscito);
    EXPECT_EQ(esito.copia, cartella / "imuold2.dat");
    EXPECT_EQ(Leggi("imuold.dat"), "copia di un anno fa");
    EXPECT_EQ(Leggi("imuold1.dat"), "copia di due anni fa");
    EXPECT_EQ(Leggi("imuold2.dat"), Campi(33) + "\r\n");
    EXPECT_EQ(Leggi("imu.dat"), Campi(33) + ";\r\n");
}

TEST_F(CartellaProva, CartellaNonScrivibileLasciaTuttoComEra) {
    const std::string vecchio = Campi(33) + "\r\n";
    Scrivi("imu.dat", vecchio);
    fs::permissions(cartella, fs::perms::owner_read | fs::perms::owner_exec);
    const EsitoFiglio esito = AggiornaDaUtenteSenzaPermessi(cartella);
    fs::permissions(cartella, fs::perms::owner_all);
    if (!esito.saltato.empty()) GTEST_SKIP() << esito.saltato;
    EXPECT_FALSE(esito.riuscito);
    EXPECT_EQ(esito.errore, "scrittura del nuovo archivio: permesso negato");
    EXPECT_EQ(Leggi("imu.dat"), vecchio);
    EXPECT_EQ(FileNellaCartella(), 1);
}

TEST_F(CartellaProva, UnLimiteAllaDimensioneDeiFileNeDiceLaCausaENonLasciaNulla) {
    const std::string vecchio = Campi(33) + "\r\n";
    Scrivi("imu.dat", vecchio);
    EsitoAggiornamento esito;
    {
        const LimiteFile limite(vecchio.size() / 2);
        esito = AggiornaFileArchivio(cartella);
    }
    EXPECT_FALSE(esito.riuscito);
    EXPECT_EQ(esito.errore, "scrittura del nuovo archivio: file troppo grande");
    EXPECT_EQ(Leggi("imu.dat"), vecchio);
    EXPECT_EQ(FileNellaCartella(), 1);
}

TEST_F(CartellaProva, ScritturaFallitaLasciaLArchivio) {
    // A folder squatting on the temporary name makes the write fail before anything moves.
    Scrivi("imu.dat", Campi(33) + "\r\n");
    fs::create_directory(cartella / "imu.dat.aggiornamento");
    const auto esito = AggiornaFileArchivio(cartella);
    EXPECT_FALSE(esito.riuscito);
    EXPECT_EQ(Leggi("imu.dat"), Campi(33) + "\r\n");
    EXPECT_FALSE(fs::exists(cartella / "imuold.dat"));
}

TEST_F(CartellaProva, SoloUnFileNostroAlNomeTemporaneoVieneToltoOSovrascritto) {
    const std::string vecchio = Campi(33) + "\r\n";
    const fs::path temporaneo = cartella / "imu.dat.aggiornamento";
    std::vector<std::string> tralasciati;
    for (const auto& c : Occupanti()) {
        if (!c.saltato.empty()) {
            tralasciati.push_back(std::string(c.caso) + ": " + c.saltato);
            continue;
        }
        Svuota();
        Scrivi("imu.dat", vecchio);
        c.prepara(temporaneo, Fuori());
        const std::string archivio = Ritratto(cartella / "imu.dat");
        const std::string prima = Ritratto(temporaneo);
        const std::string fuori = Ritratto(Fuori());
        // A reader holds a fifo open, so that a write into it would end instead of waiting.
        const int lettore = fs::is_fifo(fs::symlink_status(temporaneo))
                                ? ::open(temporaneo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                                : -1;

        const auto esito = AggiornaFileArchivio(cartella);
        EXPECT_EQ(esito.riuscito, c.suo) << c.caso;
        EXPECT_EQ(Ritratto(Fuori()), fuori) << c.caso;
        EXPECT_EQ(FileNellaCartella(), 2) << c.caso;
        if (c.suo) {
            EXPECT_EQ(Leggi("imu.dat"), Campi(33) + ";\r\n") << c.caso;
            EXPECT_EQ(Leggi("imuold.dat"), vecchio) << c.caso;
            EXPECT_EQ(Ritratto(temporaneo), "nothing") << c.caso;
        } else {
            // The whole path: the data folder is hidden from the user.
            EXPECT_EQ(esito.errore, "scrittura del nuovo archivio: il nome " + temporaneo.string() +
                                        " è già usato da un altro elemento")
                << c.caso;
            EXPECT_EQ(Ritratto(cartella / "imu.dat"), archivio) << c.caso;
            EXPECT_EQ(Ritratto(temporaneo), prima) << c.caso;
        }
        if (lettore >= 0) {
            char byte;
            // Nothing to read: no writer (0) or one that wrote nothing (-1).
            EXPECT_LE(::read(lettore, &byte, 1), 0) << "something was written into the fifo";
            ::close(lettore);
        }
    }
    if (!tralasciati.empty()) GTEST_SKIP() << Tralasciati(tralasciati);
}

// The resume runs in the start's upkeep, which also takes group and other permissions from the
// archives: what it took for the upgrade's file would become the archive, owner-only.
TEST_F(CartellaProva, LaRipresaLasciaCioCheNonHaScrittoAlNomeTemporaneo) {
    const std::string vecchio = Campi(33) + "\r\n";
    const fs::path temporaneo = cartella / "imu.dat.aggiornamento";
    // As a crash would leave the folder: the backup made beside the archive, or the archive gone;
    // or the user has removed both since.
    const struct {
        const char* caso;
        bool copia, archivio;
    } cartelle[] = {
        {"imu.dat and its backup", true, true},
        {"the backup only", true, false},
        {"neither", false, false},
    };
    std::vector<std::string> tralasciati;
    for (const auto& c : Occupanti()) {
        if (c.suo) continue;
        if (!c.saltato.empty()) {
            tralasciati.push_back(std::string(c.caso) + ": " + c.saltato);
            continue;
        }
        for (const auto& d : cartelle) {
            SCOPED_TRACE(std::string(c.caso) + ", " + d.caso);
            Svuota();
            if (d.copia) {
                Scrivi("imuold.dat", vecchio);
                fs::permissions(cartella / "imuold.dat",
                                fs::perms::owner_read | fs::perms::owner_write);
            }
            if (d.archivio) fs::create_hard_link(cartella / "imuold.dat", cartella / "imu.dat");
            c.prepara(temporaneo, Fuori());
            const std::string prima = Ritratto(cartella);
            const std::string fuori = Ritratto(Fuori());
            ManutenzioneAvvio(cartella);
            EXPECT_EQ(Ritratto(cartella), prima);
            EXPECT_EQ(Ritratto(Fuori()), fuori);
            EXPECT_FALSE(NomeDiUnFileDi(cartella / "imu.dat", Fuori()));
        }
    }
    if (!tralasciati.empty()) GTEST_SKIP() << Tralasciati(tralasciati);
}

// Something else put at the temporary name after the new file was written, just before it takes
// the archive's place: the rename would move it, and the clean-up would remove it. Neither
// happens; the archive stays the old file and the upgrade fails.
TEST_F(CartellaProva, UnAltroElementoAlPostoDelNuovoFilePrimaDellaSostituzioneRestaDovE) {
    const std::string vecchio = Campi(33) + "\r\n";
    const struct {
        const char* caso;
        // `liberato`: the inode number of the new file, just removed.
        std::function<void(const fs::path& temporaneo, const fs::path& fuori, ino_t liberato)>
            sostituisci;
    } casi[] = {
        {"a link to a file outside",
         [](const fs::path& t, const fs::path& f, ino_t) {
             std::ofstream(f / "altro.dat", std::ios::binary) << "altrui";
             fs::create_symlink(f / "altro.dat", t);
         }},
        // A file system may give a freed inode number to the next file made: the new file's
        // number on another file must not pass for it. Files are made until one has it, or a
        // few dozen have not.
        {"another file of this user",
         [](const fs::path& t, const fs::path&, ino_t liberato) {
             std::vector<fs::path> altri;
             for (int i = 0; i < 64; ++i) {
                 const fs::path p = t.string() + "." + std::to_string(i);
                 std::ofstream(p, std::ios::binary) << "un altro file";
                 altri.push_back(p);
                 if (Inode(p) == liberato) break;
             }
             fs::rename(altri.back(), t);
             altri.pop_back();
             for (const auto& p : altri) fs::remove(p);
         }},
    };
    struct Ripristino {
        ~Ripristino() { ImpostaPrimaDellaSostituzione(nullptr); }
    } ripristino;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Svuota();
        Scrivi("imu.dat", vecchio);
        struct stat archivio {};
        ASSERT_EQ(::lstat((cartella / "imu.dat").c_str(), &archivio), 0);
        struct stat messo {};
        std::string ritratto;
        std::string fuori;
        ImpostaPrimaDellaSostituzione([&](const fs::path& temporaneo) {
            const ino_t liberato = Inode(temporaneo);
            ASSERT_TRUE(fs::remove(temporaneo));
            c.sostituisci(temporaneo, Fuori(), liberato);
            ASSERT_EQ(::lstat(temporaneo.c_str(), &messo), 0);
            ritratto = Ritratto(temporaneo);
            fuori = Ritratto(Fuori());
        });

        const auto esito = AggiornaFileArchivio(cartella);
        EXPECT_FALSE(esito.riuscito);
        EXPECT_EQ(esito.errore, "sostituzione di imu.dat");
        EXPECT_FALSE(ritratto.empty()) << "the hook did not run";
        // The same things, not copies: their inodes.
        EXPECT_EQ(Inode(cartella / "imu.dat.aggiornamento"), messo.st_ino);
        EXPECT_EQ(Ritratto(cartella / "imu.dat.aggiornamento"), ritratto);
        EXPECT_EQ(Ritratto(Fuori()), fuori);
        EXPECT_EQ(Inode(cartella / "imu.dat"), archivio.st_ino);
        EXPECT_EQ(Leggi("imu.dat"), vecchio);
        // The backup made for this upgrade goes with it.
        EXPECT_EQ(FileNellaCartella(), 2);
    }
}
