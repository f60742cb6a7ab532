#include "f24/ValoriF24.h"

#include "frame/TestoImporti.h"

#include <optional>
#include <string_view>

namespace ValoriF24 {

namespace {

// A whole number of euro as the rows carry it: an optional "-" and at most 15 digits, blanks
// around allowed.
std::optional<long long> Euro(std::string_view testo) {
    const auto inizio = testo.find_first_not_of(' ');
    if (inizio == std::string_view::npos) return std::nullopt;
    testo = testo.substr(inizio, testo.find_last_not_of(' ') - inizio + 1);
    const bool negativo = testo.front() == '-';
    if (negativo) testo.remove_prefix(1);
    if (testo.empty() || testo.size() > 15) return std::nullopt;
    long long v = 0;
    for (const char c : testo) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negativo ? -v : v;
}

bool Importo(const std::string& nome) {
    return nome.size() > 3 && nome.compare(0, 3, "imu") == 0 &&
           nome.find_first_not_of("0123456789", 3) == std::string::npos;
}

std::string Raggruppato(long long v) {
    return Modulo1::FormatoIntero(static_cast<double>(v));
}

}  // namespace

void Completa(bool semplificato, std::map<std::string, Valore>& valori) {
    long long totale = 0;
    bool importi = false;
    for (auto& [nome, v] : valori) {
        if (!Importo(nome)) continue;
        const auto euro = Euro(v.valore);
        if (!euro) continue;
        v.mostrato = Raggruppato(*euro);
        totale += *euro;
        importi = true;
    }
    if (!importi) return;
    const Valore somma{std::to_string(totale), Raggruppato(totale)};
    valori["totimu"] = somma;
    if (!semplificato) {
        valori["saldoimu"] = somma;
        valori["saldo"] = somma;
    }
}

}  // namespace ValoriF24
