/*
 * Measures a single leading or trailing blank in UTF-8 text: a space or a tab counts as one byte,
 * and a no-break space counts as its two-byte encoding.
 */
#include "frame/Spazi.h"

namespace Utf8 {

namespace {

constexpr std::string_view SpazioUnificatore = "\xC2\xA0";

bool SpazioSemplice(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::size_t SpazioIniziale(std::string_view testo) {
    if (!testo.empty() && SpazioSemplice(testo.front())) return 1;
    return testo.starts_with(SpazioUnificatore) ? SpazioUnificatore.size() : 0;
}

std::size_t SpazioFinale(std::string_view testo) {
    if (!testo.empty() && SpazioSemplice(testo.back())) return 1;
    return testo.ends_with(SpazioUnificatore) ? SpazioUnificatore.size() : 0;
}

}  // namespace Utf8
