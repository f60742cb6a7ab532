/*
 * Tests the tax-code functions of modCodFis: first a whole code composed from surname, name, date,
 * sex and a birthplace found in a small table, then each part on its own. The parts are the
 * surname and name letters, the date-and-sex part, the check-character values and the date checks.
 * The local CalcolaCodiceFiscale chains TabellaComuni::Cerca to ComponiCodiceFiscale. When the
 * place is not found it returns an empty code and an empty province.
 */
#include "f24/CodiceFiscale.h"
#include "frame/TabellaComuni.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace modCodFis;

TabellaComuni Tabella() {
    TabellaComuni t;
    // Rows are "name,code,province" joined by CRLF. The last two rows hold a six-character code
    // and a code with a leading blank, which PlacesOfTheTable uses to show how a code longer or
    // shorter than four characters lands in the tax code.
    t.Carica(
        "ROMA,H501,RM\r\nMILANO,F205,MI\r\nSANREMO,I138,IM\r\nFRANCIA,Z110,EE\r\n"
        "LUNGO,A12345,XX\r\nSPAZIO, 123,YY\r\n");
    return t;
}

// The tax-code window's road: the birthplace looked up in the table as modCodFis::CodiceComune
// does ("SAN REMO" becomes "SANREMO" in the caller's text), then the code composed; empty, and
// `provincia` empty, when the birthplace is not in the table.
std::string CalcolaCodiceFiscale(std::string_view cognome, std::string_view nome,
                                 std::string_view data, std::string_view sesso, std::string& luogo,
                                 const TabellaComuni& comuni, std::string& provincia) {
    // Cleared before the lookup so a failed search leaves it empty, not holding the province of an
    // earlier call; PlacesOfTheTable checks this right after FRANCIA has set it to "EE".
    provincia.clear();
    const auto trovato = comuni.Cerca(luogo);
    if (!trovato) return {};
    // The one index from Cerca serves both ComuniProv and ComuniCodice, so the two vectors must
    // stay aligned row for row.
    provincia = comuni.ComuniProv[*trovato];
    return ComponiCodiceFiscale(cognome, nome, data, sesso, comuni.ComuniCodice[*trovato]);
}

TEST(CodiceFiscale, WorkedExamples) {
    struct Caso {
        std::string cognome, nome, data, sesso, luogo, codice, provincia;
    };
    // PORTA gives PRT, and GIANFRANCO gives GFR from its 1st, 3rd and 4th consonants. FO gives
    // FOX: one consonant, one vowel, one X of padding. EVA gives VEA, consonants before vowels.
    // For 12/03/75 F, March is C and a woman's day is 12+40=52.
    const std::vector<Caso> casi = {
        {"PORTA", "GIANFRANCO", "01/01/80", "M", "ROMA", "PRTGFR80A01H501G", "RM"},
        {"FO", "EVA", "12/03/75", "F", "MILANO", "FOXVEA75C52F205M", "MI"},
    };
    const auto t = Tabella();
    for (const auto& c : casi) {
        // The province starts as "?" so the check after the call proves it was overwritten.
        std::string luogo = c.luogo, provincia = "?";
        EXPECT_EQ(CalcolaCodiceFiscale(c.cognome, c.nome, c.data, c.sesso, luogo, t, provincia),
                  c.codice);
        EXPECT_EQ(provincia, c.provincia);
    }
}

TEST(CodiceFiscale, SurnameAndFirstNameCodes) {
    struct Caso {
        std::string testo, cognome, nome;
    };
    // Surnames take their first three consonants (GIANFRANCO gives GNF), then vowels, then X
    // padding. Apostrophes, blanks and lower case do not matter, and accented letters count as
    // their plain vowel (ÈLIA gives LEI). Text with no letters gives an empty result, not XXX.
    const std::vector<Caso> casi = {
        {"PORTA", "PRT", "PRT"},   {"GIANFRANCO", "GNF", "GFR"},
        {"D'ACQUA", "DCQ", "DCQ"}, {"LA ROSA", "LRS", "LRS"},
        {"IO", "IOX", "IOX"},      {"FO", "FOX", "FOX"},
        {"EVA", "VEA", "VEA"},     {"RE", "REX", "REX"},
        {"R", "RXX", "RXX"},       {"AIE", "AIE", "AIE"},
        {"A", "AXX", "AXX"},       {"BRT", "BRT", "BRT"},
        {"BR", "BRX", "BRX"},      {"BRA", "BRA", "BRA"},
        {"NICOLÒ", "NCL", "NCL"},  {"ÈLIA", "LEI", "LEI"},
        {"123", "", ""},           {"", "", ""},
        {"de luca", "DLC", "DLC"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(CodiceCognome(c.testo), c.cognome) << c.testo;
        EXPECT_EQ(CodiceNome(c.testo), c.nome) << c.testo;
    }
}

TEST(CodiceFiscale, DateAndSex) {
    // A woman's day gains 40, so 31 becomes 71. June is H, and a man's day stays as it is (05).
    EXPECT_EQ(CodiceDataSesso("31/01/80", "F"), "80A71");
    EXPECT_EQ(CodiceDataSesso("05/06/05", "M"), "05H05");
    EXPECT_EQ(CodiceDataSesso("12/03/75", "F"), "75C52");
    EXPECT_EQ(CodiceDataSesso("12/12/99", "FF"), "99T12");  // only exactly "F" is a woman
    // The twelve month letters in order. The loop builds "01/07/00" for m=7 and checks character
    // 2, the month letter.
    const std::string mesi = "ABCDEHLMPRST";
    for (int m = 1; m <= 12; ++m) {
        const std::string data = "01/" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "/00";
        EXPECT_EQ(CodiceDataSesso(data, "M")[2], mesi[static_cast<std::size_t>(m - 1)]);
    }
}

TEST(CodiceFiscale, PlacesOfTheTable) {
    const auto t = Tabella();
    std::string provincia;
    std::string luogo = "SAN REMO";
    const std::string sanremo =
        CalcolaCodiceFiscale("A", "B", "01/01/80", "M", luogo, t, provincia);
    EXPECT_EQ(luogo, "SANREMO");
    // Characters 11 to 14 of the code hold the place code, after three surname, three name and
    // five date characters.
    EXPECT_EQ(sanremo.substr(11, 4), "I138");
    luogo = "FRANCIA";
    EXPECT_EQ(CalcolaCodiceFiscale("A", "B", "01/01/80", "M", luogo, t, provincia).substr(11, 4),
              "Z110");
    EXPECT_EQ(provincia, "EE");
    luogo = "LUNGO";
    // A12345 yields A123, so only the first four characters of a longer table code reach the tax
    // code.
    EXPECT_EQ(CalcolaCodiceFiscale("A", "B", "01/01/80", "M", luogo, t, provincia).substr(11, 4),
              "A123");
    luogo = "SPAZIO";
    const std::string spazio = CalcolaCodiceFiscale("", "", "01/01/80", "M", luogo, t, provincia);
    // An empty surname and name leave six blanks rather than X padding, and the table's leading
    // blank is kept in " 123".
    EXPECT_EQ(spazio.substr(0, 15), "      80A01 123");
    // The check character is still computed over all 15 characters, blanks included;
    // CheckCharacterValues shows that a blank is worth 0.
    EXPECT_EQ(spazio[15], CarattereControllo(spazio.substr(0, 15)));
    luogo = "ATLANTIDE";
    EXPECT_EQ(CalcolaCodiceFiscale("A", "B", "01/01/80", "M", luogo, t, provincia), "");
    EXPECT_EQ(provincia, "");
}

// Odd positions use the irregular table ('0' and 'A' are both 1, 'Z' is 23). Even positions give
// A..Z as 0..25 and digits their own value. LetteraControllo turns the remainder into a letter, 0
// into A and 25 into Z.
TEST(CodiceFiscale, CheckCharacterValues) {
    EXPECT_EQ(ValoreDispari('0'), 1);
    EXPECT_EQ(ValoreDispari('A'), 1);
    EXPECT_EQ(ValoreDispari('Z'), 23);
    EXPECT_EQ(ValoreDispari('9'), 21);
    EXPECT_EQ(ValoreDispari(' '), 0);
    EXPECT_EQ(ValorePari('Z'), 25);
    EXPECT_EQ(ValorePari('7'), 7);
    EXPECT_EQ(ValorePari(' '), 0);
    EXPECT_EQ(LetteraControllo(0), 'A');
    EXPECT_EQ(LetteraControllo(25), 'Z');
    EXPECT_EQ(CarattereControllo("PRTGFR80A01H501"), 'G');
}

// DataBreve keeps the day and month and the year's last two digits. DataValida refuses the blank
// mask, 29 February of 1900 (not a leap year), 31 April, day 00, month 13, unpadded parts, a
// two-digit year with trailing blanks, dashes and year 0000.
TEST(CodiceFiscale, Dates) {
    EXPECT_EQ(DataBreve("01/01/1980"), "01/01/80");
    EXPECT_EQ(DataBreve("29/02/2000"), "29/02/00");
    for (const char* sbagliata :
         {"  /  /    ", "29/02/1900", "31/04/2005", "00/01/2005", "01/13/2005", "1/1/2005",
          "01/01/05  ", "01-01-2005", "01/01/0000"})
        EXPECT_FALSE(DataValida(sbagliata)) << sbagliata;
    EXPECT_TRUE(DataValida("31/12/1999"));
}

}  // namespace
