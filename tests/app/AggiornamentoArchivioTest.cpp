#include "app/AggiornamentoArchivio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
    EXPECT_FALSE(esito.errore.empty());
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
