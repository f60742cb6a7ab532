#include "calculation/LimitiImporti.h"

namespace Calcolo {

bool AliquotaAmmessa(std::string_view testo) {
    int cifre = 0;
    for (const char c : testo) {
        if (c == ',') break;
        // Leading zeros add nothing to the rate.
        if ((c >= '1' && c <= '9') || (c == '0' && cifre > 0)) ++cifre;
    }
    return cifre <= CifreInterAliquota;
}

}  // namespace Calcolo
