#pragma once

#include <cstddef>

// Counts the bytes the program asks of operator new, so a test can bound what a reading costs
// in memory by the size of its input, on any machine. Linking ContaMemoria.cpp replaces the
// executable's global operator new and delete.
namespace ContaMemoria {

struct Misura {
    std::size_t picco = 0;     // most bytes live at once, above those live at the start
    std::size_t allocati = 0;  // every byte allocated, freed or not: the copying done
};

// Starts a measure: the peak falls back to what is live now, the allocations to zero.
void Inizia();
Misura Finisci();

template <class F>
Misura Misurando(F&& f) {
    Inizia();
    f();
    return Finisci();
}

}  // namespace ContaMemoria
