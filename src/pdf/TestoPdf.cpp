// Text on the page: drawing, measuring, and the text state.
#include <cmath>

#include "frame/Cp1252.h"
#include "pdf/NomiPdf.h"
#include "pdf/clsPDFWriter.h"

namespace {

bool UgualiSenzaMaiuscole(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

const FontMetrics* clsPDFWriter::FontMisurato(std::string_view FontName) const {
    for (const auto& [nome, metriche] : LoadedFonts_)
        if (UgualiSenzaMaiuscole(nome, FontName)) return &metriche;
    return nullptr;
}

float clsPDFWriter::LunghezzaPunti(std::string_view testo, const FontMetrics* font,
                                   float Fontsize) const {
    if (font == nullptr) return 0;
    std::int64_t somma = 0;
    std::int64_t spazi = 0;
    for (const char c : testo) {
        const auto codice = static_cast<unsigned char>(c);
        somma += (codice >= font->FirstChar && codice <= font->LastChar) ? font->Widths[codice]
                                                                         : font->DefaultWidth;
        if (codice == ' ') ++spazi;
    }
    const auto caratteri = static_cast<float>(testo.size());
    return (static_cast<float>(somma) * Fontsize / 1000.0F +
            static_cast<float>(spazi) * WordSpacing_ + caratteri * CharSpacing_) *
           TextScaling_ / 100.0F;
}

float clsPDFWriter::Length(std::string_view Phrase, std::string_view FontName,
                           float Fontsize) const {
    const FontMetrics* font = FontMisurato(FontName);
    if (font == nullptr) return 0;
    return FromPoints(LunghezzaPunti(Cp1252::DaUtf8(Phrase), font, Fontsize));
}

bool clsPDFWriter::DrawText(float x, float y, std::string_view strTemp, std::string_view FontName,
                            float Fontsize, int Align, float Rotate) {
    if (!Scrivibile() || !InStream() || !NomePdfValido(FontName)) return false;
    const std::string testo = Cp1252::DaUtf8(strTemp);
    if (Align == 1 || Align == 2) {
        const float larghezza = FromPoints(LunghezzaPunti(testo, FontMisurato(FontName), Fontsize));
        x = Align == 1 ? x - larghezza : x - larghezza / 2;
    }
    const std::string X = FormatNum(ToPoints(x), 3);
    const std::string Y = FormatNum(ToPoints(y), 3);
    WriteLine("BT");
    WriteLine({"/", FontName, " ", FormatNum(Fontsize, 3), " Tf"});
    if (Rotate == 0) {
        WriteLine({X, " ", Y, " Td"});
    } else {
        // The angle is taken as the original program took it, with pi cut to 3.141592.
        const float fattore = 3.141592F / 180.0F;
        const float a = Rotate * fattore;
        const float c = std::cos(a);
        const float s = std::sin(a);
        WriteLine({FormatNum(c, 3), " ", FormatNum(s, 3), " ", FormatNum(-s, 3), " ",
                   FormatNum(c, 3), " ", X, " ", Y, " Tm"});
    }
    WriteLine({"(", EscapeText(testo), ") Tj"});
    return WriteLine("ET");
}

bool clsPDFWriter::SetWordSpacing(float W) {
    if (!Scrivibile() || !InStream()) return false;
    WordSpacing_ = W;
    return WriteLine({FormatNum(W, 3), " Tw"});
}

bool clsPDFWriter::SetCharSpacing(float W) {
    if (!Scrivibile() || !InStream()) return false;
    CharSpacing_ = W;
    return WriteLine({FormatNum(W, 3), " Tc"});
}

bool clsPDFWriter::SetTextHorizontalScaling(float W) {
    if (!Scrivibile() || !InStream()) return false;
    TextScaling_ = W;
    return WriteLine({FormatNum(W, 3), " Tz"});
}

bool clsPDFWriter::SetTextRenderingMode(float W) {
    if (!Scrivibile() || !InStream() || !(W >= 0 && W <= 2)) return false;
    return WriteLine({FormatNum(W, 3), " Tr"});
}
