/*
 * Converts text between UTF-8 and the single-byte Windows code page: accented letters, the euro
 * sign and curly quotes round-trip, and an unmappable or broken sequence becomes "?", or no value
 * from DaUtf8Esatto.
 */
#include "frame/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, AccentedItalianRoundTrips) {
    const std::string utf8 = "PERÒ NÈ CITTÀ perché più € “x”";
    const std::string disco = Cp1252::DaUtf8(utf8);
    // Each of these characters takes one byte on disk, so the size matches that of its plain ASCII
    // look-alike.
    EXPECT_EQ(disco.size(), std::string("PERO NE CITTA perche piu E \"x\"").size());
    EXPECT_EQ(static_cast<unsigned char>(disco[3]), 0xD2);
    EXPECT_EQ(Cp1252::AUtf8(disco), utf8);
}

TEST(Cp1252, UnmappableCharactersAndMalformedInput) {
    EXPECT_EQ(Cp1252::DaUtf8("a\xE2\x88\x9E"
                             "b"),
              "a?b");                          // infinity sign
    EXPECT_EQ(Cp1252::DaUtf8("a\xC3"), "a?");  // truncated sequence
    EXPECT_FALSE(Cp1252::Rappresentabile("ω"));
    EXPECT_TRUE(Cp1252::Rappresentabile("Ž‰"));
    EXPECT_FALSE(Cp1252::DaUtf8Esatto("x\xFF").has_value());
}

// Every one of the 256 byte values must come back unchanged after AUtf8 then DaUtf8.
TEST(Cp1252, EveryByteRoundTrips) {
    std::string tutti;
    for (int b = 0; b < 256; ++b) tutti += static_cast<char>(b);
    EXPECT_EQ(Cp1252::DaUtf8(Cp1252::AUtf8(tutti)), tutti);
}
