#include "f24/ValoriF24.h"

#include "frame/TestoImporti.h"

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

// The digits of a text without leading zeros: "0" when all are zeros, empty when there are none.
std::string CifreSignificative(std::string_view testo) {
    std::string s = Cifre(testo);
    const auto primo = s.find_first_not_of('0');
    s.erase(0, primo == std::string::npos ? (s.empty() ? 0 : s.size() - 1) : primo);
    return s;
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
        // As the templates format an amount: "." between thousands.
        const std::string cifre = CifreSignificative(v.valore);
        v.mostrato = Modulo1::Raggruppa(cifre);
        if (cifre.empty() || cifre.size() > kCifreMassime) continue;
        totale += std::stoull(cifre);
    }
    // A total of nothing shows nothing.
    if (totale == 0) return;
    const std::string somma = std::to_string(totale);
    const Valore v{somma, Modulo1::Raggruppa(somma)};
    valori["totimu"] = v;
    if (!semplificato) {
        valori["saldoimu"] = v;
        valori["saldo"] = v;
    }
}

}  // namespace ValoriF24
