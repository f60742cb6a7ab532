#pragma once

#include <cstddef>

// Bounds on what a file (template or FDF) may make the F24 readers do. Whatever lies in the
// datiF24 folder reaches the readers: a child field copies its parent's full name, a field's
// value is drawn in each of its boxes, and every object parsed costs memory far beyond its bytes.
// Without bounds a small file could ask for gigabytes. The bounds stand far above any real form,
// so they refuse only crafted files.
namespace LimitiCampi {

// Bytes of a template: the program's own are under 300 KB.
inline constexpr std::size_t kModelloMassimo = 2'000'000;

// Bytes of an FDF: the program writes about 1 KB, and its window's boxes cannot make one of
// more than a few dozen.
inline constexpr std::size_t kFdfMassimo = 1'000'000;

// PDF objects parsed in one reading, nested ones (array items, dictionary values) included; each
// costs about a hundred bytes of memory, whatever its size in the file. Reading the largest
// template parses about 17,000.
inline constexpr std::size_t kOggettiMassimi = 200'000;

// Field dictionaries and boxes of one file, parents included. The program's templates hold at
// most about 800 (the simplified form: 261 text fields, two boxes each), its FDF files one entry
// per field written.
inline constexpr std::size_t kCampiMassimi = 4'000;

// Characters of a full name (partial names joined by "."). The longest the program uses has ten
// ("dectotimu1", "decimu41.6").
inline constexpr std::size_t kNomeMassimo = 1'000;

// Characters of a field's value, which the filler draws again in every box of the field (a byte
// each in Windows-1252; a UTF-16 value is counted once decoded). The longest the program writes
// is an address or a bank's name; the F24 window's boxes take no more.
inline constexpr std::size_t kValoreMassimo = 500;

// The bounds of one reading. The readers apply these; tests and fuzzers set smaller ones to
// reach every refusal with small inputs.
struct Limiti {
    std::size_t byte = 0;
    std::size_t oggetti = kOggettiMassimi;
    std::size_t campi = kCampiMassimi;
    std::size_t nome = kNomeMassimo;
    std::size_t valore = kValoreMassimo;
};

inline constexpr Limiti kModello{kModelloMassimo};
inline constexpr Limiti kFdf{kFdfMassimo};

// What one reading did, for the tests that bound it by the file's size.
struct Lavoro {
    std::size_t oggetti = 0;     // PDF objects parsed, nested ones included
    std::size_t nodiPagine = 0;  // page-tree nodes visited (templates)
    std::size_t campi = 0;       // field dictionaries and boxes
    std::size_t byte = 0;        // bytes the object parser went over
};

}  // namespace LimitiCampi
