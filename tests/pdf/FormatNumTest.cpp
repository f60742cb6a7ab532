// Number and string text of the file, user units, and independence from the process locale.
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "StrumentiPdf.h"

namespace {

struct CasoSingolo {
    float valore;
    int decimali;
    const char* atteso;
};

// Each result below follows from the table alone. Trailing zeros and a trailing point are dropped.
// A value that rounds to zero loses its sign. 999.9996F with three decimals rounds to 1000.000,
// which is written "1000". 12345.678F keeps only seven significant digits, so it gives "12345.68"
// even though three decimals were asked for.
const CasoSingolo kSingoli[] = {
    {42.519684F, 3, "42.52"},    // 1.5 cm
    {765.35431F, 3, "765.354"},  // 27 cm
    {0.28346458F, 3, "0.283"},   // 0.01 cm
    {72, 3, "72"},
    {-3.5F, 3, "-3.5"},
    {0.5F, 3, "0.5"},
    {-0.25F, 3, "-0.25"},
    {595.2F, 3, "595.2"},
    {1190.5F, 3, "1190.5"},
    {0, 3, "0"},
    {-0.0F, 3, "0"},
    {0.0004F, 3, "0"},
    {-0.0004F, 3, "0"},  // never "-0"
    {1e-10F, 3, "0"},
    {0.0625F, 3, "0.062"},  // an exact tie goes to the even digit
    {0.0875F, 3, "0.088"},  // read with 7 digits it is a tie, and 7 is odd
    {2.0005F, 3, "2"},
    {999.9996F, 3, "1000"},
    {-999.9996F, 3, "-1000"},
    {12345.678F, 3, "12345.68"},  // a single keeps 7 significant digits
    {1234567.9F, 3, "1234568"},
    {3e9F, 3, "3000000000"},
    {3.14159F, 2, "3.14"},
    {2.5F, 0, "2"},
    {3.5F, 0, "4"},
    {0.999F, 2, "1"},
};

// Unlike the float table, these values are always formatted with three decimals, as
// ControllaNumeri passes 3 for every one of them.
struct CasoDoppio {
    double valore;
    const char* atteso;
};

// 128.0 / 255 is 0.50196..., so three decimals give "0.502". 1e20 is written out digit by digit
// with no exponent. -1e-4 rounds to zero and loses its sign.
const CasoDoppio kDoppi[] = {
    {128.0 / 255, "0.502"},
    {255.0 / 255, "1"},
    {1.0 / 255, "0.004"},
    {0.0625, "0.062"},
    {2.0015, "2.002"},
    {2.0025, "2.002"},
    {-2.0025, "-2.002"},
    {12345.6785, "12345.678"},  // a double keeps every decimal
    {1e20, "100000000000000000000"},
    {-1e-4, "0"},
};

// Both tables are checked in one function so that the locale test can run exactly the same cases
// again after switching the decimal mark. The value and decimal count streamed after each check
// name the failing case.
void ControllaNumeri() {
    for (const CasoSingolo& caso : kSingoli)
        EXPECT_EQ(clsPDFWriter::FormatNum(caso.valore, caso.decimali), caso.atteso)
            << caso.valore << " with " << caso.decimali;
    for (const CasoDoppio& caso : kDoppi)
        EXPECT_EQ(clsPDFWriter::FormatNum(caso.valore, 3), caso.atteso) << caso.valore;
}

}  // namespace

TEST(FormatNum, RoundsHalfEvenAndWritesTheShortestForm) {
    ControllaNumeri();
}

// NaN and infinity have no digits to write, and both come out as "0" whether the input is float or
// double.
TEST(FormatNum, ValuesThatAreNoNumberBecomeZero) {
    EXPECT_EQ(clsPDFWriter::FormatNum(std::numeric_limits<float>::quiet_NaN(), 3), "0");
    EXPECT_EQ(clsPDFWriter::FormatNum(std::numeric_limits<double>::infinity(), 3), "0");
}

// Only the backslash and the two parentheses get a backslash in front. Other characters with a
// meaning in PDF syntax, such as %, <, [ and /, pass through unchanged, as the last case shows.
TEST(EscapeText, OnlyBackslashAndParenthesesAreEscaped) {
    const std::pair<const char*, const char*> casi[] = {
        {"", ""},
        {"Totale", "Totale"},
        {"a(b)c\\d", "a\\(b\\)c\\\\d"},
        {"\\(", "\\\\\\("},
        {"(senza titolo)", "\\(senza titolo\\)"},
        {"))((", "\\)\\)\\(\\("},
        {"100% <x> [y] /z", "100% <x> [y] /z"},
    };
    for (const auto& [testo, atteso] : casi)
        EXPECT_EQ(clsPDFWriter::EscapeText(testo), atteso) << testo;
}

// Modes 0 to 3 are points, inches, millimetres and centimetres: 1 inch, 25.4 mm and 2.54 cm each
// give 72 points. Modes outside 0 to 3 give 0 in both directions.
TEST(UserUnits, ConversionsByScaleMode) {
    struct Caso {
        int scala;
        float valore;
        float punti;
    };
    // 1.5 cm is 1.5 × 72 / 2.54 = 42.519684 points, the same number the float table formats as
    // "42.52".
    const Caso casi[] = {
        {0, 10, 10},           {1, 1, 72}, {2, 25.4F, 72}, {3, 2.54F, 72},
        {3, 1.5F, 42.519684F}, {4, 10, 0}, {-1, 10, 0},
    };
    for (const Caso& caso : casi) {
        clsPDFWriter w;
        w.ScaleMode(caso.scala);
        EXPECT_FLOAT_EQ(w.ToPoints(caso.valore), caso.punti) << caso.scala;
        // Converting the points back must give the original value. The exception is the modes
        // outside 0 to 3, where the expected result is 0.
        EXPECT_FLOAT_EQ(w.FromPoints(caso.punti),
                        caso.scala < 0 || caso.scala > 3 ? 0 : caso.valore)
            << caso.scala;
    }
}

// Run under a locale whose decimal mark is a comma: numbers and documents stay the same.
TEST_F(ProvaPdf, NumbersAndDocumentsIgnoreACommaLocale) {
    // The lambda writes the same document each time and returns its bytes. It uses centimetre
    // units, a 1 cm margin, character spacing, a fractional font size and rotated text, so many
    // formatted numbers reach the file.
    auto scrivi = [](const std::string& percorso) {
        clsPDFWriter w;
        PreparaScrittore(w);
        w.ScaleMode(3);
        w.Margin(1);
        std::string nome = percorso;
        EXPECT_TRUE(w.InitPDFFile(nome));
        EXPECT_TRUE(w.LoadFont("Fnt1", "Arial", 0));
        w.BeginPage();
        w.SetCharSpacing(0.5F);
        w.DrawText(19.5F, 1.25F, "Totale 1.234,56", "Fnt1", 10.5F, 1, 0);
        w.DrawText(10, 15, "Ruotato", "Fnt1", 8, 2, 30);
        w.EndPage();
        EXPECT_TRUE(w.ClosePDFFile());
        return LeggiFile(percorso);
    };
    // This first copy is written under the locale the test starts with, and it is the reference
    // for the comparison below.
    const std::string inC = scrivi(Documento("c.pdf"));

    ASSERT_TRUE(ImpostaLocaleVirgola(cartella_)) << "no locale with a decimal comma";
    char prova[16];
    // These two prints prove that the comma locale really reaches both C formatted output and C++
    // streams before the writer is tested under it.
    std::snprintf(prova, sizeof prova, "%.1f", 2.5);
    std::ostringstream flusso;
    flusso << 2.5;
    EXPECT_STREQ(prova, "2,5");
    EXPECT_EQ(flusso.str(), "2,5");

    ControllaNumeri();
    const std::string conVirgola = scrivi(Documento("virgola.pdf"));
    // The locale is restored right after the second document is written, before any comparison.
    RipristinaLocale();
    EXPECT_EQ(conVirgola, inC);
    // These are a 595.2 by 842 point page less 28.346 points (1 cm) on each side: 595.2 − 28.346 =
    // 566.854 and 842 − 28.346 = 813.654.
    EXPECT_NE(inC.find("/CropBox [28.346 28.346 566.854 813.654]"), std::string::npos);
}
