#include "frame/PosizioneSuggerimento.h"

#include <gtest/gtest.h>

TEST(PosizioneSuggerimento, RestaNelloSchermo) {
    const RettangoloSchermo schermo{0, 0, 1280, 800};
    const struct {
        int x, y, l, a;
        PosizioneFinestra attesa;
    } casi[] = {
        {100, 100, 120, 20, {100, 100}},    // fits
        {1200, 100, 120, 20, {1160, 100}},  // past the right edge
        {100, 790, 120, 20, {100, 780}},    // past the bottom
        {1200, 790, 120, 20, {1160, 780}},
        {-5, -5, 120, 20, {0, 0}},      // never above or left of the corner
        {100, 100, 2000, 900, {0, 0}},  // wider than the screen: left edge wins
    };
    for (const auto& c : casi)
        EXPECT_EQ(PosizioneSuggerimento(c.x, c.y, c.l, c.a, schermo), c.attesa);
    // A second screen to the right.
    EXPECT_EQ(PosizioneSuggerimento(2500, 10, 120, 20, {1280, 0, 1280, 1024}),
              (PosizioneFinestra{2440, 10}));
}
