/*
 * Runs mutool's structured-text output or Ghostscript's txtwrite device through the shell. Each
 * character line of their XML-like output becomes an entry in a TestoLetto, holding the page, the
 * left and right x, a y measured from the page bottom, and the text. Lines are scanned with plain
 * string searches: attributes are found by name, entities are decoded to UTF-8, and numbers are
 * read in the classic locale. TestoNelRettangolo then collects one page's characters whose centre
 * lies inside a rectangle, orders them left to right, and can count the ones that reach past its
 * sides.
 */
#include "LettoriPdf.h"

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// The leading blank stops a short name such as "y" from matching the end of a longer attribute
// name. A missing attribute gives an empty string, which Numeri turns into no numbers.
std::string Attributo(const std::string& riga, const std::string& nome) {
    const std::string cerca = " " + nome + "=\"";
    const auto i = riga.find(cerca);
    if (i == std::string::npos) return {};
    const auto inizio = i + cerca.size();
    return riga.substr(inizio, riga.find('"', inizio) - inizio);
}

// For example, 0xE9 becomes the two bytes C3 A9, and 0x41 stays as the single byte "A".
void Utf8(unsigned long u, std::string& out) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Both "&#x41;" and "&#65;" become "A". Any other named entity is dropped. Setting i to the ';'
// makes the loop's ++i resume just after the entity.
std::string Entita(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const auto fine = s.find(';', i);
        const std::string e = s.substr(i + 1, fine - i - 1);
        if (e == "amp")
            out += '&';
        else if (e == "lt")
            out += '<';
        else if (e == "gt")
            out += '>';
        else if (e == "quot")
            out += '"';
        else if (e == "apos")
            out += '\'';
        else if (e.size() > 2 && e[0] == '#' && e[1] == 'x')
            Utf8(std::strtoul(e.c_str() + 2, nullptr, 16), out);
        else if (e.size() > 1 && e[0] == '#')
            Utf8(std::strtoul(e.c_str() + 1, nullptr, 10), out);
        i = fine;
    }
    return out;
}

// Reads blank-separated numbers up to the first token that is not a number. For example, "1 2.5 x
// 3" gives {1, 2.5}. The classic locale keeps "." as the decimal point whatever the global locale
// is.
std::vector<double> Numeri(const std::string& s) {
    std::vector<double> v;
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double x;
    while (in >> x) v.push_back(x);
    return v;
}

// The media box height of each page, to turn top-down reader positions around.
constexpr double kAltezzaA4 = 842;

std::vector<std::string> Righe(const std::string& testo) {
    std::vector<std::string> righe;
    std::istringstream in(testo);
    for (std::string r; std::getline(in, r);) righe.push_back(r);
    return righe;
}

}  // namespace

// Each single quote becomes '\'' (close the quote, add an escaped quote, reopen), so a'b becomes
// 'a'\''b'.
std::string Virgolettato(const std::filesystem::path& p) {
    std::string out = "'";
    for (const char c : p.string()) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Returns the command's exit code, or -1 if popen fails or the child did not exit normally. The
// whole stdout is collected, and uscita may be null.
int Comando(const std::string& comando, std::string* uscita) {
    FILE* f = popen(comando.c_str(), "r");
    if (!f) return -1;
    std::string out;
    std::array<char, 65536> buf;
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), f)) > 0;)
        out.append(buf.data(), n);
    const int stato = pclose(f);
    if (uscita) *uscita = std::move(out);
    return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

TestoLetto LeggiConMupdf(const std::filesystem::path& pdf) {
    TestoLetto t;
    std::string out;
    if (Comando("mutool draw -q -F stext -o - " + Virgolettato(pdf) + " 2>/dev/null", &out) != 0) {
        t.errore = "mutool non ha letto " + pdf.string();
        return t;
    }
    // Starting at -1 makes the first page tag produce page 0. A page without a height keeps the
    // previous page's height.
    int pagina = -1;
    double altezza = kAltezzaA4;
    for (const std::string& r : Righe(out)) {
        if (r.rfind("<page ", 0) == 0) {
            ++pagina;
            const auto h = Numeri(Attributo(r, "height"));
            if (!h.empty()) altezza = h[0];
        }
        if (r.find("<char ") == std::string::npos) continue;
        const auto q = Numeri(Attributo(r, "quad"));
        const auto y = Numeri(Attributo(r, "y"));
        // The reader's y runs top-down, so it is turned around. For example, with a height of 842
        // and y=800 the stored y is 42. The last field is the sixth quad value minus the second.
        if (q.size() != 8 || y.empty()) continue;
        t.caratteri.push_back(
            {pagina, q[0], q[2], altezza - y[0], Entita(Attributo(r, "c")), q[5] - q[1]});
    }
    return t;
}

TestoLetto LeggiConGhostscript(const std::filesystem::path& pdf) {
    TestoLetto t;
    std::string out;
    if (Comando("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -dTextFormat=0 "
                "-sOutputFile=- " +
                    Virgolettato(pdf) + " 2>/dev/null",
                &out) != 0) {
        t.errore = "gs non ha letto " + pdf.string();
        return t;
    }
    // No page height is read here, so every page is turned around with the A4 height.
    int pagina = -1;
    for (const std::string& r : Righe(out)) {
        if (r.rfind("<page", 0) == 0) ++pagina;
        if (r.find("<char ") == std::string::npos) continue;
        const auto b = Numeri(Attributo(r, "bbox"));
        if (b.size() != 4) continue;
        t.caratteri.push_back({pagina, b[0], b[2], kAltezzaA4 - b[1], Entita(Attributo(r, "c"))});
    }
    return t;
}

std::string TestoNelRettangolo(const TestoLetto& testo, int pagina, double x1, double y1, double x2,
                               double y2, int* fuori) {
    std::vector<const CarattereLetto*> dentro;
    for (const auto& c : testo.caratteri) {
        // Only the horizontal midpoint must fall strictly inside the rectangle, and blanks are
        // skipped. The stable sort keeps the reader's order when x0 values are equal. A character
        // counts as outside only when it passes a side by more than 1 point. For example, with
        // x1=100 an x0 of 98.5 counts, but 99.5 does not.
        const double mezzo = (c.x0 + c.x1) / 2;
        if (c.pagina == pagina && mezzo > x1 && mezzo < x2 && c.y > y1 && c.y < y2 && c.c != " ")
            dentro.push_back(&c);
    }
    std::stable_sort(dentro.begin(), dentro.end(),
                     [](const auto* a, const auto* b) { return a->x0 < b->x0; });
    std::string out;
    if (fuori) *fuori = 0;
    for (const auto* c : dentro) {
        out += c->c;
        // Ghostscript rounds its boxes to whole points.
        if (fuori && (c->x0 < x1 - 1 || c->x1 > x2 + 1)) ++*fuori;
    }
    return out;
}
