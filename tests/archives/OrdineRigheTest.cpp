#include "archives/OrdineRighe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Lines built from pieces that fold alike ("A", "a", "À", "à"), that differ only after a field,
// fields that are prefixes of one another, stray bytes and empty fields.
std::vector<std::string> RigheInsidiose(unsigned seme, int quante) {
    static const char* const pezzi[] = {"A", "a", "À",    "à",    "b", "B", " ", ";",
                                        "ß", "z", "\xC3", "\xFF", "1", "",  "È", "e"};
    std::mt19937 caso(seme);
    std::vector<std::string> prefissi;
    for (int p = 0; p < 8; ++p) {
        std::string s;
        for (unsigned k = caso() % 5; k > 0; --k) s += pezzi[caso() % std::size(pezzi)];
        prefissi.push_back(s);
    }
    std::vector<std::string> righe;
    for (int i = 0; i < quante; ++i) {
        std::string r = prefissi[caso() % prefissi.size()];
        for (unsigned k = caso() % 6; k > 0; --k) r += pezzi[caso() % std::size(pezzi)];
        righe.push_back(r);
        if (caso() % 10 == 0) righe.push_back(r);  // duplicates
    }
    return righe;
}

}  // namespace

// The field-by-field sort must give exactly the order of the line comparison, whatever the lines.
TEST(OrdineRighe, FieldByFieldSortGivesTheComparisonOrder) {
    for (unsigned seme = 1; seme <= 40; ++seme) {
        for (const int quante : {3, 17, 40, 600}) {
            std::vector<std::string> righe = RigheInsidiose(seme, quante);
            std::vector<std::string> attese = righe;
            std::stable_sort(
                attese.begin(), attese.end(),
                [](const std::string& a, const std::string& b) { return Archivi::Precede(a, b); });
            Archivi::OrdinaRighe(righe);
            ASSERT_EQ(righe, attese) << "seed " << seme << ", " << quante << " lines";
        }
    }
}

TEST(OrdineRighe, FieldEndsAndLineEndsSortAsCharacters) {
    // A blank sorts before ";", and a line that ends sorts before one that goes on.
    std::vector<std::string> righe(20, "AB;x");
    righe.insert(righe.end(), 20, "AB C;x");
    righe.insert(righe.end(), 20, "ab");
    righe.insert(righe.end(), 20, "AB");
    Archivi::OrdinaRighe(righe);
    EXPECT_EQ(righe[0], "AB");
    EXPECT_EQ(righe[20], "ab");
    EXPECT_EQ(righe[40], "AB C;x");
    EXPECT_EQ(righe[79], "AB;x");
}

// Lines alike in their first four fields, as a taxpayer's property is over the years, are ordered
// by the rest of the line, many at a time too, whatever order the file had.
TEST(OrdineRighe, LinesAlikeInTheirFirstFieldsOrderedByTheRest) {
    std::mt19937 caso(7);
    const std::vector<std::string> inizi = {"ROSSI;VIA PO;ROMA;2013;", "rossi;via po;Roma;2013;",
                                            "ROSSI;VIA PO;ROMA;2013", "ROSSI;VIA PO;ROMA;2013 ;"};
    for (int volta = 0; volta < 5; ++volta) {
        std::vector<std::string> righe;
        for (const std::string& r : RigheInsidiose(static_cast<unsigned>(volta + 1), 300))
            righe.push_back(inizi[caso() % inizi.size()] + r);
        std::vector<std::string> attese = righe;
        std::stable_sort(
            attese.begin(), attese.end(),
            [](const std::string& a, const std::string& b) { return Archivi::Precede(a, b); });
        for (std::vector<std::string> prova : {righe, attese, {attese.rbegin(), attese.rend()}}) {
            Archivi::OrdinaRighe(prova);
            ASSERT_EQ(prova, attese) << "round " << volta;
        }
    }
}
