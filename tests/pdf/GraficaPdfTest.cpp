// Lines and shapes: the records of the graphics state setters, of the painting options, of paths,
// rectangles, circles and arcs.
#include <cmath>
#include <functional>

#include "StrumentiPdf.h"

namespace {

using Disegno = std::function<bool(clsPDFWriter&)>;

// Besides the drawing, each case gives the scale mode, the value the drawing lambda must return,
// and the exact records expected on the page. The expected records are empty when the call is
// refused.
struct Caso {
    const char* nome;
    int scala;  // ScaleMode of the document
    Disegno disegna;
    bool riuscito;
    std::vector<std::string> atteso;
};

// Writes one page with what the case draws and returns the records of its content.
std::vector<std::string> Pagina(const std::string& percorso, int scala, const Disegno& disegna,
                                bool& riuscito) {
    clsPDFWriter w;
    PreparaScrittore(w);
    w.ScaleMode(scala);
    std::string nome = percorso;
    EXPECT_TRUE(w.InitPDFFile(nome));
    EXPECT_EQ(w.BeginPage(), 1);
    // The page is closed and the file finished even when the drawing is refused, so the test can
    // also check that a refused call wrote nothing.
    riuscito = disegna(w);
    EXPECT_TRUE(w.EndPage());
    EXPECT_TRUE(w.ClosePDFFile());
    return ContenutoPagina(LeggiFile(percorso));
}

class GraficaPdf : public ProvaPdf {
  protected:
    // The files are numbered grafica1.pdf, grafica2.pdf and so on by position in the list, so the
    // cases of one test never write over each other's file.
    void Verifica(const std::vector<Caso>& casi) {
        int k = 0;
        for (const Caso& caso : casi) {
            bool riuscito = false;
            const auto contenuto = Pagina(Documento("grafica" + std::to_string(++k) + ".pdf"),
                                          caso.scala, caso.disegna, riuscito);
            EXPECT_EQ(riuscito, caso.riuscito) << caso.nome;
            EXPECT_EQ(contenuto, caso.atteso) << caso.nome;
        }
    }
};

// These are ScaleMode values: 0 is points and 3 is centimetres, as in the unit conversion test.
constexpr int kPunti = 0;
constexpr int kCentimetri = 3;

}  // namespace

TEST_F(GraficaPdf, GraphicsStateRecords) {
    // Green 255 goes in the second byte and blue 255 in the third, so red sits in the lowest byte.
    // This is why SetColorFill(255) gives "1 0 0 rg".
    const std::int32_t ciano = 255 * 256 + 255 * 65536;
    // From 0 down to -255 the value is a gray level of its magnitude over 255: -128 gives 128 /
    // 255 = 0.502. -256 and -70000 are refused. -16777216 is 0xFF000000 in two's complement, whose
    // low three bytes are zero, and it is expected as black. In centimetres, 0.05 gives 1.417
    // points and 0.01 gives 0.283.
    Verifica({
        {"gray white", kPunti, [](auto& w) { return w.SetColorStroke(-255); }, true, {"1 G"}},
        {"gray black", kPunti, [](auto& w) { return w.SetColorStroke(0); }, true, {"0 G"}},
        {"gray half", kPunti, [](auto& w) { return w.SetColorFill(-128); }, true, {"0.502 g"}},
        {"red fill", kPunti, [](auto& w) { return w.SetColorFill(255); }, true, {"1 0 0 rg"}},
        {"cyan fill", kPunti, [&](auto& w) { return w.SetColorFill(ciano); }, true, {"0 1 1 rg"}},
        {"dark red", kPunti, [](auto& w) { return w.SetColorStroke(128); }, true, {"0.502 0 0 RG"}},
        {"bits above 24",
         kPunti,
         [](auto& w) { return w.SetColorStroke(0x01FF0000); },
         true,
         {"0 0 1 RG"}},
        {"below -255", kPunti, [](auto& w) { return w.SetColorStroke(-256); }, false, {}},
        {"far below", kPunti, [](auto& w) { return w.SetColorFill(-70000); }, false, {}},
        {"parts all zero",
         kPunti,
         [](auto& w) { return w.SetColorFill(-16777216); },
         true,
         {"0 0 0 rg"}},
        {"dash",
         kCentimetri,
         [](auto& w) { return w.SetDash(0.05F, 0.05F); },
         true,
         {"[1.417 1.417] 0 d"}},
        {"dash off", kCentimetri, [](auto& w) { return w.SetDash(0, 0); }, true, {"[ ] 0 d"}},
        {"dash no gap",
         kCentimetri,
         [](auto& w) { return w.SetDash(0.05F, 0); },
         true,
         {"[1.417 0] 0 d"}},
        // A pattern that comes out as zeros only would be no pattern at all.
        {"dash too small",
         kCentimetri,
         [](auto& w) { return w.SetDash(0.00001F, 0); },
         true,
         {"[ ] 0 d"}},
        {"dash negative", kCentimetri, [](auto& w) { return w.SetDash(-0.05F, 0.05F); }, false, {}},
        {"line width",
         kCentimetri,
         [](auto& w) { return w.SetLineWidth(0.01F); },
         true,
         {"0.283 w"}},
        {"cap butt", kPunti, [](auto& w) { return w.SetLineCap(0); }, true, {"0 J"}},
        {"cap square", kPunti, [](auto& w) { return w.SetLineCap(2); }, true, {"2 J"}},
        {"cap 3", kPunti, [](auto& w) { return w.SetLineCap(3); }, false, {}},
        {"cap -1", kPunti, [](auto& w) { return w.SetLineCap(-1); }, false, {}},
        {"join round", kPunti, [](auto& w) { return w.SetLineJoin(1); }, true, {"1 j"}},
        {"join 3", kPunti, [](auto& w) { return w.SetLineJoin(3); }, false, {}},
        {"miter 0.5", kPunti, [](auto& w) { return w.SetMiterLimit(0.5F); }, false, {}},
        {"miter 1", kPunti, [](auto& w) { return w.SetMiterLimit(1); }, true, {"1 M"}},
        // The miter limit is a ratio: centimetres do not convert it.
        {"miter in cm",
         kCentimetri,
         [](auto& w) { return w.SetMiterLimit(10.5F); },
         true,
         {"10.5 M"}},
    });
}

TEST_F(GraficaPdf, PaintingOptionsGiveTheirOperators) {
    // The index is the low three option bits. Bit 1 adds a stroke S, bit 2 a close h and bit 4 a
    // fill f. 3 gives "h S", 5 gives B and 7 gives b, while 6 writes only f.
    const std::vector<std::string> operatori[8] = {{},    {"S"}, {"h"}, {"h", "S"},
                                                   {"f"}, {"B"}, {"f"}, {"b"}};
    std::vector<Caso> casi;
    static const char* kNomi[16] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                    "8", "9", "10", "11", "12", "13", "14", "15"};
    // The operators are looked up with opzioni & 7, so options 8 to 15 are expected to give the
    // same records as 0 to 7.
    for (int opzioni = 0; opzioni < 16; ++opzioni) {
        std::vector<std::string> atteso = {"1 2 l"};
        atteso.insert(atteso.end(), operatori[opzioni & 7].begin(), operatori[opzioni & 7].end());
        casi.push_back({kNomi[opzioni], kPunti,
                        [opzioni](clsPDFWriter& w) { return w.LineTo(1, 2, opzioni); }, true,
                        atteso});
    }
    Verifica(casi);
}

TEST_F(GraficaPdf, PathAndShapeRecords) {
    // In centimetres, 1.5 is 42.52 points, 19.5 is 552.756 and 20 is 566.929. Rounded corners use
    // control points at 0.55 of the radius. A radius of 5 on a 4 by 10 rectangle becomes 2, giving
    // offsets of 1.1. On a 4 by 3 rectangle it becomes 1.5, giving offsets of 0.825 (1.5 + 0.825 =
    // 2.325).
    Verifica({
        {"open then closed and stroked",
         kPunti,
         [](auto& w) { return w.MoveTo(0, 0) && w.LineTo(10, 0, 0) && w.LineTo(10, 10, 3); },
         true,
         {"0 0 m", "10 0 l", "10 10 l", "h", "S"}},
        {"report rule",
         kCentimetri,
         [](auto& w) { return w.MoveTo(1.5F, 20) && w.LineTo(19.5F, 20, 1); },
         true,
         {"42.52 566.929 m", "552.756 566.929 l", "S"}},
        {"curve",
         kPunti,
         [](auto& w) { return w.Curve(1, 2, 3, 4, 5.5F, -6, 1); },
         true,
         {"1 2 3 4 5.5 -6 c", "S"}},
        {"square rectangle",
         kCentimetri,
         [](auto& w) { return w.Rectangle(1, 1, 2, 2, 1, 0); },
         true,
         {"n", "28.346 28.346 56.693 56.693 re", "S"}},
        {"negative radius is square",
         kPunti,
         [](auto& w) { return w.Rectangle(1, 2, 3, 4, 4, -1); },
         true,
         {"n", "1 2 3 4 re", "f"}},
        {"radius lowered to half the width",
         kPunti,
         [](auto& w) { return w.Rectangle(0, 0, 4, 10, 1, 5); },
         true,
         {"n", "2 0 m", "2 0 l", "3.1 0 4 0.9 4 2 c", "4 8 l", "4 9.1 3.1 10 2 10 c", "2 10 l",
          "0.9 10 0 9.1 0 8 c", "0 2 l", "0 0.9 0.9 0 2 0 c", "S"}},
        {"and to half the height",
         kPunti,
         [](auto& w) { return w.Rectangle(0, 0, 4, 3, 1, 5); },
         true,
         {"n", "1.5 0 m", "2.5 0 l", "3.325 0 4 0.675 4 1.5 c", "4 1.5 l",
          "4 2.325 3.325 3 2.5 3 c", "1.5 3 l", "0.675 3 0 2.325 0 1.5 c", "0 1.5 l",
          "0 0.675 0.675 0 1.5 0 c", "S"}},
        {"circle",
         kPunti,
         [](auto& w) { return w.DrawCircle(10, 10, 2, 4); },
         true,
         {"10 8 m", "11.1 8 12 8.9 12 10 c", "12 11.1 11.1 12 10 12 c", "8.9 12 8 11.1 8 10 c",
          "8 8.9 8.9 8 10 8 c", "f"}},
        {"quarter arc",
         kPunti,
         [](auto& w) { return w.Arc(0, 0, 1, 0, 90, 1, false, 0, 45, 1); },
         true,
         {"n", "0 0 m", "1 0 m", "1 0 l", "0.707 0.707 l", "0 1 l", "S"}},
        {"arc stops short of its end",
         kPunti,
         [](auto& w) { return w.Arc(0, 0, 10, 0, 100, 1, false, 0, 30, 1); },
         true,
         {"n", "0 0 m", "10 0 m", "10 0 l", "8.66 5 l", "5 8.66 l", "0 10 l", "S"}},
        {"filled arc is a pie",
         kPunti,
         [](auto& w) { return w.Arc(0, 0, 10, 0, 90, 1, false, 0, 90, 4); },
         true,
         {"n", "0 0 m", "10 0 l", "0 10 l", "0 0 l", "f"}},
        {"turned half ellipse",
         kPunti,
         [](auto& w) { return w.Arc(0, 0, 10, 0, 90, 0.5F, true, 90, 90, 5); },
         true,
         {"n", "0 0 m", "0 10 l", "-5 0 l", "0 0 l", "B"}},
        {"downward step",
         kPunti,
         [](auto& w) { return w.Arc(0, 0, 10, 90, 0, 1, false, 0, -90, 1); },
         true,
         {"n", "0 0 m", "0 10 m", "0 10 l", "10 0 l", "S"}},
        {"single point",
         kPunti,
         [](auto& w) { return w.Arc(5, 5, 10, 0, 0, 1, true, 0, 10, 3); },
         true,
         {"n", "5 5 m", "15 5 l", "5 5 l", "h", "S"}},
    });
}

// Each of these cases returns false and writes not even the "n" that a drawn arc begins with.
TEST_F(GraficaPdf, ArcThatCannotEndDrawsNothing) {
    const float nan = std::nanf("");
    Verifica({
        {"step 0",
         kPunti,
         [](auto& w) { return w.Arc(0, 0, 10, 0, 90, 1, false, 0, 0, 1); },
         false,
         {}},
        {"step away from the end",
         kPunti,
         [](auto& w) { return w.Arc(0, 0, 10, 0, 90, 1, false, 0, -10, 1); },
         false,
         {}},
        {"downward end above the start",
         kPunti,
         [](auto& w) { return w.Arc(0, 0, 10, 90, 0, 1, true, 0, 10, 5); },
         false,
         {}},
        // 1e8 + 1 is 1e8 in single precision: the counter never moves.
        {"step lost in the counter",
         kPunti,
         [](auto& w) { return w.Arc(0, 0, 10, 1e8F, 2e8F, 1, false, 0, 1, 1); },
         false,
         {}},
        {"endless end",
         kPunti,
         [](auto& w) { return w.Arc(0, 0, 10, 0, INFINITY, 1, false, 0, 1, 1); },
         false,
         {}},
        {"no start",
         kPunti,
         [nan](auto& w) { return w.Arc(0, 0, 10, nan, 90, 1, false, 0, 10, 1); },
         false,
         {}},
    });
}

// Every drawing call is tried three times: before a document is opened, with a document open but
// no page, and after the page is closed. None of these may write to the page.
TEST_F(ProvaPdf, DrawingOutsideAPageIsRefused) {
    const std::string percorso = Documento("fuori.pdf");
    clsPDFWriter w;
    PreparaScrittore(w);
    const std::vector<std::pair<const char*, Disegno>> operazioni = {
        {"SetColorStroke", [](auto& w) { return w.SetColorStroke(0); }},
        {"SetColorFill", [](auto& w) { return w.SetColorFill(0); }},
        {"SetDash", [](auto& w) { return w.SetDash(1, 1); }},
        {"SetLineWidth", [](auto& w) { return w.SetLineWidth(1); }},
        {"SetLineCap", [](auto& w) { return w.SetLineCap(1); }},
        {"SetLineJoin", [](auto& w) { return w.SetLineJoin(1); }},
        {"SetMiterLimit", [](auto& w) { return w.SetMiterLimit(2); }},
        {"MoveTo", [](auto& w) { return w.MoveTo(1, 1); }},
        {"LineTo", [](auto& w) { return w.LineTo(1, 1, 1); }},
        {"Curve", [](auto& w) { return w.Curve(1, 1, 2, 2, 3, 3, 1); }},
        {"Rectangle", [](auto& w) { return w.Rectangle(1, 1, 2, 2, 1, 0.5F); }},
        {"DrawCircle", [](auto& w) { return w.DrawCircle(5, 5, 2, 1); }},
        {"Arc", [](auto& w) { return w.Arc(5, 5, 2, 0, 90, 1, true, 0, 10, 1); }},
        {"DrawObject", [](auto& w) { return w.DrawObject("Forma"); }},
        {"DrawImg", [](auto& w) { return w.DrawImg("Figura", 1, 1, 1, 1); }},
    };
    for (const auto& [nome, operazione] : operazioni) EXPECT_FALSE(operazione(w)) << nome;
    std::string file = percorso;
    ASSERT_TRUE(w.InitPDFFile(file));
    for (const auto& [nome, operazione] : operazioni) EXPECT_FALSE(operazione(w)) << nome;
    ASSERT_EQ(w.BeginPage(), 1);
    ASSERT_TRUE(w.EndPage());
    for (const auto& [nome, operazione] : operazioni) EXPECT_FALSE(operazione(w)) << nome;
    ASSERT_TRUE(w.ClosePDFFile());
    EXPECT_TRUE(ContenutoPagina(LeggiFile(percorso)).empty());
}
