#pragma once

#include <string>
#include <string_view>

// Entry rules count positions in characters, while text in memory is UTF-8: these convert
// between the two and put letters in capitals, as the program's list boxes compare names.
namespace Utf8 {

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string Decodifica(std::string_view testo);

// Appends one code point to a UTF-8 text.
void Accoda(std::string& out, char32_t c);

// Code points to UTF-8.
std::string Codifica(std::u32string_view testo);

// Number of characters of a UTF-8 text.
int Lunghezza(std::string_view testo);

// Upper case of a letter of the Windows-1252 repertoire (ASCII, Latin-1, and the few letters of
// 0x80-0x9F); any other character is returned unchanged.
char32_t Maiuscola(char32_t c);

// A UTF-8 text with every letter in capitals as Maiuscola gives them; malformed bytes and all
// other characters are kept as they are.
std::string Maiuscolo(std::string_view testo);

// The text is its own capitals (Maiuscolo would return it unchanged), found without a copy.
bool InMaiuscolo(std::string_view testo);

// The text is of ASCII alone, without a lowercase letter: its own capitals, read eight bytes at
// a time, as most names in the archives are.
bool MaiuscoloAscii(std::string_view testo);

}  // namespace Utf8
