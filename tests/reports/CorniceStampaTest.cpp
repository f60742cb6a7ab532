/*
 * Checks the page frame that ScriviStampa draws around a report: page numbers with their total,
 * heading variants with their rules, the footer, and what happens when the file cannot be written.
 * Each test takes a path from the ProvaPdf fixture and writes through ScriviStampa with the
 * Numerata settings and a callback that adds pages to the CorniceStampa. It then reads the PDF
 * back: positions in centimetres through Scritte, layout text through pdftotext, and word boxes in
 * points through ParoleConPosto. The returned string is the error, and an empty one means success.
 */
#include <gtest/gtest.h>

#include "../support/DiscoPieno.h"
#include "ProvaStampa.h"
#include "reports/CorniceStampa.h"

#include <algorithm>
#include <regex>

using namespace Stampe;

namespace {

class CorniceTest : public ProvaPdf {};

// Settings shared by the tests: a high heading with its text, a numbered footer and the measured
// Arial fourth font; tests change the heading or footer on their own copy.
ImpostazioniStampa Numerata() {
    ImpostazioniStampa imp;
    imp.titoloDocumento = "Prova";
    imp.intestazione = Intestazione::Alta;
    imp.testoIntestazione = "Intestazione";
    imp.pie = PiePagina::ConNumerazione;
    imp.fnt4 = QuartoFont::ArialMisurato;
    return imp;
}

}  // namespace

TEST_F(CorniceTest, EveryPageCarriesItsNumberTheTotalHeadingAndFooter) {
    const std::string file = Documento("tre.pdf");
    // The frame starts with one page, so two NuovaPagina calls give three; 2031 is the year handed
    // in, and the footer text carries it.
    const std::string errore = ScriviStampa(file, Numerata(), {"", 2031}, [](CorniceStampa& c) {
        c.NuovaPagina();
        c.NuovaPagina();
    });
    ASSERT_EQ(errore, "");
    ASSERT_EQ(Pagine(file), 3);
    const auto s = Scritte(file);
    // Each page must show exactly three of the expected texts: its number ending at 19 cm on a 1
    // cm baseline, the heading at 27.7 cm, and the footer.
    for (int k = 1; k <= 3; ++k) {
        int trovate = 0;
        for (const Scritta& t : s) {
            if (t.pagina != k) continue;
            if (t.testo == "pag. " + std::to_string(k)) {
                EXPECT_NEAR(t.fine, 19.0, 0.01);
                EXPECT_NEAR(t.y, 1.0, 0.01);
                ++trovate;
            }
            if (t.testo == "Intestazione") {
                EXPECT_NEAR(t.y, 27.7, 0.01);
                ++trovate;
            }
            if (t.testo == TestoPiePagina(2031)) ++trovate;
        }
        EXPECT_EQ(trovate, 3) << "page " << k;
    }
    // The total is drawn through the form object on every page.
    const std::string testo = Impaginato(file);
    std::size_t n = 0;
    // Searching again from p + 1 counts every occurrence, so three pages give 3.
    for (auto p = testo.find("di 3"); p != std::string::npos; p = testo.find("di 3", p + 1)) ++n;
    EXPECT_EQ(n, 3U);
    EXPECT_NE(TestoPiePagina(2031).find("2012-2031"), std::string::npos);
    EXPECT_NE(TestoPiePagina(2031).find("Fiscorama"), std::string::npos);
}

TEST_F(CorniceTest, AFailedWriteLeavesTheOldReportAndNoTemporaryFile) {
    // A folder where the report should go: the rename cannot replace it.
    const auto bersaglio = cartella_ / "occupato.pdf";
    std::filesystem::create_directory(bersaglio);
    const std::string errore =
        ScriviStampa(bersaglio, Numerata(), Oggi(), [](CorniceStampa& c) { c.NuovaPagina(); });
    // The error names the target and says it is a folder; afterwards the folder still stands.
    EXPECT_EQ(errore, "Impossibile scrivere il file " + bersaglio.string() + ": è una cartella.");
    EXPECT_TRUE(std::filesystem::is_directory(bersaglio));
    int voci = 0;
    // Only the blocking folder may remain, so no temporary file was left beside it.
    for ([[maybe_unused]] const auto& v : std::filesystem::directory_iterator(cartella_)) ++voci;
    EXPECT_EQ(voci, 1);
}

// The report's folder is a small disk of a child process's own: the report cannot fit in it.
TEST_F(CorniceTest, AFullDiskIsToldOnceNamingTheReportAndKeepsTheOldOne) {
    const auto cartella = cartella_ / "piccolo";
    std::filesystem::create_directory(cartella);
    const auto file = cartella / "fiscorama.pdf";

    // The error, then the names left in the folder and the old report's bytes.
    const auto uscita = SuDiscoPieno(file, [&] {
        return ScriviStampa(file, Numerata(), Oggi(), [](CorniceStampa& c) {
            // Twenty new pages after the first make a 21-page report.
            for (int k = 0; k < 20; ++k) c.NuovaPagina();
        });
    });
    ASSERT_TRUE(uscita);
    const std::string& letto = *uscita;
    // A result starting with '-' means the small disk could not be set up; the rest is the reason,
    // and the test is skipped.
    if (letto.starts_with('-')) GTEST_SKIP() << letto.substr(1);
    // Only the report's own name is left in the folder and its content still reads "vecchio", so
    // the failed write replaced nothing.
    EXPECT_EQ(letto, "Impossibile scrivere il file " + file.string() +
                         ": disco pieno.\nfiscorama.pdf\nvecchio");
}

TEST_F(CorniceTest, AFolderThatDoesNotExistIsReportedNotOpened) {
    const auto file = cartella_ / "manca" / "x.pdf";
    // Nothing is drawn; the error must name the path, and no file may appear.
    const std::string errore = ScriviStampa(file, Numerata(), Oggi(), [](CorniceStampa&) {});
    EXPECT_NE(errore.find(file.string()), std::string::npos) << errore;
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(CorniceTest, HeadingVariantsAndTheirRules) {
    // One heading kind with the heading's expected baseline and left edge, and the y of the only
    // rule on page 1.
    struct Caso {
        Intestazione tipo;
        float y;
        float x;
        float regola;  // 0: none
    };
    for (const Caso& caso : {Caso{Intestazione::ConData, 27.0F, 1.5F, 26.5F},
                             Caso{Intestazione::Alta, 27.7F, 1.5F, 27.0F},
                             Caso{Intestazione::Bassa, 27.0F, 1.5F, 26.5F},
                             Caso{Intestazione::SoloTitolo, 27.7F, 1.5F, 0}}) {
        const std::string file =
            Documento("i" + std::to_string(static_cast<int>(caso.tipo)) + ".pdf");
        ImpostazioniStampa imp = Numerata();
        imp.intestazione = caso.tipo;
        // A plain footer keeps page numbers out of the texts checked below.
        imp.pie = PiePagina::Semplice;
        ASSERT_EQ(ScriviStampa(file, imp, Oggi(), [](CorniceStampa&) {}), "");
        const auto s = Scritte(file);
        const Scritta t = Trova(s, "Intestazione");
        EXPECT_NEAR(t.y, caso.y, 0.01);
        EXPECT_NEAR(t.x, caso.x, 0.01);
        EXPECT_EQ(t.font, "Fnt2");
        // Only the ConData kind prints the long date.
        EXPECT_EQ(C_e(s, Oggi().dataLunga), caso.tipo == Intestazione::ConData);
        const auto r = Righe(file, 1);
        if (caso.regola == 0) {
            EXPECT_TRUE(r.empty());
        } else {
            ASSERT_EQ(r.size(), 1U);
            EXPECT_NEAR(r[0], caso.regola, 0.01);
        }
        // The plain footer is the last thing drawn.
        EXPECT_EQ(s.back().testo, TestoPiePagina(2026));
    }
}

namespace {

// One word from pdftotext -bbox: its page, counted from 1, and its box in points.
struct ParolaPagina {
    int pagina = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string testo;
};

// Every word poppler reads, with its box in points from the top-left corner of its page.
std::vector<ParolaPagina> ParoleConPosto(const std::string& percorso) {
    const std::string html = Esegui("pdftotext -bbox -enc UTF-8 '" + percorso + "' -").uscita;
    // The first alternative matches each page start with every group empty; the second captures a
    // word's four coordinates and its text.
    static const std::regex kVoce(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<ParolaPagina> parole;
    int pagina = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kVoce);
         it != std::sregex_iterator(); ++it) {
        // An empty first group marks a page start; the count starts at 0, so words on the first
        // page get 1.
        if ((*it)[1].length() == 0) {
            ++pagina;
            continue;
        }
        parole.push_back({pagina, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                          std::stod((*it)[4]), (*it)[5]});
    }
    return parole;
}

}  // namespace

// "pag. n" and "di N" read as four words a blank apart on every page, with no overlap also when
// the numbers grow to two digits; the page number ends at 19 cm whatever its digits.
TEST_F(CorniceTest, ThePageCountReadsApartOnEveryPage) {
    const std::string file = Documento("dodici.pdf");
    ASSERT_EQ(ScriviStampa(file, Numerata(), Oggi(),
                           [](CorniceStampa& c) {
                               // Eleven new pages after the first make twelve, so both the page
                               // number and the total reach two digits.
                               for (int k = 1; k < 12; ++k) c.NuovaPagina();
                           }),
              "");
    ASSERT_EQ(Pagine(file), 12);
    const auto parole = ParoleConPosto(file);
    // 72 points per inch over 2.54 cm per inch gives about 28.35 points per centimetre.
    constexpr double kCm = 72 / 2.54;
    for (int k = 1; k <= 12; ++k) {
        std::vector<ParolaPagina> piede;
        for (const auto& p : parole)
            if (p.pagina == k && p.yMin > 800 && p.xMin > 15 * kCm) piede.push_back(p);
        std::sort(piede.begin(), piede.end(),
                  [](const ParolaPagina& a, const ParolaPagina& b) { return a.xMin < b.xMin; });
        std::string letto;
        for (const auto& p : piede) letto += (letto.empty() ? "" : " ") + p.testo;
        EXPECT_EQ(letto, "pag. " + std::to_string(k) + " di 12") << "page " << k;
        // Each word must begin more than one point after the previous one ends, so no two overlap.
        for (std::size_t i = 1; i < piede.size(); ++i)
            EXPECT_GT(piede[i].xMin - piede[i - 1].xMax, 1.0)
                << "page " << k << ": " << piede[i - 1].testo << " / " << piede[i].testo;
        if (piede.size() == 4) {
            // Within what a blank and the total's digits take beyond the usual places.
            EXPECT_NEAR(piede[1].xMax, 19.0 * kCm, 1.0);
            EXPECT_LT(piede[3].xMax, 19.8 * kCm);
        }
    }
}
