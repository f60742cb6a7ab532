/*
 * Checks the cadastral archive printout. RigheCatasto turns one semicolon-separated record into
 * its text rows according to kind. RaggruppaCatasto orders the records by kind, and ScriviCatasto
 * lays the groups out over numbered pages under one heading each. Scheda builds records and Molte
 * repeats them with numbered places, so the page tests can count exact rows per page.
 */
#include <gtest/gtest.h>

#include "ProvaStampa.h"
#include "reports/CatastoPdf.h"

using namespace Stampe;

namespace {

// Adds nothing to ProvaPdf; it only gives these tests their own fixture name.
class CatastoTest : public ProvaPdf {};

// A line of the cadastral archive: owner, municipality, place, kind, then fields 5 to 18.
std::string Scheda(const std::string& luogo, const std::string& tipo,
                   const std::vector<std::string>& altri = {}) {
    // The four fixed fields plus the fourteen appended below make eighteen fields in every record.
    std::string r = "VERDI ANNA;FORLÌ;" + luogo + ";" + tipo;
    // Missing values become empty fields, so a short altri still yields all fourteen separators.
    for (std::size_t i = 0; i < 14; ++i) r += ";" + (i < altri.size() ? altri[i] : "");
    return r;
}

// Places are numbered from 1, so the place name matches the row number the printout gives within a
// single group.
std::vector<std::string> Molte(const std::string& tipo, int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(Scheda("LUOGO " + std::to_string(i), tipo));
    return v;
}

}  // namespace

TEST(RigheCatasto, TextsOfEachKind) {
    // The altri fields map in order to partita, section, sheet, number, sub, category, class,
    // rooms, square metres, share and income; an empty section prints "--".
    EXPECT_EQ(RigheCatasto(
                  1, Scheda("VIA ROMA 1", "0",
                            {"12", "", "3", "45", "6", "A/2", "2", "5,5", "90", "50", "1.234,56"})),
              (std::vector<std::string>{
                  "1. FORLÌ - VIA ROMA 1",
                  "Partita: 12 Sez: -- Fg: 3 Num: 45 Sub: 6 Categoria: A/2 Classe: 2 Vani: 5,5 "
                  "Mq: 90",
                  "Rendita catastale: 1.234,56 - Percentuale di possesso: 50%"}));
    // An empty income stays empty in a building's third row; a "%" the record holds is doubled.
    EXPECT_EQ(RigheCatasto(2, Scheda("X", "0", {"", "", "", "", "", "", "", "", "", "100%"}))[2],
              "Rendita catastale:  - Percentuale di possesso: 100%%");
    // For land, altri[11] and [12] are printed swapped: the later field is the R.dom. value shown
    // first.
    EXPECT_EQ(RigheCatasto(3, Scheda("CAMPO", "1",
                                     {"1", "A", "2", "3", "", "", "", "", "5000", "100", "",
                                      "10,00", "20,00"})),
              (std::vector<std::string>{"3. FORLÌ - CAMPO",
                                        "Partita: 1 Sez: A Fg: 2 Num: 3 Sub: -- Mq: 5000 R.dom.: "
                                        "20,00 - R.agr: 10,00 - Possesso: 100%"}));
    // A kind-2 record with all empty fields prints "--" for each, even before the "%".
    EXPECT_EQ(
        RigheCatasto(1, Scheda("LOTTO", "2", {"", "", "", "", "", "", "", "", "", "", ""}))[1],
        "Partita: -- Sez: -- Fg: -- Num: -- Sub: -- Mq: -- Rendita: -- - Possesso: --%");
}

TEST_F(CatastoTest, GroupsByKindWithHeadingsAndNumbers) {
    DatiStampaCatasto d;
    d.cboUtente = "VERDI ANNA";
    d.elenco = {Scheda("AREA", "2"), Scheda("CASA", "0"), Scheda("CAMPO", "1"), Scheda("BOX", "0")};
    // Kinds go 0, 1, 2, and within a kind the original order stays, so CASA comes before BOX.
    EXPECT_EQ(RaggruppaCatasto(d.elenco),
              (std::vector<std::string>{d.elenco[1], d.elenco[3], d.elenco[2], d.elenco[0]}));
    const std::string file = Documento("catastoimu.pdf");
    ASSERT_EQ(ScriviCatasto(file, d, Oggi()), "");
    Conserva(file);
    const auto s = Scritte(file);
    EXPECT_NEAR(Trova(s, "Archivio dati catastali immobili - VERDI ANNA").y, 27.7, 0.01);
    // Each group heading sits 0.5 above its first row and numbering starts again at 1. A building
    // takes 2.0 (26.0 to 24.0) and a land row 1.5 before the next heading.
    EXPECT_NEAR(Trova(s, "Fabbricati").y, 26.5, 0.01);
    EXPECT_NEAR(Trova(s, "1. FORLÌ - CASA").y, 26.0, 0.01);
    EXPECT_NEAR(Trova(s, "2. FORLÌ - BOX").y, 24.0, 0.01);
    EXPECT_NEAR(Trova(s, "Terreni").y, 22.0, 0.01);
    EXPECT_NEAR(Trova(s, "1. FORLÌ - CAMPO").y, 21.5, 0.01);
    EXPECT_NEAR(Trova(s, "Aree edificabili").y, 20.0, 0.01);
    EXPECT_NEAR(Trova(s, "1. FORLÌ - AREA").y, 19.5, 0.01);
    EXPECT_TRUE(
        InOrdine(Impaginato(file),
                 {"Fabbricati", "1. FORLÌ - CASA", "Rendita catastale:", "2. FORLÌ - BOX",
                  "Terreni", "R.dom.:", "Aree edificabili", "Rendita: --", "pag. 1", "di 1"}));
}

TEST_F(CatastoTest, PagesHoldTwelveThenThirteenBuildingsAndNumberingGoesOn) {
    DatiStampaCatasto d;
    d.cboUtente = "VERDI ANNA";
    d.elenco = Molte("0", 30);
    const std::string file = Documento("fabbricati.pdf");
    ASSERT_EQ(ScriviCatasto(file, d, Oggi()), "");
    Conserva(file);
    const auto s = Scritte(file);
    // Page 1 holds twelve buildings under the title; later pages hold thirteen from 26.5. So 30
    // records fill pages 1 to 3, and the number continues across pages.
    EXPECT_EQ(Trova(s, "12. FORLÌ - LUOGO 12").pagina, 1);
    EXPECT_EQ(Trova(s, "13. FORLÌ - LUOGO 13").pagina, 2);
    EXPECT_NEAR(Trova(s, "13. FORLÌ - LUOGO 13").y, 26.5, 0.01);
    EXPECT_EQ(Trova(s, "25. FORLÌ - LUOGO 25").pagina, 2);
    EXPECT_EQ(Trova(s, "26. FORLÌ - LUOGO 26").pagina, 3);
    int titoli = 0;
    // The group heading is printed once, not again on each continued page.
    for (const Scritta& t : s) titoli += t.testo == "Fabbricati";
    EXPECT_EQ(titoli, 1);
    EXPECT_EQ(Pagine(file), 3);
    EXPECT_NE(Impaginato(file).find("di 3"), std::string::npos);
    NienteSotto(s, 1.5F);
}

TEST_F(CatastoTest, LandOnlyAndAGroupThatWouldReachTheFooter) {
    DatiStampaCatasto d;
    d.cboUtente = "VERDI ANNA";
    d.elenco = Molte("1", 20);
    const std::string file = Documento("terreni.pdf");
    ASSERT_EQ(ScriviCatasto(file, d, Oggi()), "");
    auto s = Scritte(file);
    EXPECT_NEAR(Trova(s, "Terreni").y, 26.5, 0.01);
    // Land rows are shorter, so sixteen fit on page 1 before the seventeenth moves on.
    EXPECT_EQ(Trova(s, "16. FORLÌ - LUOGO 16").pagina, 1);
    EXPECT_EQ(Trova(s, "17. FORLÌ - LUOGO 17").pagina, 2);

    NienteSotto(s, 1.5F);
    // Buildings, then land whose heading and rows share the page with them.
    DatiStampaCatasto e;
    e.cboUtente = "VERDI ANNA";
    e.elenco = Molte("0", 11);
    e.elenco.push_back(Scheda("CAMPO", "1"));
    e.elenco.push_back(Scheda("LOTTO", "2"));
    const std::string altro = Documento("misto.pdf");
    ASSERT_EQ(ScriviCatasto(altro, e, Oggi()), "");
    s = Scritte(altro);
    NienteSotto(s, 1.5F);
    // After eleven buildings the land heading lands at 4.0. The areas group would reach the
    // footer, so its heading starts page 2 at the top position, 26.5.
    EXPECT_NEAR(Trova(s, "Terreni").y, 4.0, 0.01);
    EXPECT_EQ(Trova(s, "Aree edificabili").pagina, 2);
    EXPECT_NEAR(Trova(s, "Aree edificabili").y, 26.5, 0.01);
}
