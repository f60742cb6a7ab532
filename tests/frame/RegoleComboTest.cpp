#include "frame/RegoleCombo.h"
#include "frame/TabellaComuni.h"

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

// An entry typed whole is taken over a longer one listed before it; a municipality is equal in
// any spelling of the town, but a blank typed after a name still completes a longer one. After a
// removal the text stays as the user left it.
TEST(AutoCompletaCombo, AnEntryTypedWholeWinsAndARemovalStays) {
    modCodFis::TabellaComuni elenco;
    elenco.Carica(
        "FERRARA,D548,FE\r\nFERRARA DI MONTE BALDO,D549,VR\r\nFORLI',D704,FC\r\n"
        "FORLI' DEL SANNIO,D703,IS\r\n");
    const FormaVoce comune = [&](std::string_view nome) { return elenco.FormaNome(nome); };
    const std::vector<std::string> ferrara = {"FERRARA DI MONTE BALDO", "FERRARA",
                                              "ROSSI MARIOLINA"};
    const std::vector<std::string> forli = {"FORL\u00CC DEL SANNIO", "FORLI'"};
    const std::vector<std::string> forliAccentata = {"FORLI' DEL SANNIO", "FORL\u00CC"};
    const std::vector<std::string> via = {"VIA ROMA 10", "VIA ROMA 1"};
    struct Caso {
        const std::vector<std::string>& voci;
        Modifica modifica;
        bool perComune;
        const char* testo;
        int cursore;
        int indice;
        const char* atteso;
        int cursoreAtteso;
        int selezione;
    } casi[] = {
        {ferrara, Modifica::Scrittura, false, "Ferrara", 7, 1, "FERRARA", 7, 0},
        {ferrara, Modifica::Scrittura, true, "FERRARA", 7, 1, "FERRARA", 7, 0},
        {ferrara, Modifica::Scrittura, false, "ferrar", 6, 0, "FERRARA DI MONTE BALDO", 6, 16},
        {ferrara, Modifica::Scrittura, true, "FERRARA ", 8, 0, "FERRARA DI MONTE BALDO", 8, 14},
        {ferrara, Modifica::Scrittura, false, "rossi mario", 11, 2, "ROSSI MARIOLINA", 11, 4},
        {forli, Modifica::Scrittura, true, "FORL\u00CC", 5, 1, "FORLI'", 6, 0},
        {forli, Modifica::Scrittura, true, "FORL\u00CC ", 6, 0, "FORL\u00CC DEL SANNIO", 6, 10},
        {forli, Modifica::Scrittura, false, "FORL\u00CC", 5, 0, "FORL\u00CC DEL SANNIO", 5, 11},
        {forliAccentata, Modifica::Scrittura, true, "forli'", 6, 1, "FORL\u00CC", 5, 0},
        {via, Modifica::Scrittura, false, "VIA ROMA 1", 10, 1, "VIA ROMA 1", 10, 0},
        {ferrara, Modifica::Cancellazione, false, "ROSSI MARIO", 11, -1, "ROSSI MARIO", 11, 0},
        {ferrara, Modifica::Cancellazione, true, "FERRARA D", 9, -1, "FERRARA D", 9, 0},
        {ferrara, Modifica::Cancellazione, true, "FERRARA", 7, 1, "FERRARA", 7, 0},
        {ferrara, Modifica::Cancellazione, false, "FERRA", 3, -1, "FERRA", 3, 0},
        {ferrara, Modifica::Cancellazione, false, "", 0, -1, "", 0, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        StatoCombo combo = Digitato(c.voci, c.testo, c.cursore);
        combo.indice = 0;
        AutoCompletaCombo(combo, c.modifica, c.perComune ? comune : FormaVoce{});
        EXPECT_EQ(combo.indice, c.indice);
        EXPECT_EQ(combo.testo, c.atteso);
        EXPECT_EQ(combo.cursore, c.cursoreAtteso);
        EXPECT_EQ(combo.selezione, c.selezione);
        EXPECT_EQ(LunghezzaDigitata, 0);
    }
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
