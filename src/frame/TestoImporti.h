#pragma once

#include <string>
#include <string_view>

// Italian amount texts: "." groups thousands, "," precedes the decimals. Every routine here is
// independent of the process locale.
namespace Modulo1 {

// Field n (from 1) of a line split at the separator; empty below 1 or past the last field.
std::string Campo(std::string_view riga, std::string_view separatore, int n);

// Field n (from 1) of an archive line, whose fields are separated by ";", as it stands in the
// line; empty past the last field.
std::string_view CampoArchivio(std::string_view riga, int n);

// Replaces every occurrence of `cerca`, left to right, without searching the replacements again.
// The caller's text is replaced as well.
std::string Sostituisci(std::string& testo, std::string_view cerca, std::string_view sostituto);

// Turn the first "." into "," (or the first "," into "."), in the caller's text too; the result
// is trimmed of blanks, the caller's text keeps them.
std::string PuntoInVirgola(std::string& testo);
std::string VirgolaInPunto(std::string& testo);

// Reads the number at the start of a text: blanks anywhere are skipped, an optional sign, digits,
// an optional "." and decimals; reading stops at the first other character; no number reads 0.
double LetturaSemplice(std::string_view testo);

// The number an Italian amount text stands for: "1.234,56" reads 1234.56, "1.2.3" reads 123.
double ValoreImporto(std::string_view testo);

// "#,##0.00" in the Italian form: 1234.5 gives "1.234,50". Half a cent goes away from zero,
// judged on the value written with 15 significant digits.
std::string FormatoImporto(double valore);

// A whole number grouped in threes ("##,###,##0"): 1234567 gives "1.234.567".
std::string FormatoIntero(double valore);

// The decimal digits of |valore| written with 15 significant figures, split at the decimal point
// (`intera` has no leading zeros but is "0" below one; `frazione` keeps every digit written).
void CifreDecimali(double valore, std::string& intera, std::string& frazione);

// Formats with the given number of decimals (0 to 9), grouped, rounding as FormatoImporto.
std::string FormatoNumero(double valore, int decimali);

// A string of digits with "." between thousands, counted from the right: "1234567" gives
// "1.234.567".
std::string Raggruppa(const std::string& cifre);

// The text's amount as a whole number grouped in threes; an empty text gives "0".
std::string FormattaMigliaia(std::string_view testo);

// Rounding to the cent: format "#,##0.00" and read the text back.
double ArrotondaCentesimo(double valore);

}  // namespace Modulo1
