/*
 * Builds the split where both instalments are the State's, each rounded to the cent, and
 * recognizes it in stored amounts by rebuilding it from their instalments.
 */
#include "calculation/RateAlloStato.h"

#include <cmath>

#include "frame/TestoImporti.h"

namespace Calcolo {

QuoteRate RateAlloStato(double giugno, double dicembre) {
    QuoteRate q;
    q.giugno = giugno;
    q.dicembre = dicembre;
    q.statoGiugno = Modulo1::ArrotondaCentesimo(giugno);
    q.statoDicembre = Modulo1::ArrotondaCentesimo(dicembre);
    return q;
}

bool RateTutteAlloStato(const QuoteRate& q) {
    constexpr double kMezzoCent = 0.005;
    const QuoteRate alloStato = RateAlloStato(q.giugno, q.dicembre);
    // The municipality parts must be exactly 0; a June of 100.004 rounds to 100.00, so a stored
    // State part of 100.003 still counts.
    return q.comuneGiugno == 0 && q.comuneDicembre == 0 && q.statoGiugno + q.statoDicembre > 0 &&
           std::abs(q.statoGiugno - alloStato.statoGiugno) < kMezzoCent &&
           std::abs(q.statoDicembre - alloStato.statoDicembre) < kMezzoCent;
}

}  // namespace Calcolo
