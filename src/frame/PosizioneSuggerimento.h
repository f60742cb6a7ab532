#pragma once

// Where the tip window goes: pushed back inside the screen when it would cross its right or
// bottom edge, and never above or left of its top-left corner. All values in pixels.
struct RettangoloSchermo {
    int x = 0;
    int y = 0;
    int larghezza = 0;
    int altezza = 0;
};

struct PosizioneFinestra {
    int x = 0;
    int y = 0;
    bool operator==(const PosizioneFinestra&) const = default;
};

PosizioneFinestra PosizioneSuggerimento(int sinistra, int alto, int larghezza, int altezza,
                                        const RettangoloSchermo& schermo);
