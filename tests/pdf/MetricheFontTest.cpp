// The built-in font metrics: selection, descriptors, and the widths the tables must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "pdf/clsPDFWriter.h"

namespace {

using Metodo = std::optional<FontMetrics> (*)(int);

// Adds the width of each character. Codes below FirstChar count as DefaultWidth. The cast to
// unsigned char keeps bytes above 127 indexing 128 to 255 instead of going negative.
int Somma(const FontMetrics& m, std::string_view testo) {
    int somma = 0;
    for (const char c : testo) {
        const auto codice = static_cast<unsigned char>(c);
        somma += codice >= m.FirstChar ? m.Widths[codice] : m.DefaultWidth;
    }
    return somma;
}

// The widths of codes 32 to 47.
std::array<int, 16> DaTrentadue(const FontMetrics& m) {
    // The array starts zeroed and is then filled from Widths[32] through Widths[47].
    std::array<int, 16> l{};
    for (int i = 0; i < 16; ++i)
        l[static_cast<std::size_t>(i)] = m.Widths[static_cast<std::size_t>(32 + i)];
    return l;
}

}  // namespace

// Matching ignores case and spaces, as " sym bol " and "COURIER NEW" show. A name outside the
// three families, including "Times", "Courier", "Times-Roman" and the empty string, gives the
// Arial record, never an empty one.
TEST(FontMetrics, NameSelectsTheFamily) {
    const std::pair<const char*, const char*> casi[] = {
        {"Times New Roman", "TimesNewRoman"},
        {"times new roman", "TimesNewRoman"},
        {"TimesNewRoman", "TimesNewRoman"},
        {"Courier New", "CourierNew"},
        {"COURIER NEW", "CourierNew"},
        {"Symbol", "Symbol"},
        {" sym bol ", "Symbol"},
        {"Times-Roman", "Arial"},
        {"Times", "Arial"},
        {"Courier", "Arial"},
        {"Verdana", "Arial"},
        {"Arial", "Arial"},
        {"", "Arial"},
    };
    for (const auto& [nome, base] : casi) {
        const auto m = clsPDFWriter::MetricsPerNome(nome, 0);
        ASSERT_TRUE(m) << nome;
        EXPECT_EQ(m->BaseFont, base) << nome;
    }
    // Verdana bold is Arial bold in every respect.
    EXPECT_EQ(clsPDFWriter::MetricsPerNome("Verdana", 1), clsPDFWriter::MetricsArial(1));
}

// Styles 0 to 3 are the only valid ones: 3 must give a record, while -1 and 4 give none.
TEST(FontMetrics, StylesOutsideZeroToThreeGiveNoRecord) {
    for (const Metodo metodo : {&clsPDFWriter::MetricsArial, &clsPDFWriter::MetricsTimesNewRoman,
                                &clsPDFWriter::MetricsCourierNew, &clsPDFWriter::MetricsSymbol}) {
        EXPECT_FALSE(metodo(4));
        EXPECT_FALSE(metodo(-1));
        EXPECT_TRUE(metodo(3));
    }
}

TEST(FontMetrics, RecordsOfEveryFamilyAndStyle) {
    // `primo` is the expected FirstChar, `difetto` the expected DefaultWidth, and `descrittore`
    // the exact Descriptor string, spaces included. In every case `difetto` equals the
    // /MissingWidth written in the descriptor.
    struct Caso {
        Metodo metodo;
        int stile;
        const char* base;
        int primo;
        int difetto;
        std::string descrittore;
    };
    // Tails shared by every style of a family. `simbolo` ends in a space because the per-style
    // /MaxWidth text is appended directly after it.
    const std::string corriere =
        "/Ascent 833 /Descent -300 /Leading 133 /MaxWidth 600 /AvgWidth 600";
    const std::string simbolo = "/Ascent 1005 /Descent -220 /Leading 225 ";
    const Caso casi[] = {
        {&clsPDFWriter::MetricsArial, 0, "Arial", 32, 272,
         "/Flags 32 /FontBBox [-250 -221 1190 1000] "
         "/MissingWidth 272 /StemV 80 "
         "/StemH 80 /ItalicAngle 0 /CapHeight 905 /XHeight 453 "
         "/Ascent 905 /Descent -212 /Leading 150 "
         "/MaxWidth 992 /AvgWidth 441"},
        {&clsPDFWriter::MetricsArial, 1, "Arial,Bold", 32, 311,
         "/Flags 16416 /FontBBox [-250 -212 1120 1000] "
         "/MissingWidth 311 /StemV 153 "
         "/StemH 153 /ItalicAngle 0 /CapHeight 905 /XHeight 453 "
         "/Ascent 905 /Descent -212 /Leading 150 "
         "/MaxWidth 933 /AvgWidth 479"},
        {&clsPDFWriter::MetricsArial, 2, "Arial,Italic", 32, 259,
         "/Flags 96 /FontBBox [-250 -212 1134 1000] "
         "/MissingWidth 259 /StemV 80 "
         "/StemH 80 /ItalicAngle -11 /CapHeight 905 /XHeight 453 "
         "/Ascent 905 /Descent -212 /Leading 150 "
         "/MaxWidth 945 /AvgWidth 441"},
        {&clsPDFWriter::MetricsArial, 3, "Arial,BoldItalic", 32, 311,
         "/Flags 16480 /FontBBox [-250 -212 1120 1000] "
         "/MissingWidth 311 /StemV 153 "
         "/StemH 153 /ItalicAngle -11 /CapHeight 905 /XHeight 453 "
         "/Ascent 905 /Descent -212 /Leading 150 "
         "/MaxWidth 933 /AvgWidth 479"},
        {&clsPDFWriter::MetricsTimesNewRoman, 0, "TimesNewRoman", 32, 333,
         "/Flags 34 /FontBBox [-250 -216 1200 1000] "
         "/MissingWidth 333 /StemV 73 "
         "/StemH 73 /ItalicAngle 0 /CapHeight 891 /XHeight 446 "
         "/Ascent 891 /Descent -216 /Leading 149 "
         "/MaxWidth 1000 /AvgWidth 401"},
        {&clsPDFWriter::MetricsTimesNewRoman, 1, "TimesNewRoman,Bold", 32, 333,
         "/Flags 16418 /FontBBox [-250 -216 1201 1000] "
         "/MissingWidth 333 /StemV 136 "
         "/StemH 136 /ItalicAngle 0 /CapHeight 891 /XHeight 446 "
         "/Ascent 891 /Descent -216 /Leading 149 "
         "/MaxWidth 1001 /AvgWidth 401"},
        {&clsPDFWriter::MetricsTimesNewRoman, 2, "TimesNewRoman,Italic", 32, 333,
         "/Flags 98 /FontBBox [-250 -216 1200 1000] "
         "/MissingWidth 333 /StemV 73 "
         "/StemH 73 /ItalicAngle -11 /CapHeight 891 /XHeight 446 "
         "/Ascent 891 /Descent -216 /Leading 149 "
         "/MaxWidth 1000 /AvgWidth 402"},
        {&clsPDFWriter::MetricsTimesNewRoman, 3, "TimesNewRoman,BoldItalic", 32, 333,
         "/Flags 16482 /FontBBox [-250 -216 1200 1000] "
         "/MissingWidth 333 /StemV 131 "
         "/StemH 131 /ItalicAngle -11 /CapHeight 891 /XHeight 446 "
         "/Ascent 891 /Descent -216 /Leading 149 "
         "/MaxWidth 1000 /AvgWidth 412"},
        {&clsPDFWriter::MetricsCourierNew, 0, "CourierNew", 32, 600,
         "/Flags 34 /FontBBox [-250 -300 720 1000] "
         "/MissingWidth 600 /StemV 109 "
         "/StemH 109 /ItalicAngle 0 /CapHeight 833 /XHeight 417 " +
             corriere},
        {&clsPDFWriter::MetricsCourierNew, 1, "CourierNew,Bold", 32, 600,
         "/Flags 16418 /FontBBox [-250 -300 720 1000] "
         "/MissingWidth 600 /StemV 191 "
         "/StemH 191 /ItalicAngle 0 /CapHeight 833 /XHeight 417 " +
             corriere},
        {&clsPDFWriter::MetricsCourierNew, 2, "CourierNew,Italic", 32, 600,
         "/Flags 98 /FontBBox [-250 -300 720 1000] "
         "/MissingWidth 600 /StemV 109 "
         "/StemH 109 /ItalicAngle -11 /CapHeight 833 /XHeight 417 " +
             corriere},
        {&clsPDFWriter::MetricsCourierNew, 3, "CourierNew,BoldItalic", 32, 600,
         "/Flags 16482 /FontBBox [-250 -300 720 1000] "
         "/MissingWidth 600 /StemV 191 "
         "/StemH 191 /ItalicAngle -11 /CapHeight 833 /XHeight 417 " +
             corriere},
        {&clsPDFWriter::MetricsSymbol, 0, "Symbol", 30, 332,
         "/Flags 6 /FontBBox [-250 -220 1246 1005] "
         "/MissingWidth 332 /StemV 109 "
         "/StemH 109 /ItalicAngle 0 /CapHeight 1005 /XHeight 503 " +
             simbolo + "/MaxWidth 1038 /AvgWidth 601"},
        {&clsPDFWriter::MetricsSymbol, 1, "Symbol,Bold", 30, 332,
         "/Flags 16390 /FontBBox [-250 -220 1246 1005] "
         "/MissingWidth 332 /StemV 191 "
         "/StemH 191 /ItalicAngle 0 /CapHeight 1005 /XHeight 503 " +
             simbolo + "/MaxWidth 1038 /AvgWidth 600"},
        {&clsPDFWriter::MetricsSymbol, 2, "Symbol,Italic", 30, 332,
         "/Flags 70 /FontBBox [-250 -220 1246 1005] "
         "/MissingWidth 332 /StemV 109 "
         "/StemH 109 /ItalicAngle -11 /CapHeight 1005 /XHeight 503 " +
             simbolo + "/MaxWidth 1038 /AvgWidth 600"},
        {&clsPDFWriter::MetricsSymbol, 3, "Symbol,BoldItalic", 30, 332,
         "/Flags 16454 /FontBBox [-250 -220 1246 1005] "
         "/MissingWidth 332 /StemV 191 "
         "/StemH 191 /ItalicAngle -11 /CapHeight 1005 /XHeight 503 " +
             simbolo + "/MaxWidth 1038 /AvgWidth 600"},
    };
    for (const Caso& caso : casi) {
        const auto m = caso.metodo(caso.stile);
        // ASSERT stops the test at the first style that returns no record, before it is
        // dereferenced.
        ASSERT_TRUE(m) << caso.base;
        EXPECT_EQ(m->BaseFont, caso.base);
        EXPECT_EQ(m->FirstChar, caso.primo) << caso.base;
        EXPECT_EQ(m->LastChar, 255) << caso.base;
        EXPECT_EQ(m->DefaultWidth, caso.difetto) << caso.base;
        EXPECT_EQ(m->Descriptor, caso.descrittore) << caso.base;
        // Codes below FirstChar are never filled; every code from FirstChar on has a width.
        for (int c = 0; c < caso.primo; ++c) EXPECT_EQ(m->Widths[static_cast<std::size_t>(c)], 0);
        for (int c = caso.primo; c <= 255; ++c)
            EXPECT_GT(m->Widths[static_cast<std::size_t>(c)], 0) << caso.base << " " << c;
    }
}

TEST(FontMetrics, ArialWidths) {
    const auto regolare = clsPDFWriter::MetricsArial(0);
    const auto grassetto = clsPDFWriter::MetricsArial(1);
    const auto corsivo = clsPDFWriter::MetricsArial(2);
    const auto grassettoCorsivo = clsPDFWriter::MetricsArial(3);
    // Regular and italic share one width table, and so do bold and bold italic, but the two tables
    // differ.
    EXPECT_EQ(regolare->Widths, corsivo->Widths);
    EXPECT_EQ(grassetto->Widths, grassettoCorsivo->Widths);
    EXPECT_NE(regolare->Widths, grassetto->Widths);
    EXPECT_EQ(Somma(*regolare, "Totale"), 2779);
    // The difference from the previous sum gives the colon 278 in the regular table.
    EXPECT_EQ(Somma(*regolare, "Totale:"), 3057);
    EXPECT_EQ(Somma(*grassetto, "Totale:"), 3278);
    for (const auto& m : {regolare, grassetto, corsivo, grassettoCorsivo}) {
        // The six digits are 556 each, totalling 3336. That leaves 556 for the '.' and ','
        // together, the same in all four styles.
        EXPECT_EQ(Somma(*m, "1.234,56"), 3892);
        EXPECT_EQ(m->Widths[' '], 278);
        for (int cifra = '0'; cifra <= '9'; ++cifra)
            EXPECT_EQ(m->Widths[static_cast<std::size_t>(cifra)], 556);
        // These codes have no character in Windows-1252. In Arial each one measures 750.
        for (const int c : {127, 129, 141, 143, 144, 157})
            EXPECT_EQ(m->Widths[static_cast<std::size_t>(c)], 750);
    }
    EXPECT_EQ(regolare->Widths['@'], 1015);
    EXPECT_EQ(grassetto->Widths['@'], 975);
    EXPECT_EQ(regolare->Widths[0xE0], 556);   // à
    EXPECT_EQ(grassetto->Widths[0xC8], 667);  // È
}

TEST(FontMetrics, TimesNewRomanWidths) {
    // Expected widths of codes 32 to 47, one row per style, from 0 (regular) to 3 (bold italic).
    const std::array<std::array<int, 16>, 4> daTrentadue = {{
        {250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278},
        {250, 333, 555, 500, 500, 1000, 833, 278, 333, 333, 500, 570, 250, 333, 250, 278},
        {250, 333, 420, 500, 500, 833, 778, 214, 333, 333, 500, 675, 250, 333, 250, 278},
        {250, 389, 555, 500, 500, 833, 778, 278, 333, 333, 500, 570, 250, 333, 250, 278},
    }};
    std::vector<FontMetrics> stili;
    for (int s = 0; s < 4; ++s) stili.push_back(*clsPDFWriter::MetricsTimesNewRoman(s));
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(DaTrentadue(stili[s]), daTrentadue[s]) << "style " << s;
        for (const int c : {127, 129, 141, 143, 144, 157})
            EXPECT_EQ(stili[s].Widths[static_cast<std::size_t>(c)], 778)
                << "style " << s << " code " << c;
        // Unlike Arial, all four Times New Roman tables differ pairwise.
        for (std::size_t t = s + 1; t < 4; ++t)
            EXPECT_NE(stili[s].Widths, stili[t].Widths) << s << " " << t;
    }
    EXPECT_EQ(stili[0].Widths[39], 180);
    // The quote at 39 is the narrowest width from code 32 on. The search starts at 32 because the
    // zeros below it would win.
    EXPECT_EQ(*std::min_element(stili[0].Widths.begin() + 32, stili[0].Widths.end()), 180);
    EXPECT_EQ(stili[0].Widths[255], 500);
    EXPECT_EQ(stili[1].Widths[37], 1000);
    // This search takes the whole table, zeros included, so 1000 is the largest bold width of any
    // code.
    EXPECT_EQ(*std::max_element(stili[1].Widths.begin(), stili[1].Widths.end()), 1000);
    EXPECT_EQ(stili[2].Widths[43], 675);
    EXPECT_EQ(stili[3].Widths[33], 389);
    EXPECT_EQ(stili[3].Widths[255], 444);
}

TEST(FontMetrics, CourierNewWidths) {
    for (int s = 0; s < 4; ++s) {
        const auto m = clsPDFWriter::MetricsCourierNew(s);
        // Monospaced: every code from 32 to 255 is 600, in all four styles.
        for (int c = 32; c <= 255; ++c) EXPECT_EQ(m->Widths[static_cast<std::size_t>(c)], 600);
    }
}

TEST(FontMetrics, SymbolWidths) {
    const auto m = clsPDFWriter::MetricsSymbol(0);
    // All four Symbol styles share one width table, even though their descriptors differ.
    for (int s = 1; s < 4; ++s) EXPECT_EQ(clsPDFWriter::MetricsSymbol(s)->Widths, m->Widths);
    EXPECT_EQ(m->Widths[30], 600);
    EXPECT_EQ(m->Widths[31], 600);
    const std::array<int, 16> daTrentadue = {250, 333, 713, 500, 549, 833, 778, 439,
                                             333, 333, 500, 549, 250, 549, 250, 278};
    EXPECT_EQ(DaTrentadue(*m), daTrentadue);
    // Codes 127 to 160 are 34 values; with 30, 31, 240 and 255 the set holds 38. The ASSERT
    // confirms that count before the loop relies on it.
    std::set<int> seicento = {30, 31, 240, 255};
    for (int c = 127; c <= 160; ++c) seicento.insert(c);
    ASSERT_EQ(seicento.size(), 38U);
    for (const int c : seicento) EXPECT_EQ(m->Widths[static_cast<std::size_t>(c)], 600) << c;
    // The searches start at FirstChar 30, so the zero widths below it are left out.
    const auto inizio = m->Widths.begin() + 30;
    EXPECT_EQ(*std::min_element(inizio, m->Widths.end()), 167);
    EXPECT_EQ(std::count(inizio, m->Widths.end(), 167), 1);
    EXPECT_EQ(m->Widths[164], 167);
    EXPECT_EQ(*std::max_element(inizio, m->Widths.end()), 1042);
    EXPECT_EQ(std::count(inizio, m->Widths.end(), 1042), 2);
    EXPECT_EQ(m->Widths[171], 1042);
    EXPECT_EQ(m->Widths[219], 1042);
}

TEST(FontMetrics, ControlCodesMeasureTheDefaultWidth) {
    clsPDFWriter w;
    std::string nome = "/dev/null";
    // The output is written to the null device and discarded. Only the measurements matter.
    ASSERT_TRUE(w.InitPDFFile(nome));
    const std::pair<const char*, int> stili[] = {{"A0", 0}, {"A1", 1}, {"A2", 2}, {"A3", 3}};
    for (const auto& [risorsa, stile] : stili) ASSERT_TRUE(w.LoadFont(risorsa, "Arial", stile));
    ASSERT_TRUE(w.LoadFont("S0", "Symbol", 0));
    // At 1000 points a width in thousandths is a length in points.
    const std::string tab = "\t";
    const std::string nul(1, '\0');
    // Tab (9) and NUL are below Arial's FirstChar of 32, so each measures the style's
    // DefaultWidth: 272, 311, 259 or 311.
    EXPECT_EQ(w.Length(tab, "A0", 1000), 272);
    EXPECT_EQ(w.Length(nul, "A0", 1000), 272);
    EXPECT_EQ(w.Length(tab, "A1", 1000), 311);
    EXPECT_EQ(w.Length(tab, "A2", 1000), 259);
    EXPECT_EQ(w.Length(tab, "A3", 1000), 311);
    EXPECT_EQ(w.Length(" ", "A3", 1000), 278);
    // 0x1E is 30, Symbol's FirstChar, so it takes its table width of 600. 0x1D is 29, just below
    // it, so it falls back to DefaultWidth 332.
    EXPECT_EQ(w.Length("\x1E", "S0", 1000), 600);
    EXPECT_EQ(w.Length("\x1D", "S0", 1000), 332);
    // The file must also close successfully after these loads and measurements.
    EXPECT_TRUE(w.ClosePDFFile());
}
