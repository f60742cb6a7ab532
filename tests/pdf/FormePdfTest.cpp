// Form objects: pages selected by their options, forward references, the form's own records, and
// the calls a form refuses.
#include <algorithm>

#include "StrumentiPdf.h"

namespace {

// A page that draws the form named "Forma" has exactly this one record in its content, and no
// other.
const std::vector<std::string> kDisegnaForma = {"/Forma Do"};

}  // namespace

// In the table, 2 selects the even pages and 4 the odd ones, and 6 or 7 select all five. Adding 8
// drops page 1 in cases 12 to 14, while case 15 still draws on every page.
TEST_F(ProvaPdf, OptionsSelectThePagesThatDrawTheFormByThemselves) {
    struct Caso {
        int opzioni;
        std::vector<int> pagine;  // of pages 1 to 5
    };
    const Caso casi[] = {
        {0, {}},        {1, {}},        {2, {2, 4}},          {3, {2, 4}},
        {4, {1, 3, 5}}, {5, {1, 3, 5}}, {6, {1, 2, 3, 4, 5}}, {7, {1, 2, 3, 4, 5}},
        {8, {}},        {9, {}},        {10, {2, 4}},         {11, {2, 4}},
        {12, {3, 5}},   {13, {3, 5}},   {14, {2, 3, 4, 5}},   {15, {1, 2, 3, 4, 5}},
    };
    // Each case registers an empty form before the first page and then writes five empty pages.
    // Any record on a page can therefore only come from the writer drawing the form by itself.
    for (const Caso& caso : casi) {
        const std::string percorso = Documento("opzioni" + std::to_string(caso.opzioni) + ".pdf");
        clsPDFWriter w;
        PreparaScrittore(w);
        std::string nome = percorso;
        ASSERT_TRUE(w.InitPDFFile(nome));
        ASSERT_TRUE(w.StartObject("Forma", caso.opzioni));
        ASSERT_TRUE(w.EndObject());
        for (int p = 1; p <= 5; ++p) {
            // BeginPage returns the number of the page it opens, so the loop also checks that
            // pages are numbered from 1.
            ASSERT_EQ(w.BeginPage(), p);
            ASSERT_TRUE(w.EndPage());
        }
        ASSERT_TRUE(w.ClosePDFFile());
        const std::string byte = LeggiFile(percorso);
        for (int p = 1; p <= 5; ++p) {
            const bool attesa =
                std::find(caso.pagine.begin(), caso.pagine.end(), p) != caso.pagine.end();
            EXPECT_EQ(ContenutoPagina(byte, p), attesa ? kDisegnaForma : std::vector<std::string>{})
                << "options " << caso.opzioni << ", page " << p;
        }
    }
}

TEST_F(ProvaPdf, FormsAreDrawnUnderThePageInRegistrationOrderFromTheirFirstPage) {
    const std::string percorso = Documento("ordine-forme.pdf");
    clsPDFWriter w;
    PreparaScrittore(w);
    std::string nome = percorso;
    ASSERT_TRUE(w.InitPDFFile(nome));
    // Options 7 draw this form on every page, behind the line each page draws.
    ASSERT_TRUE(w.StartObject("Sfondo", 7));
    ASSERT_TRUE(w.Rectangle(0, 0, 595.2F, 842, 4));
    ASSERT_TRUE(w.EndObject());
    ASSERT_TRUE(w.StartObject("Pari", 2));
    ASSERT_TRUE(w.EndObject());
    for (int p = 1; p <= 4; ++p) {
        ASSERT_EQ(w.BeginPage(), p);
        ASSERT_TRUE(w.MoveTo(10, 10));
        ASSERT_TRUE(w.LineTo(20, 20, 1));
        ASSERT_TRUE(w.EndPage());
        if (p == 2) {
            // Registered between pages 2 and 3: drawn from page 3 on.
            ASSERT_TRUE(w.StartObject("Tardiva", 7));
            ASSERT_TRUE(w.EndObject());
        }
    }
    ASSERT_TRUE(w.ClosePDFFile());
    const std::string byte = LeggiFile(percorso);
    const std::vector<std::string> linea = {"10 10 m", "20 20 l", "S"};
    // The expected page content has the forms' records first and the page's own line after them.
    // This places the forms under the page's drawing, in the order they were registered.
    const auto pagina = [&](std::vector<std::string> forme) {
        forme.insert(forme.end(), linea.begin(), linea.end());
        return forme;
    };
    EXPECT_EQ(ContenutoPagina(byte, 1), pagina({"/Sfondo Do"}));
    EXPECT_EQ(ContenutoPagina(byte, 2), pagina({"/Sfondo Do", "/Pari Do"}));
    EXPECT_EQ(ContenutoPagina(byte, 3), pagina({"/Sfondo Do", "/Tardiva Do"}));
    EXPECT_EQ(ContenutoPagina(byte, 4), pagina({"/Sfondo Do", "/Pari Do", "/Tardiva Do"}));
    // The XObject dictionary names all three forms with their object numbers. Tardiva, registered
    // after two pages were written, has a later number than the forms registered before them.
    EXPECT_NE(byte.find("/XObject <<\r\r/Sfondo 5 0 R \r/Pari 7 0 R \r/Tardiva 15 0 R \r>>\r"),
              std::string::npos);
}

TEST_F(ProvaPdf, FormRecordsWithTheCropBoxAsBoundingBox) {
    const std::string percorso = Documento("cornice.pdf");
    clsPDFWriter w;
    PreparaScrittore(w);
    w.ScaleMode(3);
    w.Margin(1);
    std::string nome = percorso;
    ASSERT_TRUE(w.InitPDFFile(nome));
    // Options 0 draw the form on no page, so only the form's own objects are written.
    ASSERT_TRUE(w.StartObject("Cornice", 0));
    ASSERT_TRUE(w.EndObject());
    ASSERT_TRUE(w.ClosePDFFile());
    const auto record = Record(LeggiFile(percorso));
    const auto inizio = std::find(record.begin(), record.end(), "5 0 obj");
    ASSERT_NE(inizio, record.end());
    // The BBox is the crop box left by the 1 cm margin. /Length refers ahead to object 6, which
    // holds 0 because the form draws nothing.
    const std::vector<std::string> atteso = {
        "5 0 obj",
        "<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /Cornice\r"
        "/BBox [28.346 28.346 566.854 813.654]\r/Matrix [1 0 0 1 0 0]\r/Length 6 0 R >>\rstream",
        "endstream",
        "endobj",
        "6 0 obj",
        "0",
        "endobj",
    };
    // The seven records checked here run from "5 0 obj" to the end of the length object.
    EXPECT_EQ(std::vector<std::string>(inizio, inizio + 7), atteso);
}

TEST_F(ProvaPdf, FooterDefinedAfterTheLastPageShowsOnEveryPage) {
    const std::string percorso = Documento("piede.pdf");
    {
        clsPDFWriter w;
        PreparaScrittore(w);
        w.ScaleMode(3);
        std::string nome = percorso;
        ASSERT_TRUE(w.InitPDFFile(nome));
        ASSERT_TRUE(w.LoadFont("Fnt1", "Arial", 0));
        for (int p = 1; p <= 3; ++p) {
            ASSERT_EQ(w.BeginPage(), p);
            ASSERT_TRUE(w.DrawText(19, 1, "pag. " + std::to_string(p), "Fnt1", 8, 1));
            // The footer form is not defined yet, and DrawObject still accepts the name, so every
            // page refers to it.
            ASSERT_TRUE(w.DrawObject("Footers"));
            ASSERT_TRUE(w.EndPage());
        }
        // The form is defined only after the last page. Pages() is therefore already 3 and the
        // text reads "di 3".
        ASSERT_TRUE(w.StartObject("Footers", 7));
        ASSERT_TRUE(w.DrawText(19.5F, 1, "di " + std::to_string(w.Pages()), "Fnt1", 8, 1));
        ASSERT_TRUE(w.EndObject());
        ASSERT_TRUE(w.ClosePDFFile());
    }
    const std::string byte = LeggiFile(percorso);
    // One copy of the form, named by every page.
    std::size_t forme = 0;
    // Each match moves the search one byte past where it was found, so every occurrence of
    // "/Subtype /Form" is counted once.
    for (std::size_t p = 0; (p = byte.find("/Subtype /Form", p)) != std::string::npos; ++p) ++forme;
    EXPECT_EQ(forme, 1U);
    for (int p = 1; p <= 3; ++p) {
        // Only page p is extracted, with -f and -l both p, and the text goes to standard output
        // through "-".
        const EsitoComando testo = Esegui("pdftotext -f " + std::to_string(p) + " -l " +
                                          std::to_string(p) + " '" + percorso + "' -");
        EXPECT_NE(testo.uscita.find("pag. " + std::to_string(p)), std::string::npos)
            << testo.uscita;
        EXPECT_NE(testo.uscita.find("di 3"), std::string::npos) << "page " << p << testo.uscita;
    }
}

TEST_F(ProvaPdf, FormRefusesObjectsInsideAndDrawingsThatLoop) {
    const std::string percorso = Documento("rifiuti-forme.pdf");
    clsPDFWriter w;
    PreparaScrittore(w);
    std::string nome = percorso;
    ASSERT_TRUE(w.InitPDFFile(nome));
    // Closing a form with none open fails. Names with a blank or with no characters are refused.
    EXPECT_FALSE(w.EndObject());
    EXPECT_FALSE(w.StartObject("Con spazio", 0));
    EXPECT_FALSE(w.StartObject("", 0));

    ASSERT_EQ(w.BeginPage(), 1);
    // A form cannot be started inside a page, and closing one there fails as well.
    EXPECT_FALSE(w.StartObject("InPagina", 7));
    EXPECT_FALSE(w.EndObject());
    ASSERT_TRUE(w.EndPage());

    ASSERT_TRUE(w.StartObject("A", 0));  // object 8, its length 9
    // Nothing may take the number reserved for the form's length, nor nest in it.
    EXPECT_FALSE(w.LoadFont("Fnt1", "Arial", 0));
    EXPECT_FALSE(w.LoadFontStandard("Fnt2", "Courier New", 0));
    const std::uint8_t pixel[3] = {1, 2, 3};
    EXPECT_FALSE(w.LoadImgFromArray("Img", pixel, {}, 1, 1, 24, 0));
    EXPECT_FALSE(w.StartObject("B", 0));
    // BeginPage signals its refusal by returning 0 instead of a page number.
    EXPECT_EQ(w.BeginPage(), 0);
    EXPECT_FALSE(w.EndPage());
    EXPECT_FALSE(w.ClosePDFFile());
    // A form drawing itself, directly or through another, would never end.
    EXPECT_FALSE(w.DrawObject("A"));
    EXPECT_TRUE(w.DrawObject("B"));  // not defined yet
    EXPECT_TRUE(w.MoveTo(1, 1));
    EXPECT_TRUE(w.LineTo(2, 2, 1));
    ASSERT_TRUE(w.EndObject());

    // Because A draws B, letting B draw A would make the loop A, B, A. C is reached through A and
    // B, so C may draw neither of them.
    EXPECT_FALSE(w.StartObject("A", 0));  // taken
    ASSERT_TRUE(w.StartObject("B", 0));
    EXPECT_FALSE(w.DrawObject("A"));
    EXPECT_TRUE(w.DrawObject("C"));
    ASSERT_TRUE(w.EndObject());
    ASSERT_TRUE(w.StartObject("C", 0));
    EXPECT_FALSE(w.DrawObject("A"));
    EXPECT_FALSE(w.DrawObject("B"));
    // 255 is red, written "1 0 0 rg", as in the graphics tests.
    EXPECT_TRUE(w.SetColorFill(255));
    EXPECT_TRUE(w.Rectangle(0, 0, 10, 10, 4));
    ASSERT_TRUE(w.EndObject());

    ASSERT_EQ(w.BeginPage(), 2);
    EXPECT_TRUE(w.DrawObject("A"));
    EXPECT_TRUE(w.DrawObject("C"));
    ASSERT_TRUE(w.EndPage());
    // None of the refused calls above left the writer in a failed state.
    EXPECT_FALSE(w.Fallito());
    ASSERT_TRUE(w.ClosePDFFile());

    const std::string byte = LeggiFile(percorso);
    // A took object 8, and its length took 9. Its stream starts with the reference to B, followed
    // by the line that was drawn.
    EXPECT_NE(byte.find("\r\n8 0 obj\r\n<<\r/Type /XObject\r/Subtype /Form"), std::string::npos);
    EXPECT_NE(byte.find("/Length 9 0 R >>\rstream\r\n/B Do\r\n1 1 m\r\n2 2 l\r\nS\r\n"
                        "endstream\r\nendobj\r\n9 0 obj\r\n"),
              std::string::npos);
    // The refused font and image left nothing in the file.
    EXPECT_EQ(byte.find("Fnt1"), std::string::npos);
    EXPECT_EQ(byte.find("/Img"), std::string::npos);
    // B is object 10, after A and A's length. Its stream is only its reference to C.
    EXPECT_EQ(DatiStream(byte, 10), "/C Do\r\n");
    // Page 2 holds only what it drew explicitly, in call order, since these forms have options 0.
    EXPECT_EQ(ContenutoPagina(byte, 2), (std::vector<std::string>{"/A Do", "/C Do"}));
}
