#pragma once

#include <string_view>

// The text of a single-precision number, built without touching the heap: the writer formats
// several numbers for every line of text it draws.
struct NumeroPdf {
    char testo[64];
    unsigned lunghezza = 0;

    void operator+=(char c) { testo[lunghezza++] = c; }
    operator std::string_view() const { return {testo, lunghezza}; }
};

// As clsPDFWriter::FormatNum(float, decimals); decimals beyond 20 are taken as 20.
NumeroPdf TestoNumero(float valore, int decimali);
