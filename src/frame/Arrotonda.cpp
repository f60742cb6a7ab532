/*
 * Splits the value into a whole part and a fraction with trunc; for example 2.5 gives 3, and 2499
 * in thousands gives 2000.
 */
#include "frame/Arrotonda.h"

#include <cmath>

namespace DrawText {

double Arrotonda(double valore, bool migliaia) {
    const double v = migliaia ? valore / 1000.0 : valore;
    const double t = std::trunc(v);
    const double f = v - t;
    const double r = f >= 0.5 ? t + 1.0 : t;
    return migliaia ? r * 1000.0 : r;
}

}  // namespace DrawText
