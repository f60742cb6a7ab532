// The frame of the file: head, objects, pages, page tree, cross-reference table and trailer.
#include <cstdio>
#include <numeric>

#include "StrumentiPdf.h"
#include "frame/Versione.h"

namespace {

// An in-use cross-reference entry: a ten-digit zero-padded offset and generation 00000 make 18
// characters, which the CR LF after each record brings to 20 bytes.
std::string Voce(std::size_t posizione) {
    char voce[32];
    std::snprintf(voce, sizeof voce, "%010zu 00000 n", posizione);
    return voce;
}

// Offset of record k (from 1) in a file made of these records.
std::size_t Posizione(const std::vector<std::string>& record, std::size_t k) {
    // Each earlier record counts with two more bytes for its CR LF; for k = 2, "%PDF-1.3" gives 8
    // + 2 = 10.
    return std::accumulate(
        record.begin(), record.begin() + static_cast<long>(k - 1), std::size_t{0},
        [](std::size_t somma, const std::string& r) { return somma + r.size() + 2; });
}

const std::string kCatalogo =
    "<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r/Lang (it) "
    "\r/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>\r>>";

// The record of the page tree (object 3).
std::string AlberoPagine(const std::vector<std::string>& record) {
    // Returns an empty string when there is no object 3, so the callers' finds fail instead of
    // reading past the end.
    for (std::size_t i = 0; i + 1 < record.size(); ++i)
        if (record[i] == "3 0 obj") return record[i + 1];
    return {};
}

// A document of `pagine` empty pages written with the settings that `imposta` makes.
template <typename Impostazioni>
std::vector<std::string> Scrivi(const std::string& percorso, int pagine, Impostazioni imposta) {
    // Uses EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
    // value; the settings are applied before the file is opened.
    clsPDFWriter w;
    PreparaScrittore(w);
    imposta(w);
    std::string nome = percorso;
    EXPECT_TRUE(w.InitPDFFile(nome));
    for (int p = 1; p <= pagine; ++p) {
        EXPECT_EQ(w.BeginPage(), p);
        EXPECT_TRUE(w.EndPage());
    }
    EXPECT_TRUE(w.ClosePDFFile());
    return Record(LeggiFile(percorso));
}

}  // namespace

TEST_F(ProvaPdf, SmallDocumentIsWrittenByteForByte) {
    const std::string percorso = Documento("piccolo.pdf");
    {
        clsPDFWriter w;
        PreparaScrittore(w);
        // In scale mode 3 one unit is 28.346 points, so the text at (1.5, 27) appears as 42.52
        // 765.354 Td.
        w.ScaleMode(3);
        w.PaperSize(0);
        w.Margin(0);
        w.Orientation(0);
        std::string nome = percorso;
        ASSERT_TRUE(w.InitPDFFile(nome));
        ASSERT_TRUE(w.LoadFontStandard("Fnt1", "Courier New", 0));
        ASSERT_EQ(w.BeginPage(), 1);
        ASSERT_TRUE(w.DrawText(1.5F, 27, "Ciao", "Fnt1", 10, 0, 0));
        ASSERT_TRUE(w.EndPage());
        ASSERT_TRUE(w.ClosePDFFile());
        EXPECT_FALSE(w.Fallito());
    }
    std::vector<std::string> atteso = {
        "%PDF-1.3",
        "1 0 obj",
        std::string(
            "<<\r/Title (\\(senza titolo\\))\r/Author (Zentrovi)\r/Creator  (clsPDFWriter)\r"
            "/Producer (Fiscorama ") +
            Versione::Completa + ")\r/CreationDate (D:20240313090507+01'00')\r>>",
        "endobj",
        "2 0 obj",
        kCatalogo,
        "endobj",
        "5 0 obj",
        "<< /Type /Font /Subtype /Type1 /Name /Fnt1 /BaseFont /CourierNew /Encoding "
        "/WinAnsiEncoding >>",
        "endobj",
        "6 0 obj",
        "<<\r/Type /Page\r/Parent 3 0 R\r/Contents 7 0 R\r>>",
        "endobj",
        "7 0 obj",
        "<< /Length 8 0 R >>\rstream",
        "BT",
        "/Fnt1 10 Tf",
        "42.52 765.354 Td",
        "(Ciao) Tj",
        "ET",
        "endstream",
        "endobj",
        "8 0 obj",
        "50",
        "endobj",
        "4 0 obj",
        "<<\r/Font <<\r/Fnt1 5 0 R \r>>\r/ProcSet [/PDF /Text ]\r>>",
        "endobj",
        "3 0 obj",
        "<<\r/Type /Pages\r/Count 1\r/MediaBox [0 0 595.2 842]\r/CropBox [0 0 595.2 842]\r\r"
        "/Kids [6 0 R  ]\r/Resources 4 0 R\r>>",
        "endobj",
        "xref",
        "0 9",
        "0000000000 65535 f",
    };
    // Records 2, 5, 29, 26, 8, 11, 14 and 23 are the "n 0 obj" lines of objects 1 to 8, listed in
    // object order although objects 3 and 4 are written last.
    for (const std::size_t r : {2, 5, 29, 26, 8, 11, 14, 23})
        atteso.push_back(Voce(Posizione(atteso, r)));
    atteso.push_back("trailer\r<<\r/Size 9\r/Info 1 0 R\r/Root 2 0 R\r>>");
    // Record 32 is the xref line itself.
    atteso.push_back("startxref\r" + std::to_string(Posizione(atteso, 32)));
    atteso.push_back("%%EOF\r");

    const std::string byte = LeggiFile(percorso);
    EXPECT_EQ(Record(byte), atteso);
    // The length object counts the five content records with their CR LF.
    EXPECT_EQ(std::string("BT\r\n/Fnt1 10 Tf\r\n42.52 765.354 Td\r\n(Ciao) Tj\r\nET\r\n").size(),
              50U);
    ASSERT_GE(byte.size(), 8U);
    // The last record is %%EOF followed by CR, then the CR LF, so the file ends in those 8 bytes.
    EXPECT_EQ(byte.substr(byte.size() - 8), "%%EOF\r\r\n");
    EXPECT_NE(TestoDiPdf(percorso).find("Ciao"), std::string::npos);
}

TEST_F(ProvaPdf, EveryCrossReferenceEntryIsTwentyBytesAndPointsAtItsObject) {
    const std::string percorso = Documento("xref.pdf");
    {
        clsPDFWriter w;
        PreparaScrittore(w);
        std::string nome = percorso;
        ASSERT_TRUE(w.InitPDFFile(nome));
        ASSERT_TRUE(w.LoadFont("Fnt1", "Arial", 0));
        ASSERT_TRUE(w.LoadFontStandard("Fnt2", "Courier New", 3));
        for (int p = 0; p < 3; ++p) {
            w.BeginPage();
            w.DrawText(100, 700, "Pagina", "Fnt1", 12);
            w.EndPage();
        }
        ASSERT_TRUE(w.ClosePDFFile());
    }
    const std::string byte = LeggiFile(percorso);
    const auto fineXref = byte.rfind("startxref\r");
    // startxref and its CR take 10 bytes; stoul reads the offset and stops at the next non-digit.
    const auto inizioXref = std::stoul(byte.substr(fineXref + 10));
    ASSERT_EQ(byte.compare(inizioXref, 6, "xref\r\n"), 0);
    // 3 (page tree) and 4 (resources) are written last; fonts 5 6 7, pages from 8 on.
    const std::size_t oggetti = 16;
    // The subsection count includes the free object 0, hence 0 17.
    EXPECT_EQ(byte.compare(inizioXref + 6, 6, "0 " + std::to_string(oggetti + 1) + "\r\n"), 0);
    const std::size_t primaVoce = byte.find("0000000000 65535 f\r\n", inizioXref);
    for (std::size_t n = 1; n <= oggetti; ++n) {
        // Entries are 20 bytes apart, so entry n starts 20 × n bytes after the free entry.
        const std::string voce = byte.substr(primaVoce + 20 * n, 20);
        ASSERT_EQ(voce.substr(10), " 00000 n\r\n") << n;
        const auto posizione = std::stoul(voce.substr(0, 10));
        // Compares the digits of n plus the 8 bytes of " 0 obj" with its CR LF.
        EXPECT_EQ(
            byte.compare(posizione, std::to_string(n).size() + 8, std::to_string(n) + " 0 obj\r\n"),
            0)
            << "object " << n;
    }
    // The trailer must follow the last entry directly.
    EXPECT_EQ(byte.compare(primaVoce + 20 * (oggetti + 1), 8, "trailer\r"), 0);
    EXPECT_NE(byte.find("/Size 17\r"), std::string::npos);
}

// With no fonts, each page takes three objects from 5 on (page, content and length), so three
// pages end at 13 and both the table and /Size count 14.
TEST_F(ProvaPdf, ThreePagesTakeObjectsFiveEightElevenInPageOrder) {
    const auto record = Scrivi(Documento("tre.pdf"), 3, [](clsPDFWriter&) {});
    const std::string albero = AlberoPagine(record);
    EXPECT_NE(albero.find("/Count 3\r"), std::string::npos) << albero;
    EXPECT_NE(albero.find("/Kids [5 0 R 8 0 R 11 0 R  ]\r"), std::string::npos) << albero;
    const std::string byte = LeggiFile(cartella_ / "tre.pdf");
    EXPECT_NE(byte.find("0 14\r\n"), std::string::npos);
    EXPECT_NE(byte.find("/Size 14\r"), std::string::npos);
    // A page with nothing drawn has an empty stream.
    EXPECT_NE(
        byte.find(
            "6 0 obj\r\n<< /Length 7 0 R >>\rstream\r\nendstream\r\nendobj\r\n7 0 obj\r\n0\r\n"),
        std::string::npos);
}

// Only objects 0 to 4 exist, so the table reads 0 5.
TEST_F(ProvaPdf, DocumentWithoutPages) {
    const auto record = Scrivi(Documento("vuoto.pdf"), 0, [](clsPDFWriter&) {});
    const std::string albero = AlberoPagine(record);
    EXPECT_NE(albero.find("/Count 0\r"), std::string::npos);
    EXPECT_NE(albero.find("/Kids [ ]\r"), std::string::npos);
    const std::string byte = LeggiFile(cartella_ / "vuoto.pdf");
    EXPECT_NE(byte.find("xref\r\n0 5\r\n"), std::string::npos);
}

TEST_F(ProvaPdf, PageTreeFollowsSizeMarginAndOrientation) {
    struct Caso {
        const char* nome;
        void (*imposta)(clsPDFWriter&);
        const char* atteso;
    };
    const Caso casi[] = {
        {"a4", [](clsPDFWriter& w) { w.PaperSize(0); },
         "/MediaBox [0 0 595.2 842]\r/CropBox [0 0 595.2 842]\r\r/Kids"},
        {"a3", [](clsPDFWriter& w) { w.PaperSize(1); },
         "/MediaBox [0 0 842 1190.5]\r/CropBox [0 0 842 1190.5]\r\r/Kids"},
        {"letter", [](clsPDFWriter& w) { w.PaperSize(2); }, "/MediaBox [0 0 612 792]\r"},
        {"12pollici", [](clsPDFWriter& w) { w.PaperSize(3); }, "/MediaBox [0 0 612 864]\r"},
        {"codice7",
         [](clsPDFWriter& w) {
             // PaperSize(7) after letter leaves the letter box in place.
             w.PaperSize(2);
             w.PaperSize(7);
         },
         "/MediaBox [0 0 612 792]\r"},
        {"margine",
         [](clsPDFWriter& w) {
             w.ScaleMode(3);
             // One centimetre, 28.346 points, comes off each side: 595.2 − 28.346 = 566.854 and
             // 842 − 28.346 = 813.654.
             w.Margin(1);
         },
         "/CropBox [28.346 28.346 566.854 813.654]\r\r/Kids"},
        // A margin set in points is not converted again by a later unit.
        {"marginepunti",
         [](clsPDFWriter& w) {
             // A margin of 10 set before ScaleMode(3) stays 10 points: 595.2 − 10 = 585.2.
             w.Margin(10);
             w.ScaleMode(3);
         },
         "/CropBox [10 10 585.2 832]\r"},
        {"larghezza",
         [](clsPDFWriter& w) {
             w.PaperSize(0);
             w.ScaleMode(3);
             // 10 cm is 283.465 points; the height stays 842.
             w.PaperWidth(10);
         },
         "/MediaBox [0 0 283.465 842]\r"},
        {"ruotata", [](clsPDFWriter& w) { w.Orientation(1); },
         "/CropBox [0 0 595.2 842]\r/Rotate 90\r/Kids [5 0 R  ]"},
        {"orientamento2", [](clsPDFWriter& w) { w.Orientation(2); },
         "/CropBox [0 0 595.2 842]\r\r/Kids [5 0 R  ]"},
        {"millimetri",
         [](clsPDFWriter& w) {
             w.ScaleMode(2);
             // Scale mode 2 is millimetres: 210 gives 595.276 and 297 gives 841.89.
             w.PaperWidth(210);
             w.PaperHeight(297);
         },
         "/MediaBox [0 0 595.276 841.89]\r"},
        {"pollici",
         [](clsPDFWriter& w) {
             w.ScaleMode(1);
             // Scale mode 1 is inches: 8.5 × 72 = 612 and 11 × 72 = 792.
             w.PaperWidth(8.5F);
             w.PaperHeight(11);
         },
         "/MediaBox [0 0 612 792]\r"},
    };
    // Each case writes its own one-page file named after it. Orientation 1 is the only one that
    // adds /Rotate 90; orientation 2 keeps the blank line between CropBox and Kids.
    for (const Caso& caso : casi) {
        const auto record = Scrivi(Documento(std::string(caso.nome) + ".pdf"), 1, caso.imposta);
        EXPECT_NE(AlberoPagine(record).find(caso.atteso), std::string::npos)
            << caso.nome << ": " << AlberoPagine(record);
    }
}

TEST(PaperSettings, CodesAndConversions) {
    clsPDFWriter w;
    EXPECT_EQ(w.PaperSize(), 0);
    // Code 7 reads back as 7 while the width stays the A4 595.2; setting a width of its own then
    // turns the code to 255.
    w.PaperSize(7);
    EXPECT_EQ(w.PaperSize(), 7);
    EXPECT_FLOAT_EQ(w.PaperWidth(), 595.2F);
    w.PaperSize(0);
    w.PaperWidth(600);
    EXPECT_EQ(w.PaperSize(), 255);
    EXPECT_FLOAT_EQ(w.PaperHeight(), 842);
    // After ScaleMode(4), both Margin(3) and PaperHeight(20) read back as 0.
    w.ScaleMode(4);
    w.Margin(3);
    w.PaperHeight(20);
    EXPECT_EQ(w.Margin(), 0);
    EXPECT_EQ(w.PaperHeight(), 0);
}

TEST_F(ProvaPdf, TitleIsEscapedAndWrittenInWindows1252) {
    struct Caso {
        const char* titolo;
        std::string atteso;
    };
    // The cases cover plain text, backslashes and parentheses each escaped with a backslash, and
    // accented letters, the dash and the euro sign written as one Windows-1252 byte each.
    const Caso casi[] = {
        {"Archivio immobili IMU", "/Title (Archivio immobili IMU)\r"},
        {"C:\\dati\\(copia)", "/Title (C:\\\\dati\\\\\\(copia\\))\r"},
        {"Città di Forlì – €", "/Title (Citt\xE0 di Forl\xEC \x96 \x80)\r"},
    };
    int k = 0;
    for (const Caso& caso : casi) {
        const std::string percorso = Documento("titolo" + std::to_string(++k) + ".pdf");
        Scrivi(percorso, 1, [&](clsPDFWriter& w) { w.Title(caso.titolo); });
        EXPECT_NE(LeggiFile(percorso).find(caso.atteso), std::string::npos) << caso.titolo;
    }
    // pdfinfo converts the title back to UTF-8, showing that the single bytes are read as
    // Windows-1252.
    const EsitoComando info = Esegui("pdfinfo -enc UTF-8 '" + Percorso("titolo3.pdf") + "'");
    EXPECT_NE(info.uscita.find("Città di Forlì"), std::string::npos) << info.uscita;
}

TEST_F(ProvaPdf, EmptyNameIsMadeFromTheClockInTheProgramFolder) {
    clsPDFWriter w;
    PreparaScrittore(w);
    w.CartellaProgramma(cartella_);
    // A fixed digit makes the generated name predictable.
    w.CifraCasuale([] { return 4; });
    // Left empty, so InitPDFFile fills it with the full path it makes up in the CartellaProgramma
    // folder.
    std::string nome;
    ASSERT_TRUE(w.InitPDFFile(nome));
    // 13th, 09:05:07 and the digit 4 make 130905074, hexadecimal 7CD73F2.
    EXPECT_EQ(nome, (cartella_ / "~7CD73F2.pdf").string());
    w.BeginPage();
    w.EndPage();
    ASSERT_TRUE(w.ClosePDFFile());
    Documento("~7CD73F2.pdf");
}
