/*
 * Tests the archive report: RigaArchivio turning one semicolon-separated archive line into five
 * printed cells, and ScriviArchivio printing rows in grid order, paging them and keeping long
 * cells inside their columns. Linea and Archivio build the input lines; positions are read back
 * with Scritte and Trova, and what a viewer shows through poppler's word boxes in ParoleInCm.
 * ArchivioTest adds nothing to ProvaPdf, so each file named with Documento is also put through
 * qpdf when its test ends.
 */
#include <gtest/gtest.h>

#include "ProvaStampa.h"
#include "reports/ArchivioPdf.h"

#include <algorithm>
#include <cmath>
#include <regex>

using namespace Stampe;

namespace {

class ArchivioTest : public ProvaPdf {};

// An archive line with the fields the report reads; the others stay empty.
std::string Linea(const std::string& nome, const std::string& indirizzo, const std::string& comune,
                  const std::string& anno, const std::string& rendita, const std::string& acconto,
                  const std::string& saldo) {
    // Fields 1 to 5 are joined by ';', then one ';' opens each of fields 6 to 34, with field 19
    // holding acconto and 21 saldo: 34 fields in all.
    std::string r = nome + ";" + indirizzo + ";" + comune + ";" + anno + ";" + rendita;
    for (int campo = 6; campo <= 34; ++campo) {
        r += ";";
        if (campo == 19) r += acconto;
        if (campo == 21) r += saldo;
    }
    return r;
}

DatiStampaArchivio Archivio(int n) {
    DatiStampaArchivio d;
    for (int i = 0; i < n; ++i) {
        // Only the address changes from row to row, so "Forlì - Via 46" picks out row 46.
        const std::string indirizzo = "Via " + std::to_string(i + 1);
        d.righe.push_back(
            Linea("ROSSI MARIO", indirizzo, "Forlì", "2013", "500,00", "100,00", "100,00"));
        d.griglia.push_back({"ROSSI MARIO", indirizzo, "Forlì", "2013"});
    }
    return d;
}

}  // namespace

TEST(RigaArchivio, NameYearAndTaxOfTheYear) {
    // The name is title-cased and cut to 18 characters, the place is commune, dash, address, and
    // the tax is acconto plus saldo: 1.000,25 + 0.00 = 1.000,25.
    EXPECT_EQ(RigaArchivio(Linea("FRANCESCHINI BENEDETTA", "Via Roma 1", "Cesena", "2012",
                                 "1.234,56", "1.000,25", "0.00")),
              (std::array<std::string, 5>{"Franceschini Bened", "Cesena - Via Roma 1", "2012",
                                          "1.234,56", "1.000,25"}));
    // Before 2002 the tax has no decimals.
    EXPECT_EQ(RigaArchivio(Linea("a", "b", "c", "2001", "1,00", "1.000,40", "0,20"))[4], "1.001");
    EXPECT_EQ(RigaArchivio(Linea("a", "b", "c", "2002", "1,00", "1.000,40", "0,20"))[4],
              "1.000,60");
}

TEST_F(ArchivioTest, RowsFollowTheGridAndRepeatsPrintEachLineOnce) {
    DatiStampaArchivio d;
    d.righe = {Linea("BIANCHI", "Via A", "Forlì", "2013", "100,00", "1,00", "2,00"),
               Linea("ROSSI", "Via B", "Cesena", "2013", "200,00", "3,00", "4,00"),
               Linea("ROSSI", "Via B", "Cesena", "2013", "300,00", "5,00", "6,00")};
    // The grid names the ROSSI line twice: the first grid row prints the first matching line (rent
    // 200,00, tax 3 + 4 = 7,00), the second the next one (300,00, 5 + 6 = 11,00), then BIANCHI (1
    // + 2 = 3,00), in rows 0.5 cm apart from 25.0.
    d.griglia = {{"ROSSI", "Via B", "Cesena", "2013"},
                 {"ROSSI", "Via B", "Cesena", "2013"},
                 {"BIANCHI", "Via A", "Forlì", "2013"}};
    const std::string file = Documento("archivioimu.pdf");
    ASSERT_EQ(ScriviArchivio(file, d, Oggi()), "");
    Conserva(file);
    const auto s = Scritte(file);
    EXPECT_NEAR(Trova(s, "200,00").y, 25.0, 0.01);
    EXPECT_NEAR(Trova(s, "200,00").fine, 16.8, 0.01);
    EXPECT_NEAR(Trova(s, "300,00").y, 24.5, 0.01);
    EXPECT_NEAR(Trova(s, "3,00").fine, 19.3, 0.01);
    EXPECT_NEAR(Trova(s, "Bianchi").y, 24.0, 0.01);
    EXPECT_NEAR(Trova(s, "Bianchi").x, 1.7, 0.01);
    EXPECT_NEAR(Trova(s, "Forlì - Via A").x, 5.2, 0.01);
    EXPECT_EQ(Trova(s, "Nome").font, "Fnt4");
    EXPECT_NEAR(Trova(s, "Fiscorama - Archivio immobili").y, 27.7, 0.01);
    EXPECT_TRUE(InOrdine(Impaginato(file),
                         {"Fiscorama - Archivio immobili", "Nome", "Ubicazione", "Anno", "Rendita",
                          "IMU", "Rossi", "Cesena - Via B", "7,00", "Rossi", "11,00", "Bianchi",
                          "Forlì - Via A", "3,00", "pag. 1", "di 1"}));
}

TEST_F(ArchivioTest, AnEmptyGridStillPrintsTheFrame) {
    DatiStampaArchivio d = Archivio(3);
    // With lines but no grid rows, the page still carries the headings and the page count.
    d.griglia.clear();
    const std::string file = Documento("vuoto.pdf");
    ASSERT_EQ(ScriviArchivio(file, d, Oggi()), "");
    EXPECT_EQ(Pagine(file), 1);
    EXPECT_TRUE(InOrdine(Impaginato(file), {"Nome", "IMU", "pag. 1", "di 1"}));
}

TEST_F(ArchivioTest, FortySixRowsAPage) {
    struct Caso {
        int righe;
        int pagine;
    };
    // Rows step down 0.5 cm from 25.0, so row 46 lies at 25.0 − 45 × 0.5 = 2.5 and row 47 opens
    // page 2 at 25.0; the "di N" footer gives the page total.
    for (const Caso& c : {Caso{45, 1}, Caso{46, 2}, Caso{47, 2}, Caso{92, 3}}) {
        const std::string file = Documento("a" + std::to_string(c.righe) + ".pdf");
        ASSERT_EQ(ScriviArchivio(file, Archivio(c.righe), Oggi()), "");
        EXPECT_EQ(Pagine(file), c.pagine) << c.righe;
        const auto s = Scritte(file);
        if (c.righe >= 46) {
            EXPECT_NEAR(Trova(s, "Forlì - Via 46").y, 2.5, 0.01);
        }
        if (c.righe >= 47) {
            EXPECT_NEAR(Trova(s, "Forlì - Via 47").y, 25.0, 0.01);
            EXPECT_EQ(Trova(s, "Forlì - Via 47").pagina, 2);
        }
        const std::string totale = "di " + std::to_string(c.pagine);
        EXPECT_NE(Impaginato(file).find(totale), std::string::npos) << c.righe;
    }
}

namespace {

struct Riquadro {
    // y holds the top of the word's box (poppler's yMin), measured down from the top edge, not the
    // baseline.
    double xMin = 0, xMax = 0, y = 0;
    std::string testo;
};

// The words poppler reads on page 1, with their horizontal extent in centimetres.
std::vector<Riquadro> ParoleInCm(const std::string& percorso) {
    const std::string html =
        Esegui("pdftotext -f 1 -l 1 -bbox -enc UTF-8 '" + percorso + "' -").uscita;
    static const std::regex kParola(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    // Poppler's points become centimetres on division by 72 / 2.54, about 28.35.
    constexpr double kCm = 72 / 2.54;
    std::vector<Riquadro> parole;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kParola);
         it != std::sregex_iterator(); ++it)
        parole.push_back({std::stod((*it)[1]) / kCm, std::stod((*it)[3]) / kCm,
                          std::stod((*it)[2]) / kCm, (*it)[4]});
    return parole;
}

}  // namespace

// Whatever the texts, every cell stays between the column rules at 1.5, 5, 13, 15, 17 and 19.5:
// names and places are cut to their column, amounts are made smaller, never cut.
TEST_F(ArchivioTest, LongTextsAndAmountsStayInTheirColumns) {
    DatiStampaArchivio d;
    const std::string luogo = "SAN GIOVANNI IN PERSICETO";
    const std::string via = "VIA DELLA REPUBBLICA PARTIGIANA DI MONTEFIORINO 1234/B";
    d.righe = {Linea("WWWWWWWW MMMMMMMMMMMMMMMM", via, luogo, "2013", "99.999.999,99",
                     "99.999.999,99", "99.999.999,99"),
               Linea("ROSSI", "Via Po", "Bra", "2013", "100,00", "1,00", "2,00")};
    d.griglia = {{"WWWWWWWW MMMMMMMMMMMMMMMM", via, luogo, "2013"},
                 {"ROSSI", "Via Po", "Bra", "2013"}};
    const std::string file = Documento("lunghi.pdf");
    ASSERT_EQ(ScriviArchivio(file, d, Oggi()), "");
    Conserva(file);

    const auto s = Scritte(file);
    const float y = 25.0F;
    const struct {
        float da, a;
    } colonne[] = {{1.5F, 5.0F}, {5.0F, 13.0F}, {13.0F, 15.0F}, {15.0F, 17.0F}, {17.0F, 19.5F}};
    int celle = 0;
    for (const Scritta& t : s) {
        // Only texts on the first row of page 1 count, and each must sit 0.025 cm clear of both
        // rules of some column.
        if (t.pagina != 1 || std::abs(t.y - y) > 0.01F) continue;
        bool dentro = false;
        for (const auto& c : colonne)
            dentro = dentro || (t.x > c.da + 0.025F && t.fine < c.a - 0.025F);
        EXPECT_TRUE(dentro) << t.testo << " " << t.x << ".." << t.fine;
        ++celle;
    }
    // Five cells: name, place, year, rent and tax.
    EXPECT_EQ(celle, 5);
    // The place keeps its start and says it was cut; the amounts keep every digit.
    const auto inizia = [&](const std::string& inizio) {
        for (const Scritta& t : s)
            if (t.testo.rfind(inizio, 0) == 0) return t;
        ADD_FAILURE() << inizio;
        return Scritta{};
    };
    const Scritta posto = inizia(luogo + " - VIA DELLA");
    EXPECT_EQ(posto.testo.substr(posto.testo.size() - 3), "...");
    EXPECT_EQ(posto.corpo, 10);
    EXPECT_NEAR(posto.x, 5.2, 0.01);
    const Scritta rendita = Trova(s, "99.999.999,99");
    EXPECT_NEAR(rendita.fine, 16.8, 0.01);
    EXPECT_LT(rendita.corpo, 10);
    // The tax is the two equal instalments: 99.999.999,99 × 2 = 199.999.999,98, with every digit
    // kept.
    EXPECT_NEAR(Trova(s, "199.999.999,98").fine, 19.3, 0.01);
    // A row that fits keeps the full size.
    EXPECT_EQ(Trova(s, "Bra - Via Po").corpo, 10);
    EXPECT_EQ(Trova(s, "100,00").corpo, 10);

    // What a viewer shows: no word of a row crosses a column rule or touches its neighbour.
    // The first row's baseline lies 29.7 - 25.0 cm from the top; its words' boxes start above.
    std::vector<Riquadro> riga;
    for (const Riquadro& p : ParoleInCm(file))
        if (p.y > 4.0 && p.y < 4.7) riga.push_back(p);
    ASSERT_FALSE(riga.empty());
    std::sort(riga.begin(), riga.end(),
              [](const Riquadro& a, const Riquadro& b) { return a.xMin < b.xMin; });
    for (std::size_t i = 0; i < riga.size(); ++i) {
        // Only the inner rules are checked: no word may start left of one and end right of it.
        for (const float regola : {5.0F, 13.0F, 15.0F, 17.0F}) {
            EXPECT_FALSE(riga[i].xMin < regola && riga[i].xMax > regola) << riga[i].testo;
        }
        if (i > 0) {
            // Sorted by left edge, each word must end before the next begins.
            EXPECT_LT(riga[i - 1].xMax, riga[i].xMin) << riga[i].testo;
        }
    }
}

// The longest values a calculation accepts (9.999.999,99 of income, a rate below 100 per
// thousand on farm land) keep every digit inside their columns, at a size still read easily.
TEST_F(ArchivioTest, TheLargestCalculationPrintsInsideItsColumns) {
    DatiStampaArchivio d;
    d.righe = {
        Linea("ROSSI", "Via Po", "Bra", "2013", "9.999.999,99", "84.366.562,42", "84.366.562,41")};
    d.griglia = {{"ROSSI", "Via Po", "Bra", "2013"}};
    const std::string file = Documento("massimi.pdf");
    ASSERT_EQ(ScriviArchivio(file, d, Oggi()), "");
    const auto s = Scritte(file);
    const Scritta rendita = Trova(s, "9.999.999,99");
    // 84.366.562,42 + 84.366.562,41 = 168.733.124,83.
    const Scritta imposta = Trova(s, "168.733.124,83");
    // Both amounts must keep a size of at least 8 and start right of their column's left rule.
    EXPECT_GE(rendita.corpo, 8);
    EXPECT_GE(imposta.corpo, 8);
    EXPECT_GT(rendita.x, 15.0);
    EXPECT_GT(imposta.x, 17.0);
    std::vector<Riquadro> riga;
    for (const Riquadro& p : ParoleInCm(file))
        if (p.y > 4.0 && p.y < 4.7) riga.push_back(p);
    ASSERT_EQ(riga.size(), 8U);  // Rossi, Bra, -, Via, Po, the year and the two amounts
    for (const Riquadro& p : riga)
        for (const float regola : {5.0F, 13.0F, 15.0F, 17.0F})
            EXPECT_FALSE(p.xMin < regola && p.xMax > regola) << p.testo;
}
