#pragma once

#include "frame/StatoCampo.h"

#include <string>

// A box written as its text with the caret as "|" or the selection as "[...]":
// "1.2|34" has the caret after "2", "[1.234]" the whole text selected.
inline Modulo1::StatoCampo Campo(const std::string& notazione) {
    Modulo1::StatoCampo s;
    int pos = 0;
    for (std::size_t i = 0; i < notazione.size(); ++i) {
        const char c = notazione[i];
        if (c == '|' || c == '[') {
            s.cursore = pos;
        } else if (c == ']') {
            s.selezione = pos - s.cursore;
        } else {
            s.testo += c;
            // Count characters, not the bytes that follow a lead byte.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++pos;
        }
    }
    return s;
}

inline std::string Notazione(const Modulo1::StatoCampo& s) {
    std::string out;
    int pos = 0;
    auto marca = [&] {
        if (pos == s.cursore) out += s.selezione > 0 ? "[" : "|";
        if (s.selezione > 0 && pos == s.cursore + s.selezione) out += "]";
    };
    for (char c : s.testo) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            marca();
            ++pos;
        }
        out += c;
    }
    marca();
    return out;
}
