#include "frame/CodiceCatastale.h"
#include "frame/TabellaComuni.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Modulo1;

TEST(CodiceCatastaleManuale, ALetterAndThreeDigits) {
    struct Caso {
        const char* risposta;
        std::optional<std::string> atteso;
    } casi[] = {
        {"h501", "H501"},
        {"H501XYZ", "H501"},
        {" z404 ", "Z404"},
        {"", ""},
        {"   ", ""},
        {"12ab", std::nullopt},
        {"h;01", std::nullopt},
        {"h50", std::nullopt},
        {"è501", std::nullopt},
        {"H5/1", std::nullopt},
        {"H50\n", std::nullopt},
    };
    for (const auto& c : casi)
        EXPECT_EQ(CodiceCatastaleManuale(c.risposta), c.atteso) << c.risposta;
}

// One definition of a blank (space, tab, no-break space): a code drops it anywhere, a name around
// it; anything else, a line break or another character of two bytes, stays in both.
TEST(FormaCodice, BlanksGoAnywhereAsANameLosesThemAround) {
    for (const std::string spazio : {" ", "\t", "\xC2\xA0", " \xC2\xA0\t"}) {
        SCOPED_TRACE(spazio);
        EXPECT_EQ(FormaCodice(spazio + "c3" + spazio + "37" + spazio), "C337");
        EXPECT_EQ(FormaCodice(spazio), "");
        EXPECT_EQ(modCodFis::NomeSenzaSpazi(spazio + "San Remo" + spazio), "San Remo");
        EXPECT_EQ(modCodFis::NomeSenzaSpazi(spazio), "");
    }
    for (const std::string altro : {"\n", "\xC2\xA1", "\xA0"}) {
        SCOPED_TRACE(altro);
        EXPECT_EQ(FormaCodice(altro + "c337"), altro + "C337");
        EXPECT_EQ(modCodFis::NomeSenzaSpazi(altro + "ROMA" + altro), altro + "ROMA" + altro);
    }
}
