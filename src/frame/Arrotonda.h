#pragma once

namespace DrawText {

// Rounds to the whole euro (or to whole thousands): a fraction of 0.5 or more goes up; a negative
// value is always cut toward zero, because its fraction is negative.
double Arrotonda(double valore, bool migliaia = false);

}  // namespace DrawText
