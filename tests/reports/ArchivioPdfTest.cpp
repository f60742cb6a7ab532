#include <gtest/gtest.h>

#include "ProvaStampa.h"
#include "reports/ArchivioPdf.h"

using namespace Stampe;

namespace {

class ArchivioTest : public ProvaPdf {};

// An archive line with the fields the report reads; the others stay empty.
std::string Linea(const std::string& nome, const std::string& indirizzo, const std::string& comune,
                  const std::string& anno, const std::string& rendita, const std::string& acconto,
                  const std::string& saldo) {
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
        const std::string indirizzo = "Via " + std::to_string(i + 1);
        d.righe.push_back(
            Linea("ROSSI MARIO", indirizzo, "Forlì", "2013", "500,00", "100,00", "100,00"));
        d.griglia.push_back({"ROSSI MARIO", indirizzo, "Forlì", "2013"});
    }
    return d;
}

}  // namespace

TEST(RigaArchivio, NameYearAndTaxOfTheYear) {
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
