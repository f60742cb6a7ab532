/*
 * Checks the screen-size rules and the version constants. SchermoRifiutato refuses only a width
 * and height of exactly 640 and 480. TestoRisoluzione turns a size in twips into "WxH" text, and
 * RisoluzioneRifiutata refuses only that exact text.
 */
#include "app/Risoluzione.h"
#include "frame/Versione.h"

#include <gtest/gtest.h>

#include <string>

using namespace Modulo1;

TEST(Risoluzione, OnlyExactly640x480IsRefused) {
    struct Caso {
        int larghezza;
        int altezza;
        bool rifiutato;
    } casi[] = {
        {640, 480, true},  {800, 480, false},  {640, 400, false},
        {800, 600, false}, {320, 240, false},  {1024, 768, false},
        {480, 640, false}, {6400, 480, false}, {0, 0, false},
    };
    // The streamed size names the failing case, since all nine cases share one assertion.
    for (const auto& c : casi)
        EXPECT_EQ(SchermoRifiutato(c.larghezza, c.altezza), c.rifiutato)
            << c.larghezza << "x" << c.altezza;
}

TEST(Risoluzione, TextFromTwipsWithIntegerDivision) {
    struct Caso {
        double larghezza, altezza, twipX, twipY;
        const char* atteso;
    } casi[] = {
        {9600, 7200, 15, 15, "640x480"},
        {7680, 5760, 12, 12, "640x480"},    // large fonts: 12 twips to the pixel
        {9614, 7214, 15, 15, "640x480"},    // integer division drops the rest
        {9599.6, 7200, 15, 15, "640x480"},  // made whole before dividing
        {9599.4, 7200, 15, 15, "639x480"},
        {15360, 11520, 15, 15, "1024x768"},
        {9600, 7200, 14.5, 15, "685x480"},  // 14.5 becomes 14 (halves to even)
        {9600, 7200, 0, 15, ""},
        {9600, 7200, 15, -1, ""},
    };
    for (const auto& c : casi) {
        // Example: 9599.6 twips rounds to 9600 before the division, and 9600 / 15 gives 640. A
        // zero or negative twip size yields empty text.
        const std::string testo = TestoRisoluzione(c.larghezza, c.altezza, c.twipX, c.twipY);
        EXPECT_EQ(testo, c.atteso) << c.larghezza << " " << c.altezza;
        // The refusal matches only the exact string, so empty text from bad twips is accepted.
        EXPECT_EQ(RisoluzioneRifiutata(testo), testo == "640x480");
    }
    EXPECT_FALSE(RisoluzioneRifiutata("640x480 "));
    EXPECT_EQ(MessaggioRisoluzione,
              "Il programma richiede una risoluzione video minima di\r\n"
              "800x600 per essere visualizzato correttamente.");
}

TEST(Versione, FullAndShortForms) {
    EXPECT_STREQ(Versione::Completa, "6.5.0");
    EXPECT_STREQ(Versione::Breve, "6.5");
    // Worked number: 6*100 + 5*10 + 0 gives 650, tying the parts to the "6.5.0" string.
    EXPECT_EQ(Versione::Maggiore * 100 + Versione::Minore * 10 + Versione::Revisione, 650);
}
