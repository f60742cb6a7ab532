/*
 * Tests the date helpers behind the window. DataNormalizzata reads what a date box holds into
 * dd/mm/yyyy or nullopt. ScadenzaAcconto and ScadenzaSaldo pick the June and December deadlines a
 * correction date reaches. AnniRavvedibili words the years open to correction, and AnterioreAl2011
 * flags payment dates before 2011.
 */
#include "latepayment/DateRavvedimento.h"

#include <gtest/gtest.h>

using namespace CalcoloRavvedimento;
using namespace std::chrono;

namespace {

// Builds a std::chrono Data from year, month and day numbers.
Data G(int a, unsigned m, unsigned g) {
    return Data{year{a}, month{m}, day{g}};
}

}  // namespace

// Short days and months are padded; a two-digit year below 30 goes to the 2000s, from 30 to the
// 1900s; impossible days, half-typed years, other separators and extra fields give nullopt.
TEST(DateRavvedimento, ReadsWhatTheDateBoxHolds) {
    const struct {
        const char* testo;
        std::optional<std::string> data;
    } casi[] = {
        {"16/06/2014", "16/06/2014"}, {"1/7/2014", "01/07/2014"},
        {"16/06/14  ", "16/06/2014"},  // two-digit year left in the mask
        {"01/01/29", "01/01/2029"},   {"01/01/30", "01/01/1930"},
        {"29/02/2016", "29/02/2016"}, {"29/02/2015", std::nullopt},
        {"31/04/2014", std::nullopt}, {"00/01/2014", std::nullopt},
        {"01/13/2014", std::nullopt}, {"  /  /    ", std::nullopt},
        {"16/06/    ", std::nullopt}, {"16/06/201 ", std::nullopt},
        {"16/06/2   ", std::nullopt}, {"", std::nullopt},
        {"16-06-2014", std::nullopt}, {"16/06/2014/1", std::nullopt},
        {"1a/06/2014", std::nullopt},
    };
    for (const auto& c : casi) EXPECT_EQ(DataNormalizzata(c.testo), c.data) << c.testo;
}

// A year's June deadline counts only from 1 July and its December one only from 21 December;
// before those the previous year's is returned. Text that is no date falls back to oggi, here
// 14/12/2026.
TEST(DateRavvedimento, DeadlinesFollowTheCorrectionDate) {
    const Data oggi = G(2026, 12, 14);
    const struct {
        const char* ravvedimento;
        Data acconto;
        Data saldo;
    } casi[] = {
        {"30/06/2015", G(2014, 6, 16), G(2014, 12, 16)},
        {"17/06/2015", G(2014, 6, 16), G(2014, 12, 16)},
        {"01/07/2015", G(2015, 6, 16), G(2014, 12, 16)},
        {"20/12/2015", G(2015, 6, 16), G(2014, 12, 16)},
        {"21/12/2015", G(2015, 6, 16), G(2015, 12, 16)},
        {"31/12/2015", G(2015, 6, 16), G(2015, 12, 16)},
        {"01/01/2016", G(2015, 6, 16), G(2015, 12, 16)},
        // Not a date: counted from today.
        {"  /  /    ", G(2026, 6, 16), G(2025, 12, 16)},
        {"", G(2026, 6, 16), G(2025, 12, 16)},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(ScadenzaAcconto(c.ravvedimento, oggi), c.acconto) << c.ravvedimento;
        EXPECT_EQ(ScadenzaSaldo(c.ravvedimento, oggi), c.saldo) << c.ravvedimento;
    }
    EXPECT_EQ(ScriviData(ScadenzaAcconto("01/07/2015", oggi)), "16/06/2015");
}

// The same thresholds decide the years: from 1 July the current year's acconto is open, from 21
// December its saldo too.
TEST(DateRavvedimento, YearsOpenToCorrection) {
    const struct {
        Data oggi;
        const char* anni;
    } casi[] = {
        {G(2016, 1, 1), "2015"},
        {G(2016, 6, 30), "2015"},
        {G(2016, 7, 1), "2016 (acconto)  e 2015"},
        {G(2016, 12, 20), "2016 (acconto)  e 2015"},
        {G(2016, 12, 21), "2016 e 2015"},
        {G(2016, 12, 31), "2016 e 2015"},
    };
    for (const auto& c : casi) EXPECT_EQ(AnniRavvedibili(c.oggi), c.anni);
}

TEST(DateRavvedimento, PaymentDatesBefore2011AreRefused) {
    EXPECT_TRUE(AnterioreAl2011("31/12/2010"));
    EXPECT_TRUE(AnterioreAl2011("16/06/10"));
    EXPECT_FALSE(AnterioreAl2011("01/01/2011"));
    EXPECT_FALSE(AnterioreAl2011("  /  /    "));  // not a date: the calculation refuses it
}
