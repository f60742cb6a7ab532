// Failed writes, calls out of order, and documents beyond 16-bit counts.
#include <fstream>
#include <regex>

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
