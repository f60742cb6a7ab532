/*
 * Tests the combo-box rules: completing typed text from a list of entries, the VociCombo list with
 * its searches that ignore case, and sorting part of a list. Digitato builds each typed state,
 * AutoCompletaCombo runs on it, and the test checks the chosen index, the text, the caret and the
 * length of the selected completion. A municipality table loaded from a few lines supplies a
 * comparison that treats spellings of one town as equal. A counting wrapper on its form function
 * shows how many entries are converted.
 */
#include "frame/CaratteriUtf8.h"
#include "frame/ConfrontoComuni.h"
#include "frame/RegoleCombo.h"
#include "frame/TabellaComuni.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Modulo1;

namespace {

// The caret is counted in characters, as "nicolò" at 6 shows; indice and selezione keep whatever
// StatoCombo starts them with.
StatoCombo Digitato(std::string testo, int cursore) {
    StatoCombo c;
    c.testo = std::move(testo);
    c.cursore = cursore;
    return c;
}

// The lines of the municipality list these tests need.
modCodFis::TabellaComuni Elenco() {
    modCodFis::TabellaComuni elenco;
    // Each line is name, code and province, comma-separated and ended by CRLF; each town appears
    // beside a longer name that begins with it.
    elenco.Carica(
        "FERRARA,D548,FE\r\nFERRARA DI MONTE BALDO,D549,VR\r\nFORLI',D704,FC\r\n"
        "FORLI' DEL SANNIO,D703,IS\r\nSANT'ELENA,I319,PD\r\nSANT'ELENA SANNITA,B466,IS\r\n");
    return elenco;
}

}  // namespace

// The part before the caret is matched ignoring case, and the rest of the first matching entry is
// selected: "b" at caret 1 gives the 12-character "BIANCHI LUCA" with 11 selected. Without a match
// the text past the caret is dropped, so "ROXSSI" at caret 3 becomes "ROX".
TEST(AutoCompletaCombo, CompletesFromTheFirstEntryThatBeginsWithTheTypedPart) {
    const VociCombo nomi({"BIANCHI LUCA", "BIANCHI MARIO", "ROSSI"});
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
        StatoCombo combo = Digitato(c.testo, c.cursore);
        AutoCompletaCombo(nomi, combo);
        EXPECT_EQ(combo.indice, c.indice) << c.testo;
        EXPECT_EQ(combo.testo, c.atteso) << c.testo;
        // The caret stays where it was unless the new text is shorter than that.
        EXPECT_EQ(combo.cursore, std::min<int>(c.cursore, static_cast<int>(combo.testo.size())))
            << c.testo;
        EXPECT_EQ(combo.selezione, c.selezione) << c.testo;
        // LunghezzaDigitata is expected back at 0 after every call.
        EXPECT_EQ(LunghezzaDigitata, 0);
    }
}

// "nicolò" is 6 characters but 7 bytes. The caret stays at 6, and the selection is 14 - 6 = 8
// characters of "NICOLÒ BIANCHI", with "ò" matching "Ò".
TEST(AutoCompletaCombo, IgnoresCaseOfAccentedLettersAndCountsCharacters) {
    StatoCombo combo = Digitato("nicolò", 6);
    AutoCompletaCombo(VociCombo({"SANT'ANGELO", "NICOLÒ BIANCHI"}), combo);
    EXPECT_EQ(combo.indice, 1);
    EXPECT_EQ(combo.testo, "NICOLÒ BIANCHI");
    EXPECT_EQ(combo.cursore, 6);
    EXPECT_EQ(combo.selezione, 8);
}

// TrovaInizio returns the first entry starting with the text, ignoring case. An empty text, an
// empty list, or a trailing blank that the entry lacks each give -1.
TEST(VociCombo, CaseInsensitivePrefixSearchFromTheTop) {
    const VociCombo voci({"MILANO", "MILAZZO", "ROMA", "NICOLÒ"});
    EXPECT_EQ(voci.TrovaInizio("mila"), 0);
    EXPECT_EQ(voci.TrovaInizio("MILAZ"), 1);
    EXPECT_EQ(voci.TrovaInizio("roma "), -1);
    EXPECT_EQ(voci.TrovaInizio("nicolò"), 3);
    EXPECT_EQ(voci.TrovaInizio(""), -1);
    EXPECT_EQ(VociCombo().TrovaInizio("A"), -1);
}

// The entries' capitals and forms follow every change of the list, and a key works out the form
// of what is typed only, however long the list.
TEST(VociCombo, KeptInStepWithTheListAndAKeyConvertsNoEntry) {
    const modCodFis::TabellaComuni elenco = Elenco();
    int forme = 0;
    Confronto confronto = ConfrontoComuni(elenco);
    // The original form is captured by value, so the wrapper counts the call and then runs the
    // original instead of calling itself.
    confronto.forma = [&, forma = confronto.forma](std::string_view nome) {
        ++forme;
        return forma(nome);
    };
    std::vector<std::string> molte(1000, "COMUNE");
    molte.push_back("FORL\u00CC");
    VociCombo voci(std::move(molte), confronto);
    // Building the list forms each of the 1001 entries at most once.
    EXPECT_LE(forme, 1001);

    forme = 0;
    // The straight quote and the typographic apostrophe both reach "FORLÌ" through the
    // municipality comparison. Each call forms only what was typed, never the 1001 entries.
    for (const char* digitato : {"f", "fo", "forl\u00EC", "forli'", "FORLI\u2019"}) {
        StatoCombo combo = Digitato(digitato, Utf8::Lunghezza(digitato));
        AutoCompletaCombo(voci, combo);
        EXPECT_EQ(combo.indice, 1000) << digitato;
        EXPECT_EQ(combo.testo, "FORL\u00CC") << digitato;
    }
    EXPECT_LE(forme, 5);

    forme = 0;
    // The first 999 entries go, leaving "COMUNE" and "FORLÌ". After that only the two inserted
    // entries and the one changed entry are formed, so at most 3 calls.
    voci.Rimuovi(0, 999);
    EXPECT_EQ(voci.Numero(), 2u);
    voci.Inserisci(1, {"FERRARA DI MONTE BALDO", "SANT'ELENA SANNITA"});
    voci.Cambia(0, "FORLI' DEL SANNIO");
    EXPECT_LE(forme, 3);
    EXPECT_EQ(voci.Testi(), (std::vector<std::string>{"FORLI' DEL SANNIO", "FERRARA DI MONTE BALDO",
                                                      "SANT'ELENA SANNITA", "FORL\u00CC"}));
    // TrovaUguale needs the whole entry, in any spelling: "forli'" finds "FORLÌ", and the replaced
    // "COMUNE" no longer matches.
    EXPECT_EQ(voci.TrovaUguale("forli'"), 3);
    EXPECT_EQ(voci.TrovaUguale("forli' del sannio"), 0);
    EXPECT_EQ(voci.TrovaUguale("COMUNE"), -1);
    EXPECT_EQ(voci.TrovaInizio("s"), 2);
    EXPECT_EQ(voci.TrovaInizio("c"), -1);
    // Imposta replaces the whole list, so none of the old entries match any more.
    voci.Imposta({"ROMA"});
    EXPECT_EQ(voci.TrovaUguale("roma"), 0);
    EXPECT_EQ(voci.TrovaInizio("f"), -1);
}

// A list shared with its owner is the entries themselves; a change in part works on a copy, and
// the owner's list stays as it was. Entries whose capitals differ from their text keep them
// through every change.
TEST(VociCombo, ASharedListIsNeverChangedInPlace) {
    const auto elenco = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"Roma", "MILANO", "nicol\u00F2"});
    VociCombo voci;
    voci.Imposta(elenco);
    // The equal addresses show that the shared vector itself is used as the entries, with no copy.
    EXPECT_EQ(&voci.Testi(), elenco.get());
    EXPECT_EQ(voci.TrovaInizio("r"), 0);
    EXPECT_EQ(voci.TrovaUguale("NICOL\u00D2"), 2);

    // Inserting and changing work on a copy, and the owner's vector keeps its three entries.
    voci.Inserisci(0, {"bari"});
    voci.Cambia(2, "milazzo");
    EXPECT_EQ(*elenco, (std::vector<std::string>{"Roma", "MILANO", "nicol\u00F2"}));
    EXPECT_EQ(voci.Testi(), (std::vector<std::string>{"bari", "Roma", "milazzo", "nicol\u00F2"}));
    // The capitals move with their entries: "Roma" is now at 1 and the changed "milazzo" at 2.
    EXPECT_EQ(voci.TrovaUguale("ROMA"), 1);
    EXPECT_EQ(voci.TrovaUguale("MILAZZO"), 2);
    EXPECT_EQ(voci.TrovaInizio("NICOL\u00D2"), 3);
    // Removing the first two leaves "milazzo" at 0 and "nicolò" at 1.
    voci.Rimuovi(0, 2);
    EXPECT_EQ(voci.TrovaUguale("Bari"), -1);
    EXPECT_EQ(voci.TrovaInizio("mil"), 0);
    EXPECT_EQ(voci.TrovaUguale("nicol\u00D2"), 1);
}

// An entry typed whole is taken over a longer one listed before it, at the top of the list or
// below; a municipality is equal in any spelling of the town, and a town of the list typed whole
// is complete though only longer names are listed; a blank typed after a name, or a further
// letter, still completes a longer one. After a removal the text stays as the user left it.
TEST(AutoCompletaCombo, AnEntryTypedWholeWinsAndARemovalStays) {
    // Only an entry equal as a whole is chosen without completion. With the municipality
    // comparison, a town typed whole but listed only inside longer names stays as typed with index
    // -1. "FerraraXY" at caret 7 is cut back to "Ferrara", and after a deletion nothing is
    // completed.
    const modCodFis::TabellaComuni elenco = Elenco();
    const Confronto comune = ConfrontoComuni(elenco);
    const std::vector<std::string> ferrara = {"FERRARA DI MONTE BALDO", "FERRARA",
                                              "ROSSI MARIOLINA"};
    const std::vector<std::string> forli = {"FORL\u00CC DEL SANNIO", "FORLI'"};
    const std::vector<std::string> forliPrima = {"FORLI'", "FORL\u00CC DEL SANNIO"};
    const std::vector<std::string> forliAccentata = {"FORLI' DEL SANNIO", "FORL\u00CC"};
    const std::vector<std::string> lunghi = {"FERRARA DI MONTE BALDO", "FORL\u00CC DEL SANNIO",
                                             "SANT'ELENA SANNITA"};
    const std::vector<std::string> via = {"VIA ROMA 10", "VIA ROMA 1"};
    // perComune selects the municipality comparison over the default one. cursoreAtteso differs
    // from cursore when the chosen entry has another length, as "FORLÌ" (5) becoming "FORLI'" (6).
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
        {forliPrima, Modifica::Scrittura, true, "forl\u00EC", 5, 0, "FORLI'", 6, 0},
        {forliPrima, Modifica::Scrittura, true, "Forli\u2019", 6, 0, "FORLI'", 6, 0},
        {forliAccentata, Modifica::Scrittura, true, "forli'", 6, 1, "FORL\u00CC", 5, 0},
        {lunghi, Modifica::Scrittura, true, "Ferrara", 7, -1, "Ferrara", 7, 0},
        {lunghi, Modifica::Scrittura, true, " ferrara", 8, -1, " ferrara", 8, 0},
        {lunghi, Modifica::Scrittura, true, "forl\u00EC", 5, -1, "forl\u00EC", 5, 0},
        {lunghi, Modifica::Scrittura, true, "SANT\u2019ELENA", 10, -1, "SANT\u2019ELENA", 10, 0},
        {lunghi, Modifica::Scrittura, true, "sant'elena", 10, -1, "sant'elena", 10, 0},
        {lunghi, Modifica::Scrittura, true, "Ferrara d", 9, 0, "FERRARA DI MONTE BALDO", 9, 13},
        {lunghi, Modifica::Scrittura, true, "sant'elena ", 11, 2, "SANT'ELENA SANNITA", 11, 7},
        {lunghi, Modifica::Scrittura, true, "Ferrar", 6, 0, "FERRARA DI MONTE BALDO", 6, 16},
        {lunghi, Modifica::Scrittura, false, "Ferrara", 7, 0, "FERRARA DI MONTE BALDO", 7, 15},
        {lunghi, Modifica::Scrittura, true, "FerraraXY", 7, -1, "Ferrara", 7, 0},
        {via, Modifica::Scrittura, false, "VIA ROMA 1", 10, 1, "VIA ROMA 1", 10, 0},
        {ferrara, Modifica::Cancellazione, false, "ROSSI MARIO", 11, -1, "ROSSI MARIO", 11, 0},
        {ferrara, Modifica::Cancellazione, true, "FERRARA D", 9, -1, "FERRARA D", 9, 0},
        {ferrara, Modifica::Cancellazione, true, "FERRARA", 7, 1, "FERRARA", 7, 0},
        {ferrara, Modifica::Cancellazione, false, "FERRA", 3, -1, "FERRA", 3, 0},
        {ferrara, Modifica::Cancellazione, false, "", 0, -1, "", 0, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        const VociCombo voci(c.voci, c.perComune ? comune : Confronto{});
        StatoCombo combo = Digitato(c.testo, c.cursore);
        // Starting from index 0 means each expected -1 shows that the call clears an earlier
        // choice.
        combo.indice = 0;
        AutoCompletaCombo(voci, combo, c.modifica);
        EXPECT_EQ(combo.indice, c.indice);
        EXPECT_EQ(combo.testo, c.atteso);
        EXPECT_EQ(combo.cursore, c.cursoreAtteso);
        EXPECT_EQ(combo.selezione, c.selezione);
        EXPECT_EQ(LunghezzaDigitata, 0);
    }
}

// Entries from primo on are sorted in descending byte order, and those before it stay in place.
// "b", "B", "a" gives "b", "a", "B", since lowercase letters sort above capitals; an empty list
// stays empty.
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
