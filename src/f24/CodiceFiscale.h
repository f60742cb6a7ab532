#pragma once

#include <string>
#include <string_view>

// The Italian tax code of a person: surname, first name, birth date and sex, birthplace and the
// check character. Texts are UTF-8; accented capitals count as their plain letter.
namespace modCodFis {

// The text without its blanks.
std::string TogliSpazi(std::string_view testo);

// Three letters from the consonants and vowels of the surname (or of the first name, where four
// or more consonants give the first, third and fourth); empty for a text without letters.
std::string CodiceCognome(std::string_view cognome);
std::string CodiceNome(std::string_view nome);

// "dd/mm/yy" and the sex to year, month letter and day (plus 40 when the sex is exactly "F").
std::string CodiceDataSesso(std::string_view data, std::string_view sesso);

// Values of one character in an odd or an even place; 0 for anything but a digit or A..Z.
int ValoreDispari(char carattere);
int ValorePari(char carattere);
// "A" for 0 ... "Z" for 25.
char LetteraControllo(int resto);
// The check letter of the first 15 characters.
char CarattereControllo(std::string_view primi15);

// The 16 characters from the parts, each cut or filled with blanks to its width, and the birthplace
// code already looked up.
std::string ComponiCodiceFiscale(std::string_view cognome, std::string_view nome,
                                 std::string_view data, std::string_view sesso,
                                 std::string_view codiceLuogo);

// "dd/mm/yyyy" to "dd/mm/yy", or empty when the text is not a real date written that way.
std::string DataBreve(std::string_view data);

// A real calendar date written "dd/mm/yyyy", every place a digit.
bool DataValida(std::string_view data);

// Nothing typed into a date box: no digit in it (the untouched mask, blanks, the empty text).
bool DataNonDigitata(std::string_view data);

}  // namespace modCodFis
