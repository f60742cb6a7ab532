#include "frame/TabellaComuni.h"

#include "frame/Cp1252.h"

namespace modCodFis {

namespace {

void AggiungiRiga(TabellaComuni& t, std::string_view riga) {
    const auto v1 = riga.find(',');
    if (v1 == std::string_view::npos) return;
    const auto v2 = riga.find(',', v1 + 1);
    if (v2 == std::string_view::npos) return;
    const auto v3 = riga.find(',', v2 + 1);
    t.ComuniNome.emplace_back(riga.substr(0, v1));
    t.ComuniCodice.emplace_back(riga.substr(v1 + 1, v2 - v1 - 1));
    t.ComuniProv.emplace_back(
        riga.substr(v2 + 1, v3 == std::string_view::npos ? riga.npos : v3 - v2 - 1));
}

}  // namespace

void TabellaComuni::Carica(std::string_view dati) {
    Svuota();
    while (!dati.empty() && dati.back() == '\0') dati.remove_suffix(1);
    const std::string testo = Cp1252::AUtf8(dati);
    std::string_view resto = testo;
    while (!resto.empty()) {
        const auto fine = resto.find_first_of("\r\n");
        const std::string_view riga = resto.substr(0, fine);
        AggiungiRiga(*this, riga);
        if (fine == std::string_view::npos) break;
        const std::size_t salto = resto.compare(fine, 2, "\r\n") == 0 ? 2 : 1;
        resto.remove_prefix(fine + salto);
    }
}

void TabellaComuni::Svuota() {
    ComuniNome.clear();
    ComuniCodice.clear();
    ComuniProv.clear();
}

std::optional<std::size_t> TabellaComuni::Cerca(std::string& nome) const {
    if (Maiuscolo(nome) == "SAN REMO") nome = "SANREMO";
    const std::string cercato = Maiuscolo(nome);
    if (cercato.empty()) return std::nullopt;
    for (std::size_t k = 0; k < ComuniNome.size(); ++k)
        if (ComuniNome[k] == cercato) return k;
    return std::nullopt;
}

}  // namespace modCodFis
