#pragma once

#include "frame/CaratteriUtf8.h"
#include "frame/StatoCampo.h"

#include <algorithm>
#include <string>

// The entry rules work on code points; this holds a box decoded, with caret and selection kept
// inside the text.
namespace Modulo1 {

struct LavoroCampo {
    std::u32string t;
    int c = 0;
    int sel = 0;

    explicit LavoroCampo(const StatoCampo& s) : t(Utf8::Decodifica(s.testo)) {
        c = std::clamp(s.cursore, 0, Lunghezza());
        sel = std::clamp(s.selezione, 0, Lunghezza() - c);
    }

    int Lunghezza() const { return static_cast<int>(t.size()); }

    // The character at a position counted from 1, or 0 outside the text.
    char32_t In(int posizione) const {
        return posizione >= 1 && posizione <= Lunghezza()
                   ? t[static_cast<std::size_t>(posizione - 1)]
                   : char32_t{0};
    }

    void Scrivi(StatoCampo& s) const {
        s.testo = Utf8::Codifica(t);
        s.cursore = c;
        s.selezione = sel;
    }
};

inline bool Cifra(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// A control character (Unicode's Cc): never typed by a paste, which drops line ends and tabs.
inline bool Controllo(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A blank of any kind: the space, the no-break and typographic spaces, tabs and line ends.
inline bool Spazio(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// A pasted text without the blanks around it.
inline std::u32string SenzaSpaziAttorno(std::u32string t) {
    while (!t.empty() && Spazio(t.back())) t.pop_back();
    std::size_t inizio = 0;
    while (inizio < t.size() && Spazio(t[inizio])) ++inizio;
    return t.substr(inizio);
}

}  // namespace Modulo1
