// The built-in metrics of the four font families, in four styles each.
#include <array>

#include "pdf/LarghezzeFont.h"
#include "pdf/clsPDFWriter.h"

namespace {

// Indexed by style: 0 regular, 1 bold, 2 italic, 3 bold italic.
constexpr std::array<const char*, 4> kSuffissi = {"", ",Bold", ",Italic", ",BoldItalic"};

// Each Metrics function refuses styles outside 0 to 3 before using the style to index its
// four-entry tables.
bool StileValido(int style) {
    return style >= 0 && style <= 3;
}

// Builds one FontMetrics. The style suffix is joined to the base name, so "Arial" with style 3
// gives "Arial,BoldItalic". The widths are copied to their codes starting at primo, and the
// descriptor text is kept whole for the FontDescriptor object.
template <std::size_t N>
FontMetrics Record(std::string base, int style, int primo, int difetto, std::string descrittore,
                   const std::array<std::int16_t, N>& larghezze) {
    FontMetrics m;
    m.BaseFont = std::move(base) + kSuffissi[static_cast<std::size_t>(style)];
    m.FirstChar = static_cast<std::uint8_t>(primo);
    m.LastChar = 255;
    m.Descriptor = std::move(descrittore);
    m.DefaultWidth = difetto;
    // A 224-entry table starting at 32 fills codes 32 to 255, matching LastChar; a 226-entry table
    // starting at 30 fills codes 30 to 255.
    for (std::size_t i = 0; i < N; ++i)
        m.Widths[static_cast<std::size_t>(primo) + i] = larghezze[i];
    return m;
}

}  // namespace

// Arial has a descriptor and a default width for each style, but only two width tables: styles 1
// and 3 take the bold one, styles 0 and 2 the regular one.
std::optional<FontMetrics> clsPDFWriter::MetricsArial(int style) {
    if (!StileValido(style)) return std::nullopt;
    // LoadFont pastes each descriptor string as it stands into the descriptor dictionary, so each
    // must stay a run of valid dictionary entries.
    static constexpr std::array<const char*, 4> kDescrittori = {
        "/Flags 32 /FontBBox [-250 -221 1190 1000] /MissingWidth 272 /StemV 80 /StemH 80 "
        "/ItalicAngle 0 /CapHeight 905 /XHeight 453 /Ascent 905 /Descent -212 /Leading 150 "
        "/MaxWidth 992 /AvgWidth 441",
        "/Flags 16416 /FontBBox [-250 -212 1120 1000] /MissingWidth 311 /StemV 153 /StemH 153 "
        "/ItalicAngle 0 /CapHeight 905 /XHeight 453 /Ascent 905 /Descent -212 /Leading 150 "
        "/MaxWidth 933 /AvgWidth 479",
        "/Flags 96 /FontBBox [-250 -212 1134 1000] /MissingWidth 259 /StemV 80 /StemH 80 "
        "/ItalicAngle -11 /CapHeight 905 /XHeight 453 /Ascent 905 /Descent -212 /Leading 150 "
        "/MaxWidth 945 /AvgWidth 441",
        "/Flags 16480 /FontBBox [-250 -212 1120 1000] /MissingWidth 311 /StemV 153 /StemH 153 "
        "/ItalicAngle -11 /CapHeight 905 /XHeight 453 /Ascent 905 /Descent -212 /Leading 150 "
        "/MaxWidth 933 /AvgWidth 479",
    };
    // Default widths by style; each equals its descriptor's MissingWidth.
    static constexpr std::array<int, 4> kDifetto = {272, 311, 259, 311};
    const auto s = static_cast<std::size_t>(style);
    const bool grassetto = style == 1 || style == 3;
    return Record("Arial", style, 32, kDifetto[s], kDescrittori[s],
                  grassetto ? LarghezzeFont::kArialGrassetto : LarghezzeFont::kArialNormale);
}

// One width table and one descriptor per style; the default width is 333 for all four styles.
std::optional<FontMetrics> clsPDFWriter::MetricsTimesNewRoman(int style) {
    if (!StileValido(style)) return std::nullopt;
    static constexpr std::array<const char*, 4> kDescrittori = {
        "/Flags 34 /FontBBox [-250 -216 1200 1000] /MissingWidth 333 /StemV 73 /StemH 73 "
        "/ItalicAngle 0 /CapHeight 891 /XHeight 446 /Ascent 891 /Descent -216 /Leading 149 "
        "/MaxWidth 1000 /AvgWidth 401",
        "/Flags 16418 /FontBBox [-250 -216 1201 1000] /MissingWidth 333 /StemV 136 /StemH 136 "
        "/ItalicAngle 0 /CapHeight 891 /XHeight 446 /Ascent 891 /Descent -216 /Leading 149 "
        "/MaxWidth 1001 /AvgWidth 401",
        "/Flags 98 /FontBBox [-250 -216 1200 1000] /MissingWidth 333 /StemV 73 /StemH 73 "
        "/ItalicAngle -11 /CapHeight 891 /XHeight 446 /Ascent 891 /Descent -216 /Leading 149 "
        "/MaxWidth 1000 /AvgWidth 402",
        "/Flags 16482 /FontBBox [-250 -216 1200 1000] /MissingWidth 333 /StemV 131 /StemH 131 "
        "/ItalicAngle -11 /CapHeight 891 /XHeight 446 /Ascent 891 /Descent -216 /Leading 149 "
        "/MaxWidth 1000 /AvgWidth 412",
    };
    const auto s = static_cast<std::size_t>(style);
    return Record("TimesNewRoman", style, 32, 333, kDescrittori[s],
                  LarghezzeFont::kTimesNewRoman[s]);
}

// Every code is 600 wide in every style, so the table is filled here instead of being stored.
std::optional<FontMetrics> clsPDFWriter::MetricsCourierNew(int style) {
    if (!StileValido(style)) return std::nullopt;
    static constexpr std::array<const char*, 4> kDescrittori = {
        "/Flags 34 /FontBBox [-250 -300 720 1000] /MissingWidth 600 /StemV 109 /StemH 109 "
        "/ItalicAngle 0 /CapHeight 833 /XHeight 417 /Ascent 833 /Descent -300 /Leading 133 "
        "/MaxWidth 600 /AvgWidth 600",
        "/Flags 16418 /FontBBox [-250 -300 720 1000] /MissingWidth 600 /StemV 191 /StemH 191 "
        "/ItalicAngle 0 /CapHeight 833 /XHeight 417 /Ascent 833 /Descent -300 /Leading 133 "
        "/MaxWidth 600 /AvgWidth 600",
        "/Flags 98 /FontBBox [-250 -300 720 1000] /MissingWidth 600 /StemV 109 /StemH 109 "
        "/ItalicAngle -11 /CapHeight 833 /XHeight 417 /Ascent 833 /Descent -300 /Leading 133 "
        "/MaxWidth 600 /AvgWidth 600",
        "/Flags 16482 /FontBBox [-250 -300 720 1000] /MissingWidth 600 /StemV 191 /StemH 191 "
        "/ItalicAngle -11 /CapHeight 833 /XHeight 417 /Ascent 833 /Descent -300 /Leading 133 "
        "/MaxWidth 600 /AvgWidth 600",
    };
    LarghezzeFont::Tabella224 larghezze;
    larghezze.fill(600);
    return Record("CourierNew", style, 32, 600, kDescrittori[static_cast<std::size_t>(style)],
                  larghezze);
}

// One width table serves all four styles. It starts at code 30 instead of 32, and the default
// width is 332.
std::optional<FontMetrics> clsPDFWriter::MetricsSymbol(int style) {
    if (!StileValido(style)) return std::nullopt;
    static constexpr std::array<const char*, 4> kDescrittori = {
        "/Flags 6 /FontBBox [-250 -220 1246 1005] /MissingWidth 332 /StemV 109 /StemH 109 "
        "/ItalicAngle 0 /CapHeight 1005 /XHeight 503 /Ascent 1005 /Descent -220 /Leading 225 "
        "/MaxWidth 1038 /AvgWidth 601",
        "/Flags 16390 /FontBBox [-250 -220 1246 1005] /MissingWidth 332 /StemV 191 /StemH 191 "
        "/ItalicAngle 0 /CapHeight 1005 /XHeight 503 /Ascent 1005 /Descent -220 /Leading 225 "
        "/MaxWidth 1038 /AvgWidth 600",
        "/Flags 70 /FontBBox [-250 -220 1246 1005] /MissingWidth 332 /StemV 109 /StemH 109 "
        "/ItalicAngle -11 /CapHeight 1005 /XHeight 503 /Ascent 1005 /Descent -220 /Leading 225 "
        "/MaxWidth 1038 /AvgWidth 600",
        "/Flags 16454 /FontBBox [-250 -220 1246 1005] /MissingWidth 332 /StemV 191 /StemH 191 "
        "/ItalicAngle -11 /CapHeight 1005 /XHeight 503 /Ascent 1005 /Descent -220 /Leading 225 "
        "/MaxWidth 1038 /AvgWidth 600",
    };
    return Record("Symbol", style, 30, 332, kDescrittori[static_cast<std::size_t>(style)],
                  LarghezzeFont::kSymbol);
}

// Spaces are dropped and ASCII letters upper-cased, so "Times New Roman" and "timesnewroman" find
// the same family. Any other name, the empty one included, gets Arial.
std::optional<FontMetrics> clsPDFWriter::MetricsPerNome(std::string_view BaseFont, int style) {
    std::string nome;
    for (const char c : BaseFont)
        if (c != ' ') nome += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (nome == "TIMESNEWROMAN") return MetricsTimesNewRoman(style);
    if (nome == "COURIERNEW") return MetricsCourierNew(style);
    if (nome == "SYMBOL") return MetricsSymbol(style);
    return MetricsArial(style);
}
