// A document with every shape, a form object on every page and two images, rendered by poppler:
// the colours are where the drawing put them.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "BitmapProva.h"
#include "StrumentiPdf.h"

namespace {

// Channels in PPM order, red, green, blue, each 0 to 255.
struct Rgb {
    int r, g, b;
};

// Writer colour values: blue * 65536 + green * 256 + red.
constexpr std::int32_t kRosso = 255;
constexpr std::int32_t kVerde = 255 * 256;
constexpr std::int32_t kBlu = 255 * 65536;
constexpr std::int32_t kGiallo = 255 + 255 * 256;
constexpr std::int32_t kMagenta = 255 + 255 * 65536;
constexpr std::int32_t kCiano = 255 * 256 + 255 * 65536;
// 128 * 256 gives green 128, so the thick line is checked as {255, 128, 0}.
constexpr std::int32_t kArancio = 255 + 128 * 256;

// A page rendered at 72 dpi, one pixel a point.
class Immagine {
  public:
    // Accepts only a binary P6 header with maximum 255 and positive sizes, then returns true only
    // if exactly width × height × 3 pixel bytes follow.
    bool Carica(const std::string& ppm) {
        std::ifstream file(ppm, std::ios::binary);
        std::string magia;
        int massimo = 0;
        file >> magia >> larghezza_ >> altezza_ >> massimo;
        // Skips the single whitespace byte after the maximum; without it every pixel would be read
        // one byte late.
        file.get();
        if (magia != "P6" || massimo != 255 || larghezza_ <= 0 || altezza_ <= 0) return false;
        pixel_.resize(static_cast<std::size_t>(larghezza_) * altezza_ * 3);
        file.read(reinterpret_cast<char*>(pixel_.data()), static_cast<long>(pixel_.size()));
        return file.gcount() == static_cast<long>(pixel_.size());
    }

    // The colour at (x, y) points from the bottom-left corner of the page.
    Rgb Punto(double x, double y) const {
        const int colonna = static_cast<int>(x);
        // Flips the vertical axis and truncates: on an 842-point page, y = 740 gives row 102.
        const int riga = static_cast<int>(altezza_ - y);
        const std::size_t i = (static_cast<std::size_t>(riga) * larghezza_ + colonna) * 3;
        return {pixel_[i], pixel_[i + 1], pixel_[i + 2]};
    }

    int Larghezza() const { return larghezza_; }
    int Altezza() const { return altezza_; }

  private:
    int larghezza_ = 0;
    int altezza_ = 0;
    std::vector<std::uint8_t> pixel_;
};

::testing::AssertionResult Colore(const Immagine& pagina, double x, double y, Rgb atteso) {
    const Rgb c = pagina.Punto(x, y);
    // Per-channel slack: the curve's expected 128 accepts anything from 116 to 140.
    const int tolleranza = 12;
    if (std::abs(c.r - atteso.r) <= tolleranza && std::abs(c.g - atteso.g) <= tolleranza &&
        std::abs(c.b - atteso.b) <= tolleranza)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << x << ", " << y << ") the colour is " << c.r << " " << c.g << " " << c.b
           << ", expected " << atteso.r << " " << atteso.g << " " << atteso.b;
}

const Rgb kBianco = {255, 255, 255};
const Rgb kNero = {0, 0, 0};

// The document: points on A4, a frame drawn by a form on every page, shapes on page 1, a
// bitmap file and an ASCII85 palette image on page 1, a circle on page 2.
void ScriviDocumento(const std::string& percorso, const std::string& bitmap) {
    clsPDFWriter w;
    PreparaScrittore(w);
    w.Title("Forme e immagini");
    // InitPDFFile takes the name by reference and can write a made-up name back into it.
    std::string nome = percorso;
    ASSERT_TRUE(w.InitPDFFile(nome));
    ASSERT_TRUE(w.LoadFont("Fnt1", "Arial", 1));
    ASSERT_TRUE(w.LoadImgFromBMPFile("Quadri", bitmap, 0));
    // Gray palette image: the index is the gray level.
    std::vector<std::uint8_t> grigi(256);
    for (std::size_t i = 0; i < grigi.size(); ++i) grigi[i] = static_cast<std::uint8_t>(i);
    w.EncodeASCII85(true);
    // Two pixels indexing the identity palette, rendered as black and as {200, 200, 200}.
    const std::vector<std::uint8_t> indici = {0, 200};
    ASSERT_TRUE(w.LoadImgFromArray("Righe", indici, grigi, 2, 1, 8, 1));

    ASSERT_TRUE(w.StartObject("Cornice", 7));
    ASSERT_TRUE(w.SetColorStroke(kBlu));
    ASSERT_TRUE(w.SetLineWidth(6));
    // With width 555.2 and height 802 from (20, 20), the frame runs from x 20 to 575.2 and y 20 to
    // 822, so the test probes x 20, x 575 and y 20 on the edge, while x 30 inside stays white.
    ASSERT_TRUE(w.Rectangle(20, 20, 595.2F - 40, 802, 1));
    ASSERT_TRUE(w.EndObject());

    ASSERT_EQ(w.BeginPage(), 1);
    ASSERT_TRUE(w.DrawText(50, 795, "Forme e immagini", "Fnt1", 14));
    ASSERT_TRUE(w.SetColorFill(kRosso));
    ASSERT_TRUE(w.Rectangle(50, 700, 100, 80, 4));
    ASSERT_TRUE(w.SetColorFill(kVerde));
    ASSERT_TRUE(w.SetColorStroke(0));
    ASSERT_TRUE(w.SetLineWidth(2));
    // Covers x 200 to 320 and y 700 to 780: (203, 703) falls outside the rounded corner, and the
    // bottom edge at (260, 700) carries the 2-point black stroke.
    ASSERT_TRUE(w.Rectangle(200, 700, 120, 80, 5, 20));
    ASSERT_TRUE(w.SetColorFill(kBlu));
    // Radius 40: the probe (136, 586) is about 50.9 from the centre, inside the bounding box but
    // outside the disc.
    ASSERT_TRUE(w.DrawCircle(100, 550, 40, 4));
    ASSERT_TRUE(w.SetColorFill(kMagenta));
    // The probe at offset (20, 20) lies within 50 in the first quadrant and is magenta; the one at
    // (-20, -20) is white.
    ASSERT_TRUE(w.Arc(260, 550, 50, 0, 90, 1, true, 0, 5, 4));
    ASSERT_TRUE(w.SetLineWidth(4));
    // The outline point 60 from the centre at 30 degrees, (100 + 60·cos 30°, 400 + 60·sin 30°) =
    // (151.96, 430), is probed for the black stroke.
    ASSERT_TRUE(w.Arc(100, 400, 60, 0, 360, 0.5F, false, 30, 10, 3));
    ASSERT_TRUE(w.SetColorFill(kCiano));
    ASSERT_TRUE(w.MoveTo(220, 360));
    ASSERT_TRUE(w.LineTo(320, 360, 0));
    ASSERT_TRUE(w.LineTo(270, 440, 7));
    ASSERT_TRUE(w.SetColorStroke(kArancio));
    ASSERT_TRUE(w.SetLineWidth(10));
    // A round cap reaches half the 10-point width past the end, so x = 303, beyond 300, is still
    // orange; the cap goes back to 0 afterwards.
    ASSERT_TRUE(w.SetLineCap(1));
    ASSERT_TRUE(w.MoveTo(50, 300));
    ASSERT_TRUE(w.LineTo(300, 300, 1));
    ASSERT_TRUE(w.SetLineCap(0));
    ASSERT_TRUE(w.SetColorStroke(-128));
    ASSERT_TRUE(w.SetLineWidth(4));
    ASSERT_TRUE(w.MoveTo(350, 150));
    // At t = 0.5 the curve is at 0.125·350 + 0.375·400 + 0.375·450 + 0.125·500 = 425 and 0.125·150
    // + 0.375·300 + 0 + 0.125·150 = 150, which is the probed point (425, 150).
    ASSERT_TRUE(w.Curve(400, 300, 450, 0, 500, 150, 1));
    ASSERT_TRUE(w.SetColorStroke(0));
    ASSERT_TRUE(w.SetLineWidth(6));
    // From x 50 the dashes run on over 50 to 60, off over 60 to 70 and on over 70 to 80, hence the
    // probes at 55, 65 and 75; SetDash(0, 0) then restores a solid line.
    ASSERT_TRUE(w.SetDash(10, 10));
    ASSERT_TRUE(w.MoveTo(50, 250));
    ASSERT_TRUE(w.LineTo(300, 250, 1));
    ASSERT_TRUE(w.SetDash(0, 0));
    // The probes place Quadri over x 400 to 500 and y 700 to 800, and Righe over y 600 to 650; y
    // 590, below both, is white.
    ASSERT_TRUE(w.DrawImg("Quadri", 400, 800, 100, 100));
    ASSERT_TRUE(w.DrawImg("Righe", 400, 650, 100, 50));
    ASSERT_TRUE(w.EndPage());

    ASSERT_EQ(w.BeginPage(), 2);
    ASSERT_TRUE(w.SetColorFill(kGiallo));
    // Radius 100 around y 421: y 530 is 109 above the centre, outside the disc.
    ASSERT_TRUE(w.DrawCircle(297, 421, 100, 4));
    ASSERT_TRUE(w.EndPage());
    ASSERT_TRUE(w.ClosePDFFile());
}

}  // namespace

TEST_F(ProvaPdf, RenderedShapesFormAndImagesAreWhereTheyWereDrawn) {
    // 2 x 2 bitmap, bottom row first: blue and yellow below, red and green above.
    BitmapProva quadri{2, 2, 24, 40, 0, 0, {}, {{255, 0, 0, 0, 255, 255}, {0, 0, 255, 0, 255, 0}}};
    const std::string bitmap = Percorso("quadri.bmp");
    {
        // Byte() pads each 6-byte row to 8. The block closes the stream so the file is complete
        // before the writer loads it.
        const auto byte = quadri.Byte();
        std::ofstream file(bitmap, std::ios::binary);
        file.write(reinterpret_cast<const char*>(byte.data()), static_cast<long>(byte.size()));
    }
    const std::string percorso = Documento("disegno.pdf");
    ScriviDocumento(percorso, bitmap);
    // A failed ASSERT inside ScriviDocumento returns only from that function, so the test stops
    // here.
    if (HasFatalFailure()) return;

    Immagine pagine[2];
    for (int p = 1; p <= 2; ++p) {
        const std::string radice = Percorso("pagina" + std::to_string(p));
        const EsitoComando esito =
            Esegui("pdftoppm -r 72 -f " + std::to_string(p) + " -l " + std::to_string(p) +
                   " -singlefile '" + percorso + "' '" + radice + "'");
        ASSERT_EQ(esito.stato, 0) << esito.uscita;
        EXPECT_EQ(esito.uscita, "");
        ASSERT_TRUE(pagine[p - 1].Carica(radice + ".ppm"));
        // 842 is the A4 height in points, one pixel a point at 72 dpi.
        EXPECT_EQ(pagine[p - 1].Altezza(), 842);
    }
    const Immagine& uno = pagine[0];
    const Immagine& due = pagine[1];

    // The form's frame on both pages, drawn under the page's own content.
    for (const Immagine* pagina : {&uno, &due}) {
        EXPECT_TRUE(Colore(*pagina, 20, 421, {0, 0, 255}));
        EXPECT_TRUE(Colore(*pagina, 575, 421, {0, 0, 255}));
        EXPECT_TRUE(Colore(*pagina, 297, 20, {0, 0, 255}));
        EXPECT_TRUE(Colore(*pagina, 30, 421, kBianco));
    }
    EXPECT_TRUE(Colore(due, 297, 421, {255, 255, 0}));
    EXPECT_TRUE(Colore(due, 297, 530, kBianco));

    struct Punto {
        const char* cosa;
        double x, y;
        Rgb colore;
    };
    const Punto punti[] = {
        {"filled rectangle", 100, 740, {255, 0, 0}},
        {"left of it", 45, 740, kBianco},
        {"rounded rectangle", 260, 740, {0, 255, 0}},
        {"its stroked edge", 260, 700, kNero},
        {"outside its rounded corner", 203, 703, kBianco},
        {"circle", 100, 550, {0, 0, 255}},
        {"outside the circle, inside its box", 136, 586, kBianco},
        {"pie slice", 280, 570, {255, 0, 255}},
        {"beside the slice", 240, 530, kBianco},
        {"turned ellipse at 0 degrees", 151.96, 430, kNero},
        {"inside the ellipse", 100, 400, kBianco},
        {"closed triangle, filled", 270, 380, {0, 255, 255}},
        {"its stroked side", 270, 360, kNero},
        {"thick line", 175, 300, {255, 128, 0}},
        {"its round cap", 303, 300, {255, 128, 0}},
        {"middle of the curve", 425, 150, {128, 128, 128}},
        {"dash on", 55, 250, kNero},
        {"dash off", 65, 250, kBianco},
        {"next dash", 75, 250, kNero},
        {"bitmap, top left", 425, 775, {255, 0, 0}},
        {"bitmap, top right", 475, 775, {0, 255, 0}},
        {"bitmap, bottom left", 425, 725, {0, 0, 255}},
        {"bitmap, bottom right", 475, 725, {255, 255, 0}},
        {"palette image, left", 425, 625, kNero},
        {"palette image, right", 475, 625, {200, 200, 200}},
        {"below the images", 450, 590, kBianco},
    };
    for (const Punto& punto : punti)
        EXPECT_TRUE(Colore(uno, punto.x, punto.y, punto.colore)) << punto.cosa;
    EXPECT_NE(TestoDiPdf(percorso).find("Forme e immagini"), std::string::npos);
}
