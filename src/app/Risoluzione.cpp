#include "app/Risoluzione.h"

#include <cmath>

namespace Modulo1 {

namespace {

// A whole number: to the nearest, halves to even (2.5 gives 2, 3.5 gives 4).
// Values beyond any screen give 0, which no test accepts.
long long Intero(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return 0;
    return static_cast<long long>(std::nearbyint(v));
}

}  // namespace

std::string TestoRisoluzione(double larghezzaTwip, double altezzaTwip, double twipPerPixelX,
                             double twipPerPixelY) {
    const long long dx = Intero(twipPerPixelX);
    const long long dy = Intero(twipPerPixelY);
    if (dx <= 0 || dy <= 0) return {};
    return std::to_string(Intero(larghezzaTwip) / dx) + "x" +
           std::to_string(Intero(altezzaTwip) / dy);
}

bool RisoluzioneRifiutata(std::string_view testoRisoluzione) {
    return testoRisoluzione == "640x480";
}

bool SchermoRifiutato(int larghezzaPixel, int altezzaPixel) {
    constexpr double twip = 15;
    return RisoluzioneRifiutata(
        TestoRisoluzione(larghezzaPixel * twip, altezzaPixel * twip, twip, twip));
}

}  // namespace Modulo1
