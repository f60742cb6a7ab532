#include "frame/TabellaComuni.h"

#include "frame/Cp1252.h"

#include <algorithm>
#include <numeric>

namespace modCodFis {

namespace {

// The vowel of an accented capital vowel; 0 for any other character.
char32_t VocaleBase(char32_t c) {
    switch (c) {
        case U'\u00C0':  // À
        case U'\u00C1':  // Á
            return U'A';
        case U'\u00C8':  // È
        case U'\u00C9':  // É
            return U'E';
        case U'\u00CC':  // Ì
        case U'\u00CD':  // Í
            return U'I';
        case U'\u00D2':  // Ò
        case U'\u00D3':  // Ó
            return U'O';
        case U'\u00D9':  // Ù
        case U'\u00DA':  // Ú
            return U'U';
        default:
            return 0;
    }
}

bool Lettera(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// A name read the one way however it was typed or pasted: no blanks around it, and "'" for the
// apostrophes a pasted text carries instead of it.
std::string Pulito(std::string_view nome) {
    static constexpr std::string_view tipografici[] = {
        "\xE2\x80\x99",  // right single quotation mark
        "\xE2\x80\x98",  // left single quotation mark
        "\xC2\xB4",      // acute accent
    };
    nome = NomeSenzaSpazi(nome);
    // Each of them begins with one of these bytes: most names hold neither.
    if (nome.find_first_of("\xE2\xC2") == std::string_view::npos) return std::string(nome);
    std::string t;
    t.reserve(nome.size());
    while (!nome.empty()) {
        const auto apostrofo =
            std::find_if(std::begin(tipografici), std::end(tipografici),
                         [&](std::string_view a) { return nome.starts_with(a); });
        if (apostrofo != std::end(tipografici)) {
            t += '\'';
            nome.remove_prefix(apostrofo->size());
        } else {
            t += nome.front();
            nome.remove_prefix(1);
        }
    }
    return t;
}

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

std::string_view NomeSenzaSpazi(std::string_view nome) {
    // The no-break space comes with text pasted from a web page.
    constexpr std::string_view spazioUnificatore = "\xC2\xA0";
    for (;;) {
        if (!nome.empty() && (nome.front() == ' ' || nome.front() == '\t'))
            nome.remove_prefix(1);
        else if (nome.starts_with(spazioUnificatore))
            nome.remove_prefix(spazioUnificatore.size());
        else
            break;
    }
    for (;;) {
        if (!nome.empty() && (nome.back() == ' ' || nome.back() == '\t'))
            nome.remove_suffix(1);
        else if (nome.ends_with(spazioUnificatore))
            nome.remove_suffix(spazioUnificatore.size());
        else
            break;
    }
    return nome;
}

std::string NomeElenco(std::string_view nome) {
    const std::u32string t = Utf8::Decodifica(Maiuscolo(Pulito(nome)));
    std::u32string forma;
    forma.reserve(t.size() + 2);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char32_t vocale = VocaleBase(t[i]);
        if (vocale != 0 && (i + 1 == t.size() || !Lettera(t[i + 1]))) {
            forma += vocale;
            forma += U'\'';
        } else {
            forma += t[i];
        }
    }
    std::string risultato = Utf8::Codifica(forma);
    if (risultato == "SAN REMO") risultato = "SANREMO";
    return risultato;
}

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
    m_chiavi.reserve(ComuniNome.size());
    for (const auto& n : ComuniNome) m_chiavi.push_back(NomeElenco(n));
    m_ordineChiavi.resize(m_chiavi.size());
    std::iota(m_ordineChiavi.begin(), m_ordineChiavi.end(), std::size_t{0});
    // Stable: the entries of one name keep the list's order, the first being the one Cerca gives.
    std::stable_sort(m_ordineChiavi.begin(), m_ordineChiavi.end(),
                     [this](std::size_t a, std::size_t b) { return m_chiavi[a] < m_chiavi[b]; });
}

void TabellaComuni::Svuota() {
    ComuniNome.clear();
    ComuniCodice.clear();
    ComuniProv.clear();
    m_chiavi.clear();
    m_ordineChiavi.clear();
}

std::span<const std::size_t> TabellaComuni::Voci(const std::string& chiave) const {
    if (chiave.empty()) return {};
    const auto [da, a] = std::equal_range(
        m_ordineChiavi.begin(), m_ordineChiavi.end(), chiave,
        [this](const auto& x, const auto& y) { return ChiaveDi(x) < ChiaveDi(y); });
    return {da, a};
}

std::optional<std::size_t> TabellaComuni::Cerca(std::string& nome) const {
    if (Maiuscolo(NomeSenzaSpazi(nome)) == "SAN REMO") nome = "SANREMO";
    const auto voci = Voci(NomeElenco(nome));
    if (voci.empty()) return std::nullopt;
    return voci.front();
}

std::vector<std::size_t> TabellaComuni::CercaComuni(std::string_view nome) const {
    std::vector<std::size_t> comuni;
    for (const std::size_t k : Voci(NomeElenco(nome))) {
        if (ComuniProv[k] == "EE") continue;
        // The list holds a few municipalities on two identical lines: one code is one town.
        const bool stessoComune = std::any_of(comuni.begin(), comuni.end(), [&](std::size_t j) {
            return ComuniCodice[j] == ComuniCodice[k];
        });
        if (!stessoComune) comuni.push_back(k);
    }
    // The keys' order keeps the list's order among the entries of one name.
    return comuni;
}

std::optional<std::size_t> TabellaComuni::CercaUnico(std::string_view nome) const {
    const std::vector<std::size_t> comuni = CercaComuni(nome);
    if (comuni.size() != 1) return std::nullopt;
    return comuni.front();
}

std::string TabellaComuni::FormaNome(std::string_view nome) const {
    std::string chiave = NomeElenco(nome);
    if (!Voci(chiave).empty()) return chiave;
    return Maiuscolo(Pulito(nome));
}

}  // namespace modCodFis
