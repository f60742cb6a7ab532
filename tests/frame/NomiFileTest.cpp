/*
 * Table tests for the file-name helpers. Each test walks an array of cases, calls one helper and
 * prints the failing input beside the expectation. The cases fix four behaviours: how a name is
 * made fit for a folder, when a path names an entry directly inside a folder, how a folder and a
 * made-fit name are joined, and how a long path is shortened for a message while keeping the
 * folder and both ends of the name.
 */
#include "frame/NomiFile.h"

#include <gtest/gtest.h>

using namespace Modulo1;

// The literals are split where a hex escape is followed by a hex-digit letter, so "\x7f" and "f"
// stay two characters. The explicit lengths keep the bytes after an embedded NUL, as in "x\0y". In
// "../../etc/passwd" only the first dot is leading, so it becomes "-.-..-etc-passwd".
TEST(NomeFileSicuro, ReplacesEveryForbiddenCharacterAndALeadingDot) {
    struct Caso {
        std::string nome;
        std::string atteso;
    } casi[] = {
        {"f24imu_ROSSI MARIO_H501_acconto_2013", "f24imu_ROSSI MARIO_H501_acconto_2013"},
        {"a\\b/c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j"},
        {"../../etc/passwd", "-.-..-etc-passwd"},
        {".bashrc", "-bashrc"},
        {"..", "-."},
        {std::string("a\tb\nc\rd\x01"
                     "e\x7f"
                     "f",
                     11),
         "a-b-c-d-e-f"},
        {std::string("x\0y", 3), "x-y"},
        {"D'AMICO ÀNGELA (città)", "D'AMICO ÀNGELA (città)"},
        {"a\xc2\x85"
         "b",
         "a-b"},  // NEL, a C1 control
        {"a\xc2\xa0"
         "b",
         "a\xc2\xa0"
         "b"},  // no-break space stays
        {"", ""},
    };
    // Streaming c.nome names the failing input, since the table holds several cases.
    for (const auto& c : casi) EXPECT_EQ(NomeFileSicuro(c.nome), c.atteso) << c.nome;
}

// A trailing slash on the folder and a "." step are both ignored. Not entries are "..", a deeper
// folder, the folder itself and a sibling that only shares its prefix ("datiF24x"). An empty
// folder or an empty path gives false.
TEST(DirettamenteInCartella, OnlyEntriesOfTheFolderItself) {
    struct Caso {
        const char* cartella;
        const char* percorso;
        bool atteso;
    } casi[] = {
        {"/home/u/Fiscorama/datiF24", "/home/u/Fiscorama/datiF24/f24imu_A.pdf", true},
        {"/home/u/Fiscorama/datiF24/", "/home/u/Fiscorama/datiF24/f24imu_A.pdf", true},
        {"/home/u/Fiscorama/datiF24", "/home/u/Fiscorama/datiF24/./x.pdf", true},
        {"/home/u/Fiscorama/datiF24", "/home/u/Fiscorama/datiF24/../imu.dat", false},
        {"/home/u/Fiscorama/datiF24", "/home/u/Fiscorama/datiF24/sub/x.pdf", false},
        {"/home/u/Fiscorama/datiF24", "/home/u/Fiscorama/datiF24/", false},
        {"/home/u/Fiscorama/datiF24", "/home/u/Fiscorama/datiF24/..", false},
        {"/home/u/Fiscorama/datiF24", "/home/u/Fiscorama/datiF24x/y", false},
        {"/home/u/Fiscorama/datiF24", "/etc/passwd", false},
        {"/", "/x", true},
        {"", "x", false},
        {"/tmp", "", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DirettamenteInCartella(c.cartella, c.percorso), c.atteso)
            << c.cartella << " | " << c.percorso;
}

// A "/" in the name becomes "-", so the result stays one level inside the folder. A folder ending
// in "/" gets no second slash, and an empty name gives no path at all.
TEST(PercorsoSicuro, JoinsTheMadeSafeNameOrRefuses) {
    EXPECT_EQ(PercorsoSicuro("/d/datiF24", "f24imu_A/B.pdf"), "/d/datiF24/f24imu_A-B.pdf");
    EXPECT_EQ(PercorsoSicuro("/d/datiF24/", "..pdf"), "/d/datiF24/-.pdf");
    EXPECT_EQ(PercorsoSicuro("/d/datiF24", ".."), "/d/datiF24/-.");
    EXPECT_EQ(PercorsoSicuro("/d/datiF24", ""), std::nullopt);
}

// The folder is kept whole and only the name is cut. With 32000 "X" the result stays within 90
// bytes past the folder: "f24imu_XXX" at the start, the year and suffix at the end, and "..."
// between.
TEST(PercorsoPerMessaggio, AVeryLongNameKeepsItsStartAndEnd) {
    const std::string cartella = "/home/rossi/.local/share/Fiscorama/datiF24/";
    const std::string lungo = "f24imu_" + std::string(32000, 'X') + "àè_H501_acconto_2024_1.fdf";
    const std::string corto = PercorsoPerMessaggio(cartella + lungo);
    EXPECT_LE(corto.size(), cartella.size() + 90);
    EXPECT_TRUE(corto.starts_with(cartella + "f24imu_XXX")) << corto;
    EXPECT_TRUE(corto.ends_with("_acconto_2024_1.fdf")) << corto;
    EXPECT_NE(corto.find("..."), std::string::npos);
    // A name that fits stays whole; accented letters are never split.
    EXPECT_EQ(PercorsoPerMessaggio(cartella + "f24imu_ROSSI.fdf"), cartella + "f24imu_ROSSI.fdf");
    // A limit of 11 with 100 two-byte "è" gives 5 + 3 + 3 = 11 characters but 19 bytes, so this
    // limit counts characters and no letter is cut in two.
    const std::string lettere = PercorsoPerMessaggio(
        "c/" +
            [] {
                std::string t;
                for (int i = 0; i < 100; ++i) t += "è";
                return t;
            }(),
        11);
    EXPECT_EQ(lettere, "c/èèèèè...èèè");
}

// "èbcdefghij.fdf" has 14 characters, so limits from 14 up leave it whole. Below 4 only dots fit,
// and from 4 the start of the name comes first. The end gets a share from 7 on: 13 gives 6
// characters, "..." and ".fdf".
TEST(PercorsoPerMessaggio, AnyLimitStaysWithinTheName) {
    struct Caso {
        std::size_t massimo;
        const char* atteso;
    } casi[] = {
        {0, "/d/"},
        {1, "/d/."},
        {2, "/d/.."},
        {3, "/d/..."},
        {4, "/d/è..."},
        {5, "/d/èb..."},
        {6, "/d/èbc..."},
        {7, "/d/èbc...f"},
        {8, "/d/èbcd...f"},
        {13, "/d/èbcdef....fdf"},
        {14, "/d/èbcdefghij.fdf"},
        {1000, "/d/èbcdefghij.fdf"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(PercorsoPerMessaggio("/d/èbcdefghij.fdf", c.massimo), c.atteso) << c.massimo;
}
