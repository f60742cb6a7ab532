#include "archives/OrdineRighe.h"

#include <algorithm>

namespace Archivi {

namespace {

// The next code point of UTF-8 text; a stray byte stands for itself.
char32_t Successivo(std::string_view t, std::size_t& i) {
    const auto b = static_cast<unsigned char>(t[i]);
    const std::size_t n = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (n == 0 || i + n >= t.size()) {
        ++i;
        return b;
    }
    char32_t cp = b & (0x3F >> n);
    for (std::size_t k = 1; k <= n; ++k) {
        const auto c = static_cast<unsigned char>(t[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += n + 1;
    return cp;
}

// Lower case without accents, for the Latin letters the archives can hold.
char32_t Piega(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0 || c > 0xFF || c == 0xD7 || c == 0xF7) return c;
    static const char base[] = "aaaaaaaceeeeiiiidnooooo\0ouuuuyts";
    const char32_t i = (c - 0xC0) & 0x1F;
    if (c == 0xDF) return c;
    if (c == 0xFF) return 'y';
    return base[i] ? static_cast<char32_t>(base[i]) : c;
}

}  // namespace

bool Precede(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = Piega(Successivo(a, i));
        const char32_t y = Piega(Successivo(b, j));
        if (x != y) return x < y;
    }
    if (i < a.size() || j < b.size()) return j < b.size();
    return a < b;
}

void OrdinaRighe(std::vector<std::string>& righe) {
    std::stable_sort(righe.begin(), righe.end(),
                     [](const std::string& x, const std::string& y) { return Precede(x, y); });
}

std::size_t InserisciOrdinata(std::vector<std::string>& righe, std::string riga) {
    const auto pos =
        std::upper_bound(righe.begin(), righe.end(), riga,
                         [](const std::string& x, const std::string& y) { return Precede(x, y); });
    const auto indice = pos - righe.begin();
    righe.insert(pos, std::move(riga));
    return static_cast<std::size_t>(indice);
}

std::string Adatta(std::string_view testo, std::size_t larghezza) {
    std::size_t i = 0, n = 0;
    while (i < testo.size() && n < larghezza) {
        Successivo(testo, i);
        ++n;
    }
    std::string out(testo.substr(0, i));
    out.append(larghezza - n, ' ');
    return out;
}

}  // namespace Archivi
