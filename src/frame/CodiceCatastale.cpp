#include "frame/CodiceCatastale.h"

#include "frame/CaratteriUtf8.h"

namespace Modulo1 {

std::optional<std::string> CodiceCatastaleManuale(std::string_view risposta) {
    std::u32string t = Utf8::Decodifica(risposta);
    while (!t.empty() && (t.back() == U' ' || t.back() == U'\t')) t.pop_back();
    while (!t.empty() && (t.front() == U' ' || t.front() == U'\t')) t.erase(0, 1);
    if (t.empty()) return std::string();
    t = t.substr(0, 4);
    for (char32_t& c : t) c = Utf8::Maiuscola(c);
    const auto cifra = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    if (t.size() != 4 || t[0] < U'A' || t[0] > U'Z' || !cifra(t[1]) || !cifra(t[2]) || !cifra(t[3]))
        return std::nullopt;
    return Utf8::Codifica(t);
}

std::string FormaCodice(std::string_view codice) {
    // The no-break space comes with text pasted from a web page.
    constexpr std::string_view spazioUnificatore = "\xC2\xA0";
    std::string t;
    t.reserve(codice.size());
    for (std::size_t i = 0; i < codice.size(); ++i) {
        if (codice[i] == ' ' || codice[i] == '\t') continue;
        if (codice.substr(i).starts_with(spazioUnificatore)) {
            ++i;
            continue;
        }
        t += codice[i];
    }
    return Utf8::Maiuscolo(t);
}

}  // namespace Modulo1
