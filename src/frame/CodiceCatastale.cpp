/*
 * Reads a cadastral code two ways: a typed answer checked for one letter and three digits, and an
 * archive cell stripped of every blank and put in capitals.
 */
#include "frame/CodiceCatastale.h"

#include "frame/CaratteriUtf8.h"
#include "frame/Spazi.h"

namespace Modulo1 {

std::optional<std::string> CodiceCatastaleManuale(std::string_view risposta) {
    std::u32string t = Utf8::Decodifica(risposta);
    while (!t.empty() && (t.back() == U' ' || t.back() == U'\t')) t.pop_back();
    while (!t.empty() && (t.front() == U' ' || t.front() == U'\t')) t.erase(0, 1);
    if (t.empty()) return std::string();
    // Only the first four characters count: "c3371" becomes "C337" and is accepted, while "C3"
    // stays two characters and is refused.
    t = t.substr(0, 4);
    for (char32_t& c : t) c = Utf8::Maiuscola(c);
    const auto cifra = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    if (t.size() != 4 || t[0] < U'A' || t[0] > U'Z' || !cifra(t[1]) || !cifra(t[2]) || !cifra(t[3]))
        return std::nullopt;
    return Utf8::Codifica(t);
}

std::string FormaCodice(std::string_view codice) {
    std::string t;
    t.reserve(codice.size());
    while (!codice.empty()) {
        // The returned count of bytes is dropped whole, so a blank of several bytes goes at once;
        // any other byte is copied singly.
        if (const std::size_t spazio = Utf8::SpazioIniziale(codice)) {
            codice.remove_prefix(spazio);
            continue;
        }
        t += codice.front();
        codice.remove_prefix(1);
    }
    return Utf8::Maiuscolo(t);
}

}  // namespace Modulo1
