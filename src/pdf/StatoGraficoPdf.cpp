// The graphics state: colours, dashes and the look of lines.
#include <string>

#include "pdf/NumeriPdf.h"
#include "pdf/clsPDFWriter.h"

namespace {

struct Colore {
    bool grigio = false;
    double componenti[3] = {0, 0, 0};
};

// -255 to 0 is a gray level; anything else is blue, green and red bytes, red lowest, taken apart
// with truncating division. A value whose parts come out negative is no colour at all.
std::optional<Colore> Scomponi(std::int32_t rgb) {
    Colore c;
    if (rgb >= -255 && rgb <= 0) {
        c.grigio = true;
        c.componenti[0] = -static_cast<double>(rgb) / 255;
        return c;
    }
    const std::int32_t parti[3] = {rgb % 256, (rgb / 256) % 256, (rgb / 65536) % 256};
    for (int i = 0; i < 3; ++i) {
        if (parti[i] < 0) return std::nullopt;
        c.componenti[i] = static_cast<double>(parti[i]) / 255;
    }
    return c;
}

}  // namespace

bool clsPDFWriter::SetColorStroke(std::int32_t rgb) {
    if (!Scrivibile() || !InStream()) return false;
    const auto c = Scomponi(rgb);
    if (!c) return false;
    if (c->grigio) return WriteLine({FormatNum(c->componenti[0], 3), " G"});
    return WriteLine({FormatNum(c->componenti[0], 3), " ", FormatNum(c->componenti[1], 3), " ",
                      FormatNum(c->componenti[2], 3), " RG"});
}

bool clsPDFWriter::SetColorFill(std::int32_t rgb) {
    if (!Scrivibile() || !InStream()) return false;
    const auto c = Scomponi(rgb);
    if (!c) return false;
    if (c->grigio) return WriteLine({FormatNum(c->componenti[0], 3), " g"});
    return WriteLine({FormatNum(c->componenti[0], 3), " ", FormatNum(c->componenti[1], 3), " ",
                      FormatNum(c->componenti[2], 3), " rg"});
}

bool clsPDFWriter::SetDash(float dash_on, float dash_off) {
    if (!Scrivibile() || !InStream() || dash_on < 0 || dash_off < 0) return false;
    const NumeroPdf acceso = TestoNumero(ToPoints(dash_on), 3);
    const NumeroPdf spento = TestoNumero(ToPoints(dash_off), 3);
    // A pattern of zeros only is no pattern for a viewer: it stands for solid lines.
    if (std::string_view(acceso) == "0" && std::string_view(spento) == "0")
        return WriteLine("[ ] 0 d");
    return WriteLine({"[", acceso, " ", spento, "] 0 d"});
}

bool clsPDFWriter::SetLineWidth(float W) {
    if (!Scrivibile() || !InStream()) return false;
    return WriteLine({TestoNumero(ToPoints(W), 3), " w"});
}

bool clsPDFWriter::SetLineCap(int W) {
    if (!Scrivibile() || !InStream() || W < 0 || W > 2) return false;
    return WriteLine({std::to_string(W), " J"});
}

bool clsPDFWriter::SetLineJoin(int W) {
    if (!Scrivibile() || !InStream() || W < 0 || W > 2) return false;
    return WriteLine({std::to_string(W), " j"});
}

bool clsPDFWriter::SetMiterLimit(float W) {
    if (!Scrivibile() || !InStream() || !(W >= 1)) return false;
    return WriteLine({TestoNumero(W, 3), " M"});
}
