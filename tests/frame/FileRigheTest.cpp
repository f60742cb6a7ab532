// The last line an interrupted write leaves in an archive, and what start-up does after a crash.
#include "CartellaArchivi.h"
#include "app/ManutenzioneArchivi.h"
#include "archives/ArchivioCatastale.h"
#include "calculation/ArchivioImu.h"
#include "f24/ArchivioDatiF24.h"
#include "frame/FileRighe.h"

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <random>

namespace fs = std::filesystem;
using namespace Modulo1;

namespace {

using ArchivioInterrotto = CartellaArchivi;

std::string Campi(const std::string& primo, int n) {
    std::string riga = primo;
    for (int i = 1; i < n; ++i) riga += ";" + std::to_string(i);
    return riga;
}

mode_t Modo(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(CodaInterrotta, ALastLineWithoutEndIsWholeOnlyWithTheFieldsOfARecord) {
    const std::string intera = Campi("ROSSI", 34);
    const struct Caso {
        std::string dati;
        std::optional<std::size_t> inizio;
    } casi[] = {
        {"", std::nullopt},
        {intera + "\r\n", std::nullopt},
        {intera + "\r\n" + intera, std::nullopt},              // whole, only its end is missing
        {intera + "\r\n" + Campi("ROSSI", 33), std::nullopt},  // the older layout is whole too
        {intera + "\r", std::nullopt},
        {intera + "\r\n" + Campi("ROSSI", 20), intera.size() + 2},
        {intera + "\r\n" + intera.substr(0, 3), intera.size() + 2},
        {intera + "\r\n" + std::string(12, '\0'), intera.size() + 2},
        {intera + "\r\n" + intera.substr(0, intera.size() - 2) + std::string(2, '\0'),
         intera.size() + 2},
        {"ROSSI;1", 0},
        {"\xEF\xBB\xBF" + intera, std::nullopt},
        {"\xEF\xBB\xBF", std::nullopt},
    };
    for (const auto& c : casi)
        EXPECT_EQ(InizioCodaInterrotta(c.dati, {33, 34}), c.inizio) << c.dati;
}

TEST_F(ArchivioInterrotto, EveryArchiveSetsTheTornLineAsideAndSaysSoOnce) {
    const std::string imu = Campi("ROSSI", 34) + "\r\n";
    const std::string cat = Campi("BIANCHI", 18) + "\r\n";
    const std::string f24 = Campi("VERDI", 14) + "\r\n";
    Scrivi(P("imu.dat"), imu + "ROSSI;VIA ROMA;MIL");
    Scrivi(P("imucat.dat"), cat + "BIANCHI;ROMA;" + std::string(5, '\0'));
    Scrivi(P("imuf24.dat"), f24 + "VERDI;2");
    PrendiAvvisiArchivi();

    Calcolo::ArchivioImu calcoli(cartella);
    EXPECT_EQ(calcoli.Righe(), std::vector<std::string>{Campi("ROSSI", 34)});
    EXPECT_EQ(Catastale::ArchivioCatastale(cartella).Leggi(),
              std::vector<std::string>{Campi("BIANCHI", 18)});
    EXPECT_EQ(ArchivioDatiF24(cartella).Righe(), std::vector<std::string>{Campi("VERDI", 14)});

    EXPECT_EQ(Leggi(P("imu.dat")), imu);
    EXPECT_EQ(Leggi(P("imucat.dat")), cat);
    EXPECT_EQ(Leggi(P("imuf24.dat")), f24);
    EXPECT_EQ(Leggi(P("imu.dat.scarto")), "ROSSI;VIA ROMA;MIL\r\n");
    EXPECT_EQ(Leggi(P("imucat.dat.scarto")), "BIANCHI;ROMA;\r\n");
    EXPECT_EQ(Leggi(P("imuf24.dat.scarto")), "VERDI;2\r\n");
    EXPECT_EQ(Modo(P("imu.dat.scarto")), 0600u);
    const auto avvisi = PrendiAvvisiArchivi();
    ASSERT_EQ(avvisi.size(), 3u);
    EXPECT_EQ(avvisi[0],
              "L'ultima riga dell'archivio imu.dat era incompleta, perché la sua scrittura è stata "
              "interrotta: è stata tolta dall'archivio e conservata nel file imu.dat.scarto, "
              "nella cartella del programma.");

    // Read again: nothing more to set aside, nothing more to say.
    Calcolo::ArchivioImu(cartella).Carica();
    EXPECT_TRUE(PrendiAvvisiArchivi().empty());

    // A later torn line is added to the same file.
    Scrivi(P("imu.dat"), imu + "ALTRO");
    ManutenzioneAvvio(cartella);
    EXPECT_EQ(Leggi(P("imu.dat.scarto")), "ROSSI;VIA ROMA;MIL\r\nALTRO\r\n");
    EXPECT_EQ(PrendiAvvisiArchivi().size(), 1u);
}

// A torn line of megabytes is set aside whole, byte for byte, at start-up as before an append, and
// finding it costs work linear in its length: the bytes read and those placed or moved in the line
// are counted, so a line built by inserts at its front shows its square.
TEST_F(ArchivioInterrotto, ALongTornLineIsSetAsideWholeReadingItsBytesAFewTimes) {
    const std::string intere = Campi("ROSSI", 34) + "\r\n" + Campi("BIANCHI", 34) + "\r\n";
    // Every byte but the line ends and NUL; its many ";" make it no record.
    std::string coda(std::size_t{8} << 20, '\0');
    std::mt19937 caso(7);
    for (char& c : coda) {
        do c = static_cast<char>(caso());
        while (c == '\r' || c == '\n' || c == '\0');
    }
    const std::string nuova = Campi("VERDI", 34);
    const struct Caso {
        const char* nome;
        std::function<void()> fai;
        std::string resta;
    } casi[] = {
        {"start-up",
         [&] {
             ControllaCodaArchivio(P("imu.dat"), {33, 34});
         },
         intere},
        {"append",
         [&] {
             EXPECT_TRUE(AggiungiRiga(P("imu.dat"), nuova, {33, 34}));
         },
         intere + nuova + "\r\n"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fs::remove(P("imu.dat.scarto"));
        Scrivi(P("imu.dat"), intere + coda);
        const std::uint64_t prima = LavoroUltimaRiga();
        c.fai();
        const std::uint64_t letti = LavoroUltimaRiga() - prima;
        EXPECT_GE(letti, coda.size());
        // Found reading back over the line and at most one 64 KB block before it, then laid out
        // and read in once.
        EXPECT_LE(letti, 3 * coda.size() + (std::size_t{1} << 16));
        const std::string scarto = Leggi(P("imu.dat.scarto"));
        EXPECT_EQ(scarto.size(), coda.size() + 2);
        EXPECT_TRUE(scarto == coda + "\r\n");
        EXPECT_EQ(Leggi(P("imu.dat")), c.resta);
        EXPECT_EQ(PrendiAvvisiArchivi().size(), 1u);
    }
}

// The search reads 64 KB blocks backwards from the end. A torn last line of about one block, after
// each kind of line end, puts that end just inside, on or just past a block's edge, with one
// record before it or more than a block of them: the line is set aside whole and the archive cut
// right after its end.
TEST_F(ArchivioInterrotto, ATornLineAtABlockEdgeIsSetAsideWhole) {
    const std::string intera = Campi("ROSSI", 34);
    std::string molte;
    while (molte.size() <= (std::size_t{1} << 16)) molte += intera + "\r\n";
    struct Prima {
        std::string nome, dati;
    };
    std::vector<Prima> prime = {{"nothing: the file is the line", ""}};
    for (const auto& [fine, nomeFine] : {std::pair{"\r\n", "CR LF"}, {"\n", "LF"}, {"\r", "CR"}}) {
        prime.push_back({std::string("a record and ") + nomeFine, intera + fine});
        prime.push_back(
            {std::string("over a block of records and ") + nomeFine, molte + intera + fine});
    }
    for (const std::size_t lunghezza : {65535, 65536, 65537}) {
        // One field: no record.
        const std::string coda(lunghezza, 'x');
        for (const Prima& p : prime) {
            SCOPED_TRACE(p.nome + ", then " + std::to_string(lunghezza) + " bytes");
            fs::remove(P("imu.dat.scarto"));
            Scrivi(P("imu.dat"), p.dati + coda);
            PrendiAvvisiArchivi();
            ControllaCodaArchivio(P("imu.dat"), {33, 34});
            const std::string archivio = Leggi(P("imu.dat"));
            const std::string scarto = Leggi(P("imu.dat.scarto"));
            // Compared whole, without printing a block of bytes.
            EXPECT_EQ(archivio.size(), p.dati.size());
            EXPECT_TRUE(archivio == p.dati);
            EXPECT_EQ(scarto.size(), coda.size() + 2);
            EXPECT_TRUE(scarto == coda + "\r\n");
            EXPECT_EQ(PrendiAvvisiArchivi().size(), 1u);
        }
    }
}

TEST_F(ArchivioInterrotto, AnAppendNeverTurnsATornLineIntoARecord) {
    const std::string intera = Campi("ROSSI", 18);
    Scrivi(P("imucat.dat"), intera + "\r\nBIANCHI;RO");
    Catastale::ArchivioCatastale archivio(cartella);
    EXPECT_FALSE(archivio.Aggiungi(Campi("VERDI", 18)));
    EXPECT_EQ(Leggi(P("imucat.dat")), intera + "\r\n" + Campi("VERDI", 18) + "\r\n");
    EXPECT_EQ(Leggi(P("imucat.dat.scarto")), "BIANCHI;RO\r\n");
    EXPECT_EQ(PrendiAvvisiArchivi().size(), 1u);

    // Space reserved and never filled (a crash before the bytes went in) holds nothing to keep.
    Scrivi(P("imucat.dat"), intera + "\r\n" + std::string(40, '\0'));
    EXPECT_EQ(archivio.Leggi(), std::vector<std::string>{intera});
    EXPECT_EQ(Leggi(P("imucat.dat")), intera + "\r\n");
    EXPECT_EQ(Leggi(P("imucat.dat.scarto")), "BIANCHI;RO\r\n");
    EXPECT_TRUE(PrendiAvvisiArchivi().empty());
}

TEST_F(ArchivioInterrotto, AByteOrderMarkIsNoPartOfTheFirstName) {
    Scrivi(P("imu.dat"), "\xEF\xBB\xBF" + Campi("ROSSI", 34) + "\r\n");
    Scrivi(P("imucat.dat"), "\xEF\xBB\xBF" + Campi("BIANCHI", 18) + "\r\n");
    Scrivi(P("imuf24.dat"), "\xEF\xBB\xBF" + Campi("VERDI", 14));
    EXPECT_EQ(Calcolo::ArchivioImu(cartella).Righe().at(0), Campi("ROSSI", 34));
    EXPECT_EQ(Catastale::ArchivioCatastale(cartella).Leggi().at(0), Campi("BIANCHI", 18));
    EXPECT_EQ(ArchivioDatiF24(cartella).Righe().at(0), Campi("VERDI", 14));
    EXPECT_TRUE(PrendiAvvisiArchivi().empty());
}

// What an editor leaves when every line is deleted: the first record appended is the first line.
TEST_F(ArchivioInterrotto, AnArchiveHoldingOnlyAByteOrderMarkIsEmpty) {
    const std::string imu = Campi("ROSSI", 34), cat = Campi("BIANCHI", 18),
                      f24 = Campi("VERDI", 14);
    for (const char* nome : {"imu.dat", "imucat.dat", "imuf24.dat"})
        Scrivi(P(nome), "\xEF\xBB\xBF");
    Calcolo::ArchivioImu calcoli(cartella);
    EXPECT_TRUE(calcoli.Righe().empty());
    EXPECT_FALSE(calcoli.Aggiungi(SchedaImu::DaRiga(imu)));
    EXPECT_FALSE(Catastale::ArchivioCatastale(cartella).Aggiungi(cat));
    EXPECT_TRUE(ArchivioDatiF24(cartella).Aggiungi(f24));

    EXPECT_EQ(Leggi(P("imu.dat")), "\xEF\xBB\xBF" + imu + "\r\n");
    EXPECT_EQ(Leggi(P("imucat.dat")), "\xEF\xBB\xBF" + cat + "\r\n");
    EXPECT_EQ(Leggi(P("imuf24.dat")), f24 + "\r\n");
    EXPECT_EQ(calcoli.Righe(), std::vector<std::string>{imu});
    EXPECT_EQ(Calcolo::ArchivioImu(cartella).Righe(), std::vector<std::string>{imu});
    EXPECT_EQ(Catastale::ArchivioCatastale(cartella).Leggi(), std::vector<std::string>{cat});
    EXPECT_EQ(ArchivioDatiF24(cartella).Righe(), std::vector<std::string>{f24});
    EXPECT_TRUE(PrendiAvvisiArchivi().empty());
}

TEST_F(ArchivioInterrotto, StartUpTidiesTheFolderAfterACrash) {
    fs::permissions(cartella, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    for (const char* nome : {"imu.dat", "imucat.dat", "imuf24.dat", "imuold.dat"}) {
        Scrivi(P(nome), "");
        fs::permissions(P(nome), fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::group_read | fs::perms::others_read);
    }
    fs::create_directory(P("datiF24"));
    const char* temporanei[] = {".imu.dat.0123456789abcdef.tmp", "imucat.dat.8812398.3.tmp",
                                "datiF24/.f24imu_ROSSI.fdf.fedcba9876543210.tmp"};
    for (const char* nome : temporanei) Scrivi(P(nome), "resto");
    // Files the program did not write stay, whatever their names.
    const char* altri[] = {"note.tmp", ".nascosto.tmp", "imu.dat.bak", "datiF24/f24imu_ROSSI.pdf"};
    for (const char* nome : altri) Scrivi(P(nome), "mio");

    ManutenzioneAvvio(cartella);
    EXPECT_EQ(Modo(cartella), 0700u);
    for (const char* nome : {"imu.dat", "imucat.dat", "imuf24.dat", "imuold.dat"})
        EXPECT_EQ(Modo(P(nome)), 0600u) << nome;
    for (const char* nome : temporanei) EXPECT_FALSE(fs::exists(P(nome))) << nome;
    for (const char* nome : altri) EXPECT_EQ(Leggi(P(nome)), "mio") << nome;
}

TEST_F(ArchivioInterrotto, StartUpTakesPermissionsAwayAndNeverAddsOne) {
    const struct {
        mode_t prima, dopo;
    } casi[] = {{0400, 0400}, {0444, 0400}, {0500, 0500}, {0555, 0500},
                {0640, 0600}, {0600, 0600}, {0700, 0700}, {0755, 0700}};
    const char* archivi[] = {"imu.dat",    "imucat.dat",  "imuf24.dat",
                             "imuold.dat", "imuold1.dat", "imu.dat.scarto"};
    for (const char* nome : archivi) Scrivi(P(nome), "");
    for (const auto& c : casi) {
        for (const char* nome : archivi) ::chmod(P(nome).c_str(), c.prima);
        ::chmod(cartella.c_str(), c.prima | 0100);  // the folder must let the upkeep through
        ManutenzioneAvvio(cartella);
        EXPECT_EQ(Modo(cartella), c.dopo | 0100) << std::oct << c.prima;
        for (const char* nome : archivi) EXPECT_EQ(Modo(P(nome)), c.dopo) << nome;
    }
    ::chmod(cartella.c_str(), 0700);
}

}  // namespace
