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

std::string Maiuscolo(std::string_view testo) {
    std::string out(testo);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto& c = out[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (static_cast<unsigned char>(c) == 0xc3 && i + 1 < out.size()) {
            // U+00E0..U+00FE, except the division sign U+00F7, have their capital 0x20 below.
            auto& d = out[i + 1];
            const auto b = static_cast<unsigned char>(d);
            if (b >= 0xa0 && b <= 0xbe && b != 0xb7) {
                d = static_cast<char>(b - 0x20);
            } else if (b == 0xbf) {  // ÿ, whose capital Ÿ is U+0178
                c = static_cast<char>(0xc5);
                d = static_cast<char>(0xb8);
            }
            ++i;
        } else if (static_cast<unsigned char>(c) == 0xc5 && i + 1 < out.size()) {
            // š ž œ, the other small letters of Windows-1252: capital one code point below.
            auto& d = out[i + 1];
            const auto b = static_cast<unsigned char>(d);
            if (b == 0xa1 || b == 0xbe || b == 0x93) d = static_cast<char>(b - 1);
            ++i;
        }
    }
    return out;
}

}  // namespace modCodFis
