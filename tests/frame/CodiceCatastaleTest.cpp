#include "frame/CodiceCatastale.h"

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
