#include "frame/RegoleImporto.h"

#include "NotazioneCampo.h"

#include <gtest/gtest.h>

using namespace Modulo1;

namespace {

// Types the keys (as Tasti reads them); every one must be handled. Returns the number of beeps.
int Premi(StatoCampo& s, const std::string& tasti, int massimo, bool decimali, double limite = 0) {
    int beep = 0;
    for (const TastoNotato& t : Tasti(tasti)) {
        const EsitoTasto e = t.carattere
                                 ? ImportoKeyPress(s, t.carattere, massimo, decimali, limite)
                                 : ImportoKeyDown(s, t.tasto);
        EXPECT_TRUE(e.consumato) << tasti;
        beep += e.beep ? 1 : 0;
    }
    return beep;
}

struct Caso {
    const char* prima;
    const char* tasti;
    const char* dopo;
    int beep = 0;
    bool decimali = false;
    int massimo = 15;
};

void Verifica(const Caso& c) {
    StatoCampo s = Campo(c.prima);
    const int beep = Premi(s, c.tasti, c.massimo, c.decimali);
    EXPECT_EQ(Notazione(s), c.dopo) << c.prima << " + " << c.tasti;
    EXPECT_EQ(beep, c.beep) << c.prima << " + " << c.tasti;
}

}  // namespace

TEST(ImportoKeyPress, DigitsRegroupAsTyped) {
    const Caso casi[] = {
        {"|", "1", "1|"},
        {"|", "12", "12|"},
        {"|", "123", "123|"},
        {"|", "1234", "1.234|"},
        {"|", "1234567", "1.234.567|"},
        // Overwrite inside the text; the caret jumps the "." that follows.
        {"1|2.345", "9", "19.|345"},
        {"[1.234]", "5", "5.|234"},
        {"[1.234]", "5678", "5.678|"},
        // A leading zero typed is dropped at once.
        {"|1.234", "0", "|234"},
        {"|0", "0", "0|"},
        {"[0]", "5", "5|"},
        // The sixteenth character of a box of 15 is dropped without a beep.
        {"12.345.678.901|", "2", "123.456.789.012|"},
        {"123.456.789.012|", "3", "123.456.789.012|"},
        {"99|", "9", "999|", 0, false, 4},
        {"999|", "9", "9.999|", 0, false, 4},
        {"9.999|", "9", "9.999|", 0, false, 4},
    };
    for (const auto& c : casi) Verifica(c);
}

TEST(ImportoKeyPress, BackspaceWritesZeroAndRegroups) {
    const Caso casi[] = {
        {"1.23|4", "<BS>", "1.2|04"},      {"1.2|34", "<BS>", "1.|034"},
        {"1.|234", "<BS>", "|234"},        {"1.234|", "<BS>", "123|"},
        {"12.345|", "<BS><BS>", "123|"},   {"|1.234", "<BS>", "|1.234", 1},
        {"[1.234]", "<BS>", "[1.234]", 1}, {"5|", "<BS>", "|0"},
    };
    for (const auto& c : casi) Verifica(c);
}

TEST(ImportoKeyDown, ArrowsJumpTheGroupingAndDeleteRegroups) {
    const Caso casi[] = {
        {"|1.234", "<R>", "1.|234"},
        {"1.|234", "<L>", "|1.234"},
        {"1.2|34", "<L>", "1.|234"},
        {"1.2|34", "<R>", "1.23|4"},
        {"12|3.456", "<R>", "123.|456"},
        {"1.234|", "<R>", "1.234|"},
        {"|1.234", "<L>", "|1.234"},
        {"1.[23]4", "<L>", "|1.234"},
        {"1.2|34", "<U><D>", "1.2|34"},
        {"1.|234", "<DEL>", "1|34"},
        {"1.234|", "<DEL>", "123|"},
        {"12.3|45", "<DEL>", "1.23|5"},
        {"[1.234]", "<DEL>", "|0"},
        {"|", "<DEL>", "|0"},
        // Without decimals Delete acts on the character after the caret, whatever is selected.
        {"1.[23]4", "<DEL>", "1|34"},
    };
    for (const auto& c : casi) Verifica(c);
}

// In an amount with decimals a selection goes whole, and the whole part left is regrouped when
// the selection took figures of it or the ",": deleting one character of ",56" would leave a
// number a hundred times greater. Without a selection (BackspaceAndDeleteKeepTheDecimals), or
// without a ",", one character goes.
TEST(ImportoKeyPress, ASelectionInAnAmountWithDecimalsGoesWhole) {
    const Caso casi[] = {
        {"1.234[,56]", "<DEL>", "1.234|", 0, true},
        {"1.234[,56]", "<BS>", "1.234|", 0, true},
        {"1.234[,5]6", "<DEL>", "12.34|6", 0, true},
        {"1.234[,5]6", "<BS>", "12.34|6", 0, true},
        {"1.23[4,5]6", "<DEL>", "1.23|6", 0, true},
        {"1.23[4,5]6", "<BS>", "1.23|6", 0, true},
        {"1.234,[56]", "<DEL>", "1.234,|", 0, true},
        {"1.[23]4,56", "<BS>", "1|4,56", 0, true},
        {"12.[34]5,6", "<DEL>", "12|5,6", 0, true},
        {"[1.234],56", "<DEL>", "0|,56", 0, true},
        {"[1.234],56", "<BS>", "0|,56", 0, true},
        // The whole text selected goes whole: the box is empty.
        {"[1.234,56]", "<BS>", "|", 0, true},
        {"[1.234,56]", "<DEL>", "|", 0, true},
        {"1.234.[567,8]9", "<BS>", "12.34|9", 0, true},
        {"0[,5]", "<BS>", "0|", 0, true},
        // No ",": Backspace acts left of the caret, as without a selection.
        {"1.[23]4", "<BS>", "|234"},
        {"[1.234]", "<BS>", "[1.234]", 1},
    };
    for (const auto& c : casi) Verifica(c);
}

TEST(ImportoKeyPress, DecimalComma) {
    const Caso casi[] = {
        {"1.234|", ".", "1.234,|", 0, true},
        {"1.234|", ",", "1.234,|", 0, true},
        {"1.234|", ".,", "1.234,|", 1, true},
        {"1.234|", "..", "1.234,|", 1, true},
        {"1.234|", ".", "1.234|", 1, false},
        {"1.234|", ",", "1.234|", 1, false},
        // Decimals are inserted as the box normally does.
        {"1.234,|", "56", "1.234,56|", 0, true},
        {"1.234,5|", "6", "1.234,5|", 0, true, 7},
        {"1.234|", ",", "1.234|", 0, true, 5},
        // Anything else beeps, the clipboard shortcut too.
        {"12|", "a", "12|", 1},
        {"12|", " -+", "12|", 3},
        {"12|", "<CTRLV>", "12|", 1},
    };
    for (const auto& c : casi) Verifica(c);
}

// Backspace and Delete in the whole part of an amount with decimals regroup that part alone:
// re-formatting the whole text as a whole number would fold the decimals into it.
TEST(ImportoKeyPress, BackspaceAndDeleteKeepTheDecimals) {
    const Caso casi[] = {
        {"1.234,67|", "<BS>", "1.234,6|", 0, true},
        {"1.234,5|6", "<BS>", "1.234,|6", 0, true},
        {"1.23|4,56", "<BS>", "1.2|04,56", 0, true},
        {"1.|234,56", "<BS>", "|234,56", 0, true},
        {"1.23|4,56", "<DEL>", "123|,56", 0, true},
        {"1.234,|56", "<DEL>", "1.234,|6", 0, true},
        {"1.234,56|", "<DEL>", "1.234,5|", 0, true},
        {"|5,25", "<DEL>", "0|,25", 0, true},
        // Removing the comma joins the decimals to the whole part.
        {"1.234,|56", "<BS>", "123.4|56", 0, true},
        {"1.234|,56", "<DEL>", "123.4|56", 0, true},
        {"1.234,|", "<BS>", "1.234|", 0, true},
    };
    for (const auto& c : casi) Verifica(c);
}

// A caret put by the mouse just before a "." writes the digit after it, never over it.
TEST(ImportoKeyPress, DigitBeforeTheGroupingSkipsIt) {
    const Caso casi[] = {
        {"1|.234", "9", "1.9|34"},
        {"12|.345.678", "9", "12.9|45.678"},
        {"123|.456", "99", "123.99|6"},
    };
    for (const auto& c : casi) Verifica(c);
}

// A paste types its characters: only the grouping of a well-formed amount is left out, found
// among the figures alone (a currency or a word beside them is typed, and refused there), so a
// single other "." goes through the typing rules (as ","); more separators in no Italian amount
// refuse the paste whole.
TEST(IncollaImporto, TypesAllButTheGroupingOfAnAmount) {
    struct CasoIncolla {
        const char* prima;
        const char* incollato;
        bool rifiutato;
        bool svuota;
        const char32_t* caratteri;
        const char* dopo;  // typed into the box with decimals
        int beep;
    } casi[] = {
        {"|", "1234", false, false, U"1234", "1.234|", 0},
        {"|", " 1.234,56\n", false, false, U"1234,56", "1.234,56|", 0},
        {"|", "1.000", false, false, U"1000", "1.000|", 0},
        {"|", "12.345.678,9", false, false, U"12345678,9", "12.345.678,9|", 0},
        {"|", "1000.50", false, false, U"1000.50", "1.000,50|", 0},
        {"|", "33.5", false, false, U"33.5", "33,5|", 0},
        {"|", "1234.567", false, false, U"1234.567", "1.234,567|", 0},
        {"|", ".123", false, false, U".123", ",123|", 0},
        {"|", "12a", false, false, U"12a", "12|", 1},
        {"|", "Euro 1.234,56", false, false, U"Euro 1234,56", "1.234,56|", 5},
        {"|", "1.234,56 \u20AC", false, false, U"1234,56 \u20AC", "1.234,56|", 2},
        {"|", "\u20AC\u00A01.234,56", false, false, U"\u20AC\u00A01234,56", "1.234,56|", 2},
        {"|", "EUR 1.000,00", false, false, U"EUR 1000,00", "1.000,00|", 4},
        {"|", "\u00A01.234\u202F", false, false, U"1234", "1.234|", 0},
        {"|", "1,234.56", true, false, U"", "|", 0},
        {"|", "1.234.56", true, false, U"", "|", 0},
        {"|", "12,34,5", true, false, U"", "|", 0},
        {"|", "1.2.3", true, false, U"", "|", 0},
        {"|", "1.23,4", true, false, U"", "|", 0},
        {"|", "USD 1,234.56", true, false, U"", "|", 0},
        {"[9.999]", "12", false, true, U"12", "12|", 0},
        {"[9.999]", "1.234.56", true, false, U"", "[9.999]", 0},
        {"9.[999]", "12", false, false, U"12", "9.12|9", 0},
        {"|", "", false, false, U"", "|", 0},
    };
    for (const auto& c : casi) {
        StatoCampo s = Campo(c.prima);
        const IncolloImporto incollo = IncollaImporto(s, c.incollato, 15, true);
        EXPECT_EQ(incollo.rifiutato, c.rifiutato) << c.incollato;
        EXPECT_EQ(incollo.svuota, c.svuota) << c.prima << " + " << c.incollato;
        EXPECT_EQ(incollo.caratteri, std::u32string(c.caratteri)) << c.incollato;
        if (incollo.svuota) s = {};
        int beep = 0;
        for (const char32_t k : incollo.caratteri)
            beep += ImportoKeyPress(s, k, 15, true).beep ? 1 : 0;
        EXPECT_EQ(Notazione(s), c.dopo) << c.prima << " + " << c.incollato;
        EXPECT_EQ(beep, c.beep) << c.incollato;
    }
}

// A paste whose figures do not all fit the box, its length or its bound, is refused whole: typed,
// the box would keep a smaller number, and no warning of it. Up to the limit it goes in as typed.
TEST(IncollaImporto, APasteThatDoesNotFitIsRefusedWhole) {
    constexpr double kReddito = 9999999.99;
    constexpr double kDetrazione = 999999.99;
    struct CasoLimite {
        const char* prima;
        const char* incollato;
        int lunghezza;
        bool decimali;
        double massimo;
        const char* dopo;  // "" when refused
    } casi[] = {
        // The income: 15 characters, up to 9.999.999,99.
        {"|", "9.999.999,99", 15, true, kReddito, "9.999.999,99|"},
        {"|", "10.000.000,00", 15, true, kReddito, ""},
        {"|", "12.345.678,00", 15, true, kReddito, ""},
        {"|", "9999999,999", 15, true, kReddito, ""},
        {"[1.000,00]", "9.999.999,99", 15, true, kReddito, "9.999.999,99|"},
        {"[1.000,00]", "10.000.000", 15, true, kReddito, ""},
        {"9.999.999,9|", "9", 15, true, kReddito, "9.999.999,99|"},
        {"9.999.999,9|", "91", 15, true, kReddito, ""},
        {"1|.000", "5", 15, true, kReddito, "1.5|00"},
        // The deduction: 12 characters, up to 999.999,99.
        {"|", "999.999,99", 12, true, kDetrazione, "999.999,99|"},
        {"|", "1.000.000,00", 12, true, kDetrazione, ""},
        {"|", "1.234.567,00", 12, true, kDetrazione, ""},
        // A box of 15 characters and no bound.
        {"|", "123.456.789.012", 15, true, 0, "123.456.789.012|"},
        {"|", "1.234.567.890.123", 15, true, 0, ""},
        {"|", "2.345.678.901,2", 15, true, 0, "2.345.678.901,2|"},
        {"|", "2.345.678.901,23", 15, true, 0, ""},
        {"|", "1.234.567.890.123,45", 15, true, 0, ""},
        // Overwritten figures take no room.
        {"1.2|34", "99", 5, false, 0, "1.299|"},
        {"1.234,5|", "6", 7, true, 0, ""},
        // A box of one figure without decimals: a "," is refused as typing refuses it.
        {"|", "5", 1, false, 0, "5|"},
        {"|", "56", 1, false, 0, ""},
        {"[6]", "5", 1, false, 0, "5|"},
        {"[6]", "56", 1, false, 0, ""},
        {"|", "5,", 1, false, 0, "5|"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.prima) + " + " + c.incollato);
        StatoCampo s = Campo(c.prima);
        const IncolloImporto incollo =
            IncollaImporto(s, c.incollato, c.lunghezza, c.decimali, c.massimo);
        EXPECT_EQ(incollo.rifiutato, *c.dopo == 0);
        if (incollo.rifiutato) {
            EXPECT_TRUE(incollo.caratteri.empty());
            continue;
        }
        if (incollo.svuota) s = {};
        for (const char32_t k : incollo.caratteri)
            ImportoKeyPress(s, k, c.lunghezza, c.decimali, c.massimo);
        EXPECT_EQ(Notazione(s), c.dopo);
    }
}

TEST(ImportoKeyDown, OtherKeysAreLeftToTheBox) {
    StatoCampo s = Campo("1.2|34");
    EXPECT_EQ(ImportoKeyDown(s, Tasto::Altro), (EsitoTasto{false, false}));
    EXPECT_EQ(Notazione(s), "1.2|34");
}

// A bounded box refuses, with a beep, the digit or comma that would take the amount past its
// bound, typed or pasted; what stays within it goes in as usual.
TEST(ImportoKeyPress, AnAmountAboveTheBoundIsRefused) {
    constexpr double kMassimo = 9999999.99;
    struct CasoLimite {
        const char* prima;
        const char* tasti;
        const char* dopo;
        int beep;
    } casi[] = {
        {"|", "99999999", "9.999.999|", 1},
        {"|", "9999999,999", "9.999.999,99|", 1},
        {"|", "10000000", "1.000.000|", 1},
        {"9.999.999,9|", "9", "9.999.999,99|", 0},
        {"|9.999.999", "1", "1.|999.999", 0},  // overwriting keeps the amount within the bound
        {"12|", "<BS>", "1|", 0},
    };
    for (const auto& c : casi) {
        StatoCampo s = Campo(c.prima);
        const int beep = Premi(s, c.tasti, 15, true, kMassimo);
        EXPECT_EQ(Notazione(s), c.dopo) << c.prima << " + " << c.tasti;
        EXPECT_EQ(beep, c.beep) << c.prima << " + " << c.tasti;
    }
}
