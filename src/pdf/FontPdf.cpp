// Font resources: standard fonts the viewer supplies, and fonts described by built-in metrics.
#include <string>

#include "pdf/NomiPdf.h"
#include "pdf/clsPDFWriter.h"

// Registers a font the viewer provides, by name alone, as a Type1 font with no widths or
// descriptor. The font is listed under Name in FontsList_ and NomiFont_, so a later call with the
// same Name is refused.
bool clsPDFWriter::LoadFontStandard(std::string_view Name, std::string_view BaseFont, int Options) {
    if (!Scrivibile() || Stato_ != Stato::Aperto) return false;
    std::string base;
    // Spaces are dropped and a style suffix is added, so "Times New Roman" with Options 1 becomes
    // "TimesNewRoman,Bold". Options other than 1 to 3 add nothing.
    for (const char c : BaseFont)
        if (c != ' ') base += c;
    if (Options == 1) base += ",Bold";
    if (Options == 2) base += ",Italic";
    if (Options == 3) base += ",BoldItalic";
    // The built name is checked as well, since BaseFont may bring characters that cannot follow
    // "/".
    if (!NomePdfValido(Name) || !NomeFontLibero(Name) || !NomePdfValido(base)) return false;

    const std::int64_t n = BeginObj(0);
    WriteLine({"<< /Type /Font /Subtype /Type1 /Name /", Name, " /BaseFont /", base,
               " /Encoding /WinAnsiEncoding >>"});
    EndObj();
    FontsList_ += "/" + std::string(Name) + " " + std::to_string(n) + " 0 R \r";
    NomiFont_.emplace_back(Name);
    return !Fallito();
}

// Writes metrics only, with no glyph data: a TrueType font dictionary with the built-in widths,
// and a descriptor object numbered n + 1 written straight after it. A style outside 0 to 3 makes
// MetricsPerNome return nothing, and the call fails.
bool clsPDFWriter::LoadFont(std::string_view Name, std::string_view BaseFont, int Options) {
    if (!Scrivibile() || Stato_ != Stato::Aperto || !NomePdfValido(Name) || !NomeFontLibero(Name))
        return false;
    std::optional<FontMetrics> metriche = MetricsPerNome(BaseFont, Options);
    if (!metriche) return false;
    const FontMetrics& m = *metriche;

    const std::int64_t n = BeginObj(0);
    const std::string descrittore = std::to_string(n + 1);
    WriteLine({"<< /Type /Font \r/Subtype /TrueType\r/Name /", Name, "\r/BaseFont /", m.BaseFont,
               "\r/FirstChar ", std::to_string(m.FirstChar), "\r/LastChar ",
               std::to_string(m.LastChar), "\r/FontDescriptor ", descrittore,
               " 0 R\r/Encoding /WinAnsiEncoding\r/Widths ["});
    std::string riga;
    // Widths go sixteen to a line; codes 32 to 255 are 224 widths, which makes fourteen full
    // lines.
    for (int codice = m.FirstChar; codice <= m.LastChar; ++codice) {
        riga += std::to_string(m.Widths[static_cast<std::size_t>(codice)]);
        riga += ' ';
        if ((codice - m.FirstChar + 1) % 16 == 0 || codice == m.LastChar) {
            WriteLine(riga);
            riga.clear();
        }
    }
    WriteLine("] >>");
    EndObj();
    FontsList_ += "/" + std::string(Name) + " " + std::to_string(n) + " 0 R \r";
    NomiFont_.emplace_back(Name);

    BeginObj(n + 1);
    WriteLine({"<<\r/Type /FontDescriptor\r/FontName /", m.BaseFont, "\r", m.Descriptor, "\r>>"});
    EndObj();
    // The metrics are moved into LoadedFonts_ only after m's last use, because m refers to them.
    LoadedFonts_.emplace_back(std::string(Name), std::move(*metriche));
    return !Fallito();
}
