#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What loading an archived calculation writes into the calculation window, in the order it is
// written: the window's own reactions to each write depend on that order.
namespace Archivi {

struct Scrittura {
    enum class Tipo {
        Testo,             // the text of `controllo`
        Spunta,            // the check box `controllo` ticked or not
        Tipologia,         // the kind of property `numero` (0 to 8) chosen
        NoAutoCompleta,    // the shared flag set to `spunta`
        CaricaDaArchivio,  // the shared flag set to `spunta`
        RataAcconto,       // the shared June amount
        RataSaldo,         // the shared December amount
    };
    Tipo tipo = Tipo::Testo;
    std::string controllo;
    std::string testo;
    bool spunta = false;
    int numero = 0;

    bool operator==(const Scrittura&) const = default;
};

// The writes for one imu.dat line. A value that needs a number the field does not hold is left
// out (the label keeps the reset's text), except the three December amounts, which count such a
// field as 0; a kind outside 0..8 is left out.
std::vector<Scrittura> PianoCaricamento(std::string_view riga);

// The State share of the year and the June and December shares the calculation keeps for the
// archive writer (fields 25 to 29), so archiving the loaded record again keeps them.
struct QuoteArchiviate {
    double statoAnno = 0.0;
    double comuneAcconto = 0.0;
    double statoAcconto = 0.0;
    double comuneSaldo = 0.0;
    double statoSaldo = 0.0;

    bool operator==(const QuoteArchiviate&) const = default;
};
QuoteArchiviate Quote(std::string_view riga);

// An amount field as the load reads it: Italian form, "." grouping (so "0.00" is 0), "," before
// the decimals, an optional exponent ("5,55E-17"); nothing when the text is no number.
std::optional<double> NumeroCampo(std::string_view testo);

}  // namespace Archivi
