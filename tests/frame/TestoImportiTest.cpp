/*
 * Checks the helpers that round values, split semicolon-separated lines, replace text and read or
 * write Italian amounts, where "." groups thousands and "," marks decimals. Every test runs a
 * table of cases through one helper and compares each result, streaming the input into the failure
 * message. The last two tests format random whole-cent amounts and read them back, first under the
 * C locale and then under each installed locale whose decimal mark is a comma. A RipristinaLocale
 * guard puts the C locale back however the test ends.
 */
#include "frame/Arrotonda.h"
#include "frame/FormaImporto.h"
#include "frame/TestoImporti.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

using namespace Modulo1;

// Positive values round half up (0.5 to 1, 2.4999 to 2), while every negative case goes toward
// zero (-2.7 to -2, -0.6 to 0). With migliaia set the step is a thousand, so 2499 gives 2000 and
// 2500 gives 3000.
TEST(Arrotonda, EuroIntero) {
    struct Caso {
        double valore;
        bool migliaia;
        double atteso;
    } casi[] = {
        {0.5, false, 1},    {1234.5, false, 1235}, {2.49, false, 2},   {2.4999, false, 2},
        {-2.5, false, -2},  {-2.7, false, -2},     {-0.6, false, 0},   {2499, true, 2000},
        {2500, true, 3000}, {1499.99, true, 1000}, {1500, true, 2000}, {0, false, 0},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DrawText::Arrotonda(c.valore, c.migliaia), c.atteso) << c.valore;
}

// Fields are counted from 1. An index of 0 or less, an index past the last field, an empty line
// and an empty leading field all give "".
TEST(Campo, CampiDellaRiga) {
    struct Caso {
        const char* riga;
        int n;
        const char* atteso;
    } casi[] = {
        {"a;b;c", 1, "a"}, {"a;b;c", 2, "b"}, {"a;b;c", 3, "c"}, {"a;b;c", 4, ""},
        {"a;b;c;", 4, ""}, {"a;b;c;", 5, ""}, {"", 1, ""},       {"a;b", 0, ""},
        {"a;b", -1, ""},   {";x", 1, ""},     {";x", 2, "x"},
    };
    for (const auto& c : casi) EXPECT_EQ(Campo(c.riga, ";", c.n), c.atteso) << c.riga << " " << c.n;
}

// A field of an archive line in place, as far in as the last field of a record.
TEST(CampoArchivio, FieldsInPlace) {
    std::string record;
    // Builds "1;2;...;34", so field k holds the decimal text of k and a wrong count shows up as a
    // wrong number.
    for (int k = 1; k <= 34; ++k) record += (k > 1 ? ";" : "") + std::to_string(k);
    struct Caso {
        std::string riga;
        int n;
        std::string atteso;
    } casi[] = {
        {"a;b;c", 1, "a"}, {"a;b;c", 3, "c"}, {"a;b;c", 4, ""}, {"a;b;c;", 4, ""},
        {"a;b;c;", 5, ""}, {"", 1, ""},       {"", 34, ""},     {";x", 1, ""},
        {";x", 2, "x"},    {"abc", 1, "abc"}, {"abc", 2, ""},   {record, 34, "34"},
        {record, 3, "3"},  {record, 35, ""},
    };
    // The loop binds by reference, so c.riga outlives the returned view and the pointer checks
    // below compare against the same buffer.
    for (const auto& c : casi) {
        const std::string_view campo = CampoArchivio(c.riga, c.n);
        EXPECT_EQ(campo, c.atteso) << c.riga << " " << c.n;
        // A view into the line itself, never a copy.
        if (!campo.empty()) {
            EXPECT_GE(campo.data(), c.riga.data());
            EXPECT_LE(campo.data() + campo.size(), c.riga.data() + c.riga.size());
        }
    }
}

// Sostituisci changes the caller's string and also returns the result. The scan resumes after each
// inserted text, so "aaaa" with "aa" to "a" gives "aa", not "a".
TEST(Sostituisci, ReplacesEveryOccurrenceOnceAndUpdatesCaller) {
    struct Caso {
        std::string testo;
        const char* cerca;
        const char* sostituto;
        std::string atteso;
    } casi[] = {
        {"riga\r\n\r\nfine", "\r\n", "\\", "riga\\\\fine"},
        {"nota\\\\\\\\\\", "\\", "\r\n", "nota\r\n\r\n\r\n\r\n\r\n"},  // five at the end
        {"\\a\\\\b\\", "\\", "\r\n", "\r\na\r\n\r\nb\r\n"},
        {"ab", "abc", "x", "ab"},      // search longer than the text
        {"aaa", "a", "aa", "aaaaaa"},  // replacements are not searched again
        {"aaaa", "aa", "a", "aa"},
        {"abab", "ab", "", ""},
        {"Roma", "roma", "X", "Roma"},  // case-sensitive
        {"", "a", "b", ""},
        {"abc", "", "x", "abc"},  // nothing to search for
    };
    // Each case is copied because Sostituisci rewrites c.testo.
    for (auto c : casi) {
        const std::string prima = c.testo;
        EXPECT_EQ(Sostituisci(c.testo, c.cerca, c.sostituto), c.atteso) << prima;
        EXPECT_EQ(c.testo, c.atteso) << prima;
    }
}

// The round trip works only because these notes hold no backslash; one would come back as an extra
// line break.
TEST(Sostituisci, NoteLineBreaksSurviveTheRoundTrip) {
    for (std::string nota : {"a\r\nb", "\r\n\r\n", "x\r\n\r\n\r\ny\r\n", "senza"}) {
        std::string salvata = nota;
        Sostituisci(salvata, "\r\n", "\\");
        // No carriage return may remain in the stored form.
        EXPECT_EQ(salvata.find('\r'), std::string::npos);
        Sostituisci(salvata, "\\", "\r\n");
        EXPECT_EQ(salvata, nota);
    }
}

// Only the first separator is swapped, in the caller's string, and only the returned copy is
// trimmed. For example, " 1.000.5 " leaves the caller with " 1,000.5 " and returns "1,000.5".
TEST(PuntoInVirgola, OnlyTheFirstSeparatorAndTrimmedResult) {
    struct Caso {
        std::string testo;
        bool puntoInVirgola;
        const char* risultato;
        const char* chiamante;
    } casi[] = {
        {" 1.000.5 ", true, "1,000.5", " 1,000.5 "},
        {"1.000.5", true, "1,000.5", "1,000.5"},
        {"  12  ", true, "12", "  12  "},  // no "." : only the result is trimmed
        {"", true, "", ""},
        {".", true, ",", ","},
        {"3,8", false, "3.8", "3.8"},
        {"1,2,3", false, "1.2,3", "1.2,3"},
        {" 7,6", false, "7.6", " 7.6"},
        {"7.6", false, "7.6", "7.6"},
    };
    for (auto c : casi) {
        const std::string prima = c.testo;
        const std::string r = c.puntoInVirgola ? PuntoInVirgola(c.testo) : VirgolaInPunto(c.testo);
        EXPECT_EQ(r, c.risultato) << prima;
        EXPECT_EQ(c.testo, c.chiamante) << prima;
    }
}

// The "." marks are dropped wherever they stand ("1.2.3" gives 123), spaces are skipped (" 1 2"
// gives 12), reading stops at a letter ("12a3" gives 12), and text with no digits gives 0.
TEST(ValoreImporto, ItalianAmounts) {
    struct Caso {
        const char* testo;
        double atteso;
    } casi[] = {
        {"1.234,56", 1234.56},  {"12,5", 12.5}, {"", 0},      {"1.2.3", 123}, {"abc", 0},
        {"-1.234,50", -1234.5}, {"0,00", 0},    {"7,6", 7.6}, {"12a3", 12},   {" 1 2", 12},
    };
    for (const auto& c : casi) EXPECT_DOUBLE_EQ(ValoreImporto(c.testo), c.atteso) << c.testo;
}

// An edited amount's "." are its thousands marks wherever the edit left them; any character the
// amount rules never type, or a second ",", leaves it unread.
TEST(ImportoModificato, PointsAreThousandsMarksWhereverTheEditLeftThem) {
    const struct {
        const char* testo;
        std::optional<double> atteso;
    } casi[] = {
        {"1.000000,00", 1000000},
        {"1.2340,56", 12340.56},
        {"1.234,56", 1234.56},
        {"1000.50", 100050},
        {"12.34", 1234},
        {".5", 5},
        {"1.000,", 1000},
        {",5", 0.5},
        {"0", 0},
        {"", std::nullopt},
        {".", std::nullopt},
        {",", std::nullopt},
        {".,", std::nullopt},
        {"1,2,3", std::nullopt},
        {"-1.000,00", std::nullopt},
        {" 1.000,00", std::nullopt},
        {"1.000,00 ", std::nullopt},
        {"1a000", std::nullopt},
        {"1.000,00\xE2\x82\xAC", std::nullopt},
    };
    // The points are removed before reading, so "1.2340,56" gives 12340.56. Any sign, space,
    // second comma or foreign byte, or a text with no digits, gives nullopt.
    for (const auto& c : casi) EXPECT_EQ(ImportoModificato(c.testo), c.atteso) << c.testo;
}

// Reads "." as the decimal mark and stops at the first ",", so "12,5" gives 12.
TEST(LetturaSemplice, StopsAtComma) {
    EXPECT_EQ(LetturaSemplice("2013"), 2013);
    EXPECT_EQ(LetturaSemplice("12,5"), 12);
    EXPECT_EQ(LetturaSemplice("3.8"), 3.8);
    EXPECT_EQ(LetturaSemplice(""), 0);
    EXPECT_EQ(LetturaSemplice("x1"), 0);
    EXPECT_EQ(LetturaSemplice("-2"), -2);
}

TEST(FormatoImporto, ItalianPattern) {
    struct Caso {
        double valore;
        const char* atteso;
    } casi[] = {
        {1234.5, "1.234,50"},  {0, "0,00"},
        {-12, "-12,00"},       {1234567.891, "1.234.567,89"},
        {0.005, "0,01"},       {2.345, "2,35"},
        {1.005, "1,01"},       {-0.004, "0,00"},
        {999.995, "1.000,00"}, {43.1775, "43,18"},
        {141.5025, "141,50"},  {100, "100,00"},
    };
    for (const auto& c : casi) EXPECT_EQ(FormatoImporto(c.valore), c.atteso) << c.valore;
}

// Keeps only the digits and drops leading zeros; an empty text gives "0".
TEST(FormattaMigliaia, GroupsWholeNumbers) {
    EXPECT_EQ(FormattaMigliaia("1234567"), "1.234.567");
    EXPECT_EQ(FormattaMigliaia(""), "0");
    EXPECT_EQ(FormattaMigliaia("1.23 4"), "1.234");
    EXPECT_EQ(FormattaMigliaia("0012"), "12");
    EXPECT_EQ(FormatoIntero(-1234), "-1.234");
}

namespace {

// Formats and reads random amounts back, and a few fixed ones, under whatever locale is set.
void ProvaAndataERitorno(const std::string& locale) {
    // A fixed seed makes every run test the same amounts.
    std::mt19937 gen(20261214);
    // Whole cents up to ±10^10, that is ±100,000,000.00 euros, so each v is the double nearest to
    // an exact cent value.
    std::uniform_int_distribution<long long> centesimi(-10'000'000'000LL, 10'000'000'000LL);
    for (int i = 0; i < 2000; ++i) {
        const double v = static_cast<double>(centesimi(gen)) / 100.0;
        const std::string t = FormatoImporto(v);
        // The read-back must give exactly the same double, and rounding to the cent must leave a
        // cent value unchanged.
        EXPECT_EQ(ValoreImporto(t), v) << t << " " << locale;
        EXPECT_EQ(ArrotondaCentesimo(v), v) << locale;
    }
    EXPECT_EQ(FormatoImporto(1234.5), "1.234,50") << locale;
    EXPECT_EQ(FormatoImporto(-0.5), "-0,50") << locale;
    EXPECT_EQ(FormattaMigliaia("1234567"), "1.234.567") << locale;
    EXPECT_EQ(ValoreImporto("1.234,56"), 1234.56) << locale;
    EXPECT_EQ(LetturaSemplice("3.8"), 3.8) << locale;
    EXPECT_EQ(LetturaSemplice("3,8"), 3) << locale;
}

// Sets the C and the C++ locale; false when the system lacks it.
bool ImpostaLocale(const char* nome) {
    // setlocale returns null when the system lacks the locale.
    if (std::setlocale(LC_ALL, nome) == nullptr) return false;
    try {
        // std::locale throws runtime_error for a name it cannot build. The C side is then reset,
        // so a half-set locale does not leak into later tests.
        std::locale::global(std::locale(nome));
    } catch (const std::runtime_error&) {
        std::setlocale(LC_ALL, "C");
        return false;
    }
    return true;
}

// Its destructor restores "C" even when an ASSERT leaves the test early.
struct RipristinaLocale {
    ~RipristinaLocale() { ImpostaLocale("C"); }
};

}  // namespace

TEST(FormatoImporto, RoundTripsUnderTheCLocale) {
    RipristinaLocale ripristino;
    ASSERT_TRUE(ImpostaLocale("C"));
    ProvaAndataERitorno("C");
}

// The locales whose decimal mark is a comma are the ones that would corrupt an archive if amounts
// went through the process locale. scripts/install-deps generates it_IT.UTF-8.
TEST(FormatoImporto, IgnoresALocaleWithADecimalComma) {
    RipristinaLocale ripristino;
    int provati = 0;
    for (const char* locale : {"it_IT.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (!ImpostaLocale(locale)) continue;
        // Proves the locale really has a decimal comma, so the round trip below tests what it
        // claims to test.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << locale;
        ++provati;
        ProvaAndataERitorno(locale);
    }
    // Skips rather than passing when no such locale could be set.
    if (provati == 0) GTEST_SKIP() << "no locale with a decimal comma installed";
}
