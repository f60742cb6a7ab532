#include "f24/ValoriF24.h"

#include <algorithm>
#include <string_view>

namespace ValoriF24 {

namespace {

// The digits of a text, the others dropped.
std::string Cifre(std::string_view testo) {
    std::string s;
    for (const char c : testo)
        if (c >= '0' && c <= '9') s += c;
    return s;
}

// As the templates format an amount: its digits only, no leading zeros, "." between thousands.
std::string Formato(std::string_view testo) {
    std::string s = Cifre(testo);
    const auto primo = s.find_first_not_of('0');
    s.erase(0, primo == std::string::npos ? (s.empty() ? 0 : s.size() - 1) : primo);
    std::string out;
    out.reserve(s.size() + s.size() / 3);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i > 0 && (s.size() - i) % 3 == 0) out += '.';
        out += s[i];
    }
    return out;
}

bool Importo(const std::string& nome) {
    return nome.size() > 3 && nome.compare(0, 3, "imu") == 0 &&
           nome.find_first_not_of("0123456789", 3) == std::string::npos;
}

}  // namespace

void Completa(bool semplificato, std::map<std::string, Valore>& valori) {
    // Whole euro; far beyond any payment, and no overflow.
    constexpr std::size_t kCifreMassime = 15;
    unsigned long long totale = 0;
    for (auto& [nome, v] : valori) {
        if (!Importo(nome)) continue;
        v.mostrato = Formato(v.valore);
        std::string cifre = Cifre(v.valore);
        if (cifre.empty()) continue;
        cifre.erase(0, std::min(cifre.find_first_not_of('0'), cifre.size()));
        if (cifre.size() > kCifreMassime) continue;
        if (!cifre.empty()) totale += std::stoull(cifre);
    }
    // A total of nothing shows nothing.
    if (totale == 0) return;
    const std::string somma = std::to_string(totale);
    const Valore v{somma, Formato(somma)};
    valori["totimu"] = v;
    if (!semplificato) {
        valori["saldoimu"] = v;
        valori["saldo"] = v;
    }
}

}  // namespace ValoriF24
