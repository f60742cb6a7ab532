#include "frame/Arrotonda.h"
#include "frame/RigheF24.h"
#include "frame/TestoImporti.h"

#include <gtest/gtest.h>

#include <clocale>
#include <random>

using namespace Modulo1;

TEST(Arrotonda, EuroIntero) {
    struct Caso {
        double valore;
        bool migliaia;
        double atteso;
    } casi[] = {
        {0.5, false, 1},      {1234.5, false, 1235}, {2.49, false, 2},     {2.4999, false, 2},
        {-2.5, false, -2},    {-2.7, false, -2},     {-0.6, false, 0},     {2499, true, 2000},
        {2500, true, 3000},   {1499.99, true, 1000}, {1500, true, 2000},   {0, false, 0},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DrawText::Arrotonda(c.valore, c.migliaia), c.atteso) << c.valore;
}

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

TEST(Sostituisci, ReplacesEveryOccurrenceOnceAndUpdatesCaller) {
    std::string nota = "riga\r\n\r\nfine";
    EXPECT_EQ(Sostituisci(nota, "\r\n", "\\"), "riga\\\\fine");
    EXPECT_EQ(nota, "riga\\\\fine");
    std::string cinque = "nota\\\\\\\\\\";
    EXPECT_EQ(Sostituisci(cinque, "\\", "\r\n"), "nota\r\n\r\n\r\n\r\n\r\n");
    std::string corto = "ab";
    EXPECT_EQ(Sostituisci(corto, "abc", "x"), "ab");
    std::string cresce = "aaa";
    EXPECT_EQ(Sostituisci(cresce, "a", "aa"), "aaaaaa");
}

TEST(PuntoInVirgola, OnlyTheFirstSeparatorAndTrimmedResult) {
    std::string t = " 1.000.5 ";
    EXPECT_EQ(PuntoInVirgola(t), "1,000.5");
    EXPECT_EQ(t, " 1,000.5 ");
    std::string v = "3,8";
    EXPECT_EQ(VirgolaInPunto(v), "3.8");
    EXPECT_EQ(v, "3.8");
}

TEST(ValoreImporto, ItalianAmounts) {
    struct Caso {
        const char* testo;
        double atteso;
    } casi[] = {
        {"1.234,56", 1234.56}, {"12,5", 12.5}, {"", 0},      {"1.2.3", 123},  {"abc", 0},
        {"-1.234,50", -1234.5}, {"0,00", 0},   {"7,6", 7.6}, {"12a3", 12},    {" 1 2", 12},
    };
    for (const auto& c : casi) EXPECT_DOUBLE_EQ(ValoreImporto(c.testo), c.atteso) << c.testo;
}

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
        {1234.5, "1.234,50"},      {0, "0,00"},          {-12, "-12,00"},
        {1234567.891, "1.234.567,89"}, {0.005, "0,01"},  {2.345, "2,35"},
        {1.005, "1,01"},           {-0.004, "0,00"},     {999.995, "1.000,00"},
        {43.1775, "43,18"},        {141.5025, "141,50"}, {100, "100,00"},
    };
    for (const auto& c : casi) EXPECT_EQ(FormatoImporto(c.valore), c.atteso) << c.valore;
}

TEST(FormattaMigliaia, GroupsWholeNumbers) {
    EXPECT_EQ(FormattaMigliaia("1234567"), "1.234.567");
    EXPECT_EQ(FormattaMigliaia(""), "0");
    EXPECT_EQ(FormattaMigliaia("1.23 4"), "1.234");
    EXPECT_EQ(FormattaMigliaia("0012"), "12");
    EXPECT_EQ(FormatoIntero(-1234), "-1.234");
}

TEST(FormatoImporto, RoundTripsAndIgnoresTheProcessLocale) {
    std::mt19937 gen(20261214);
    std::uniform_int_distribution<long long> centesimi(-10'000'000'000LL, 10'000'000'000LL);
    for (const char* locale : {"C", "it_IT.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        std::setlocale(LC_ALL, locale);
        for (int i = 0; i < 2000; ++i) {
            const double v = static_cast<double>(centesimi(gen)) / 100.0;
            const std::string t = FormatoImporto(v);
            EXPECT_EQ(ValoreImporto(t), v) << t << " " << locale;
            EXPECT_EQ(ArrotondaCentesimo(v), v);
        }
        EXPECT_EQ(FormatoImporto(1234.5), "1.234,50") << locale;
    }
    std::setlocale(LC_ALL, "C");
}

TEST(RigheF24, AzzeraEmptiesTheCollection) {
    RigheF24 = {"H501;X;;1;3918;2013;100", "riepilogo"};
    AzzeraRigheF24();
    EXPECT_TRUE(RigheF24.empty());
}
