// Text on the page: positions, alignment, rotation, escaping, code page, text state and fonts.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>

#include "StrumentiPdf.h"

namespace {

// The records of the content stream of page `pagina` (from 1).
std::vector<std::string> Contenuto(const std::string& byte, int pagina = 1) {
    // The page-th stream dictionary that ends in an indirect reference is taken as that page's
    // content; 16 is the length of the pattern, so inizio lands on the first data byte.
    std::size_t inizio = 0;
    for (int p = 0; p < pagina; ++p) {
        inizio = byte.find(" 0 R >>\rstream\r\n", inizio);
        if (inizio == std::string::npos) return {};
        inizio += 16;
    }
    // The data are read up to the next endstream, not by /Length.
    const std::size_t fine = byte.find("endstream\r\n", inizio);
    return Record(byte.substr(inizio, fine - inizio));
}

// Writes a one-page document in centimetres with the fonts of the reports' kind: Fnt1 Arial,
// Fnt2 Arial bold, Fnt4 the standard Courier New bold italic.
template <typename Disegno>
std::string UnaPagina(const std::string& percorso, Disegno disegna, int scala = 3) {
    // Fonts are loaded before BeginPage in a fixed order, which gives them the object numbers
    // StandardFontRecord expects; EXPECT rather than ASSERT lets the file still be read back after
    // a failed step.
    clsPDFWriter w;
    PreparaScrittore(w);
    w.ScaleMode(scala);
    std::string nome = percorso;
    EXPECT_TRUE(w.InitPDFFile(nome));
    EXPECT_TRUE(w.LoadFont("Fnt1", "Arial", 0));
    EXPECT_TRUE(w.LoadFont("Fnt2", "Arial", 1));
    EXPECT_TRUE(w.LoadFontStandard("Fnt4", "Courier New", 3));
    EXPECT_EQ(w.BeginPage(), 1);
    disegna(w);
    EXPECT_TRUE(w.EndPage());
    EXPECT_TRUE(w.ClosePDFFile());
    return LeggiFile(percorso);
}

// A word's horizontal extent in points, as poppler reports it.
struct Parola {
    double xMin, xMax;
};

// Where poppler places each word of page 1, in points from the left edge.
std::map<std::string, Parola> Parole(const std::string& percorso) {
    // pdftotext -bbox prints XHTML with each word's box in points; a word found twice keeps the
    // box of its last occurrence.
    const std::string html = Esegui("pdftotext -bbox -enc UTF-8 '" + percorso + "' -").uscita;
    static const std::regex kParola(
        R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::map<std::string, Parola> parole;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kParola);
         it != std::sregex_iterator(); ++it)
        parole[(*it)[3]] = {std::stod((*it)[1]), std::stod((*it)[2])};
    return parole;
}

}  // namespace

TEST_F(ProvaPdf, RightAlignedTextEndsAtX) {
    float lunghezza = 0;
    const std::string byte = UnaPagina(Documento("totale.pdf"), [&](clsPDFWriter& w) {
        lunghezza = w.Length("Totale", "Fnt1", 10);
        EXPECT_TRUE(w.DrawText(10, 20, "Totale", "Fnt1", 10, 1, 0));
    });
    // 611 + 556 + 278 + 556 + 222 + 556 = 2779 thousandths of 10 points = 0.98037 cm.
    EXPECT_NEAR(lunghezza, 27.79 / 72 * 2.54, 1e-6);
    // Right alignment moves the start left by the measured width: 283.465 − 27.79 = 255.675
    // points, with y = 20 cm = 566.929 points.
    const std::vector<std::string> atteso = {"BT", "/Fnt1 10 Tf", "255.675 566.929 Td",
                                             "(Totale) Tj", "ET"};
    EXPECT_EQ(Contenuto(byte), atteso);
}

TEST_F(ProvaPdf, AlignmentPlacesTheMeasuredTextAsTheViewerSetsIt) {
    const std::string percorso = Documento("allineamenti.pdf");
    // One word per alignment, each on a line of its own, all at x = 10 cm = 283.465 points.
    struct Caso {
        const char* parola;
        int align;
    };
    const Caso casi[] = {{"Sinistra", 0}, {"Destra", 1},    {"Centrato", 2}, {"Tre", 3},
                         {"MenoUno", -1}, {"Grassetto", 1}, {"Perché", 1},   {"Città", 2}};
    UnaPagina(percorso, [&](clsPDFWriter& w) {
        float y = 25;
        for (const Caso& caso : casi) {
            const char* font = std::string(caso.parola) == "Grassetto" ? "Fnt2" : "Fnt1";
            EXPECT_TRUE(w.DrawText(10, y, caso.parola, font, 12, caso.align, 0));
            y -= 1;
        }
    });
    const auto parole = Parole(percorso);
    const double x = 10 / 2.54 * 72;
    for (const Caso& caso : casi) {
        ASSERT_TRUE(parole.count(caso.parola)) << caso.parola;
        const Parola& p = parole.at(caso.parola);
        // Alignment 1 is checked at the word's right edge, 2 at its centre, and every other value,
        // 3 and -1 included, at its left edge like 0; the accented and bold words show the
        // measured widths match what the viewer draws.
        const double atteso = caso.align == 1   ? p.xMax
                              : caso.align == 2 ? (p.xMin + p.xMax) / 2
                                                : p.xMin;
        EXPECT_NEAR(atteso, x, 0.01) << caso.parola;
    }
}

TEST_F(ProvaPdf, TextRecordsForEscapesEmptyTextAndRotation) {
    struct Caso {
        const char* testo;
        float rotazione;
        std::vector<std::string> atteso;
    };
    // Each case draws at 2 cm, 10 cm, that is 56.693 and 283.465 points; rotation 0 writes Td, any
    // other a Tm matrix of cos, sin, −sin, cos and the position, so 45 degrees gives 0.707 to
    // three decimals and −90 gives 0 −1 1 0.
    const std::vector<Caso> casi = {
        {"a(b)c\\d", 0, {"BT", "/Fnt1 12 Tf", "56.693 283.465 Td", "(a\\(b\\)c\\\\d) Tj", "ET"}},
        {"", 0, {"BT", "/Fnt1 12 Tf", "56.693 283.465 Td", "() Tj", "ET"}},
        {"Obliquo",
         45,
         {"BT", "/Fnt1 12 Tf", "0.707 0.707 -0.707 0.707 56.693 283.465 Tm", "(Obliquo) Tj", "ET"}},
        {"Verticale",
         90,
         {"BT", "/Fnt1 12 Tf", "0 1 -1 0 56.693 283.465 Tm", "(Verticale) Tj", "ET"}},
        {"Capovolto",
         180,
         {"BT", "/Fnt1 12 Tf", "-1 0 0 -1 56.693 283.465 Tm", "(Capovolto) Tj", "ET"}},
        {"Giù", -90, {"BT", "/Fnt1 12 Tf", "0 -1 1 0 56.693 283.465 Tm", "(Gi\xF9) Tj", "ET"}},
    };
    int k = 0;
    for (const Caso& caso : casi) {
        const std::string byte =
            UnaPagina(Documento("testo" + std::to_string(++k) + ".pdf"), [&](clsPDFWriter& w) {
                EXPECT_TRUE(w.DrawText(2, 10, caso.testo, "Fnt1", 12, 0, caso.rotazione));
            });
        EXPECT_EQ(Contenuto(byte), caso.atteso) << caso.testo;
    }
    clsPDFWriter w;
    // A writer with no file and no fonts still measures empty text as 0.
    EXPECT_EQ(w.Length("", "Fnt1", 12), 0);
}

TEST_F(ProvaPdf, ItalianTextIsWrittenInWindows1252AndReadBack) {
    const std::string percorso = Documento("accenti.pdf");
    const std::string frase = "Perché la città è più bella: ÀÈÌÒÙ àèéìòù «€ 1.234,56»";
    const std::string byte = UnaPagina(percorso, [&](clsPDFWriter& w) {
        EXPECT_TRUE(w.DrawText(2, 20, frase, "Fnt1", 12, 0, 0));
        EXPECT_TRUE(w.DrawText(2, 18, "Un ω e un 中", "Fnt2", 12, 0, 0));
        EXPECT_TRUE(w.DrawText(2, 16, "Corsivo àè", "Fnt4", 12, 0, 0));
        // A character the code page cannot hold is a "?" and measures as one.
        EXPECT_EQ(w.Length("ω", "Fnt1", 12), w.Length("?", "Fnt1", 12));
        EXPECT_EQ(w.Length("x中x", "Fnt1", 12), w.Length("x?x", "Fnt1", 12));
        EXPECT_EQ(w.Length("è", "Fnt1", 12), w.Length("e", "Fnt1", 12));
    });
    const auto contenuto = Contenuto(byte);
    // Three text blocks of five records each (BT, Tf, Td, Tj, ET), so the first Tj is record 3 and
    // the second record 8.
    ASSERT_EQ(contenuto.size(), 15U);
    EXPECT_EQ(
        contenuto[3],
        "(Perch\xE9 la citt\xE0 \xE8 pi\xF9 bella: \xC0\xC8\xCC\xD2\xD9 \xE0\xE8\xE9\xEC\xF2\xF9 "
        "\xAB\x80 1.234,56\xBB) Tj");
    EXPECT_EQ(contenuto[8], "(Un ? e un ?) Tj");
    // No UTF-8 sequence anywhere in the file.
    EXPECT_EQ(byte.find('\xC3'), std::string::npos);
    const std::string testo = TestoDiPdf(percorso);
    // pdftotext maps the WinAnsiEncoding bytes back to UTF-8, so the phrase comes back whole and
    // the two replaced characters come back as "?".
    EXPECT_NE(testo.find(frase), std::string::npos) << testo;
    EXPECT_NE(testo.find("Un ? e un ?"), std::string::npos) << testo;
    EXPECT_NE(testo.find("Corsivo àè"), std::string::npos) << testo;
}

TEST_F(ProvaPdf, LengthFindsFontsIgnoringCaseAndMeasuresNothingWithoutWidths) {
    const std::string byte = UnaPagina(Documento("nomi.pdf"), [](clsPDFWriter& w) {
        EXPECT_EQ(w.Length("Totale", "fnt1", 10), w.Length("Totale", "FNT1", 10));
        EXPECT_GT(w.Length("Totale", "fnt1", 10), 0);
        // A standard font, an unknown name and an empty name have no widths.
        EXPECT_EQ(w.Length("Totale", "Fnt4", 10), 0);
        EXPECT_EQ(w.Length("Totale", "Fnt9", 10), 0);
        EXPECT_EQ(w.Length("Totale", "", 10), 0);
        EXPECT_TRUE(w.DrawText(10, 20, "Totale", "fnt1", 10, 0, 0));
        EXPECT_TRUE(w.DrawText(10, 19, "Totale", "Fnt4", 10, 1, 0));
        EXPECT_TRUE(w.DrawText(10, 18, "Totale", "Fnt4", 10, 2, 0));
    });
    const auto contenuto = Contenuto(byte);
    // Again blocks of five records: the second block's Td is record 7 and the third's record 12,
    // at y 19 cm = 538.583 and 18 cm = 510.236 points.
    ASSERT_EQ(contenuto.size(), 15U);
    // The name is written as given: the viewer matches names exactly.
    EXPECT_EQ(contenuto[1], "/fnt1 10 Tf");
    // Without widths right and centre alignment leave x where it is.
    EXPECT_EQ(contenuto[7], "283.465 538.583 Td");
    EXPECT_EQ(contenuto[12], "283.465 510.236 Td");
}

TEST_F(ProvaPdf, TextStateRecordsAndTheirEffectOnLength) {
    const std::string percorso = Documento("spaziatura.pdf");
    clsPDFWriter w;
    PreparaScrittore(w);
    std::string nome = percorso;
    ASSERT_TRUE(w.InitPDFFile(nome));
    ASSERT_TRUE(w.LoadFont("Fnt1", "Arial", 0));
    w.BeginPage();
    // "a b" in Arial: 556 + 278 + 556 thousandths of 10 points.
    EXPECT_FLOAT_EQ(w.Length("a b", "Fnt1", 10), 13.9F);
    // Without a ScaleMode call lengths come in points. Word spacing adds 2 for the one blank: 13.9
    // + 2 = 15.9; character spacing then adds 1 for each of the three characters: 18.9; scaling at
    // 50 per cent halves it: 9.45.
    EXPECT_TRUE(w.SetWordSpacing(2));
    EXPECT_FLOAT_EQ(w.Length("a b", "Fnt1", 10), 15.9F);
    EXPECT_TRUE(w.SetCharSpacing(1));
    EXPECT_FLOAT_EQ(w.Length("a b", "Fnt1", 10), 18.9F);
    EXPECT_TRUE(w.SetTextHorizontalScaling(50));
    EXPECT_FLOAT_EQ(w.Length("a b", "Fnt1", 10), 9.45F);
    EXPECT_FALSE(w.SetTextRenderingMode(3));
    EXPECT_FALSE(w.SetTextRenderingMode(-1));
    EXPECT_TRUE(w.SetTextRenderingMode(2));
    EXPECT_TRUE(w.SetTextRenderingMode(1.5F));
    EXPECT_TRUE(w.SetWordSpacing(-0.25F));
    w.EndPage();
    // A new page starts from the plain text state.
    w.BeginPage();
    EXPECT_FLOAT_EQ(w.Length("a b", "Fnt1", 10), 13.9F);
    w.EndPage();
    ASSERT_TRUE(w.ClosePDFFile());
    // Refused calls write nothing and each accepted one writes one record; no text is drawn, so
    // page 1's stream holds only these.
    const std::vector<std::string> atteso = {"2 Tw", "1 Tc", "50 Tz", "2 Tr", "1.5 Tr", "-0.25 Tw"};
    EXPECT_EQ(Contenuto(LeggiFile(percorso)), atteso);
}

TEST_F(ProvaPdf, StandardFontRecord) {
    const std::string byte = UnaPagina(Documento("standard.pdf"), [](clsPDFWriter&) {});
    // A TrueType font takes two objects, font and descriptor (5 and 6 in the next test), so Fnt1
    // is 5, Fnt2 7 and the one-object standard font 9.
    EXPECT_NE(byte.find("9 0 obj\r\n<< /Type /Font /Subtype /Type1 /Name /Fnt4 /BaseFont "
                        "/CourierNew,BoldItalic /Encoding /WinAnsiEncoding >>\r\nendobj\r\n"),
              std::string::npos);
    // The resources list the fonts in load order, each entry followed by a blank and a lone CR.
    EXPECT_NE(byte.find("/Font <<\r/Fnt1 5 0 R \r/Fnt2 7 0 R \r/Fnt4 9 0 R \r>>\r"),
              std::string::npos)
        << "resources";
}

TEST_F(ProvaPdf, TrueTypeFontDictionaryAndDescriptor) {
    struct Caso {
        const char* base;
        int stile;
        const char* nomeBase;
        int primo;
        std::vector<std::string> primeLarghezze;
    };
    // Verdana bold comes out as Arial,Bold with Arial's widths; Symbol starts at 30 where the
    // others start at 32.
    const Caso casi[] = {
        {"Arial", 1, "Arial,Bold", 32, {"278", "333", "474"}},
        {"Verdana", 1, "Arial,Bold", 32, {"278", "333", "474"}},
        {"Times New Roman", 3, "TimesNewRoman,BoldItalic", 32, {"250", "389", "555"}},
        {"Courier New", 2, "CourierNew,Italic", 32, {"600", "600", "600"}},
        {"Symbol", 0, "Symbol", 30, {"600", "600", "250"}},
    };
    int k = 0;
    for (const Caso& caso : casi) {
        const std::string percorso = Documento("font" + std::to_string(++k) + ".pdf");
        {
            clsPDFWriter w;
            PreparaScrittore(w);
            std::string nome = percorso;
            ASSERT_TRUE(w.InitPDFFile(nome));
            ASSERT_TRUE(w.LoadFont("Fnt2", caso.base, caso.stile));
            w.BeginPage();
            w.DrawText(100, 700, "Prova", "Fnt2", 12);
            w.EndPage();
            ASSERT_TRUE(w.ClosePDFFile());
        }
        const auto record = Record(LeggiFile(percorso));
        // The only font takes object 5 and its descriptor object 6.
        const auto inizio = std::find(record.begin(), record.end(), "5 0 obj") - record.begin();
        // Enough records must follow for the widths and the descriptor before indexing into them.
        ASSERT_LT(inizio + 20, static_cast<long>(record.size()));
        EXPECT_EQ(record[inizio + 1],
                  "<< /Type /Font \r/Subtype /TrueType\r/Name /Fnt2\r/BaseFont /" +
                      std::string(caso.nomeBase) + "\r/FirstChar " + std::to_string(caso.primo) +
                      "\r/LastChar 255\r/FontDescriptor 6 0 R\r/Encoding "
                      "/WinAnsiEncoding\r/Widths [");
        // Sixteen widths a record, each followed by a blank; the last record holds the rest.
        std::vector<std::string> larghezze;
        long r = inizio + 2;
        for (; record[r] != "] >>"; ++r) {
            const std::string& riga = record[r];
            ASSERT_EQ(riga.back(), ' ');
            std::istringstream numeri(riga);
            std::vector<std::string> valori{std::istream_iterator<std::string>(numeri), {}};
            EXPECT_TRUE(valori.size() == 16 || record[r + 1] == "] >>") << riga;
            larghezze.insert(larghezze.end(), valori.begin(), valori.end());
        }
        EXPECT_EQ(larghezze.size(), static_cast<std::size_t>(256 - caso.primo)) << caso.base;
        // Widths from 32 to 255 are 224, fourteen full records; from 30 they are 226, fifteen
        // records with two in the last.
        EXPECT_EQ(r - inizio - 2, caso.primo == 30 ? 15 : 14) << caso.base;
        EXPECT_EQ(std::vector<std::string>(larghezze.begin(), larghezze.begin() + 3),
                  caso.primeLarghezze);
        EXPECT_EQ(record[r + 1], "endobj");
        EXPECT_EQ(record[r + 2], "6 0 obj");
        // The descriptor text must equal the metrics the writer itself holds for the same name and
        // style.
        const auto metriche = clsPDFWriter::MetricsPerNome(caso.base, caso.stile);
        ASSERT_TRUE(metriche);
        EXPECT_EQ(record[r + 3], "<<\r/Type /FontDescriptor\r/FontName /" +
                                     std::string(caso.nomeBase) + "\r" + metriche->Descriptor +
                                     "\r>>");
        EXPECT_EQ(record[r + 4], "endobj");
        EXPECT_NE(TestoDiPdf(percorso).find("Prova"), std::string::npos) << caso.base;
    }
}

TEST_F(ProvaPdf, RefusedFontRegistrationsWriteNothing) {
    const std::string percorso = Documento("rifiuti.pdf");
    clsPDFWriter w;
    PreparaScrittore(w);
    std::string nome = percorso;
    ASSERT_TRUE(w.InitPDFFile(nome));
    // Styles outside 0 to 3, names with a blank, with brackets or with nothing in them, and base
    // names with a slash or only blanks are all refused.
    EXPECT_FALSE(w.LoadFont("Fnt1", "Arial", 4));
    EXPECT_FALSE(w.LoadFont("Fnt1", "Arial", -1));
    EXPECT_FALSE(w.LoadFont("Fnt 1", "Arial", 0));
    EXPECT_FALSE(w.LoadFont("", "Arial", 0));
    EXPECT_FALSE(w.LoadFontStandard("Fnt(1)", "Courier New", 0));
    EXPECT_FALSE(w.LoadFontStandard("Fnt1", "Courier/New", 0));
    EXPECT_FALSE(w.LoadFontStandard("Fnt1", "  ", 0));
    // Nothing was registered, so Fnt1 has no widths to measure with.
    EXPECT_EQ(w.Length("abc", "Fnt1", 10), 0);
    // A second font under a taken name would give the font dictionary two equal keys, and
    // Length would measure with the one the viewer does not use.
    ASSERT_TRUE(w.LoadFont("FntA", "Arial", 0));
    EXPECT_FALSE(w.LoadFont("FntA", "Courier New", 0));
    EXPECT_FALSE(w.LoadFontStandard("fnta", "Courier New", 0));
    // FntA still measures as Arial: four i of 222 thousandths at 10 points are 8.88.
    EXPECT_FLOAT_EQ(w.Length("iiii", "FntA", 10), 8.88F);
    EXPECT_EQ(w.BeginPage(), 1);
    EXPECT_FALSE(w.DrawText(1, 1, "x", "Fnt 1", 10));
    w.EndPage();
    ASSERT_TRUE(w.ClosePDFFile());
    const std::string byte = LeggiFile(percorso);
    // The page took the first number after the one font: nothing was begun for the refused ones.
    EXPECT_NE(byte.find("7 0 obj\r\n<<\r/Type /Page"), std::string::npos);
    EXPECT_NE(byte.find("/Font <<\r/FntA 5 0 R \r>>\r"), std::string::npos);
}
