// Whether a folder takes files, tried with a named file as on file systems that make no unnamed
// ones, and which names are such files.
#include "../support/MontaggiPropri.h"
#include "../support/UscitaFiglio.h"
#include "frame/ProvaScrittura.h"
#include "frame/PuntoCrash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Modulo1::ErroreScritturaCartella;
using Modulo1::FileDiProva;
using Modulo1::NomeDiProva;

namespace {

// A child whose trial has not ended by then hangs: the alarm ends it, and the test fails.
constexpr unsigned kSecondiFiglio = 60;

std::vector<std::string> Voci(const fs::path& cartella) {
    std::vector<std::string> voci;
    for (const auto& voce : fs::directory_iterator(cartella))
        voci.push_back(voce.path().filename().string());
    std::ranges::sort(voci);
    return voci;
}

// What the named trial found in a child process, and what the folder held after it, as the child
// saw it; or why the child could not set itself up.
struct EsitoProva {
    std::string saltato;
    int errore = -1;
    std::vector<std::string> voci;
};

EsitoProva ProvaNelFiglio(const fs::path& cartella, const std::function<std::string()>& prepara) {
    EsitoProva esito;
    // A line for why it skipped (empty when it ran), one for the error number, one a file.
    const auto uscita = UscitaFiglio([&] {
        ::alarm(kSecondiFiglio);
        std::string risposta = prepara() + '\n';
        if (risposta == "\n") {
            risposta += std::to_string(ErroreScritturaCartella(cartella, FileDiProva::ConNome));
            for (const std::string& voce : Voci(cartella)) risposta += '\n' + voce;
        }
        return risposta;
    });
    if (!uscita) {
        esito.saltato = "the child did not end normally";
        ADD_FAILURE() << esito.saltato;
        return esito;
    }
    const std::string& risposta = *uscita;
    std::vector<std::string> righe;
    for (std::size_t inizio = 0; inizio <= risposta.size();) {
        const std::size_t fine = std::min(risposta.find('\n', inizio), risposta.size());
        righe.push_back(risposta.substr(inizio, fine - inizio));
        inizio = fine + 1;
    }
    esito.saltato = righe[0];
    if (!esito.saltato.empty() || righe.size() < 2) return esito;
    esito.errore = std::stoi(righe[1]);
    esito.voci.assign(righe.begin() + 2, righe.end());
    return esito;
}

class ProvaConNome : public ::testing::Test {
  protected:
    fs::path cartella;

    void SetUp() override {
        cartella = fs::temp_directory_path() /
                   ("fiscorama-prova-scrittura-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cartella);
        fs::create_directories(cartella);
    }
    void TearDown() override { fs::remove_all(cartella); }
};

}  // namespace

// The named trial file goes whatever the trial found: a folder that takes files answers 0, a full
// disk and a read-only one say so by their error numbers, and none of them keeps a file of it.
TEST_F(ProvaConNome, NonLasciaFileERiferisceLErrore) {
    const std::string nome = cartella.string();
    struct Caso {
        const char* nome;
        std::function<std::string()> prepara;
        int errore;
        std::vector<std::string> voci;  // the folder afterwards
    };
    const Caso casi[] = {
        {"cartella scrivibile", [] { return std::string(); }, 0, {}},
        {"disco pieno",
         [&] {
             if (std::string errore = MontaggiPropri::DiscoInMemoria(nome, 0); !errore.empty())
                 return errore;
             std::ofstream riempimento(cartella / "riempimento", std::ios::binary);
             const std::string blocco(1024, 'x');
             while (riempimento.write(blocco.data(), blocco.size()) && riempimento.flush()) {
             }
             return std::string();
         },
         ENOSPC,
         {"riempimento"}},
        {"disco in sola lettura",
         [&] { return MontaggiPropri::DiscoInMemoria(nome, MS_RDONLY); },
         EROFS,
         {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const EsitoProva esito = ProvaNelFiglio(cartella, caso.prepara);
        if (!esito.saltato.empty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", caso.nome, esito.saltato.c_str());
            continue;
        }
        EXPECT_EQ(esito.errore, caso.errore);
        EXPECT_EQ(esito.voci, caso.voci);
    }
}

// A trial killed before it is done leaves its named file, under a name that start-up maintenance
// knows as a trial's, so that the next start removes it.
TEST_F(ProvaConNome, UccisaLasciaUnNomeDiProva) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(kSecondiFiglio);
        Modulo1::ArmaPuntoCrash("prova-scrittura");
        ErroreScritturaCartella(cartella, FileDiProva::ConNome);
        ::_exit(0);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL) << stato;
    const std::vector<std::string> voci = Voci(cartella);
    ASSERT_EQ(voci.size(), 1u);
    EXPECT_TRUE(NomeDiProva(voci[0])) << voci[0];
    EXPECT_EQ(fs::file_size(cartella / voci[0]), 4096u);
}

// A trial name ends in six ASCII letters or digits, as mkostemp makes them, under any locale: a
// letter of Latin-1 or of UTF-8 outside ASCII is none of them.
TEST(NomeDiProva, SeiLettereOCifreAsciiInOgniLocale) {
    struct Caso {
        const char* nome;
        bool prova;
    };
    const Caso casi[] = {
        {".fiscorama-prova-Ab3xYz", true},
        {".fiscorama-prova-000000", true},
        // The other end of each range.
        {".fiscorama-prova-Za9aZ9", true},
        // The character just outside each end of each range.
        {".fiscorama-prova-Ab3xY@", false},
        {".fiscorama-prova-Ab3xY[", false},
        {".fiscorama-prova-Ab3xY`", false},
        {".fiscorama-prova-Ab3xY{", false},
        {".fiscorama-prova-Ab3xY/", false},
        {".fiscorama-prova-Ab3xY:", false},
        {".fiscorama-prova-Ab3xY", false},
        {".fiscorama-prova-Ab3xYz1", false},
        {".fiscorama-prova-Ab3-Yz", false},
        {".fiscorama-prova-Ab3xY\xE0", false},     // "à" in Latin-1
        {".fiscorama-prova-Ab3x\xC3\xA0", false},  // "à" in UTF-8
        {".fiscorama-prova-Ab3xY\xB2", false},     // "²" in Latin-1
        {"fiscorama-prova-Ab3xYz", false},
        {".fiscorama-prova-Ab3xYz.txt", false},
    };
    struct Locale {
        const char* nome;
        const char* comeFarlo;
    };
    const Locale locali[] = {
        {"C", "it is part of every C library"},
        {"it_IT.UTF-8", "localedef -i it_IT -f UTF-8 it_IT.UTF-8"},
        {"it_IT.ISO-8859-1", "localedef -i it_IT -f ISO-8859-1 it_IT.ISO-8859-1"},
    };
    const std::string prima = std::setlocale(LC_ALL, nullptr);
    std::string mancanti;
    for (const Locale& locale : locali) {
        SCOPED_TRACE(locale.nome);
        if (!std::setlocale(LC_ALL, locale.nome)) {
            mancanti += std::string(mancanti.empty() ? "" : "; ") + "no locale " + locale.nome +
                        " here (" + locale.comeFarlo + ")";
            continue;
        }
        for (const Caso& caso : casi) EXPECT_EQ(NomeDiProva(caso.nome), caso.prova) << caso.nome;
    }
    std::setlocale(LC_ALL, prima.c_str());
    if (!mancanti.empty()) GTEST_SKIP() << mancanti;
}
