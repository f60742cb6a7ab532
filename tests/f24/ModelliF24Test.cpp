/*
 * Tests the functions that describe, list and delete stored F24 files. RigaModello turns an FDF
 * file name into a row of six semicolon-separated fields, NomePdf names the matching PDF,
 * ElencoFdf lists a folder's FDF files, and EliminaModello and EliminaTutto delete them. The
 * folder tests run in the empty temporary folder that CartellaTemporanea gives each test, filled
 * through Scrivi.
 */
#include "CartellaTemporanea.h"
#include "f24/ModelliF24.h"

#include <vector>

namespace {

TEST(ModelliF24, ListRows) {
    struct Caso {
        const char* file;
        const char* riga;
    };
    // Per these cases the row is name;;code;kind;year;suffix, with "-" when there is no suffix.
    // The name is cut to 18 characters, not bytes: 21 letters keep their first 18, and 20 accented
    // letters also keep 18. A name that does not fit the pattern gives ";;;;;-".
    for (const Caso c : {
             Caso{"f24imu_ROSSI MARIO_H501_acconto_2013.fdf", "ROSSI MARIO;;H501;acconto;2013;-"},
             Caso{"f24imu_ROSSI_H501_saldo_2013_1.fdf", "ROSSI;;H501;saldo;2013;1"},
             Caso{"f24imu_ROSSI_H501_saldo_2013_2.fdf", "ROSSI;;H501;saldo;2013;2"},
             Caso{"f24imu_ROSSI_H501_unico_2013_s.fdf", "ROSSI;;H501;unico;2013;s"},
             // A name holding "_" stays whole.
             Caso{"f24imu_AB_CD_H501_saldo_2013.fdf", "AB_CD;;H501;saldo;2013;-"},
             Caso{"f24imu_A_B_C_H501_saldo_2013_2.fdf", "A_B_C;;H501;saldo;2013;2"},
             Caso{"f24imu_A_1_H501_saldo_2013.fdf", "A_1;;H501;saldo;2013;-"},
             Caso{"f24imu_A__H501__2013_s.fdf", "A_;;H501;;2013;s"},
             Caso{"f24imu_ABCDEFGHIJKLMNOPQRSTU_H501_unico_2014.fdf",
                  "ABCDEFGHIJKLMNOPQR;;H501;unico;2014;-"},
             Caso{"f24imu_ÀÈÌÒÙÀÈÌÒÙÀÈÌÒÙÀÈÌÒÙ_X_unico_2014.fdf",
                  "ÀÈÌÒÙÀÈÌÒÙÀÈÌÒÙÀÈÌ;;X;unico;2014;-"},
             Caso{"altro.fdf", ";;;;;-"},
             Caso{"x.fdf", ";;;;;-"},
         })
        EXPECT_EQ(ModelliF24::RigaModello(c.file), c.riga) << c.file;
    // Only the extension changes, and the underscores in the name stay as they are.
    EXPECT_EQ(ModelliF24::NomePdf("f24imu_A_B_saldo_2013_1.fdf"), "f24imu_A_B_saldo_2013_1.pdf");
}

using Cartella = CartellaTemporanea;

// Only regular files whose extension is .fdf in either case are listed. The .pdf, the .txt and the
// folder named "sotto.fdf" are left out.
TEST_F(Cartella, ListsFdfFilesByName) {
    for (const char* n : {"f24imu_b.fdf", "f24imu_A.FDF", "f24imu_b.pdf", "nota.txt"})
        Scrivi(cartella / n, "x");
    std::filesystem::create_directory(cartella / "sotto.fdf");
    EXPECT_EQ(ModelliF24::ElencoFdf(cartella),
              (std::vector<std::string>{"f24imu_A.FDF", "f24imu_b.fdf"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(ModelliF24::ElencoFdf(cartella / "manca").empty());
}

TEST_F(Cartella, DeletesOneFormAndSaysWhatRemains) {
    Scrivi(cartella / "f24imu_a.fdf", "x");
    Scrivi(cartella / "f24imu_a.pdf", "x");
    Scrivi(cartella / "f24imu_b.fdf", "x");
    // Removes both the FDF and its PDF; an empty answer means nothing went wrong.
    EXPECT_TRUE(ModelliF24::EliminaModello(cartella, "f24imu_a.fdf").empty());
    EXPECT_TRUE(
        ModelliF24::EliminaModello(cartella, "f24imu_b.fdf").empty());  // no PDF: nothing to do
    EXPECT_TRUE(std::filesystem::is_empty(cartella));
}

// EliminaTutto answers with the names it left behind. The link inside is not removed and is not
// followed, so the folder holding it stays too.
TEST_F(Cartella, DeleteAllFollowsNoLink) {
    const auto dati = cartella / "datiF24";
    const auto fuori = cartella / "fuori";
    std::filesystem::create_directory(dati);
    std::filesystem::create_directory(fuori);
    Scrivi(fuori / "prezioso.txt", "x");
    Scrivi(dati / "f24imu_a.fdf", "x");
    Scrivi(dati / "f24imu_a.pdf", "x");
    std::filesystem::create_symlink(fuori / "prezioso.txt", dati / "collegamento");
    EXPECT_EQ(ModelliF24::EliminaTutto(dati),
              (std::vector<std::string>{"collegamento", "datiF24"}));
    EXPECT_TRUE(std::filesystem::exists(fuori / "prezioso.txt"));
    // With the link gone, the folder empties and is itself removed.
    std::filesystem::remove(dati / "collegamento");
    EXPECT_TRUE(ModelliF24::EliminaTutto(dati).empty());
    EXPECT_FALSE(std::filesystem::exists(dati));

    // A folder that is itself a link is left alone.
    std::filesystem::create_directory_symlink(fuori, dati);
    // When the folder is itself a link to a directory, only its name is reported, and the target's
    // contents survive.
    EXPECT_EQ(ModelliF24::EliminaTutto(dati), std::vector<std::string>{"datiF24"});
    EXPECT_TRUE(std::filesystem::exists(fuori / "prezioso.txt"));
}

}  // namespace
