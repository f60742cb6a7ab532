/*
 * Checks the list helpers: which cells read as numbers, how DisponiColonne pads the cells split
 * out of each entry into aligned lines and which columns it counts as numeric, and how the scroll
 * bar and the number of visible rows follow from the row count and row height.
 */
#include "frame/ColonneLista.h"

#include <gtest/gtest.h>

using namespace Modulo1;

// As the cases show, dots may group digits anywhere but only one comma may mark the decimals, a
// minus may lead or trail, and blanks count only around the number: "1.2.3" passes while "1,2,3"
// and ".5" fail.
TEST(NumeroItaliano, JudgesCellsAsTheUserLocaleWould) {
    struct Caso {
        const char* cella;
        bool numero;
    } casi[] = {
        {"12", true},   {"1.234,50", true}, {" 7 ", true},    {"-3,5", true},   {"3-", true},
        {",5", true},   {"1e3", true},      {"1.2.3", true},  {"", false},      {"  ", false},
        {"---", false}, {"A/2", false},     {"12a", false},   {"1,2,3", false}, {".5", false},
        {"1e", false},  {"-", false},       {"12 34", false},
    };
    for (const auto& c : casi) EXPECT_EQ(NumeroItaliano(c.cella), c.numero) << c.cella;
}

// A column told how it aligns keeps it whatever its cells; one never told, with no cell at all,
// is a text column (its heading stays left over an empty list).
TEST(DisponiColonne, DeclaredColumnsKeepTheirAlignment) {
    const struct {
        const char* caso;
        std::vector<std::string> voci;
        std::vector<bool> dichiarate;
        std::vector<bool> numeriche;
        std::vector<std::string> righe;
    } casi[] = {
        {"anni e fogli",
         {"2026;1", "2026;s"},
         {false, false},
         {false, false},
         {"2026 1", "2026 s"}},
        {"solo cifre, dichiarate testo",
         {"12;1", "7;2"},
         {false, false},
         {false, false},
         {"12 1", "7  2"}},
        {"testo dichiarato numero",
         {"A;x", "BB;y"},
         {false, true},
         {false, true},
         {"A  x", "BB y"}},
        {"una colonna oltre le dichiarate",
         {"A;12", "B;3"},
         {false},
         {false, true},
         {"A 12", "B  3"}},
        {"elenco vuoto, dichiarate", {}, {false, true, false}, {false, true, false}, {}},
        {"elenco vuoto, non dichiarate", {}, {}, {false}, {}},
    };
    for (const auto& c : casi) {
        // Each column is padded to its widest cell and joined with the separator: in "12;1" and
        // "7;2" the first column is two wide, so "7" becomes "7 " and the line "7  2"; a numeric
        // column pads on the left instead, so "3" under "12" gives "B  3".
        const ColonneDisposte d = DisponiColonne(c.voci, ";", " ", c.dichiarate);
        EXPECT_EQ(d.numeriche, c.numeriche) << c.caso;
        EXPECT_EQ(d.righe, c.righe) << c.caso;
    }
}

TEST(CalcolaBarra, HiddenWhileEveryRowFits) {
    EXPECT_EQ(CalcolaBarra(10, 10), (BarraMultiLista{false, 0, 10}));
    EXPECT_EQ(CalcolaBarra(3, 10), (BarraMultiLista{false, 0, 10}));
    // Past the fit, the second figure is the overflow, 11 rows in 10 giving 1; with no visible row
    // the third figure becomes 1 and the overflow is all 5 rows.
    EXPECT_EQ(CalcolaBarra(11, 10), (BarraMultiLista{true, 1, 10}));
    EXPECT_EQ(CalcolaBarra(5, 0), (BarraMultiLista{true, 5, 1}));
    EXPECT_EQ(RigheVisibili(160, 16), 10);
    // A partial row is dropped, so 175/16 gives 10; a zero row height gives 0 rows.
    EXPECT_EQ(RigheVisibili(175, 16), 10);
    EXPECT_EQ(RigheVisibili(100, 0), 0);
}
