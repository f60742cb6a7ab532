// The archive store imu.dat, in temporary folders.
#include "calculation/ArchivioImu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>

#include "../support/LimiteFile.h"
#include "Esempi.h"
#include "frame/Cp1252.h"
#include "frame/TabellaComuni.h"

namespace fs = std::filesystem;
using namespace esempi;

namespace {

// Without the list of municipalities a name is compared in capitals.
const modCodFis::TabellaComuni kSenzaElenco;

// Each test works in a folder of its own under the system temporary directory, holding at most
// imu.dat and whatever temporary files a rewrite leaves; ArchivioImu is always given the folder,
// never the file.
class ArchivioImuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        // The folder name joins a random number and the process id, so tests in parallel
        // processes, or a rerun after a crash, do not share a folder.
        cartella_ = fs::temp_directory_path() /
                    ("fiscorama-archivio-" + std::to_string(rd()) + std::to_string(::getpid()));
        fs::create_directories(cartella_);
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights are given back before removal, so a folder whose rights were narrowed can
        // still be emptied; the error_code overloads keep teardown from throwing when the folder
        // is already gone.
        fs::permissions(cartella_, fs::perms::owner_all, ec);
        fs::remove_all(cartella_, ec);
    }

    fs::path File() const { return cartella_ / "imu.dat"; }

    // Reads the archive as raw bytes, line ends included, so comparisons see exactly what was
    // written; a missing file reads as an empty string.
    std::string Byte() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Writes bytes straight into imu.dat, bypassing ArchivioImu, to give it contents it must then
    // read.
    void ScriviByte(std::string_view dati) const {
        std::ofstream(File(), std::ios::binary) << dati;
    }

    // Builds a record from the shared example of kind 0 at 10,6 per thousand, with a fixed
    // address, municipality and code, so tests vary only the taxpayer, year and income; the record
    // is composed from the calculated result.
    static SchedaImu Scheda(std::string nome, std::string anno = "2013",
                            std::string rendita = "1.000,00") {
        DatiCalcolo d = Immobile(0, std::move(rendita), "10,6", std::stoi(anno));
        d.Combo1 = std::move(nome);
        d.Combo3 = "VIA ROMA 1";
        d.Combo2 = "MILANO";
        d.lblCodCat = "F205";
        return ComponiScheda(d, *CalcolaIMU(d));
    }

    // The list must always be the file read again.
    void ListaUgualeAlFile(const ArchivioImu& a) const {
        // A second instance reads the same folder: the first one's list must equal what is on disk
        // after every write, failed ones included.
        ArchivioImu riletto(cartella_);
        EXPECT_EQ(a.Righe(), riletto.Righe());
    }

    // Rewrites go through .tmp files in the same folder; the tests expect none left behind, after
    // success or after failure.
    std::vector<fs::path> Temporanei() const {
        std::vector<fs::path> t;
        for (const auto& e : fs::directory_iterator(cartella_))
            if (e.path().extension() == ".tmp") t.push_back(e.path());
        return t;
    }

    fs::path cartella_;
};

// Aggiungi returns an empty optional on success, hence ASSERT_FALSE; the file appears only with
// the first record, ends it with CR LF, and is readable and writable by its owner alone.
TEST_F(ArchivioImuTest, MissingFileIsEmptyAndTheFirstRecordCreatesIt) {
    ArchivioImu a(cartella_);
    EXPECT_TRUE(a.Righe().empty());
    EXPECT_FALSE(fs::exists(File()));
    const auto s = Scheda("ROSSI MARIO");
    ASSERT_FALSE(a.Aggiungi(s));
    EXPECT_EQ(Byte(), s.Riga() + "\r\n");
    EXPECT_EQ(a.Righe(), std::vector<std::string>{s.Riga()});
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ListaUgualeAlFile(a);
}

// The inode is the same before and after, so the second record is appended to the existing file
// rather than written into a replacement; the bytes are the old ones followed by the new line.
TEST_F(ArchivioImuTest, AppendAddsOneLineWithoutRewriting) {
    ArchivioImu a(cartella_);
    ASSERT_FALSE(a.Aggiungi(Scheda("PRIMO")));
    const std::string prima = Byte();
    struct stat st1 {};
    ASSERT_EQ(::stat(File().c_str(), &st1), 0);

    const auto s = Scheda("SECONDO");
    ASSERT_FALSE(a.Aggiungi(s));
    struct stat st2 {};
    ASSERT_EQ(::stat(File().c_str(), &st2), 0);
    EXPECT_EQ(st1.st_ino, st2.st_ino);
    EXPECT_EQ(Byte(), prima + s.Riga() + "\r\n");
    EXPECT_EQ(a.Righe().size(), 2u);
    ListaUgualeAlFile(a);
}

// A last line without its end is still one record; the append first ends it with CR LF, or the new
// record would be glued onto it.
TEST_F(ArchivioImuTest, AppendEndsALastLineLeftOpen) {
    const std::string intera = Scheda("VECCHIO").Riga();
    ScriviByte(intera);
    ArchivioImu a(cartella_);
    ASSERT_EQ(a.Righe(), std::vector<std::string>{intera});
    const auto s = Scheda("NUOVO");
    ASSERT_FALSE(a.Aggiungi(s));
    EXPECT_EQ(Byte(), intera + "\r\n" + s.Riga() + "\r\n");
    ListaUgualeAlFile(a);
}

TEST_F(ArchivioImuTest, LinesEndingsReadAndEmptyLinesKept) {
    // The last line, without its end, is a whole record of 34 fields.
    const std::string e = "e" + std::string(33, ';');
    // The bytes split as "a" (CR LF), "b" (LF), "c" (lone CR), "d" (CR LF), an empty record from
    // the next CR LF, and e with no end.
    ScriviByte("a\r\nb\nc\rd\r\n\r\n" + e);
    ArchivioImu a(cartella_);
    EXPECT_EQ(a.Righe(), (std::vector<std::string>{"a", "b", "c", "d", "", e}));
}

// Replacing drops the record from its place and writes the new one last: ROSSI, BIANCHI, VERDI
// become BIANCHI, VERDI and ROSSI with income 2.000,00, and the whole file is rewritten in that
// order.
TEST_F(ArchivioImuTest, ReplaceMovesTheRecordToTheEnd) {
    ArchivioImu a(cartella_);
    ASSERT_FALSE(a.Aggiungi(Scheda("ROSSI")));
    ASSERT_FALSE(a.Aggiungi(Scheda("BIANCHI")));
    ASSERT_FALSE(a.Aggiungi(Scheda("VERDI")));

    const auto nuova = Scheda("ROSSI", "2013", "2.000,00");
    // The key of the new record matches the first one archived, so Trova gives index 0.
    const auto trovata = a.Trova(nuova.Chiave(), kSenzaElenco);
    ASSERT_EQ(trovata, 0u);
    ASSERT_FALSE(a.Sostituisci(*trovata, nuova));
    ASSERT_EQ(a.Righe().size(), 3u);
    EXPECT_EQ(SchedaImu::DaRiga(a.Righe()[0]).Contribuente, "BIANCHI");
    EXPECT_EQ(SchedaImu::DaRiga(a.Righe()[1]).Contribuente, "VERDI");
    EXPECT_EQ(a.Righe()[2], nuova.Riga());
    EXPECT_EQ(Byte(), a.Righe()[0] + "\r\n" + a.Righe()[1] + "\r\n" + nuova.Riga() + "\r\n");
    EXPECT_TRUE(Temporanei().empty());
    ListaUgualeAlFile(a);
}

TEST_F(ArchivioImuTest, KeyComparedCharacterByCharacter) {
    ArchivioImu a(cartella_);
    ASSERT_FALSE(a.Aggiungi(Scheda("Rossi")));
    // Only an identical key matches: other letter case, a trailing space or another year each find
    // nothing.
    EXPECT_TRUE(a.Trova(Scheda("Rossi").Chiave(), kSenzaElenco));
    EXPECT_FALSE(a.Trova(Scheda("ROSSI").Chiave(), kSenzaElenco));
    EXPECT_FALSE(a.Trova(Scheda("Rossi ").Chiave(), kSenzaElenco));
    EXPECT_FALSE(a.Trova(Scheda("Rossi", "2014").Chiave(), kSenzaElenco));
    // The first of several equal keys is the one found; short lines have empty fields.
    ScriviByte("X;Y\r\nA;B;C;2013;1\r\nA;B;C;2013;2\r\n");
    a.Carica();
    EXPECT_EQ(a.Trova("A;B;C;2013", kSenzaElenco), 1u);
    // "X;Y" has two fields; read as four, the missing ones are empty, so it matches "X;Y;;".
    EXPECT_EQ(a.Trova("X;Y;;", kSenzaElenco), 0u);
}

TEST_F(ArchivioImuTest, AccentedNamesRoundTripThroughWindows1252) {
    ArchivioImu a(cartella_);
    const auto s = Scheda("NICOLÒ D'ÀNGELO €");
    ASSERT_FALSE(a.Aggiungi(s));
    const std::string byte = Byte();
    // The accented name and the euro sign must be on disk in their single-byte Windows-1252 form,
    // and reading them back must give a record equal to the one written.
    EXPECT_NE(byte.find("NICOL\xD2 D'\xC0NGELO \x80"), std::string::npos);
    EXPECT_EQ(byte.find("\xC3"), std::string::npos);  // no UTF-8 on disk
    ArchivioImu riletto(cartella_);
    ASSERT_EQ(riletto.Righe().size(), 1u);
    EXPECT_EQ(SchedaImu::DaRiga(riletto.Righe()[0]), s);
}

TEST_F(ArchivioImuTest, SeparatorsLineBreaksAndForeignCharactersAreRefused) {
    ArchivioImu a(cartella_);
    ASSERT_FALSE(a.Aggiungi(Scheda("PRIMO")));
    const std::string prima = Byte();
    // Each name holds a field separator, a line break, a tab or a character with no Windows-1252
    // form; Aggiungi and Sostituisci must both return an error with a text, and neither the file
    // nor the list may change.
    for (const char* nome : {"ROSSI;MARIO", "ROSSI\nMARIO", "ROSSI\r\n", "ROSSI\tMARIO", "王"}) {
        const auto s = Scheda(nome);
        const auto errore = a.Aggiungi(s);
        ASSERT_TRUE(errore) << nome;
        EXPECT_FALSE(errore->testo.empty());
        EXPECT_TRUE(a.Sostituisci(0, s)) << nome;
        EXPECT_EQ(Byte(), prima) << nome;
        EXPECT_EQ(a.Righe().size(), 1u) << nome;
    }
    // Riscrivi checks every line before writing: a line break inside a line, or a text that cannot
    // become Windows-1252, makes it refuse the whole list.
    for (const char* riga : {"A\nB", "€\rX", "\xC3\xA8\n", "王", "\xC3"})
        EXPECT_TRUE(a.Riscrivi({riga})) << riga;
    EXPECT_EQ(Byte(), prima);
    ListaUgualeAlFile(a);
}

TEST_F(ArchivioImuTest, EveryWindows1252CharacterIsWrittenAsItsByte) {
    ArchivioImu a(cartella_);
    std::string riga;
    std::string atteso;
    // Every byte from 0x20 to 0xFF except 0x7F is turned into UTF-8 and appended to one line;
    // written back, the file must hold exactly those bytes in the same order.
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F) continue;
        riga += Cp1252::AUtf8(std::string(1, static_cast<char>(b)));
        atteso += static_cast<char>(b);
    }
    ASSERT_FALSE(a.Riscrivi({riga, "€ à"}));
    // The second line's expected bytes are written out too, and rereading gives both lines back as
    // the UTF-8 that was passed in.
    EXPECT_EQ(Byte(), atteso + "\r\n\x80 \xE0\r\n");
    ArchivioImu riletto(cartella_);
    EXPECT_EQ(riletto.Righe(), (std::vector<std::string>{riga, "€ à"}));
}

TEST_F(ArchivioImuTest, NothingIsWrittenIntoAMissingFileForARefusedRecord) {
    ArchivioImu a(cartella_);
    // The refused record leaves no empty file behind.
    EXPECT_TRUE(a.Aggiungi(Scheda("A;B")));
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(ArchivioImuTest, ARewriteFailingMidwayLeavesTheOldFileWhole) {
    ArchivioImu a(cartella_);
    ASSERT_FALSE(a.Aggiungi(Scheda("ROSSI")));
    ASSERT_FALSE(a.Aggiungi(Scheda("BIANCHI")));
    const std::string prima = Byte();
    const auto righePrima = a.Righe();

    std::vector<std::string> molte = a.Righe();
    for (int i = 0; i < 2000; ++i) molte.push_back(Scheda("NOME " + std::to_string(i)).Riga());
    std::optional<Messaggio> errore;
    {
        // The LimiteFile of this scope is given the old size plus 4096 bytes, far below what the
        // 2002 records need, and the rewrite must fail: its error names imu.dat, and the old
        // bytes, the old list and a folder free of temporary files all remain.
        LimiteFile limite(prima.size() + 4096);
        errore = a.Riscrivi(molte);
    }
    ASSERT_TRUE(errore);
    EXPECT_NE(errore->testo.find("imu.dat"), std::string::npos);
    EXPECT_EQ(Byte(), prima);
    EXPECT_EQ(a.Righe(), righePrima);
    EXPECT_TRUE(Temporanei().empty());

    // A replacement that fails the same way changes nothing either.
    {
        // A limit of 16 bytes is below even the current contents, so the replacement must fail as
        // well.
        LimiteFile limite(16);
        EXPECT_TRUE(a.Sostituisci(0, Scheda("ROSSI", "2013", "5,00")));
    }
    EXPECT_EQ(Byte(), prima);
    EXPECT_EQ(a.Righe(), righePrima);
    ListaUgualeAlFile(a);
}

TEST_F(ArchivioImuTest, AnAppendFailingMidwayIsTakenBack) {
    ArchivioImu a(cartella_);
    ASSERT_FALSE(a.Aggiungi(Scheda("ROSSI")));
    const std::string prima = Byte();
    {
        // A limit of the old size plus 10 stops the appended line partway; the file must be cut
        // back to its old bytes and the list keep one record.
        LimiteFile limite(prima.size() + 10);
        EXPECT_TRUE(a.Aggiungi(Scheda("BIANCHI")));
    }
    EXPECT_EQ(Byte(), prima);
    EXPECT_EQ(a.Righe().size(), 1u);
    ListaUgualeAlFile(a);
}

TEST_F(ArchivioImuTest, AFileThatCannotBeReadIsNeverWritten) {
    // A directory named imu.dat exists, but it cannot be read as the archive.
    fs::create_directory(File());  // exists, but is no file
    ArchivioImu a(cartella_);
    EXPECT_TRUE(a.Righe().empty());
    EXPECT_TRUE(a.Aggiungi(Scheda("ROSSI")));
    // Even an empty rewrite is refused: an archive that could not be read is never replaced.
    EXPECT_TRUE(a.Riscrivi({}));
    EXPECT_TRUE(fs::is_directory(File()));
}

TEST(ElenchiArchivio, DistinctValuesInTheOrderOfTheirFirstLine) {
    const std::vector<std::string> righe = {
        "ROSSI;VIA A;MILANO;2013", "BIANCHI;VIA B;ROMA;2013", "ROSSI;VIA C;MILANO;2014", "",
        "rossi;VIA A;ROMA;2013",   "BIANCHI;VIA B;TORINO",
    };
    // Taxpayers, addresses and municipalities are the first three fields, each value kept once in
    // the order first seen. The empty line gives an empty value to all three lists, "rossi"
    // differs from "ROSSI", and the short last line still gives TORINO.
    const auto e = CaricaElenchi(righe);
    EXPECT_EQ(e.contribuenti, (std::vector<std::string>{"ROSSI", "BIANCHI", "", "rossi"}));
    EXPECT_EQ(e.indirizzi, (std::vector<std::string>{"VIA A", "VIA B", "VIA C", ""}));
    EXPECT_EQ(e.comuni, (std::vector<std::string>{"MILANO", "ROMA", "", "TORINO"}));

    // Addresses and municipalities already listed stay; taxpayers start afresh.
    ElenchiArchivio prima;
    prima.contribuenti = {"VECCHIO"};
    prima.indirizzi = {"VIA B", "VIA Z"};
    prima.comuni = {"NAPOLI"};
    // With earlier lists, addresses and municipalities keep their entries first and add only new
    // values (VIA B was already there); taxpayers ignore the earlier list.
    const auto dopo = CaricaElenchi(righe, prima);
    EXPECT_EQ(dopo.contribuenti, e.contribuenti);
    EXPECT_EQ(dopo.indirizzi, (std::vector<std::string>{"VIA B", "VIA Z", "VIA A", "VIA C", ""}));
    EXPECT_EQ(dopo.comuni, (std::vector<std::string>{"NAPOLI", "MILANO", "ROMA", "", "TORINO"}));
}

TEST(ElenchiArchivio, CadastralCodeOfTheFirstLineThatHasOne) {
    std::string senza = "A;B;SANREMO";
    // "A;B;SANREMO" has three fields and the loop adds thirty, so the text after the next ";" is
    // field 34, the code.
    for (int i = 4; i <= 33; ++i) senza += ";x";
    const std::vector<std::string> righe = {senza + ";", senza + ";I138", senza + ";ZZZZ"};
    // The first line has an empty code and is passed over; the second gives I138, so the third is
    // never reached. The name is compared as written, so "sanremo" finds nothing.
    EXPECT_EQ(CodiceCatastaleDaArchivio(righe, "SANREMO"), "I138");
    EXPECT_EQ(CodiceCatastaleDaArchivio(righe, "sanremo"), "");
    EXPECT_EQ(CodiceCatastaleDaArchivio({}, "SANREMO"), "");
}

// Where two towns share a name, only the taxpayer's own lines of that name give its code: one
// code however written, in any spelling of the name; none when they hold two.
TEST(ElenchiArchivio, CadastralCodeOfATaxpayersOwnLines) {
    modCodFis::TabellaComuni elenco;
    // The list holds two towns named CASTRO with different codes, and FORLI'.
    elenco.Carica("CASTRO,C337,BG\r\nCASTRO,M261,LE\r\nFORLI',D704,FC\r\n");
    const auto riga = [](const std::string& nome, const std::string& comune,
                         const std::string& codice) {
        std::string r = nome + ";VIA PO;" + comune;
        for (int i = 4; i <= 33; ++i) r += ";0";
        // The name, the address, the municipality and thirty zero fields come first, so the code
        // is field 34.
        return r + ";" + codice;
    };
    const std::vector<std::string> righe = {
        riga("NERI", "CASTRO", "C337"),    riga("GIALLI", "CASTRO", ""),
        riga("GIALLI", "Castro ", "M261"), riga("GIALLI", "CASTRO", " m261"),
        riga("GIALLI", "FORLI'", "D704"),  riga("ROSSI", "CASTRO", "C337"),
        riga("ROSSI", "castro", "M261"),   riga("VERDI", "FORL\u00cc", "D704"),
    };
    const struct {
        const char* contribuente;
        const char* comune;
        const char* codice;
    } casi[] = {
        {"GIALLI", "CASTRO", "M261"}, {"GIALLI", " castro", "M261"}, {"NERI", "Castro", "C337"},
        {"ROSSI", "CASTRO", ""},      {"BIANCHI", "CASTRO", ""},     {"gialli", "CASTRO", ""},
        {"", "CASTRO", ""},           {"VERDI", "FORLI'", "D704"},
    };
    // GIALLI's CASTRO lines differ only in the case and spaces of name and code, so they give one
    // code, M261, and the empty code is passed over; ROSSI's give C337 and M261, so none. The
    // taxpayer is matched exactly: "gialli", an empty name or one without lines get nothing.
    // VERDI's accented spelling counts as the list's FORLI'.
    for (const auto& c : casi) {
        EXPECT_EQ(CodiceCatastaleDelContribuente(righe, c.contribuente, c.comune, elenco), c.codice)
            << c.contribuente << " " << c.comune;
    }
}

}  // namespace
