/*
 * Converts text between UTF-8 and Windows-1252 bytes. Decodifica reads one UTF-8 sequence and
 * rejects bad ones; Byte maps the code point to a byte, and CodicePunto maps a byte back. Code
 * points below 0x80 and from 0xA0 to 0xFF are their own byte, while 0x80..0x9F go through kAlti.
 * DaUtf8 puts "?" in place of each sequence it cannot convert, and DaUtf8Esatto fails as a whole
 * instead. Codifica writes at most three UTF-8 bytes, which is enough because every value
 * CodicePunto gives is below 0x10000.
 */
#include "frame/Cp1252.h"

#include <array>

namespace Cp1252 {

namespace {

// Bytes 0x80..0x9F; the unassigned ones keep their own value.
constexpr std::array<char32_t, 32> kAlti = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 sequence at `i`; returns nothing for malformed input (i still advances).
std::optional<char32_t> Decodifica(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        // A continuation byte or a byte from 0xF8 up cannot start a sequence; i is already past
        // it, so the caller goes on at the next byte.
        return std::nullopt;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(s[i]);
        // The stray byte is not consumed, so it starts the next sequence: "\xC3" followed by "a"
        // gives one "?" and then "a".
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    // Rejects overlong forms: 0xC0 0x80 gives cp 0 with extra 1, which is below 0x80, so it fails.
    static constexpr char32_t kMinimo[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimo[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

void Codifica(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::optional<unsigned char> Byte(char32_t codice) {
    if (codice < 0x80 || (codice >= 0xA0 && codice <= 0xFF))
        return static_cast<unsigned char>(codice);
    // Only reached for 0x80..0x9F and above 0xFF; U+0081 matches kAlti[1] and comes back as byte
    // 0x81.
    for (std::size_t k = 0; k < kAlti.size(); ++k)
        if (kAlti[k] == codice) return static_cast<unsigned char>(0x80 + k);
    return std::nullopt;
}

char32_t CodicePunto(unsigned char byte) {
    return (byte >= 0x80 && byte < 0xA0) ? kAlti[byte - 0x80] : char32_t{byte};
}

std::string DaUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = Decodifica(utf8, i);
        const auto b = cp ? Byte(*cp) : std::nullopt;
        out += b ? static_cast<char>(*b) : '?';
    }
    return out;
}

std::optional<std::string> DaUtf8Esatto(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = Decodifica(utf8, i);
        const auto b = cp ? Byte(*cp) : std::nullopt;
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

bool Rappresentabile(std::string_view utf8) {
    return DaUtf8Esatto(utf8).has_value();
}

std::string AUtf8(std::string_view cp1252) {
    std::string out;
    // An extra eighth of capacity, because each byte from 0x80 up grows to two or three UTF-8
    // bytes.
    out.reserve(cp1252.size() + cp1252.size() / 8);
    for (char c : cp1252) Codifica(CodicePunto(static_cast<unsigned char>(c)), out);
    return out;
}

}  // namespace Cp1252
