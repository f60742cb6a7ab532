/*
 * Moves the tip window's top-left corner back inside the screen rectangle and returns it.
 */
#include "frame/PosizioneSuggerimento.h"

PosizioneFinestra PosizioneSuggerimento(int sinistra, int alto, int larghezza, int altezza,
                                        const RettangoloSchermo& schermo) {
    const int destraSchermo = schermo.x + schermo.larghezza;
    const int bassoSchermo = schermo.y + schermo.altezza;
    // For example, on a screen from 0 that is 1000 wide, a window at 900 that is 200 wide moves to
    // 800.
    if (sinistra + larghezza > destraSchermo) sinistra = destraSchermo - larghezza;
    if (alto + altezza > bassoSchermo) alto = bassoSchermo - altezza;
    // The left and top checks come last, so a window larger than the screen is pinned to the
    // screen's top-left corner.
    if (sinistra < schermo.x) sinistra = schermo.x;
    if (alto < schermo.y) alto = schermo.y;
    return {sinistra, alto};
}
