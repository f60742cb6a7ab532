// Paths and the shapes built from them: segments, rectangles, circles, arcs and pie slices.
#include <cmath>

#include "pdf/NumeriPdf.h"
#include "pdf/UscitaPdf.h"
#include "pdf/clsPDFWriter.h"

namespace {

// Bezier handles of a quarter circle, as a fraction of its radius.
constexpr float kManiglia = 0.55F;

// Degrees to radians with pi cut to 3.141592: every arc point the writer puts in a file follows
// from this value, to the last digit written.
constexpr float kRadiantiPerGrado = 3.141592F / 180.0F;

// The angles the arc counter takes, counted without drawing: 0 when the step is 0, goes the
// wrong way, or stops advancing before EndAngle (a single-precision counter stalls once its
// value dwarfs the step).
std::int64_t PuntiArco(float inizio, float fine, float passo) {
    if (passo == 0 || !std::isfinite(passo)) return 0;
    std::int64_t punti = 0;
    for (float h = inizio; passo > 0 ? h <= fine : h >= fine;) {
        ++punti;
        const float dopo = h + passo;
        if (dopo == h) return 0;
        h = dopo;
    }
    return punti;
}

}  // namespace

bool clsPDFWriter::ScriviPunti(std::initializer_list<float> coordinate,
                               std::string_view operatore) {
    if (!Scrivibile() || !InStream()) return false;
    UscitaPdf& file = *OutputFile_;
    for (const float v : coordinate) {
        file.Scrivi(TestoNumero(ToPoints(v), 3));
        file.Scrivi(" ");
    }
    file.Scrivi(operatore);
    file.Scrivi("\r\n");
    return ControllaScrittura();
}

bool clsPDFWriter::PaintPath(int Options) {
    const int o = Options & 7;
    if (o == 7) return WriteLine("b");
    if ((o & 5) == 5) return WriteLine("B");
    // A fill closes the subpath by itself.
    if ((o & 4) != 0) return WriteLine("f");
    bool riuscito = !Fallito();
    if ((o & 2) != 0) riuscito = WriteLine("h");
    if ((o & 1) != 0) riuscito = WriteLine("S");
    return riuscito;
}

bool clsPDFWriter::MoveTo(float x, float y) {
    return ScriviPunti({x, y}, "m");
}

bool clsPDFWriter::LineTo(float x, float y, int Options) {
    return ScriviPunti({x, y}, "l") && PaintPath(Options);
}

bool clsPDFWriter::Curve(float x1, float y1, float X2, float Y2, float X3, float Y3, int Options) {
    return ScriviPunti({x1, y1, X2, Y2, X3, Y3}, "c") && PaintPath(Options);
}

bool clsPDFWriter::Rectangle(float x, float y, float xdim, float ydim, int Options, float Ray) {
    if (!Scrivibile() || !InStream()) return false;
    // Whatever path was left open ends here unpainted.
    WriteLine("n");
    if (!(Ray > 0)) return ScriviPunti({x, y, xdim, ydim}, "re") && PaintPath(Options);

    float r = Ray;
    if (xdim / 2 < r) r = xdim / 2;
    if (ydim / 2 < r) r = ydim / 2;
    const float d = r * kManiglia;
    // Counter-clockwise from the bottom edge, ending where it began.
    MoveTo(x + r, y);
    LineTo(x + xdim - r, y, 0);
    Curve((x + xdim - r) + d, y, x + xdim, (y + r) - d, x + xdim, y + r, 0);
    LineTo(x + xdim, y + ydim - r, 0);
    Curve(x + xdim, (y + ydim - r) + d, (x + xdim - r) + d, y + ydim, x + xdim - r, y + ydim, 0);
    LineTo(x + r, y + ydim, 0);
    Curve((x + r) - d, y + ydim, x, (y + ydim - r) + d, x, y + ydim - r, 0);
    LineTo(x, y + r, 0);
    Curve(x, (y + r) - d, (x + r) - d, y, x + r, y, 0);
    return PaintPath(Options);
}

bool clsPDFWriter::DrawCircle(float x, float y, float Ray, int Options) {
    if (!Scrivibile() || !InStream()) return false;
    const float r = Ray;
    const float k = kManiglia * r;
    // From the lowest point, counter-clockwise.
    MoveTo(x, y - r);
    Curve(x + k, y - r, x + r, y - k, x + r, y, 0);
    Curve(x + r, y + k, x + k, y + r, x, y + r, 0);
    Curve(x - k, y + r, x - r, y + k, x - r, y, 0);
    Curve(x - r, y - k, x - k, y - r, x, y - r, 0);
    return PaintPath(Options);
}

bool clsPDFWriter::Arc(float x, float y, float Ray, float StartAngle, float EndAngle, float Ratio,
                       bool Pie, float Rotate, int Quality, int Options) {
    if (!Scrivibile() || !InStream()) return false;
    const auto passo = static_cast<float>(Quality);
    const std::int64_t punti = PuntiArco(StartAngle, EndAngle, passo);
    if (punti == 0) return false;

    WriteLine("n");
    MoveTo(x, y);
    if ((Options & 4) != 0) Pie = true;
    const float t = Rotate * kRadiantiPerGrado;
    const float cosT = std::cos(t);
    const float sinT = std::sin(t);
    float h = StartAngle;
    for (std::int64_t i = 0; i < punti && !Fallito(); ++i, h += passo) {
        const float a = h * kRadiantiPerGrado;
        const float A = Ray * std::cos(a);
        const float C = Ratio * Ray * std::sin(a);
        const float px = x + A * cosT - C * sinT;
        const float py = y + A * sinT + C * cosT;
        if (!Pie && i == 0) MoveTo(px, py);
        LineTo(px, py, 0);
    }
    if (Pie) LineTo(x, y, 0);
    return PaintPath(Options);
}
