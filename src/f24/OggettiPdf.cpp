/*
 * A recursive reader turns PDF object syntax into Oggetto trees, and a writer turns those trees
 * back into bytes. Leggi looks at the first significant byte and takes one of several paths: a
 * name, a literal or hex string, a dictionary, an array, a number (which may turn out to be an "n
 * g R" reference) or a keyword. Nested values call Leggi again with one more level of depth, and
 * every call adds to the same Conteggio, so one bound covers the whole tree. LeggiOggetto and
 * LeggiOggettoIndiretto are the entry points and add the bytes they consumed to the count. Scrivi
 * walks a tree back out, with StringaPdf for literal strings and Numero for formatting new
 * numbers.
 */
#include "f24/OggettiPdf.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace OggettiPdf {

namespace {

// The top object is read at depth 0, and each array or dictionary level adds one. A value nested
// inside more than 64 containers fails instead of recursing further.
constexpr int kProfonditaMassima = 64;
// The largest generation a cross-reference entry can hold (five digits); anything above is no
// PDF's, and would not survive the int it is kept in.
constexpr long kGenerazioneMassima = 65535;

// NUL counts as a blank here. These tests both skip blanks and end the bytes of names, keywords
// and numbers.
bool Spazio(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == '\0';
}

bool Delimitatore(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
           c == '}' || c == '/' || c == '%';
}

bool Regolare(char c) {
    return !Spazio(c) && !Delimitatore(c);
}

// A comment runs from "%" up to, but not including, the end-of-line byte. The next pass of the
// loop then skips that byte as a blank.
void SaltaSpazi(std::string_view b, std::size_t& pos) {
    while (pos < b.size()) {
        if (Spazio(b[pos])) {
            ++pos;
        } else if (b[pos] == '%') {
            while (pos < b.size() && b[pos] != '\r' && b[pos] != '\n') ++pos;
        } else {
            break;
        }
    }
}

// Returns the digit's value, or -1 for any byte that is no hex digit. LeggiEsadecimale relies on
// the -1 to reject the string.
int Esadecimale(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects pos on the opening "(". Unescaped parentheses nest, so "(a(b)c)" yields a(b)c. It
// returns nothing when the bytes end before the matching ")".
std::optional<std::string> LeggiStringa(std::string_view b, std::size_t& pos) {
    std::string out;
    int livello = 1;
    ++pos;
    while (pos < b.size()) {
        const char c = b[pos++];
        if (c == '(') {
            ++livello;
        } else if (c == ')') {
            if (--livello == 0) return out;
        } else if (c == '\\') {
            // A backslash as the very last byte leaves the string unterminated.
            if (pos >= b.size()) return std::nullopt;
            const char e = b[pos++];
            switch (e) {
                case 'n':
                    out += '\n';
                    continue;
                case 'r':
                    out += '\r';
                    continue;
                case 't':
                    out += '\t';
                    continue;
                case 'b':
                    out += '\b';
                    continue;
                case 'f':
                    out += '\f';
                    continue;
                // A backslash before an end of line continues the string onto the next line and
                // adds nothing. CR LF counts as one break.
                case '\r':
                    if (pos < b.size() && b[pos] == '\n') ++pos;
                    continue;
                case '\n':
                    continue;
                default:
                    break;
            }
            // Takes up to three octal digits and keeps the low byte. "\101" gives 65, "\7" gives
            // 7, and "\777" gives 511 & 0xFF = 255.
            if (e >= '0' && e <= '7') {
                int v = e - '0';
                for (int i = 0; i < 2 && pos < b.size() && b[pos] >= '0' && b[pos] <= '7'; ++i)
                    v = v * 8 + (b[pos++] - '0');
                out += static_cast<char>(v & 0xFF);
            } else {
                // Any other escaped byte stands for itself, as in "\(" or "\\". For an escape the
                // switch does not know, only the backslash is dropped.
                out += e;
            }
            continue;
        } else if (c == '\r') {
            // An end of line inside a string reads as one LF.
            if (pos < b.size() && b[pos] == '\n') ++pos;
            out += '\n';
            continue;
        }
        out += c;
    }
    return std::nullopt;
}

// Expects pos on "<". Blanks between digits are ignored, and a lone last digit is padded with 0,
// so "<41 4>" yields the bytes 0x41 0x40. Any byte that is neither a hex digit nor a blank fails
// the string.
std::optional<std::string> LeggiEsadecimale(std::string_view b, std::size_t& pos) {
    std::string out;
    int alta = -1;
    ++pos;
    while (pos < b.size()) {
        const char c = b[pos++];
        if (c == '>') {
            if (alta >= 0) out += static_cast<char>(alta << 4);
            return out;
        }
        if (Spazio(c)) continue;
        const int v = Esadecimale(c);
        if (v < 0) return std::nullopt;
        if (alta < 0) {
            alta = v;
        } else {
            out += static_cast<char>((alta << 4) | v);
            alta = -1;
        }
    }
    return std::nullopt;
}

std::optional<Oggetto> Leggi(std::string_view b, std::size_t& pos, int profondita,
                             Conteggio* conto) {
    if (profondita > kProfonditaMassima) return std::nullopt;
    // Each call counts itself before parsing, nested values included. The reading fails as soon as
    // letti passes massimi.
    if (conto && ++conto->letti > conto->massimi) return std::nullopt;
    SaltaSpazi(b, pos);
    if (pos >= b.size()) return std::nullopt;
    Oggetto o;
    const char c = b[pos];
    if (c == '/') {
        // A name's bytes are kept as written: "#" escapes are not decoded, and a bare "/" gives an
        // empty name.
        const std::size_t inizio = ++pos;
        while (pos < b.size() && Regolare(b[pos])) ++pos;
        o.tipo = Oggetto::Tipo::Nome;
        o.testo = std::string(b.substr(inizio, pos - inizio));
        return o;
    }
    if (c == '(') {
        auto s = LeggiStringa(b, pos);
        if (!s) return std::nullopt;
        o.tipo = Oggetto::Tipo::Stringa;
        o.testo = std::move(*s);
        return o;
    }
    // "<<" has to be tested before the lone "<" that starts a hex string.
    if (c == '<' && pos + 1 < b.size() && b[pos + 1] == '<') {
        pos += 2;
        o.tipo = Oggetto::Tipo::Dizionario;
        for (;;) {
            SaltaSpazi(b, pos);
            // Entries are stored in file order, with chiavi and elementi sharing indices. A
            // repeated key is kept twice, and Voce then finds the first one. If the bytes end
            // before ">>", the next Leggi fails.
            if (pos + 1 < b.size() && b[pos] == '>' && b[pos + 1] == '>') {
                pos += 2;
                return o;
            }
            auto chiave = Leggi(b, pos, profondita + 1, conto);
            // A key that is not a name fails the whole dictionary.
            if (!chiave || !chiave->E(Oggetto::Tipo::Nome)) return std::nullopt;
            auto valore = Leggi(b, pos, profondita + 1, conto);
            if (!valore) return std::nullopt;
            o.chiavi.push_back(std::move(chiave->testo));
            o.elementi.push_back(std::move(*valore));
        }
    }
    if (c == '<') {
        auto s = LeggiEsadecimale(b, pos);
        if (!s) return std::nullopt;
        o.tipo = Oggetto::Tipo::Stringa;
        o.testo = std::move(*s);
        o.esadecimale = true;
        return o;
    }
    if (c == '[') {
        ++pos;
        o.tipo = Oggetto::Tipo::Array;
        for (;;) {
            SaltaSpazi(b, pos);
            if (pos < b.size() && b[pos] == ']') {
                ++pos;
                return o;
            }
            auto valore = Leggi(b, pos, profondita + 1, conto);
            if (!valore) return std::nullopt;
            o.elementi.push_back(std::move(*valore));
        }
    }
    // Accepts any run of digits and dots after the first byte, so "1.2.3" is kept as text. Valore
    // later refuses it.
    if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) {
        const std::size_t inizio = pos;
        ++pos;
        while (pos < b.size() && ((b[pos] >= '0' && b[pos] <= '9') || b[pos] == '.')) ++pos;
        o.tipo = Oggetto::Tipo::Numero;
        o.testo = std::string(b.substr(inizio, pos - inizio));
        // "n g R" is a reference.
        if (o.testo.find_first_not_of("0123456789") == std::string::npos) {
            std::size_t avanti = pos;
            SaltaSpazi(b, avanti);
            if (auto g = InteroSemplice(b, avanti)) {
                SaltaSpazi(b, avanti);
                // The "R" must stand alone, so "1 0 RG" reads as numbers, not as a reference.
                if (avanti < b.size() && b[avanti] == 'R' &&
                    (avanti + 1 == b.size() || !Regolare(b[avanti + 1]))) {
                    std::size_t cifre = 0;
                    // When the object number has more than ten digits, the whole read fails rather
                    // than falling back to a number.
                    const auto n = InteroSemplice(o.testo, cifre);
                    if (!n || *g > kGenerazioneMassima) return std::nullopt;
                    o = Oggetto::Rif(*n, static_cast<int>(*g));
                    pos = avanti + 1;
                }
            }
        }
        return o;
    }
    // Everything else has to be one of the keywords. An unknown word fails, and so does an empty
    // one at a stray delimiter such as ")".
    const std::size_t inizio = pos;
    while (pos < b.size() && Regolare(b[pos])) ++pos;
    const std::string_view parola = b.substr(inizio, pos - inizio);
    if (parola == "true" || parola == "false") {
        o.tipo = Oggetto::Tipo::Booleano;
        o.testo = std::string(parola);
        return o;
    }
    // "null" returns the default Oggetto, whose type is Nullo.
    if (parola == "null") return o;
    return std::nullopt;
}

}  // namespace

// At least one digit and at most ten are required. pos moves past every digit, even when there are
// too many.
std::optional<long> InteroSemplice(std::string_view b, std::size_t& pos) {
    const std::size_t inizio = pos;
    while (pos < b.size() && b[pos] >= '0' && b[pos] <= '9') ++pos;
    if (pos == inizio || pos - inizio > 10) return std::nullopt;
    long v = 0;
    std::from_chars(b.data() + inizio, b.data() + pos, v);
    return v;
}

// A linear search that returns the first entry with the key.
const Oggetto* Oggetto::Voce(std::string_view chiave) const {
    if (tipo != Tipo::Dizionario) return nullptr;
    for (std::size_t i = 0; i < chiavi.size(); ++i)
        if (chiavi[i] == chiave) return &elementi[i];
    return nullptr;
}

// A replaced entry keeps its position, so a rewritten dictionary keeps its key order.
void Oggetto::Imposta(std::string_view chiave, Oggetto valore) {
    for (std::size_t i = 0; i < chiavi.size(); ++i)
        if (chiavi[i] == chiave) {
            elementi[i] = std::move(valore);
            return;
        }
    chiavi.emplace_back(chiave);
    elementi.push_back(std::move(valore));
}

// Accepts an optional sign, digits and at most one dot. "-.5" gives -0.5 and "3." gives 3, while
// "." or "+" alone give nothing.
std::optional<double> Oggetto::Valore() const {
    if (tipo != Tipo::Numero) return std::nullopt;
    // strtod would follow the process locale's decimal mark.
    double segno = 1;
    std::size_t i = 0;
    if (i < testo.size() && (testo[i] == '+' || testo[i] == '-')) {
        if (testo[i] == '-') segno = -1;
        ++i;
    }
    double v = 0;
    double scala = 0;
    bool cifre = false;
    for (; i < testo.size(); ++i) {
        const char c = testo[i];
        if (c == '.') {
            if (scala != 0) return std::nullopt;
            scala = 1;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        cifre = true;
        if (scala != 0) {
            scala /= 10;
            v += (c - '0') * scala;
        } else {
            v = v * 10 + (c - '0');
        }
    }
    if (!cifre) return std::nullopt;
    return segno * v;
}

Oggetto Oggetto::Intero(long n) {
    Oggetto o;
    o.tipo = Tipo::Numero;
    o.testo = std::to_string(n);
    return o;
}

Oggetto Oggetto::StringaLetterale(std::string byte) {
    Oggetto o;
    o.tipo = Tipo::Stringa;
    o.testo = std::move(byte);
    return o;
}

Oggetto Oggetto::StringaEsadecimale(std::string byte) {
    Oggetto o = StringaLetterale(std::move(byte));
    o.esadecimale = true;
    return o;
}

Oggetto Oggetto::Rif(long numero, int generazione) {
    Oggetto o;
    o.tipo = Tipo::Riferimento;
    o.numero = numero;
    o.generazione = generazione;
    return o;
}

Oggetto Oggetto::NuovoDizionario() {
    Oggetto o;
    o.tipo = Tipo::Dizionario;
    return o;
}

Oggetto Oggetto::NuovoArray() {
    Oggetto o;
    o.tipo = Tipo::Array;
    return o;
}

// The bytes counted run from the starting pos and include leading blanks, even when the read
// fails.
std::optional<Oggetto> LeggiOggetto(std::string_view byte, std::size_t& pos, Conteggio* conteggio) {
    const std::size_t inizio = pos;
    auto o = Leggi(byte, pos, 0, conteggio);
    if (conteggio) conteggio->byte += pos - inizio;
    return o;
}

std::optional<Oggetto> LeggiOggettoIndiretto(std::string_view byte, std::size_t posizione,
                                             long numero, Conteggio* conteggio) {
    if (posizione >= byte.size()) return std::nullopt;
    std::size_t pos = posizione;
    SaltaSpazi(byte, pos);
    const auto n = InteroSemplice(byte, pos);
    if (!n || *n != numero) return std::nullopt;
    SaltaSpazi(byte, pos);
    const auto generazione = InteroSemplice(byte, pos);
    if (!generazione || *generazione > kGenerazioneMassima) return std::nullopt;
    SaltaSpazi(byte, pos);
    // The value is read straight after "obj". Neither "endobj" nor any stream that follows is
    // looked at.
    if (byte.substr(pos, 3) != "obj") return std::nullopt;
    pos += 3;
    auto o = Leggi(byte, pos, 0, conteggio);
    if (conteggio) conteggio->byte += pos - posizione;
    return o;
}

// Every byte except the three escaped ones and CR/LF is copied as it is, control and non-ASCII
// bytes included. Line breaks are escaped so the result stays on one line.
std::string StringaPdf(std::string_view byte) {
    std::string out;
    out.reserve(byte.size() + 2);
    out += '(';
    for (const char c : byte) {
        switch (c) {
            case '(':
            case ')':
            case '\\':
                out += '\\';
                out += c;
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    out += ')';
    return out;
}

// Rounds to thousandths and drops trailing zeros. 1.05 gives 1050, so 1 and remainder 50, padded
// to "050", trimmed to "05", and the result is "1.05". -0.0004 rounds to 0 and gives "0". A NaN
// fails both comparisons and gives "-1000000000000".
std::string Numero(double n) {
    // Far beyond any page; keeps the rounding below inside a long.
    constexpr double kLimite = 1e12;
    if (!(n > -kLimite)) n = -kLimite;
    if (!(n < kLimite)) n = kLimite;
    const long millesimi = std::lround(n * 1000.0);
    std::string out = millesimi < 0 ? "-" : "";
    const long assoluto = std::labs(millesimi);
    out += std::to_string(assoluto / 1000);
    long resto = assoluto % 1000;
    if (resto != 0) {
        std::string decimali = std::to_string(resto);
        decimali.insert(0, 3 - decimali.size(), '0');
        while (decimali.back() == '0') decimali.pop_back();
        out += '.' + decimali;
    }
    return out == "-0" ? "0" : out;
}

// Numbers and booleans are written back with their stored text, and names with their raw bytes.
// Hex strings are written with upper-case digits.
void Scrivi(const Oggetto& o, std::string& uscita) {
    switch (o.tipo) {
        case Oggetto::Tipo::Nullo:
            uscita += "null";
            return;
        case Oggetto::Tipo::Booleano:
        case Oggetto::Tipo::Numero:
            uscita += o.testo;
            return;
        case Oggetto::Tipo::Stringa:
            if (o.esadecimale) {
                static constexpr char kCifre[] = "0123456789ABCDEF";
                uscita += '<';
                for (const char c : o.testo) {
                    uscita += kCifre[(static_cast<unsigned char>(c) >> 4) & 0xF];
                    uscita += kCifre[static_cast<unsigned char>(c) & 0xF];
                }
                uscita += '>';
            } else {
                uscita += StringaPdf(o.testo);
            }
            return;
        case Oggetto::Tipo::Nome:
            uscita += '/';
            uscita += o.testo;
            return;
        case Oggetto::Tipo::Riferimento:
            uscita += std::to_string(o.numero) + ' ' + std::to_string(o.generazione) + " R";
            return;
        case Oggetto::Tipo::Array:
            uscita += '[';
            // Array items are separated by exactly one blank.
            for (std::size_t i = 0; i < o.elementi.size(); ++i) {
                if (i > 0) uscita += ' ';
                Scrivi(o.elementi[i], uscita);
            }
            uscita += ']';
            return;
        case Oggetto::Tipo::Dizionario:
            uscita += "<<";
            for (std::size_t i = 0; i < o.chiavi.size(); ++i) {
                uscita += '/';
                uscita += o.chiavi[i];
                const auto t = o.elementi[i].tipo;
                // A blank only where the value would otherwise run into the key.
                if (t == Oggetto::Tipo::Numero || t == Oggetto::Tipo::Riferimento ||
                    t == Oggetto::Tipo::Booleano || t == Oggetto::Tipo::Nullo)
                    uscita += ' ';
                Scrivi(o.elementi[i], uscita);
            }
            uscita += ">>";
            return;
    }
}

// Builds the bytes of one object into a new string through the appending overload.
std::string Scrivi(const Oggetto& o) {
    std::string s;
    Scrivi(o, s);
    return s;
}

}  // namespace OggettiPdf
