#pragma once

// Where the State's share of the year is the whole tax owed, every instalment is the State's. The
// calculation makes that split here, and the archive's load and the totals find it here again in
// the amounts a record stores, so that all three show the same rows.
namespace Calcolo {

// Two instalments and their split between State and municipality.
struct QuoteRate {
    double giugno = 0, dicembre = 0;
    double statoGiugno = 0, statoDicembre = 0;
    double comuneGiugno = 0, comuneDicembre = 0;
};

// The split where every instalment is the State's: each State part is its instalment to the cent
// and the municipality has nothing.
QuoteRate RateAlloStato(double giugno, double dicembre);

// Whether `q` is that split, with something for the State. The amounts may be read back from text
// or summed over several records, so a State part less than half a cent from its instalment to the
// cent is that instalment.
bool RateTutteAlloStato(const QuoteRate& q);

}  // namespace Calcolo
