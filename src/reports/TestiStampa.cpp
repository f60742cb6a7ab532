/*
 * Each helper decodes its UTF-8 text into code points, works on those and encodes the result back.
 * This way every length, cut and width counts characters, not bytes.
 */
#include "reports/TestiStampa.h"

#include "frame/CaratteriUtf8.h"

namespace Stampe {

namespace {

// These are the word boundaries for Iniziali: ASCII white space and NUL. Punctuation such as an
// apostrophe does not begin a new word.
bool Separatore(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\v' || c == U'\f' ||
           c == U'\0';
}

// Small letter of the Windows-1252 repertoire, the counterpart of Utf8::Maiuscola.
char32_t Minuscola(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // The Latin-1 capitals from 0xC0 to 0xDE sit 32 below their small letters; 0xD7, the
    // multiplication sign, has no case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    switch (c) {
        // These three capitals sit just one below their small letters.
        case 0x160:  // Š
        case 0x152:  // Œ
        case 0x17D:  // Ž
            return c + 1;
        case 0x178:  // Ÿ
            return 0xFF;
        default:
            return c;
    }
}

}  // namespace

std::string Iniziali(std::string_view testo) {
    std::u32string c = Utf8::Decodifica(testo);
    bool inizio = true;
    for (char32_t& ch : c) {
        if (Separatore(ch)) {
            inizio = true;
            continue;
        }
        // For example, "D'ANGELO rossi" gives "D'angelo Rossi", because only a separator sets
        // inizio again.
        ch = inizio ? Utf8::Maiuscola(ch) : Minuscola(ch);
        inizio = false;
    }
    return Utf8::Codifica(c);
}

std::string Primi(std::string_view testo, int n) {
    const std::u32string c = Utf8::Decodifica(testo);
    // A text of n characters or fewer comes back unchanged, without being re-encoded.
    if (static_cast<int>(c.size()) <= n) return std::string(testo);
    return Utf8::Codifica(std::u32string_view(c).substr(0, static_cast<std::size_t>(n)));
}

std::vector<std::string> SpezzaTesto(std::string_view testo, int larghezza) {
    const std::u32string tutto = Utf8::Decodifica(testo);
    // A negative width counts as zero. Then every nonempty word is too long, so each one begins
    // its own row after an empty first row.
    const std::size_t w = larghezza > 0 ? static_cast<std::size_t>(larghezza) : 0;
    // The output starts with one row, so it is never empty. An empty text with a positive width
    // gives one row holding a single blank.
    std::vector<std::u32string> righe(1);
    std::size_t inizio = 0;
    for (;;) {
        // The text is split only at U+0020, so two blanks in a row give an empty word, which still
        // adds a blank to its row.
        const std::size_t fine = tutto.find(U' ', inizio);
        const std::u32string_view parola = std::u32string_view(tutto).substr(
            inizio, fine == std::u32string::npos ? std::u32string::npos : fine - inizio);
        std::u32string& riga = righe.back();
        // For example, with width 5 and "ab abcdefgh", the row "ab " takes "ab" to become "ab ab",
        // and the next row is "cdefgh ". That row holds 7 characters, beyond the width.
        if (parola.size() > w) {
            const std::size_t posto = riga.size() < w ? w - riga.size() : 0;
            riga += parola.substr(0, posto);
            righe.emplace_back(parola.substr(posto));
            righe.back() += U' ';
        } else if (riga.size() + parola.size() + 1 > w) {
            righe.emplace_back(parola);
            righe.back() += U' ';
        } else {
            riga += parola;
            riga += U' ';
        }
        if (fine == std::u32string::npos) break;
        inizio = fine + 1;
    }
    std::vector<std::string> uscita;
    uscita.reserve(righe.size());
    for (const auto& r : righe) uscita.push_back(Utf8::Codifica(r));
    return uscita;
}

}  // namespace Stampe
