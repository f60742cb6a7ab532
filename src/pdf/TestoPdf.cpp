// Text on the page: drawing, measuring, and the text state.
#include <algorithm>
#include <cmath>

#include "frame/Cp1252.h"
#include "pdf/NomiPdf.h"
#include "pdf/NumeriPdf.h"
#include "pdf/UscitaPdf.h"
#include "pdf/clsPDFWriter.h"

namespace {

// Only ASCII letters are folded to capitals; every other byte, including UTF-8 bytes, must match
// exactly, and names of different lengths never match.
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

// Linear search that returns the first font with widths whose name matches ignoring case; null for
// a font registered without widths or never registered.
const FontMetrics* clsPDFWriter::FontMisurato(std::string_view FontName) const {
    for (const auto& [nome, metriche] : LoadedFonts_)
        if (UgualiSenzaMaiuscole(nome, FontName)) return &metriche;
    return nullptr;
}

bool clsPDFWriter::NomeFontLibero(std::string_view Name) const {
    return std::none_of(NomiFont_.begin(), NomiFont_.end(),
                        [&](const std::string& nome) { return UgualiSenzaMaiuscole(nome, Name); });
}

float clsPDFWriter::LunghezzaPunti(std::string_view testo, const FontMetrics* font,
                                   float Fontsize) const {
    // Widths are thousandths of the font size, read at the byte's own value when it lies in
    // FirstChar..LastChar, else DefaultWidth. Each space adds WordSpacing_, each byte
    // CharSpacing_, and the sum is scaled by TextScaling_ percent: "a b" with widths 500, 250, 500
    // at size 10 and no spacing gives 1250 * 10 / 1000 = 12.5 points.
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

// The result may point into `spazio`, so the caller must keep that string alive while it uses the
// view.
std::string_view clsPDFWriter::InCp1252(std::string_view utf8, std::string& spazio) {
    const auto ascii = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]) < 0x80; };
    std::size_t i = 0;
    while (i < utf8.size() && ascii(i)) ++i;
    if (i == utf8.size()) return utf8;
    // Plain ASCII runs are copied; the runs between them go through the code page.
    spazio.assign(utf8.substr(0, i));
    // Alternates one non-ASCII run, converted, with the ASCII run after it, appended as is, until
    // the end.
    while (i < utf8.size()) {
        std::size_t j = i;
        while (j < utf8.size() && !ascii(j)) ++j;
        spazio += Cp1252::DaUtf8(utf8.substr(i, j - i));
        for (i = j; j < utf8.size() && ascii(j);) ++j;
        spazio.append(utf8.substr(i, j - i));
        i = j;
    }
    return spazio;
}

// Each special byte gets a backslash in front; inizio stays on that byte so it goes out with the
// next chunk, so "a(b" becomes "a\(b".
void clsPDFWriter::ScriviStringa(std::string_view byte) {
    std::size_t inizio = 0;
    for (std::size_t i = 0; i < byte.size(); ++i) {
        const char c = byte[i];
        if (c == '\\' || c == '(' || c == ')') {
            OutputFile_->Scrivi(byte.substr(inizio, i - inizio));
            OutputFile_->Scrivi("\\");
            inizio = i;
        }
    }
    OutputFile_->Scrivi(byte.substr(inizio));
}

float clsPDFWriter::Length(std::string_view Phrase, std::string_view FontName,
                           float Fontsize) const {
    const FontMetrics* font = FontMisurato(FontName);
    // An unknown font, or one without widths, measures 0 without converting the text.
    if (font == nullptr) return 0;
    std::string spazio;
    return FromPoints(LunghezzaPunti(InCp1252(Phrase, spazio), font, Fontsize));
}

bool clsPDFWriter::DrawText(float x, float y, std::string_view strTemp, std::string_view FontName,
                            float Fontsize, int Align, float Rotate) {
    if (!Scrivibile() || !InStream() || !NomePdfValido(FontName)) return false;
    // Converted into the member buffer so repeated calls reuse its storage; the width and the
    // written bytes both come from this converted text.
    const std::string_view testo = InCp1252(strTemp, TestoCp1252_);
    if (Align == 1 || Align == 2) {
        // For a font without widths the width is 0 and x stays put; Align 1 moves x left by the
        // whole width, 2 by half of it.
        const float larghezza = FromPoints(LunghezzaPunti(testo, FontMisurato(FontName), Fontsize));
        x = Align == 1 ? x - larghezza : x - larghezza / 2;
    }
    UscitaPdf& file = *OutputFile_;
    file.Scrivi("BT\r\n/");
    file.Scrivi(FontName);
    file.Scrivi(" ");
    file.Scrivi(TestoNumero(Fontsize, 3));
    file.Scrivi(" Tf\r\n");
    if (Rotate != 0) {
        // Degrees to radians with pi cut to 3.141592, so rotated text sits where the layouts expect it.
        const float fattore = 3.141592F / 180.0F;
        const float a = Rotate * fattore;
        const float c = std::cos(a);
        const float s = std::sin(a);
        // These are the first four entries of the text matrix; followed by x and y they form a
        // full Tm, while unrotated text gets only a Td offset.
        for (const float v : {c, s, -s, c}) {
            file.Scrivi(TestoNumero(v, 3));
            file.Scrivi(" ");
        }
    }
    file.Scrivi(TestoNumero(ToPoints(x), 3));
    file.Scrivi(" ");
    file.Scrivi(TestoNumero(ToPoints(y), 3));
    file.Scrivi(Rotate != 0 ? " Tm\r\n(" : " Td\r\n(");
    ScriviStringa(testo);
    file.Scrivi(") Tj\r\nET\r\n");
    // The pieces above go straight to the output object, so the write is checked once here for the
    // whole block.
    return ControllaScrittura();
}

bool clsPDFWriter::SetWordSpacing(float W) {
    if (!Scrivibile() || !InStream()) return false;
    // The copy used by Length is stored before the write, so it changes even when the write fails.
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
    // The negated range test also refuses NaN.
    if (!Scrivibile() || !InStream() || !(W >= 0 && W <= 2)) return false;
    return WriteLine({FormatNum(W, 3), " Tr"});
}
