#pragma once

#include "frame/StatoCampo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// One key of a typed sequence: a character (backspace and Ctrl+V are characters too), or a key
// that reaches the key-down rules.
struct TastoNotato {
    char32_t carattere = 0;  // 0 for a key-down key
    Modulo1::Tasto tasto = Modulo1::Tasto::Altro;
};

// Keys written as text: characters stand for themselves; <BS> is backspace, <CTRLV> the clipboard
// shortcut, <DEL> delete and <L> <R> <U> <D> the arrows. "12<BS><L>" is four keys.
inline std::vector<TastoNotato> Tasti(const std::string& notazione) {
    using Modulo1::Tasto;
    std::vector<TastoNotato> tasti;
    for (std::size_t i = 0; i < notazione.size(); ++i) {
        if (notazione[i] != '<') {
            tasti.push_back({static_cast<unsigned char>(notazione[i])});
            continue;
        }
        const auto fine = notazione.find('>', i);
        const std::string nome = notazione.substr(i + 1, fine - i - 1);
        i = fine;
        if (nome == "BS") {
            tasti.push_back({Modulo1::CarattereBackspace});
        } else if (nome == "CTRLV") {
            tasti.push_back({0x16});
        } else if (nome == "DEL" || nome == "L" || nome == "R" || nome == "U" || nome == "D") {
            tasti.push_back({0, nome == "DEL" ? Tasto::Canc
                                : nome == "L" ? Tasto::Sinistra
                                : nome == "R" ? Tasto::Destra
                                : nome == "U" ? Tasto::Su
                                              : Tasto::Giu});
        } else {
            ADD_FAILURE() << "unknown key <" << nome << "> in " << notazione;
            break;
        }
        if (fine == std::string::npos) break;
    }
    return tasti;
}
