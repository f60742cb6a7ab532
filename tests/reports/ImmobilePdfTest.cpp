/*
 * Checks the single-property report that ScriviImmobile writes from a DatiStampaImmobile: the
 * building layout, the land and buildable-area variants, and long notes that wrap and run onto a
 * second page. Fabbricato builds the base record, and each test changes the kind or values on a
 * copy. The texts and their positions are then read back through Scritte.
 */
#include <gtest/gtest.h>

#include "ProvaStampa.h"
#include "reports/CatastoPdf.h"
#include "reports/TestiStampa.h"

using namespace Stampe;

namespace {

class ImmobileTest : public ProvaPdf {};

// Check1[0] marks a building; the ten Text1 values fill its cadastral fields, with category "A/2"
// at index 5.
DatiStampaImmobile Fabbricato() {
    DatiStampaImmobile d;
    d.txtNome = "VERDI ANNA";
    d.txtComune = "FORLÌ";
    d.txtUbicazione = "VIA ROMA 1";
    d.Check1[0] = true;
    const char* t[10] = {"12", "", "3", "45", "6", "A/2", "2", "5,5", "90", "50"};
    for (int i = 0; i < 10; ++i) d.Text1[i] = t[i];
    d.txtRendita = "1.234,56";
    d.txtNote = "Acquistato nel 2010, già ristrutturato.";
    return d;
}

// Baseline in centimetres of the first text equal to t; a missing text fails through Trova and
// gives 0.
float Y(const std::vector<Scritta>& s, const std::string& t) {
    return Trova(s, t).y;
}

}  // namespace

TEST_F(ImmobileTest, ABuildingWithShortNotes) {
    const std::string file = Documento("immobileimu.pdf");
    ASSERT_EQ(ScriviImmobile(file, Fabbricato(), Oggi()), "");
    Conserva(file);
    const auto s = Scritte(file);
    EXPECT_NEAR(Y(s, "Archivio dati catastali immobili - VERDI ANNA"), 27.0, 0.01);
    EXPECT_NEAR(Y(s, "Fabbricato"), 24.3, 0.01);
    EXPECT_NEAR(Y(s, "A/2"), 20.7, 0.01);
    EXPECT_NEAR(Trova(s, "A/2").x, 7.0, 0.01);
    EXPECT_NEAR(Y(s, "50%"), 18.3, 0.01);
    EXPECT_EQ(Trova(s, "Rendita catastale:").font, "Fnt2");
    EXPECT_EQ(Trova(s, "1.234,56").font, "Fnt2");
    EXPECT_NEAR(Y(s, "Annotazioni:"), 17.1, 0.01);
    EXPECT_NEAR(Y(s, "Acquistato nel 2010, già ristrutturato."), 17.1, 0.01);
    // The plain footer is drawn, but no page number.
    EXPECT_TRUE(C_e(s, TestoPiePagina(2026)));
    EXPECT_FALSE(C_e(s, "pag. 1"));
    EXPECT_TRUE(InOrdine(Impaginato(file),
                         {"Archivio dati catastali immobili - VERDI ANNA", "Comune:", "FORLÌ",
                          "Tipologia:", "Fabbricato", "Categoria:", "A/2", "Vani catastali:", "5,5",
                          "Rendita catastale:", "1.234,56", "Annotazioni:", "già"}));
}

TEST_F(ImmobileTest, LandAreaAndNoKind) {
    struct Caso {
        // tipo is the Check1 index set, or -1 for none; base is where "Annotazioni:" lands, 16.5
        // for land because it prints two incomes where an area prints one.
        int tipo;  // -1 none
        std::string nome;
        float base;
        std::vector<std::string> redditi;
    };
    for (const Caso& c :
         {Caso{1, "Terreno", 16.5F, {"Reddito agrario:", "Reddito dominicale:"}},
          Caso{2, "Area edificabile", 17.1F, {"Rendita:"}}, Caso{-1, "", 17.1F, {}}}) {
        DatiStampaImmobile d = Fabbricato();
        // Clearing the building flag leaves at most one kind chosen.
        d.Check1[0] = false;
        if (c.tipo > 0) d.Check1[c.tipo] = true;
        d.txtRA = "10,00";
        d.txtRD = "20,00";
        // Adding 1 keeps the names distinct: -1, 1 and 2 give tipo0, tipo2 and tipo3.
        const std::string file = Documento("tipo" + std::to_string(c.tipo + 1) + ".pdf");
        ASSERT_EQ(ScriviImmobile(file, d, Oggi()), "");
        const auto s = Scritte(file);
        EXPECT_NEAR(Y(s, "Annotazioni:"), c.base, 0.01) << c.nome;
        EXPECT_FALSE(C_e(s, "Categoria:"));
        EXPECT_FALSE(C_e(s, "A/2"));
        for (const auto& r : c.redditi) EXPECT_TRUE(C_e(s, r)) << r;
        EXPECT_EQ(C_e(s, "Rendita catastale:"), false);
        if (!c.nome.empty()) {
            EXPECT_NEAR(Y(s, c.nome), 24.3, 0.01);
        }
        // The value 1.234,56 prints only for the area (2), and txtRD's 20,00 only for land (1).
        EXPECT_EQ(C_e(s, "1.234,56"), c.tipo == 2) << c.nome;
        EXPECT_EQ(C_e(s, "20,00"), c.tipo == 1) << c.nome;
    }
}

TEST_F(ImmobileTest, LongNotesAreWrappedAndGoOnToANewPage) {
    DatiStampaImmobile d = Fabbricato();
    std::string note;
    // 400 numbered words are enough to run onto a second page.
    for (int i = 0; i < 400; ++i) note += "parola" + std::to_string(i) + " ";
    d.txtNote = note;
    const std::string file = Documento("note.pdf");
    ASSERT_EQ(ScriviImmobile(file, d, Oggi()), "");
    Conserva(file);
    EXPECT_EQ(Pagine(file), 2);
    const auto s = Scritte(file);
    // Apart from footers, nothing may go below 2 cm.
    NienteSotto(s, 2.0F);
    // SpezzaTesto at 65 characters gives the expected lines: the first at 17.1 cm beside the
    // label, the next 0.6 cm lower.
    const auto righe = SpezzaTesto(note, 65);
    EXPECT_NEAR(Y(s, righe[0]), 17.1, 0.01);
    EXPECT_NEAR(Y(s, righe[1]), 16.5, 0.01);
    EXPECT_EQ(Trova(s, righe.back()).pagina, 2);
    // One footer per page, so two.
    int footers = 0;
    for (const Scritta& t : s) footers += t.testo == TestoPiePagina(2026);
    EXPECT_EQ(footers, 2);
    // Exactly 65 characters print whole, blanks and all.
    d.txtNote = std::string(30, 'a') + " " + std::string(34, 'b');
    const std::string corto = Documento("nota65.pdf");
    ASSERT_EQ(ScriviImmobile(corto, d, Oggi()), "");
    EXPECT_NEAR(Y(Scritte(corto), d.txtNote), 17.1, 0.01);
}
