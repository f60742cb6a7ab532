#pragma once

#include <string>
#include <string_view>

// The start-up screen test: only a screen of exactly 640 by 480 pixels is refused.
namespace Modulo1 {

// "<width>x<height>" in pixels: each side in twips and the twips per pixel of its axis, both made
// whole numbers, then divided with integer division. Empty when a divisor is not positive.
std::string TestoRisoluzione(double larghezzaTwip, double altezzaTwip, double twipPerPixelX,
                             double twipPerPixelY);

// True only for the text "640x480"; every other size passes, smaller ones included.
bool RisoluzioneRifiutata(std::string_view testoRisoluzione);

// The same test for a screen measured in pixels, at 15 twips to the pixel.
bool SchermoRifiutato(int larghezzaPixel, int altezzaPixel);

inline constexpr std::string_view MessaggioRisoluzione =
    "Il programma richiede una risoluzione video minima di\r\n"
    "800x600 per essere visualizzato correttamente.";

}  // namespace Modulo1
