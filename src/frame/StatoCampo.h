#pragma once

#include <string>

// An entry box as the entry rules see it. Positions count characters (not bytes) of the UTF-8
// text; the selection starts at the caret and runs `selezione` characters to the right.
namespace Modulo1 {

struct StatoCampo {
    std::string testo;
    int cursore = 0;
    int selezione = 0;

    bool operator==(const StatoCampo&) const = default;
};

// The keys that reach the key-down rules; every other key is `Altro` and left to the box.
enum class Tasto { Su, Giu, Sinistra, Destra, Canc, Altro };

// What a rule did with a key or a character.
struct EsitoTasto {
    bool consumato = false;  // the rule handled it: the box must not see it
    bool beep = false;       // refused: the caller sounds the beep

    bool operator==(const EsitoTasto&) const = default;
};

inline constexpr char32_t CarattereBackspace = 8;

}  // namespace Modulo1
