/*
 * Tests the keyboard rules of a date box with the "  /  /    " mask. Each case gives the box
 * before, the keys, and the box after in the notation of NotazioneCampo, plus the expected beeps.
 * Verifica sends characters to DataKeyPress and other keys to DataKeyDown, one after another on
 * the same state.
 */
#include "frame/RegoleData.h"

#include "NotazioneCampo.h"

#include <gtest/gtest.h>

using namespace Modulo1;

namespace {

struct Caso {
    const char* prima;
    const char* tasti;  // as Tasti reads them
    const char* dopo;
    // The number of keys expected to answer with a beep.
    int beep = 0;
};

void Verifica(const Caso& c) {
    StatoCampo s = Campo(c.prima);
    int beep = 0;
    for (const TastoNotato& t : Tasti(c.tasti)) {
        const EsitoTasto e = t.carattere ? DataKeyPress(s, t.carattere) : DataKeyDown(s, t.tasto);
        beep += e.beep ? 1 : 0;
    }
    EXPECT_EQ(Notazione(s), c.dopo) << c.prima << " + " << c.tasti;
    EXPECT_EQ(beep, c.beep) << c.prima << " + " << c.tasti;
}

}  // namespace

// Digits fill the mask in order, and the caret jumps past a "/" after the second digit of day or
// month. A whole selection brings back the mask before the digit goes in. A digit at the end
// replaces the last one, and a letter or "/" only beeps.
TEST(DataKeyPress, TypingFillsTheMask) {
    const Caso casi[] = {
        {"|  /  /    ", "12052013", "12/05/2013|"},
        {"|  /  /    ", "1", "1| /  /    "},
        {"|  /  /    ", "12", "12/|  /    "},
        {"|  /  /    ", "1205", "12/05/|    "},
        {"[12/05/2013]", "3", "3| /  /    "},
        {"12/05/2013|", "4", "12/05/2014|"},
        {"12/0[5/20]13", "7", "12/07/|    "},
        // A box the program left empty takes the mask as it is typed into.
        {"|", "1", "1| /  /    "},
        {"|  /  /    ", "a", "|  /  /    ", 1},
        {"12/|  /    ", "/", "12/|  /    ", 1},
    };
    for (const auto& c : casi) Verifica(c);
}

// Backspace writes 0 left of the caret and moves the caret there, stepping over a "/". At the
// start nothing changes and nothing beeps.
TEST(DataKeyPress, BackspaceWritesZero) {
    const Caso casi[] = {
        {"12/|05/2013", "<BS>", "1|0/05/2013"},  {"12/05/2013|", "<BS>", "12/05/201|0"},
        {"1|2/05/2013", "<BS>", "|02/05/2013"},  {"|12/05/2013", "<BS>", "|12/05/2013"},
        {"[12/05/2013]", "<BS>", "|  /  /    "},
    };
    for (const auto& c : casi) Verifica(c);
}

// Right stops before the first blank of the mask, so three presses from inside the month end just
// after "05/". Up then down leaves the caret where it was.
TEST(DataKeyDown, ArrowsJumpTheSlashAndStopAtTheFirstBlank) {
    const Caso casi[] = {
        {"|12/05/2013", "<R>", "1|2/05/2013"},       {"1|2/05/2013", "<R>", "12/|05/2013"},
        {"12/|05/2013", "<L>", "1|2/05/2013"},       {"1|2/05/2013", "<L>", "|12/05/2013"},
        {"12/05/201|3", "<R>", "12/05/2013|"},       {"12/|  /    ", "<R>", "12/|  /    "},
        {"12/0|5/    ", "<R><R><R>", "12/05/|    "}, {"12/05/2013|", "<L>", "12/05/201|3"},
        {"12/0|5/2013", "<U><D>", "12/0|5/2013"},
    };
    for (const auto& c : casi) Verifica(c);
}

// Delete writes 0 under the caret without moving it. With a selection, the mask comes back from
// the selection's start to the end of the box.
TEST(DataKeyDown, DeleteWritesZeroOrRestoresTheMask) {
    const Caso casi[] = {
        {"1|2/05/2013", "<DEL>", "1|0/05/2013"},
        {"1[2/0]5/2013", "<DEL>", "1| /  /    "},
        {"[12/05/2013]", "<DEL>", "|  /  /    "},
        {"12/05/2013|", "<DEL>", "12/05/2013|"},
    };
    for (const auto& c : casi) Verifica(c);
}

// A caret put by the mouse just before a "/" writes past it: the separator stays.
TEST(DataKeyPress, DigitBeforeTheSlashSkipsIt) {
    // "12|/05" with 9 overwrites the month's first digit. Delete there writes its 0 past the slash
    // too, while the caret stays put.
    const Caso casi[] = {
        {"12|/05/2013", "9", "12/9|5/2013"},
        {"12/05|/2013", "1", "12/05/1|013"},
        {"12|/15/2013", "<DEL>", "12|/05/2013"},
    };
    for (const auto& c : casi) Verifica(c);
}

// The "/" of a pasted date are the mask's own; every other character is typed.
TEST(IncollaData, TypesAllButTheSlashes) {
    // Leading blanks and the trailing newline are dropped too. Letters, dots and dashes are kept
    // and left to the typing rules.
    EXPECT_EQ(IncollaData(" 12/05/2013\n"), U"12052013");
    EXPECT_EQ(IncollaData("1x2/0.5/2013"), U"1x20.52013");
    EXPECT_EQ(IncollaData("12-05-2013"), U"12-05-2013");
    EXPECT_EQ(IncollaData(""), U"");
}
