#pragma once

#include "Esempi.h"

// A worked case of any calculation variant: its inputs, the amounts paid in June where the variant
// takes them, and the labels and stored amounts it must give.
namespace esempi {

enum class Chi { Normale, AccontoFisso, TerreniAccontoFisso, Terreni, Manuale, TerreniManuale };

struct Caso {
    std::string nome;
    Chi chi;
    DatiCalcolo dati;
    Testi testi;
    Valori valori = {};
    AccontoVersato acconto = {};
};

inline void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

inline Esito<RisultatoCalcolo> Esegui(const Caso& c) {
    switch (c.chi) {
        case Chi::Normale:
            return CalcolaIMU(c.dati);
        case Chi::AccontoFisso:
            return CalcolaIMUaccontoFisso(c.dati);
        case Chi::TerreniAccontoFisso:
            return CalcolaIMUterreniAccontoFisso(c.dati);
        case Chi::Terreni:
            return CalcolaIMUterreni(c.dati);
        case Chi::Manuale:
            return Fiscoramamanuale(c.dati, c.acconto);
        case Chi::TerreniManuale:
            return CalcolaIMUterreniManuale(c.dati, c.acconto);
    }
    return CalcolaIMU(c.dati);
}

}  // namespace esempi
