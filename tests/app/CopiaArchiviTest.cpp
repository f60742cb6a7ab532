/*
 * Tests for copying the archive files: a byte-exact copy that refuses to copy a file onto itself
 * and leaves nothing behind when it fails, a check that every non-empty register line holds
 * eighteen ";"-separated fields and no control character, a register copy that drops empty lines,
 * the record count, and the singular or plural messages. Each test runs in a fresh folder under
 * the system temporary directory, made in SetUp and removed with all it holds in TearDown, so
 * cases name files freely. Nomi lists a folder sorted, which lets a test prove that no extra or
 * temporary file was left.
 */
#include "app/CopiaArchivi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

using namespace Modulo1;
namespace fs = std::filesystem;

namespace {

class CartellaProva : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        // The number from random_device in the folder name makes a clash with another run, or with
        // a folder left by a crashed one, unlikely.
        radice = fs::temp_directory_path() / ("fiscorama-copie-" + std::to_string(rd()));
        fs::create_directories(radice);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(radice, ec);
    }

    static void Scrivi(const fs::path& p, const std::string& contenuto) {
        // Binary mode writes "\r\n" and every other byte as given, with no newline translation,
        // which the line-ending cases rely on.
        std::ofstream(p, std::ios::binary) << contenuto;
    }
    static std::string Leggi(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Nomi(const fs::path& cartella) const {
        std::vector<std::string> nomi;
        for (const auto& e : fs::directory_iterator(cartella))
            nomi.push_back(e.path().filename().string());
        // directory_iterator gives no set order, so the names are sorted before being compared
        // with a fixed list.
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }

    fs::path radice;
};

using CopiaSicuraTest = CartellaProva;
using RigaNonCatastaleTest = CartellaProva;
using CopiaCatastaleTest = CartellaProva;

}  // namespace

TEST_F(CopiaSicuraTest, CopiesEveryByteAndReplacesALongerFile) {
    // The explicit length keeps the embedded NUL and the bytes after it, which a plain C string
    // would cut off.
    const std::string dati("riga;uno\r\n\0\xe8\xff;fine", 17);
    Scrivi(radice / "sorgente", dati);
    // The destination is longer than the source, so a copy that wrote over it without truncating
    // would leave a tail and fail the comparison.
    Scrivi(radice / "imu.dat", std::string(1000, 'x'));
    EXPECT_EQ(CopiaSicura(radice / "sorgente", radice / "imu.dat"), EsitoCopia::Copiato);
    EXPECT_EQ(Leggi(radice / "imu.dat"), dati);
    EXPECT_EQ(Leggi(radice / "sorgente"), dati);
    // Only the two files are there: no temporary file is left beside the destination.
    EXPECT_EQ(Nomi(radice), (std::vector<std::string>{"imu.dat", "sorgente"}));
}

// Copying a file onto itself by opening the destination for writing would empty it.
TEST_F(CopiaSicuraTest, AFileIsNeverCopiedOntoItself) {
    Scrivi(radice / "imu.dat", "contenuto");
    fs::create_directories(radice / "sotto");
    fs::create_symlink(radice / "imu.dat", radice / "collegamento.dat");
    // Three spellings of one file: the path itself, one through a subfolder and "..", and a
    // symbolic link; each is refused in both directions and the content stays whole.
    for (const fs::path& altro :
         {radice / "imu.dat", radice / "sotto" / ".." / "imu.dat", radice / "collegamento.dat"}) {
        EXPECT_EQ(CopiaSicura(altro, radice / "imu.dat"), EsitoCopia::StessoFile) << altro;
        EXPECT_EQ(CopiaSicura(radice / "imu.dat", altro), EsitoCopia::StessoFile) << altro;
        EXPECT_EQ(Leggi(radice / "imu.dat"), "contenuto");
    }
}

TEST_F(CopiaSicuraTest, AFailedCopyLeavesTheDestinationAndNoTemporaryFile) {
    Scrivi(radice / "imu.dat", "nuovo");
    // A folder where the file should go: the rename over it fails.
    fs::create_directories(radice / "dest" / "imu.dat");
    // The copy fails, the folder in the way survives and nothing else appears in "dest".
    EXPECT_EQ(CopiaSicura(radice / "imu.dat", radice / "dest" / "imu.dat"), EsitoCopia::Errore);
    EXPECT_TRUE(fs::is_directory(radice / "dest" / "imu.dat"));
    EXPECT_EQ(Nomi(radice / "dest"), (std::vector<std::string>{"imu.dat"}));

    // A destination in a missing folder fails without creating that folder.
    EXPECT_EQ(CopiaSicura(radice / "imu.dat", radice / "manca" / "imu.dat"), EsitoCopia::Errore);
    EXPECT_FALSE(fs::exists(radice / "manca"));
    EXPECT_EQ(CopiaSicura(radice / "nessuno.dat", radice / "altro.dat"), EsitoCopia::Errore);
    // A folder given as the source fails like a missing file, and no destination is made.
    EXPECT_EQ(CopiaSicura(radice / "dest", radice / "altro.dat"), EsitoCopia::Errore);
    EXPECT_FALSE(fs::exists(radice / "altro.dat"));
}

TEST_F(RigaNonCatastaleTest, EveryNonEmptyLineHoldsEighteenFieldsAndNoControlCharacter) {
    using enum DifettoCatastale;
    // Eighteen fields are seventeen separators; the line of seventeen fields must be refused.
    const std::string buona = "A;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q;R";
    const std::string diciassette = "A;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q";
    struct Caso {
        std::string contenuto;
        std::optional<RigaDifettosa> atteso;
    } casi[] = {
        {buona + "\r\n" + buona + "\r\n", std::nullopt},
        {buona + "\r\n\r\n" + buona, std::nullopt},
        // No record at all, and a lone CR inside a line of 18 fields.
        {"", RigaDifettosa{SenzaRecord}},
        {"\r\n\r\n", RigaDifettosa{SenzaRecord}},
        {buona + "\r\n" + "A;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q;R\rX\r\n", RigaDifettosa{Campi, 2}},
        {buona + "\r\n" + diciassette + "\r\n", RigaDifettosa{Campi, 2}},
        {buona + ";X\r\n", RigaDifettosa{Campi, 1}},
        {buona + "\n" + buona + "\n" + "%PDF-1.4", RigaDifettosa{Campi, 3}},
        {" \r\n", RigaDifettosa{Campi, 1}},
        // Separators alone, blanks among them or not, hold no record.
        {std::string(17, ';') + "\r\n" + buona + "\r\n;; ;\r\n", std::nullopt},
        {";\r\n ; ;\r\n" + std::string(30, ';'), RigaDifettosa{SenzaRecord}},
        // Control characters, wherever they stand and however many fields the line holds.
        {buona + "\r\n" + buona + std::string(1, '\0'), RigaDifettosa{Controllo, 2}},
        {std::string("A\0;B", 4) + "\r\n", RigaDifettosa{Controllo, 1}},
        {buona + "\r\nA;B\t;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q;R\r\n", RigaDifettosa{Controllo, 2}},
        {buona + "\r\n\r\n" + buona + "\x1f\r\n", RigaDifettosa{Controllo, 3}},
        {buona + "\x7f\r\n", RigaDifettosa{Controllo, 1}},
        // Windows-1252 letters are no control characters.
        {"\xe8\x80;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q;\x9d\r\n", std::nullopt},
    };
    // Each case gets its own file, so one case cannot read what another wrote.
    int n = 0;
    for (const auto& c : casi) {
        const fs::path p = radice / ("icicat" + std::to_string(n++) + ".dat");
        Scrivi(p, c.contenuto);
        EXPECT_EQ(RigaNonCatastale(p), c.atteso) << c.contenuto;
    }
    // A missing file and a folder are both reported as unreadable, not as a file without records.
    EXPECT_EQ(RigaNonCatastale(radice / "manca.dat"), RigaDifettosa{Illeggibile});
    EXPECT_EQ(RigaNonCatastale(radice), RigaDifettosa{Illeggibile});
}

// An empty line would reach the register as a record with every field empty.
TEST_F(CopiaCatastaleTest, EmptyLinesAreLeftOutAndEveryOtherByteKept) {
    const std::string r = "A;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q;R";
    const struct {
        std::string sorgente;
        std::string copia;
        int record;
    } casi[] = {
        {r + "\r\n" + r + "\r\n", r + "\r\n" + r + "\r\n", 2},
        {"\r\n" + r + "\r\n\r\n\r\n" + r + "\r\n\r\n", r + "\r\n" + r + "\r\n", 2},
        {"\n" + r + "\n\n" + r, r + "\n" + r, 2},
        {r + "\r\n\n" + r + "\n\r\n", r + "\r\n" + r + "\n", 2},
        {" \r\n" + r + "\r\n", " \r\n" + r + "\r\n", 2},
        {";;;\r\n" + r + "\r\n ; ;\n" + r + "\r\n" + std::string(17, ';'), r + "\r\n" + r + "\r\n",
         2},
        {"\r\n\r\n", "", 0},
    };
    for (const auto& c : casi) {
        Scrivi(radice / "icicat.dat", c.sorgente);
        // A stale destination before each case proves the copy replaces it rather than appending.
        Scrivi(radice / "imucat.dat", "vecchio\r\n");
        EXPECT_EQ(CopiaCatastale(radice / "icicat.dat", radice / "imucat.dat"),
                  EsitoCopia::Copiato);
        // Each kept line keeps its own ending: "\n" + r + "\n\n" + r gives r + "\n" + r, the last
        // record still without one.
        EXPECT_EQ(Leggi(radice / "imucat.dat"), c.copia) << c.sorgente;
        // The count is read from the source, so blank and separator-only lines count for nothing:
        // two records in each case.
        EXPECT_EQ(RecordCatastali(radice / "icicat.dat"), c.record) << c.sorgente;
        EXPECT_EQ(Nomi(radice), (std::vector<std::string>{"icicat.dat", "imucat.dat"}));
    }
    EXPECT_EQ(CopiaCatastale(radice / "imucat.dat", radice / "imucat.dat"), EsitoCopia::StessoFile);
    EXPECT_EQ(CopiaCatastale(radice / "manca.dat", radice / "imucat.dat"), EsitoCopia::Errore);
    EXPECT_EQ(CopiaCatastale(radice / "icicat.dat", radice / "manca" / "imucat.dat"),
              EsitoCopia::Errore);
    // A missing file counts zero records rather than failing.
    EXPECT_EQ(RecordCatastali(radice / "manca.dat"), 0);
    // A byte order mark alone holds no record.
    Scrivi(radice / "imucat.dat", "\xEF\xBB\xBF");
    EXPECT_EQ(RecordCatastali(radice / "imucat.dat"), 0);
}

// Lines are joined by "\r\n"; one takes the singular, two or more the plural.
TEST(MessaggiCopie, SingularAndPlural) {
    EXPECT_EQ(MessaggioSalvataggio(1), "Copia di sicurezza effettuata.\r\nSalvato 1 archivio.");
    EXPECT_EQ(MessaggioSalvataggio(3), "Copia di sicurezza effettuata.\r\nSalvati 3 archivi.");
    EXPECT_EQ(MessaggioRipristino(1),
              "Copia di sicurezza ripristinate.\r\nRipristinato 1 archivio.");
    EXPECT_EQ(MessaggioRipristino(2),
              "Copia di sicurezza ripristinate.\r\nRipristinati 2 archivi.");
    EXPECT_EQ(DomandaImportazione(1),
              "Attenzione: l'archivio catastale contiene 1 immobile, che verrà sostituito da "
              "quelli del file scelto.\r\nVuoi continuare?");
    EXPECT_EQ(DomandaImportazione(12),
              "Attenzione: l'archivio catastale contiene 12 immobili, che verranno sostituiti da "
              "quelli del file scelto.\r\nVuoi continuare?");
    // Only substrings are checked, so the order of the failed files and the wording around them
    // are left free.
    const std::string mancate = MessaggioCopieMancate(
        {{"imucat.dat", EsitoCopia::Errore}, {"imu.dat", EsitoCopia::StessoFile}});
    EXPECT_NE(mancate.find("imucat.dat (copia non riuscita)"), std::string::npos);
    EXPECT_NE(mancate.find("imu.dat (la cartella di origine è quella di destinazione)"),
              std::string::npos);
}
