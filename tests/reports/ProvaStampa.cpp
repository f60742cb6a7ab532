/*
 * Reads a report's PDF back for the tests. Pages are counted by their page-object markers. Each
 * page's content lines from ContenutoPagina are replayed while the last Tf font and size and the
 * last Td position are kept. Every Tj becomes a Scritta whose text is turned from Cp1252 into
 * UTF-8 and whose end is measured with the writer's Arial metrics. Rules are horizontal
 * move-and-line pairs, coordinates become centimetres through kPunti, and layout text, page images
 * and the fixed test date sit beside these.
 */
#include "ProvaStampa.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "frame/Cp1252.h"
#include "pdf/clsPDFWriter.h"

namespace {

// Points per centimetre: 72 / 2.54.
constexpr float kPunti = 28.346457F;

// Wraps a path in single quotes for the shell; each quote inside becomes '\'', so a'b turns into
// 'a'\''b'.
std::string Apici(const std::filesystem::path& p) {
    std::string t = "'";
    for (const char c : p.string()) t += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return t + "'";
}

// The bytes of a literal string "(...)" without its escapes.
std::string Letterale(const std::string& r) {
    // Index 0 is the opening parenthesis and the last ')' ends the string; a backslash is dropped
    // and the byte after it kept, so (a\)b) gives a)b.
    std::string t;
    const std::size_t fine = r.rfind(')');
    for (std::size_t i = 1; i < fine; ++i) {
        if (r[i] == '\\' && i + 1 < fine) ++i;
        t += r[i];
    }
    return t;
}

float Larghezza(const std::string& font, float corpo, const std::string& cp1252) {
    // Fnt2 and Fnt6 use Arial style 1, Fnt3 style 2, Fnt4 style 3, and any other font style 0.
    int stile = 0;
    if (font == "Fnt2" || font == "Fnt6") stile = 1;
    if (font == "Fnt3") stile = 2;
    if (font == "Fnt4") stile = 3;
    const auto m = clsPDFWriter::MetricsArial(stile);
    float w = 0;
    for (const unsigned char c : cp1252) {
        w += static_cast<float>(c >= m->FirstChar && c <= m->LastChar ? m->Widths[c]
                                                                      : m->DefaultWidth);
    }
    // Widths are in thousandths of the font size: a sum of 5000 at 10 points is 50 points, about
    // 1.76 cm.
    return w * corpo / 1000 / kPunti;
}

}  // namespace

int Pagine(const std::filesystem::path& pdf) {
    const std::string b = LeggiFile(pdf);
    int n = 0;
    // The carriage return after "/Type /Page" keeps "/Type /Pages" out of the count.
    for (std::size_t p = b.find("/Type /Page\r"); p != std::string::npos;
         p = b.find("/Type /Page\r", p + 1))
        ++n;
    return n;
}

std::vector<Scritta> Scritte(const std::filesystem::path& pdf) {
    const std::string b = LeggiFile(pdf);
    std::vector<Scritta> tutte;
    const int n = Pagine(pdf);
    for (int k = 1; k <= n; ++k) {
        // One Scritta per page carries the font, size and position from line to line, and each Tj
        // pushes a copy.
        Scritta s;
        s.pagina = k;
        for (const std::string& r : ContenutoPagina(b, k)) {
            if (r.size() > 3 && r.compare(r.size() - 3, 3, " Tf") == 0) {
                // Skipping the first byte drops the slash of the font name.
                std::istringstream in(r.substr(1));
                in >> s.font >> s.corpo;
            } else if (r.size() > 3 && r.compare(r.size() - 3, 3, " Td") == 0) {
                std::istringstream in(r);
                in >> s.x >> s.y;
                s.x /= kPunti;
                s.y /= kPunti;
            } else if (r.size() > 3 && r.compare(r.size() - 3, 3, " Tj") == 0) {
                const std::string byte = Letterale(r);
                s.fine = s.x + Larghezza(s.font, s.corpo, byte);
                s.testo = Cp1252::AUtf8(byte);
                tutte.push_back(s);
            }
        }
    }
    return tutte;
}

std::vector<float> Righe(const std::filesystem::path& pdf, int k) {
    std::vector<float> y;
    float ultimaY = -1;
    for (const std::string& r : ContenutoPagina(LeggiFile(pdf), k)) {
        float a = 0;
        float b = 0;
        std::istringstream in(r);
        in >> a >> b;
        // A lineto at the same y as the last moveto is a horizontal rule.
        if (r.size() > 2 && r.compare(r.size() - 2, 2, " m") == 0) ultimaY = b;
        if (r.size() > 2 && r.compare(r.size() - 2, 2, " l") == 0 && b == ultimaY)
            y.push_back(b / kPunti);
    }
    return y;
}

Scritta Trova(const std::vector<Scritta>& scritte, const std::string& testo) {
    for (const Scritta& s : scritte) {
        if (s.testo == testo) return s;
    }
    ADD_FAILURE() << "not drawn: \"" << testo << "\"";
    return {};
}

bool C_e(const std::vector<Scritta>& scritte, const std::string& testo) {
    for (const Scritta& s : scritte) {
        if (s.testo == testo) return true;
    }
    return false;
}

std::string Impaginato(const std::filesystem::path& pdf) {
    return Esegui("pdftotext -layout -enc UTF-8 " + Apici(pdf) + " -").uscita;
}

bool InOrdine(const std::string& testo, const std::vector<std::string>& pezzi) {
    std::size_t da = 0;
    for (const std::string& p : pezzi) {
        const std::size_t dove = testo.find(p, da);
        if (dove == std::string::npos) {
            ADD_FAILURE() << "missing or out of order: \"" << p << "\"";
            return false;
        }
        // Each piece is searched for after the end of the previous one, so two pieces may not
        // overlap.
        da = dove + p.size();
    }
    return true;
}

Stampe::DatiOggi Oggi() {
    return {"lunedì 14 dicembre 2026", 2026};
}

void Disegna(const std::filesystem::path& pdf, int k, const std::filesystem::path& png) {
    // With -singlefile, pdftoppm adds .png to the root itself, so the extension is stripped first.
    const std::string radice = (png.parent_path() / png.stem()).string();
    Esegui("pdftoppm -png -r 60 -singlefile -f " + std::to_string(k) + " -l " + std::to_string(k) +
           " " + Apici(pdf) + " " + Apici(radice));
}

void Conserva(const std::filesystem::path& pdf) {
    const char* cartella = std::getenv("FISCORAMA_STAMPE_DIR");
    if (cartella == nullptr) return;
    // A failed copy is ignored.
    std::error_code ignorato;
    std::filesystem::copy_file(pdf, std::filesystem::path(cartella) / pdf.filename(),
                               std::filesystem::copy_options::overwrite_existing, ignorato);
}

void NienteSotto(const std::vector<Scritta>& scritte, float fondo) {
    for (const Scritta& s : scritte) {
        // Texts at or below 1.05 cm count as footer and are not checked.
        if (s.y > 1.05F) {
            EXPECT_GE(s.y, fondo - 0.01F) << "\"" << s.testo << "\" on page " << s.pagina;
        }
    }
}
