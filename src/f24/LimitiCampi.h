#pragma once

#include <cstddef>

// Bounds on the form fields the F24 readers take from a file (template or FDF). Whatever lies in
// the datiF24 folder reaches the readers, and a child field copies its parent's full name: without
// bounds, a small file could ask for gigabytes. The bounds stand far above any real form, so they
// refuse only crafted files.
namespace LimitiCampi {

// Field dictionaries of one file, parents included. The program's templates hold at most 261
// text fields (the simplified form), its FDF files one entry per field written.
inline constexpr std::size_t kCampiMassimi = 10'000;

// Bytes of a full name (partial names joined by "."). The longest the program uses has ten
// ("dectotimu1", "decimu41.6").
inline constexpr std::size_t kNomeMassimo = 1'000;

}  // namespace LimitiCampi
