/*
 * Tests the land-registry record and its file. It covers the 18-field line with its key and note
 * escaping, the type boxes, and the order of the entry checks. It also covers how imucat.dat is
 * appended to and rewritten in a single-byte code page. The fixture gives each test its own empty
 * temporary folder, and Contenuto and Scrivi work on the file's raw bytes, so line ends and
 * encodings are checked as stored.
 */
#include "archives/ArchivioCatastale.h"
#include "archives/OrdineRighe.h"
#include "archives/SchedaCatastale.h"
#include "frame/FileRighe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace Catastale;

namespace {

class CartellaCatasto : public ::testing::Test {
  protected:
    // Seed and test name keep folders apart; leftovers from an earlier run are removed first.
    void SetUp() override {
        cartella = fs::temp_directory_path() /
                   ("catasto-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cartella);
        fs::create_directories(cartella);
    }
    void TearDown() override { fs::remove_all(cartella); }

    std::string Contenuto() const {
        // "?" stands for an unreadable or missing file, so it never matches real content.
        return Modulo1::LeggiByte(cartella / "imucat.dat").value_or("?");
    }
    void Scrivi(const std::string& dati) const {
        std::ofstream(cartella / "imucat.dat", std::ios::binary) << dati;
    }

    fs::path cartella;
};

}  // namespace

TEST(SchedaCatastale, EighteenFieldsRoundTrip) {
    SchedaCatastale s;
    s.Nome = "Rossi Mario";
    s.Comune = "ROMA";
    s.Ubicazione = "Via Po 1";
    s.Tipologia = "0";
    s.Categoria = "A/2";
    s.RenditaCatastale = "1.234,56";
    // Line breaks become backslashes in the field; NoteDaCampo gives each back as CR LF, a lone LF
    // included.
    s.Annotazioni = NoteInCampo("uno\r\ndue\ntre");
    EXPECT_EQ(s.Annotazioni, "uno\\due\\tre");
    const std::string riga = s.Riga();
    EXPECT_EQ(std::count(riga.begin(), riga.end(), ';'), 17);
    EXPECT_EQ(SchedaCatastale::DaRiga(riga), s);
    EXPECT_EQ(s.Chiave(), "Rossi Mario;ROMA;Via Po 1");
    EXPECT_EQ(ChiaveRiga(riga), s.Chiave());
    EXPECT_EQ(NoteDaCampo(s.Annotazioni), "uno\r\ndue\r\ntre");
    EXPECT_EQ(SchedaCatastale::DaRiga("A;B").Ubicazione, "");
}

TEST(SchedaCatastale, TypeFromBoxesHighestWins) {
    struct Caso {
        std::array<bool, 3> caselle;
        const char* tipo;
    };
    // The highest ticked box sets the type and none gives "0"; only the exact texts "0" to "2" map
    // back to a box.
    for (const Caso& c : {Caso{{false, false, false}, "0"}, Caso{{true, false, false}, "0"},
                          Caso{{false, true, false}, "1"}, Caso{{true, true, true}, "2"}})
        EXPECT_EQ(TipologiaDaCaselle(c.caselle), c.tipo);
    EXPECT_EQ(CasellaDaTipologia("2"), 2);
    for (const char* fuori : {"", "3", "9", "-1", "01"})
        EXPECT_EQ(CasellaDaTipologia(fuori), std::nullopt);
}

TEST(SchedaCatastale, ChecksInOrder) {
    SchedaCatastale s;
    struct Passo {
        std::string SchedaCatastale::*campo;
        const char* messaggio;
        const char* controllo;
    };
    for (const Passo& p : {
             Passo{&SchedaCatastale::Nome, "Devi immettere il nome del proprietario.", "txtNome"},
             Passo{&SchedaCatastale::Comune, "Devi immettere il nome del Comune.", "txtComune"},
             Passo{&SchedaCatastale::Ubicazione, "Devi immettere una descrizione per l'immobile.",
                   "txtUbicazione"},
             Passo{&SchedaCatastale::RedditoDominicale,
                   "Devi immettere una rendita o un reddito per l'immobile.", "txtRendita"},
         }) {
        // Each pass fills one more field, so the next message shows the order of the checks.
        const auto m = ControllaDati(s);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->testo, p.messaggio);
        EXPECT_EQ(m->controllo, p.controllo);
        EXPECT_EQ(m->icona, Calcolo::IconaMessaggio::Informazione);
        s.*p.campo = " ";  // a blank counts as filled
    }
    EXPECT_FALSE(ControllaDati(s));

    // ControllaScheda returns true when a field cannot be stored: a separator, a line break, or a
    // character the code page lacks. à and € fit, Ω does not.
    EXPECT_FALSE(ControllaScheda(s));
    s.Ubicazione = "Via; Po";
    EXPECT_TRUE(ControllaScheda(s));
    s.Ubicazione = "Via\nPo";
    EXPECT_TRUE(ControllaScheda(s));
    s.Ubicazione = "Città €";
    EXPECT_FALSE(ControllaScheda(s));
    s.Ubicazione = "Ω";
    EXPECT_TRUE(ControllaScheda(s));
}

TEST_F(CartellaCatasto, AppendCreatesAndEndsTheLastLineFirst) {
    ArchivioCatastale a(cartella);
    EXPECT_FALSE(a.Esiste());
    EXPECT_TRUE(a.Leggi().empty());
    // False means success: the missing file is created, à and € take one byte each, and the line
    // ends in CR LF.
    EXPECT_FALSE(a.Aggiungi("Città;€"));
    EXPECT_EQ(Contenuto(), "Citt\xE0;\x80\r\n");
    EXPECT_EQ(a.Leggi(), (std::vector<std::string>{"Città;€"}));

    // An imported file whose last line, a whole record, has no end.
    const std::string due = "due" + std::string(17, ';');
    Scrivi("uno\r\n" + due);
    EXPECT_FALSE(a.Aggiungi("tre"));
    EXPECT_EQ(Contenuto(), "uno\r\n" + due + "\r\ntre\r\n");
    EXPECT_EQ(a.Leggi().size(), 3u);

    // Refused with true; nothing is written.
    EXPECT_TRUE(a.Aggiungi("Ω"));
    EXPECT_EQ(Contenuto(), "uno\r\n" + due + "\r\ntre\r\n");
}

TEST_F(CartellaCatasto, RewriteIsWholeOrNothingAndEmptyDeletes) {
    ArchivioCatastale a(cartella);
    Scrivi("b\rc\na\r\n");
    // CR, LF and CR LF all end a line.
    EXPECT_EQ(a.Leggi(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_FALSE(a.Riscrivi({"a", "b"}));
    EXPECT_EQ(Contenuto(), "a\r\nb\r\n");
    // A line the code page cannot hold leaves the file as it was.
    EXPECT_TRUE(a.Riscrivi({"a", "Ω"}));
    EXPECT_EQ(Contenuto(), "a\r\nb\r\n");
    // No other file is left in the folder.
    EXPECT_EQ(fs::directory_iterator(cartella)->path().filename(), "imucat.dat");
    EXPECT_FALSE(a.Riscrivi({}));
    EXPECT_FALSE(a.Esiste());
}

TEST(OrdineRighe, CaseAndAccentsIgnoredTiesByBytes) {
    std::vector<std::string> righe = {"rossi", "Bianchi", "ROSSI", "Èrcole", "adami", "Esposito"};
    Archivi::OrdinaRighe(righe);
    // Case and accents are ignored, so Èrcole sorts as ercole before Esposito; ROSSI and rossi tie
    // and fall back to bytes, uppercase first.
    EXPECT_EQ(righe, (std::vector<std::string>{"adami", "Bianchi", "Èrcole", "Esposito", "ROSSI",
                                               "rossi"}));
    EXPECT_EQ(Archivi::InserisciOrdinata(righe, "Bz"), 2u);
    // Widths count characters, not bytes: Città is cut to five, Po padded with spaces to four.
    EXPECT_EQ(Archivi::Adatta("Città di Castello", 5), "Città");
    EXPECT_EQ(Archivi::Adatta("Po", 4), "Po  ");
}
