#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows-1252, the code page of the files on disk; text in memory is UTF-8.
namespace Cp1252 {

// UTF-8 to Windows-1252; a character the code page cannot hold (or malformed UTF-8) becomes "?".
std::string DaUtf8(std::string_view utf8);

// UTF-8 to Windows-1252, or nothing when some character cannot be held.
std::optional<std::string> DaUtf8Esatto(std::string_view utf8);

// Windows-1252 to UTF-8; the five unassigned bytes map to the C1 controls of the same value.
std::string AUtf8(std::string_view cp1252);

// True when every character of the UTF-8 text has a Windows-1252 byte.
bool Rappresentabile(std::string_view utf8);

// The Windows-1252 byte of one Unicode code point, or nothing.
std::optional<unsigned char> Byte(char32_t codice);

// The Unicode code point of a Windows-1252 byte.
char32_t CodicePunto(unsigned char byte);

}  // namespace Cp1252
