/*
 * Converts between UTF-8 and code points and puts letters in capitals. Leggi is the one decoder.
 * Decodifica, Maiuscolo and InMaiuscolo walk the bytes through it and treat each malformed byte on
 * its own: Decodifica turns it into U+FFFD, Maiuscolo keeps it and InMaiuscolo skips it. Accoda is
 * the one encoder, used by Codifica and for the letters Maiuscolo changes. Maiuscolo and
 * InMaiuscolo share Maiuscola, so a text InMaiuscolo accepts is one Maiuscolo returns unchanged.
 * MaiuscoloAscii gives InMaiuscolo a quicker pass over ASCII text.
 */
#include "frame/CaratteriUtf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Utf8 {

namespace {

// The code point starting at byte `i` and the number of its bytes; 0 bytes for a malformed one.
std::size_t Leggi(std::string_view testo, std::size_t i, char32_t& c) {
    const auto b = static_cast<unsigned char>(testo[i]);
    // The lead byte's high bits give how many continuation bytes follow, and its low bits begin
    // the value: 0xC3 matches 110xxxxx, so c starts at 3 with one byte to follow.
    int seguito = 0;
    if (b < 0x80) {
        c = b;
    } else if ((b & 0xE0) == 0xC0) {
        c = b & 0x1F;
        seguito = 1;
    } else if ((b & 0xF0) == 0xE0) {
        c = b & 0x0F;
        seguito = 2;
    } else if ((b & 0xF8) == 0xF0) {
        c = b & 0x07;
        seguito = 3;
    } else {
        return 0;
    }
    // The last continuation byte must lie inside the text: with size 2, i = 1 and one byte to
    // follow, 2 >= 2, so the sequence is malformed.
    if (i + static_cast<std::size_t>(seguito) >= testo.size()) return 0;
    for (int k = 1; k <= seguito; ++k) {
        const auto s = static_cast<unsigned char>(testo[i + static_cast<std::size_t>(k)]);
        if ((s & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (s & 0x3F);
    }
    return static_cast<std::size_t>(seguito) + 1;
}

}  // namespace

std::u32string Decodifica(std::string_view testo) {
    std::u32string out;
    // A text never has more code points than bytes, so this reserve is enough.
    out.reserve(testo.size());
    std::size_t i = 0;
    while (i < testo.size()) {
        char32_t c = 0;
        const std::size_t n = Leggi(testo, i, c);
        // A bad byte becomes one U+FFFD and decoding resumes at the next byte, so a lone 0xC3
        // gives one replacement.
        if (n == 0) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += c;
        i += n;
    }
    return out;
}

void Accoda(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Codifica(std::u32string_view testo) {
    std::string out;
    out.reserve(testo.size());
    for (char32_t c : testo) Accoda(out, c);
    return out;
}

int Lunghezza(std::string_view testo) {
    return static_cast<int>(Decodifica(testo).size());
}

char32_t Maiuscola(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // Letters whose capitals lie outside the shifted block are listed one by one.
    switch (c) {
        case 0xFF:
            return 0x178;  // ÿ
        case 0x161:
            return 0x160;  // š
        case 0x153:
            return 0x152;  // œ
        case 0x17E:
            return 0x17D;  // ž
        default:
            return c;
    }
}

std::string Maiuscolo(std::string_view testo) {
    std::string out(testo);
    if (std::all_of(testo.begin(), testo.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return out;
    }
    out.clear();
    out.reserve(testo.size());
    std::size_t i = 0;
    while (i < testo.size()) {
        char32_t c = 0;
        const std::size_t n = Leggi(testo, i, c);
        if (n == 0) {
            out += testo[i++];
            continue;
        }
        const char32_t maiuscola = Maiuscola(c);
        // Unchanged characters keep their original bytes rather than being encoded again.
        if (maiuscola != c)
            Accoda(out, maiuscola);
        else
            out.append(testo.substr(i, n));
        i += n;
    }
    return out;
}

bool MaiuscoloAscii(std::string_view testo) {
    constexpr std::uint64_t alti = 0x8080808080808080;
    std::size_t i = 0;
    for (; i + 8 <= testo.size(); i += 8) {
        std::uint64_t otto;
        std::memcpy(&otto, testo.data() + i, 8);
        if (otto & alti) return false;
        // Below 0x80 the sums carry into no other byte: a byte's high bit tells it is from "a",
        // and from past "z".
        const std::uint64_t daA = otto + 0x1F1F1F1F1F1F1F1F;
        const std::uint64_t oltreZ = otto + 0x0505050505050505;
        if (daA & ~oltreZ & alti) return false;
    }
    for (; i < testo.size(); ++i) {
        const auto b = static_cast<unsigned char>(testo[i]);
        if (b >= 0x80 || (b >= 'a' && b <= 'z')) return false;
    }
    return true;
}

bool InMaiuscolo(std::string_view testo) {
    if (MaiuscoloAscii(testo)) return true;
    std::size_t i = 0;
    while (i < testo.size()) {
        const auto b = static_cast<unsigned char>(testo[i]);
        if (b < 0x80) {
            if (b >= 'a' && b <= 'z') return false;
            ++i;
            continue;
        }
        char32_t c = 0;
        const std::size_t n = Leggi(testo, i, c);
        // Malformed bytes are skipped, as Maiuscolo keeps them unchanged.
        if (n == 0) {
            ++i;
            continue;
        }
        if (Maiuscola(c) != c) return false;
        i += n;
    }
    return true;
}

}  // namespace Utf8
