/*
 * Tests for the archive that keeps F24 records as semicolon-separated lines in imuf24.dat, each
 * test working in a fresh folder from CartellaTemporanea. Each test either builds an
 * ArchivioDatiF24 on an empty folder or writes a prepared file with Scrivi first. It then calls
 * Aggiungi, Sostituisci, Elimina or Trova and compares Righe and the raw bytes read by Leggi. The
 * tests pin the file format: CRLF after every line, one byte per character, owner-only
 * permissions, and no file at all once the last record is gone.
 */
#include "CartellaTemporanea.h"
#include "f24/ArchivioDatiF24.h"

#include <vector>

namespace {

using Archivio = CartellaTemporanea;

TEST_F(Archivio, FirstSaveCreatesTheFileWithCrLf) {
    ArchivioDatiF24 a(cartella);
    EXPECT_TRUE(a.Righe().empty());
    // Aggiungi on an empty archive creates the file; FORLÌ must come back from Righe unchanged
    // while the file holds it as a single byte.
    ASSERT_TRUE(a.Aggiungi("A;B;;;;;;;;;;;;I1"));
    ASSERT_TRUE(a.Aggiungi("C;FORLÌ;;;;;;;;;;;;"));
    EXPECT_EQ(Leggi(cartella / "imuf24.dat"), "A;B;;;;;;;;;;;;I1\r\nC;FORL\xCC;;;;;;;;;;;;\r\n");
    EXPECT_EQ(a.Righe(), (std::vector<std::string>{"A;B;;;;;;;;;;;;I1", "C;FORLÌ;;;;;;;;;;;;"}));
    // Masking with perms::all drops the special bits, so only owner read and write may remain.
    EXPECT_EQ(std::filesystem::status(cartella / "imuf24.dat").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(Archivio, KeyIsTaxCodeAndIban) {
    Scrivi(cartella / "imuf24.dat", "X;1;;;;;;;;;;;;IBAN1\r\nX;2;;;;;;;;;;;;\r\nY;3\r\n");
    ArchivioDatiF24 a(cartella);
    // The key joins field 0 and field 13 with a semicolon, so "X;" matches only the record whose
    // IBAN is empty.
    EXPECT_EQ(a.Trova("X;IBAN1"), 0u);
    EXPECT_EQ(a.Trova("X;"), 1u);
    EXPECT_EQ(a.Trova("Y;"), 2u);  // missing fields read as empty
    // Matching is case-sensitive, and a miss converts to false.
    EXPECT_FALSE(a.Trova("x;IBAN1"));
}

TEST_F(Archivio, AppendAfterALastLineWithoutEnd) {
    // A whole record of 14 fields.
    Scrivi(cartella / "imuf24.dat", "A;1;;;;;;;;;;;;");
    ArchivioDatiF24 a(cartella);
    ASSERT_TRUE(a.Aggiungi("B;2"));
    // The missing CRLF of the old last line is added before the new line.
    EXPECT_EQ(Leggi(cartella / "imuf24.dat"), "A;1;;;;;;;;;;;;\r\nB;2\r\n");
    EXPECT_EQ(a.Righe().size(), 2u);
}

TEST_F(Archivio, ReplacedRecordMovesToTheEnd) {
    Scrivi(cartella / "imuf24.dat", "A;1\r\nB;2\r\nC;3\r\n");
    ArchivioDatiF24 a(cartella);
    ASSERT_TRUE(a.Sostituisci(0, "A;9"));
    // Sostituisci drops the line at the index and appends the new text, so later records shift up
    // by one.
    EXPECT_EQ(Leggi(cartella / "imuf24.dat"), "B;2\r\nC;3\r\nA;9\r\n");
}

TEST_F(Archivio, DeletingTheLastRecordDeletesTheFile) {
    Scrivi(cartella / "imuf24.dat", "A;1\r\nB;2\r\n");
    ArchivioDatiF24 a(cartella);
    ASSERT_TRUE(a.Elimina(0));
    EXPECT_EQ(Leggi(cartella / "imuf24.dat"), "B;2\r\n");
    ASSERT_TRUE(a.Elimina(0));
    EXPECT_FALSE(std::filesystem::exists(cartella / "imuf24.dat"));
    EXPECT_TRUE(a.Righe().empty());
    // Once the archive is empty, any index is out of range.
    EXPECT_FALSE(a.Elimina(0));
}

TEST_F(Archivio, FailedWriteLeavesFileAndLines) {
    Scrivi(cartella / "imuf24.dat", "A;1\r\n");
    ArchivioDatiF24 a(cartella);
    // A folder in the place of the temporary name's target cannot be replaced by a file.
    std::filesystem::remove(cartella / "imuf24.dat");
    std::filesystem::create_directory(cartella / "imuf24.dat");
    // Both writes must fail and leave Righe as it was.
    EXPECT_FALSE(a.Sostituisci(0, "A;2"));
    EXPECT_FALSE(a.Aggiungi("B;2"));
    EXPECT_EQ(a.Righe(), std::vector<std::string>{"A;1"});
    // The only entry is the folder itself, so a failed write leaves no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cartella),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Archivio, CharactersOutsideTheCodePageAreRefused) {
    ArchivioDatiF24 a(cartella);
    EXPECT_FALSE(a.Aggiungi("A;Ω"));
    // A refused line on an empty archive must not create the file.
    EXPECT_FALSE(std::filesystem::exists(cartella / "imuf24.dat"));
}

TEST_F(Archivio, LineBreaksControlCharactersAndDelNeverReachTheFile) {
    ArchivioDatiF24 a(cartella);
    ASSERT_TRUE(a.Aggiungi("A;1"));
    // CR, LF, DEL, tab and other control bytes are each refused, whether alone or inside a longer
    // line.
    for (const char* riga : {"B;2\r\nC;3", "B;2\rC", "B;2\nC", "B;\x7F", "B;\t", "B;\x01"}) {
        EXPECT_FALSE(a.Aggiungi(riga)) << riga;
        EXPECT_FALSE(a.Sostituisci(0, riga)) << riga;
    }
    EXPECT_EQ(Leggi(cartella / "imuf24.dat"), "A;1\r\n");
    EXPECT_EQ(a.Righe(), std::vector<std::string>{"A;1"});
}

}  // namespace
