// Failed writes, calls out of order, and documents beyond 16-bit counts.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "../support/MontaggiPropri.h"
#include "../support/UscitaFiglio.h"
#include "StrumentiPdf.h"

TEST_F(ProvaPdf, FileThatCannotBeCreatedIsReported) {
    clsPDFWriter w;
    std::string nome = Percorso("manca/rapporto.pdf");
    EXPECT_FALSE(w.InitPDFFile(nome));
    EXPECT_TRUE(w.Fallito());
    EXPECT_NE(w.Errore().find("manca/rapporto.pdf"), std::string::npos) << w.Errore();
    EXPECT_EQ(w.BeginPage(), 0);
    EXPECT_FALSE(w.ClosePDFFile());
    EXPECT_FALSE(std::filesystem::exists(nome));
}

// Each failure names its cause in the Italian words of every other message, never the C
// library's English.
TEST_F(ProvaPdf, TheCauseOfAFailureIsInItalian) {
    std::filesystem::create_directory(Percorso("cartella.pdf"));
    { std::ofstream(Percorso("file.txt")) << "x"; }
    const struct {
        const char* nome;
        std::string percorso;
        const char* causa;
    } casi[] = {
        {"a folder that is missing", Percorso("manca/rapporto.pdf"), "percorso inesistente"},
        {"a file where a folder should be", Percorso("file.txt/rapporto.pdf"),
         "non è una cartella"},
        {"a folder at the file's name", Percorso("cartella.pdf"), "è una cartella"},
    };
    for (const auto& c : casi) {
        clsPDFWriter w;
        std::string nome = c.percorso;
        EXPECT_FALSE(w.InitPDFFile(nome)) << c.nome;
        EXPECT_EQ(w.Errore(), "Impossibile creare il file " + c.percorso + ": " + c.causa + ".")
            << c.nome;
    }
}

// A folder on a read-only disk: each start of a document, under a new name, over a file already
// there or under the name the writer makes up, fails saying why, and the folder keeps exactly
// what it held. The disk is read-only in a child process of the test's own.
TEST_F(ProvaPdf, AReadOnlyFolderIsReportedAndKeepsItsFiles) {
    const std::filesystem::path cartella = cartella_ / "sola-lettura";
    std::filesystem::create_directory(cartella);
    const std::string esistente = (cartella / "esistente.pdf").string();
    { std::ofstream(esistente, std::ios::binary) << "vecchio"; }

    // One line a start: its results as 0 and 1, the name tried, the message.
    const auto uscita = UscitaFiglio([&] {
        std::string righe;
        if (const std::string saltato = MontaggiPropri::SolaLettura(cartella.string());
            !saltato.empty())
            return "-" + saltato;
        for (const std::string& nome :
             {(cartella / "nuovo.pdf").string(), esistente, std::string()}) {
            clsPDFWriter w;
            PreparaScrittore(w);
            w.CartellaProgramma(cartella);
            std::string provato = nome;
            const bool aperto = w.InitPDFFile(provato);
            const int pagina = w.BeginPage();
            const bool chiuso = w.ClosePDFFile();
            righe += std::to_string(aperto) + std::to_string(pagina) + std::to_string(chiuso) +
                     std::to_string(w.Fallito()) + '|' + provato + '|' + w.Errore() + '\n';
        }
        return righe;
    });
    ASSERT_TRUE(uscita);
    const std::string& letto = *uscita;
    if (letto.starts_with('-')) GTEST_SKIP() << letto.substr(1);

    std::vector<std::string> righe;
    for (std::istringstream flusso(letto); std::getline(flusso, righe.emplace_back());) {
    }
    righe.pop_back();
    ASSERT_EQ(righe.size(), 3u) << letto;
    for (const std::string& riga : righe) {
        SCOPED_TRACE(riga);
        const auto primo = riga.find('|');
        const auto secondo = riga.find('|', primo + 1);
        ASSERT_NE(secondo, std::string::npos);
        const std::string provato = riga.substr(primo + 1, secondo - primo - 1);
        // Not opened, no page, not closed, failed.
        EXPECT_EQ(riga.substr(0, primo), "0001");
        EXPECT_EQ(std::filesystem::path(provato).parent_path(), cartella);
        EXPECT_EQ(riga.substr(secondo + 1),
                  "Impossibile creare il file " + provato + ": disco in sola lettura.");
    }
    std::vector<std::string> presenti;
    for (const auto& voce : std::filesystem::directory_iterator(cartella))
        presenti.push_back(voce.path().filename().string());
    EXPECT_EQ(presenti, std::vector<std::string>{"esistente.pdf"});
    EXPECT_EQ(LeggiFile(esistente), "vecchio");
}

TEST_F(ProvaPdf, FullDiskIsReportedAndStopsTheDocument) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // A short document fails when the file is closed.
    {
        clsPDFWriter w;
        std::string nome = "/dev/full";
        ASSERT_TRUE(w.InitPDFFile(nome));
        ASSERT_TRUE(w.LoadFont("Fnt1", "Arial", 0));
        EXPECT_EQ(w.BeginPage(), 1);
        EXPECT_TRUE(w.DrawText(2, 2, "Ciao", "Fnt1", 10));
        EXPECT_TRUE(w.EndPage());
        EXPECT_FALSE(w.ClosePDFFile());
        EXPECT_TRUE(w.Fallito());
        EXPECT_EQ(w.Errore(), "Impossibile scrivere il file /dev/full: disco pieno.");
    }
    // A long one fails while it is written, and nothing is written after the failure.
    {
        clsPDFWriter w;
        std::string nome = "/dev/full";
        ASSERT_TRUE(w.InitPDFFile(nome));
        ASSERT_TRUE(w.LoadFont("Fnt1", "Arial", 0));
        int riuscite = 0;
        bool fallita = false;
        for (int p = 0; p < 200 && !fallita; ++p) {
            fallita = w.BeginPage() == 0;
            for (int r = 0; r < 60 && !fallita; ++r) {
                fallita = !w.DrawText(2, 28 - 0.4F * static_cast<float>(r),
                                      "Una riga di testo qualunque", "Fnt1", 10);
                if (!fallita) ++riuscite;
            }
            if (!fallita) fallita = !w.EndPage();
        }
        EXPECT_TRUE(fallita);
        EXPECT_TRUE(w.Fallito());
        EXPECT_FALSE(w.DrawText(2, 2, "dopo", "Fnt1", 10));
        EXPECT_FALSE(w.SetWordSpacing(1));
        EXPECT_FALSE(w.EndPage());
        EXPECT_FALSE(w.ClosePDFFile());
        EXPECT_GT(riuscite, 0);
        EXPECT_EQ(w.Errore(), "Impossibile scrivere il file /dev/full: disco pieno.");
    }
}

TEST_F(ProvaPdf, CallsOutOfOrderAreRefusedAndTheDocumentStaysValid) {
    const std::string percorso = Documento("ordine.pdf");
    clsPDFWriter w;
    PreparaScrittore(w);
    // Nothing before the document is open.
    EXPECT_EQ(w.BeginPage(), 0);
    EXPECT_FALSE(w.LoadFont("Fnt1", "Arial", 0));
    EXPECT_FALSE(w.ClosePDFFile());
    std::string nome = percorso;
    ASSERT_TRUE(w.InitPDFFile(nome));
    ASSERT_TRUE(w.LoadFont("Fnt1", "Arial", 0));
    // Drawing belongs inside a page.
    EXPECT_FALSE(w.DrawText(1, 1, "fuori", "Fnt1", 10));
    EXPECT_FALSE(w.SetCharSpacing(1));
    EXPECT_FALSE(w.EndPage());
    EXPECT_EQ(w.BeginPage(), 1);
    // Inside a page no object may begin: the stream's length object keeps its number.
    EXPECT_FALSE(w.LoadFont("Fnt2", "Arial", 1));
    EXPECT_FALSE(w.LoadFontStandard("Fnt3", "Courier New", 0));
    EXPECT_EQ(w.BeginPage(), 0);
    std::string altro = Percorso("altro.pdf");
    EXPECT_FALSE(w.InitPDFFile(altro));
    EXPECT_FALSE(w.ClosePDFFile());
    EXPECT_TRUE(w.DrawText(2, 2, "dentro", "Fnt1", 10));
    EXPECT_TRUE(w.EndPage());
    EXPECT_EQ(w.Pages(), 1);
    EXPECT_FALSE(w.Fallito());
    ASSERT_TRUE(w.ClosePDFFile());
    // Once closed, nothing more.
    EXPECT_EQ(w.BeginPage(), 0);
    EXPECT_FALSE(w.ClosePDFFile());
    EXPECT_FALSE(std::filesystem::exists(altro));

    const std::string byte = LeggiFile(percorso);
    // Font 5 and 6, page 7, content 8 whose length is object 9.
    EXPECT_NE(byte.find("8 0 obj\r\n<< /Length 9 0 R >>\rstream\r\n"), std::string::npos);
    EXPECT_NE(byte.find("endstream\r\nendobj\r\n9 0 obj\r\n"), std::string::npos);
    EXPECT_EQ(byte.find("Fnt2"), std::string::npos);
    EXPECT_EQ(byte.find("fuori"), std::string::npos);
    EXPECT_NE(TestoDiPdf(percorso).find("dentro"), std::string::npos);
}

TEST_F(ProvaPdf, PagesAndObjectsBeyondSixteenBits) {
    const std::string percorso = Documento("molte.pdf");
    const int pagine = 40000;
    {
        clsPDFWriter w;
        PreparaScrittore(w);
        std::string nome = percorso;
        ASSERT_TRUE(w.InitPDFFile(nome));
        ASSERT_TRUE(w.LoadFont("Fnt1", "Arial", 0));
        int ultima = 0;
        for (int p = 0; p < pagine; ++p) {
            ultima = w.BeginPage();
            w.EndPage();
        }
        EXPECT_EQ(ultima, pagine);
        EXPECT_EQ(w.Pages(), pagine);
        ASSERT_TRUE(w.ClosePDFFile());
    }
    const std::string byte = LeggiFile(percorso);
    // Fonts 5 and 6, then three objects a page: the last is 6 + 3 x 40000.
    EXPECT_NE(byte.find("/Count 40000\r"), std::string::npos);
    EXPECT_NE(byte.find("/Size 120007\r"), std::string::npos);
    EXPECT_NE(byte.find("\r\n120006 0 obj\r\n0\r\nendobj\r\n"), std::string::npos);
    EXPECT_NE(byte.find(" 120004 0 R  ]"), std::string::npos);
    const EsitoComando info = Esegui("pdfinfo '" + percorso + "'");
    EXPECT_TRUE(std::regex_search(info.uscita, std::regex("Pages: +40000\n"))) << info.uscita;
}
