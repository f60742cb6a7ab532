#include "frame/RegoleCombo.h"

#include <gtest/gtest.h>

using namespace Modulo1;

namespace {

StatoCombo Digitato(std::vector<std::string> voci, std::string testo, int cursore) {
    StatoCombo c;
    c.voci = std::move(voci);
    c.testo = std::move(testo);
    c.cursore = cursore;
    return c;
}

}  // namespace

TEST(AutoCompletaCombo, CompletesFromTheFirstEntryThatBeginsWithTheTypedPart) {
    const std::vector<std::string> nomi = {"BIANCHI LUCA", "BIANCHI MARIO", "ROSSI"};
    struct Caso {
        const char* testo;
        int cursore;
        int indice;
        const char* atteso;
        int selezione;
    } casi[] = {
        {"b", 1, 0, "BIANCHI LUCA", 11},
        {"bi", 2, 0, "BIANCHI LUCA", 10},
        // Deleting the highlighted part brings it back, the typed part still matching.
        {"BI", 2, 0, "BIANCHI LUCA", 10},
        {"BIANCHI M", 9, 1, "BIANCHI MARIO", 4},
        // No entry: the text is cut back to the typed part.
        {"bx", 2, -1, "bx", 0},
        {"ROXSSI", 3, -1, "ROX", 0},
        // An empty typed part matches nothing, so the text goes.
        {"OSSI", 0, -1, "", 0},
    };
    for (const auto& c : casi) {
        StatoCombo combo = Digitato(nomi, c.testo, c.cursore);
        AutoCompletaCombo(combo);
        EXPECT_EQ(combo.indice, c.indice) << c.testo;
        EXPECT_EQ(combo.testo, c.atteso) << c.testo;
        EXPECT_EQ(combo.cursore, std::min<int>(c.cursore, static_cast<int>(combo.testo.size())))
            << c.testo;
        EXPECT_EQ(combo.selezione, c.selezione) << c.testo;
        EXPECT_EQ(LunghezzaDigitata, 0);
    }
}

TEST(AutoCompletaCombo, IgnoresCaseOfAccentedLettersAndCountsCharacters) {
    StatoCombo combo = Digitato({"SANT'ANGELO", "NICOLÒ BIANCHI"}, "nicolò", 6);
    AutoCompletaCombo(combo);
    EXPECT_EQ(combo.indice, 1);
    EXPECT_EQ(combo.testo, "NICOLÒ BIANCHI");
    EXPECT_EQ(combo.cursore, 6);
    EXPECT_EQ(combo.selezione, 8);
}

TEST(TrovaInizio, CaseInsensitivePrefixSearchFromTheTop) {
    const std::vector<std::string> voci = {"MILANO", "MILAZZO", "ROMA"};
    EXPECT_EQ(TrovaInizio(voci, "mila"), 0);
    EXPECT_EQ(TrovaInizio(voci, "MILAZ"), 1);
    EXPECT_EQ(TrovaInizio(voci, "roma "), -1);
    EXPECT_EQ(TrovaInizio(voci, ""), -1);
    EXPECT_EQ(TrovaInizio({}, "A"), -1);
}

TEST(InCombo, WholeTextAndCase) {
    const std::vector<std::string> voci = {"BIANCHI", "ROSSI"};
    EXPECT_FALSE(InCombo("bianchi", voci));
    EXPECT_TRUE(InCombo("BIANCHI", voci));
    EXPECT_FALSE(InCombo("BIANCH", voci));
    EXPECT_FALSE(InCombo("", {}));
}

TEST(OrdinaCombo, DescendingFromTheFirstPosition) {
    struct Caso {
        std::vector<std::string> voci;
        int primo;
        std::vector<std::string> attese;
    } casi[] = {
        {{"2013", "2015", "2014"}, 0, {"2015", "2014", "2013"}},
        {{"2013", "2015", "2014"}, 1, {"2013", "2015", "2014"}},
        {{"Tutti", "2012", "2014", "2013"}, 1, {"Tutti", "2014", "2013", "2012"}},
        {{"b", "B", "a"}, 0, {"b", "a", "B"}},
        {{}, 0, {}},
    };
    for (auto& c : casi) {
        OrdinaCombo(c.voci, c.primo);
        EXPECT_EQ(c.voci, c.attese);
    }
}
