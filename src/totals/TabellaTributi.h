#pragma once

#include <array>

// The F24 tax codes of the IMU, in the order the table of codes lists them.
namespace Totali {

struct CodiceTributo {
    int codice;
    const char* descrizione;
};

inline constexpr std::array<CodiceTributo, 12> kCodiciTributo = {{
    {3912, "IMU abitazione principale e pertinenze - COMUNE"},
    {3913, "IMU fabbricati rurali ad uso strumentale - COMUNE"},
    {3914, "IMU per i terreni - COMUNE"},
    {3915, "IMU per i terreni - STATO"},
    {3916, "IMU per le aree fabbricabili - COMUNE"},
    {3917, "IMU per le aree fabbricabili - STATO"},
    {3918, "IMU per gli altri fabbricati - COMUNE"},
    {3919, "IMU per gli altri fabbricati - STATO"},
    {3925, "IMU immobili ad uso produttivo - STATO"},
    {3930, "IMU immobili ad uso produttivo - COMUNE"},
    {3923, "IMU interessi da accertamento - COMUNE"},
    {3924, "IMU sanzioni da accertamento - COMUNE"},
}};

}  // namespace Totali
