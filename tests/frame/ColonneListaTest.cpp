#include "frame/ColonneLista.h"

#include <gtest/gtest.h>

using namespace Modulo1;

namespace {
const std::string cinque(5, ' ');
std::string Blank(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
}  // namespace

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

TEST(FormattaColonne, NumberColumnsRightTextColumnsLeft) {
    const auto righe = FormattaColonne({"ROSSI;12", "BIANCHI;1.234,50", "VERDI;---"}, ";", cinque);
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0], "ROSSI" + Blank(2) + cinque + Blank(6) + "12");
    EXPECT_EQ(righe[1], "BIANCHI" + cinque + "1.234,50");
    EXPECT_EQ(righe[2], "VERDI" + Blank(2) + cinque + Blank(5) + "---");
}

TEST(FormattaColonne, ATextCellOrAnEmptyCellMakesTheColumnLeftAligned) {
    for (const char* altra : {"A/2", ""}) {
        const auto righe =
            FormattaColonne({"X;12", "Y;1.234,50", std::string("Z;") + altra}, ";", " ");
        EXPECT_EQ(righe[0], "X 12") << altra;
        EXPECT_EQ(righe[1], "Y 1.234,50") << altra;
    }
}

TEST(FormattaColonne, ItemsKeepOnlyTheirOwnCells) {
    const auto righe = FormattaColonne({"AA;B;C", "A"}, ";", "|");
    EXPECT_EQ(righe[0], "AA|B|C|");
    EXPECT_EQ(righe[1], "A||");
}

TEST(FormattaColonne, PadsWithTheFirstPaddingCharacterAndCountsCharacters) {
    const auto righe = FormattaColonne({"CITTÀ;1", "X;22"}, ";", "._");
    EXPECT_EQ(righe[0], "CITTÀ._.1._");
    EXPECT_EQ(righe[1], "X....._22._");
}

TEST(FormattaColonne, EmptyPaddingPadsNothing) {
    const auto righe = FormattaColonne({"AB;1", "C;22"}, ";", "");
    EXPECT_EQ(righe[0], "AB1");
    EXPECT_EQ(righe[1], "C22");
}

TEST(FormattaColonne, EmptyCellBetweenSeparatorsWidensTheGap) {
    const auto righe = FormattaColonne({"A;;B"}, ";", "  ");
    EXPECT_EQ(righe[0], "A" + Blank(4) + "B");
    EXPECT_TRUE(FormattaColonne({}, ";", " ").empty());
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
        const ColonneDisposte d = DisponiColonne(c.voci, ";", " ", c.dichiarate);
        EXPECT_EQ(d.numeriche, c.numeriche) << c.caso;
        EXPECT_EQ(d.righe, c.righe) << c.caso;
    }
}

TEST(CalcolaBarra, HiddenWhileEveryRowFits) {
    EXPECT_EQ(CalcolaBarra(10, 10), (BarraMultiLista{false, 0, 10}));
    EXPECT_EQ(CalcolaBarra(3, 10), (BarraMultiLista{false, 0, 10}));
    EXPECT_EQ(CalcolaBarra(11, 10), (BarraMultiLista{true, 1, 10}));
    EXPECT_EQ(CalcolaBarra(5, 0), (BarraMultiLista{true, 5, 1}));
    EXPECT_EQ(RigheVisibili(160, 16), 10);
    EXPECT_EQ(RigheVisibili(175, 16), 10);
    EXPECT_EQ(RigheVisibili(100, 0), 0);
}
