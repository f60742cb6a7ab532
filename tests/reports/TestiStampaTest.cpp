/*
 * Checks three text helpers of Stampe against expected outputs: Iniziali keeps the first letter of
 * each blank-separated word and lowers the rest, Primi keeps a count of characters rather than
 * bytes, and SpezzaTesto breaks a text into rows, each ending with the blank after its last word.
 */
#include <gtest/gtest.h>

#include "reports/TestiStampa.h"

using namespace Stampe;

TEST(Iniziali, CapitalAtTheStartOfEveryWord) {
    EXPECT_EQ(Iniziali("ROSSI MARIO"), "Rossi Mario");
    EXPECT_EQ(Iniziali("D'ANGELO  NICOLÒ"), "D'angelo  Nicolò");
    EXPECT_EQ(Iniziali("ÀLVARO rossi-BIANCHI"), "Àlvaro Rossi-bianchi");
    // Iniziali runs first, so the cut at 18 characters falls inside the second word: 12 letters, a
    // blank and the first 5 letters of Benedetta.
    EXPECT_EQ(Primi(Iniziali("FRANCESCHINI BENEDETTA MARIA"), 18), "Franceschini Bened");
    // Primi counts characters, not UTF-8 bytes: ò is one character, so 5 stops just before it and
    // 6 keeps it whole.
    EXPECT_EQ(Primi("Nicolò", 5), "Nicol");
    EXPECT_EQ(Primi("Nicolò", 6), "Nicolò");
}

TEST(SpezzaTesto, RowsOfAtMostTheWidth) {
    // w65 is exactly the width used below and w70 is longer, for the two long-word cases.
    const std::string w65(65, 'x');
    const std::string w70(70, 'y');
    struct Caso {
        const char* nome;
        std::string testo;
        int larghezza;
        std::vector<std::string> righe;
    };
    // Each word takes its trailing blank into the row's width: "abc defg" needs 8 characters plus
    // one blank, so it fits a width of 9. A word as long as the width leaves an empty first row. A
    // longer word fills what is left of the current row (62 after "ab ") and spills into the next
    // one uncut.
    const Caso casi[] = {
        {"words fill a row", "uno due tre", 8, {"uno due ", "tre "}},
        {"a word that fits with its blank", "abc defg", 9, {"abc defg "}},
        {"the last word alone", "abc de fghij", 7, {"abc de ", "fghij "}},
        {"blanks in a row give empty words", "a  b", 10, {"a  b "}},
        {"line breaks stay inside a word", "uno\r\ndue tre", 9, {"uno\r\ndue ", "tre "}},
        {"a word of the width never shares a row", w65 + " z", 65, {"", w65 + " ", "z "}},
        {"a longer word fills the row and goes on uncut",
         "ab " + w70,
         65,
         {"ab " + w70.substr(0, 62), w70.substr(62) + " "}},
        {"accented letters count once", "città già", 10, {"città già "}},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(SpezzaTesto(c.testo, c.larghezza), c.righe) << c.nome;
    }
}
