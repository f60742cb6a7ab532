#include "frame/TabellaComuni.h"

#include "frame/Cp1252.h"
#include "frame/Spazi.h"

#include <algorithm>
#include <numeric>
#include <optional>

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

// The list's spelling of a name already in capitals without blanks around it: an accented vowel
// that ends a word as the vowel and an apostrophe, "SAN REMO" as "SANREMO".
std::string ScritturaElenco(std::string maiuscolo) {
    // Accented vowels are not ASCII: a name of ASCII alone is spelled as it stands.
    const bool ascii = std::all_of(maiuscolo.begin(), maiuscolo.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        const std::u32string t = Utf8::Decodifica(maiuscolo);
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
        maiuscolo = Utf8::Codifica(forma);
    }
    if (maiuscolo == "SAN REMO") maiuscolo = "SANREMO";
    return maiuscolo;
}

// The list's spelling of a name read in one pass, when the name is of ASCII and Latin-1 letters
// (two bytes from 0xC3) alone with no blank around it; any other goes the long way (NomeElenco).
struct ChiaveLetta {
    bool letta = false;
    std::string chiave;
    bool diversa = false;  // not the name in capitals
};

ChiaveLetta ChiaveSenzaPulizia(std::string_view nome) {
    if (Utf8::SpazioIniziale(nome) != 0 || Utf8::SpazioFinale(nome) != 0) return {};
    // The character at byte i, 0 past the end; nothing for one the one pass does not read.
    const auto carattere = [nome](std::size_t i) -> std::optional<char32_t> {
        if (i >= nome.size()) return char32_t{0};
        const auto b = static_cast<unsigned char>(nome[i]);
        if (b < 0x80) return b;
        if (b != 0xC3 || i + 1 >= nome.size()) return std::nullopt;
        const auto s = static_cast<unsigned char>(nome[i + 1]);
        if ((s & 0xC0) != 0x80) return std::nullopt;
        return static_cast<char32_t>(0xC0 + (s & 0x3F));
    };
    ChiaveLetta l;
    l.chiave.reserve(nome.size() + 2);
    std::size_t i = 0;
    while (i < nome.size()) {
        const auto c = carattere(i);
        if (!c) return {};
        const std::size_t lunghezza = *c < 0x80 ? 1 : 2;
        const char32_t maiuscola = Utf8::Maiuscola(*c);
        const char32_t vocale = VocaleBase(maiuscola);
        const auto dopo = carattere(i + lunghezza);
        if (vocale != 0 && !dopo) return {};
        if (vocale != 0 && (*dopo == 0 || !Lettera(*dopo))) {
            l.chiave += static_cast<char>(vocale);
            l.chiave += '\'';
            l.diversa = true;
        } else {
            Utf8::Accoda(l.chiave, maiuscola);
        }
        i += lunghezza;
    }
    if (l.chiave == "SAN REMO") {
        l.chiave = "SANREMO";
        l.diversa = true;
    }
    l.letta = true;
    return l;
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
    while (const std::size_t n = Utf8::SpazioIniziale(nome)) nome.remove_prefix(n);
    while (const std::size_t n = Utf8::SpazioFinale(nome)) nome.remove_suffix(n);
    return nome;
}

std::string NomeElenco(std::string_view nome) {
    return ScritturaElenco(Maiuscolo(Pulito(nome)));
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
    std::string maiuscolo = Maiuscolo(Pulito(nome));
    std::string chiave = ScritturaElenco(maiuscolo);
    // The same either way when the list's spelling changes nothing: no need to look it up.
    if (chiave == maiuscolo || Voci(chiave).empty()) return maiuscolo;
    return chiave;
}

std::optional<std::string> TabellaComuni::FormaNomeSeDiversa(std::string_view nome) const {
    // Capitals, digits and signs of ASCII, with no blank around them, as the archives hold most
    // names: neither the blanks, the apostrophes nor the accents FormaNome reads otherwise.
    const bool comeSta = Utf8::MaiuscoloAscii(nome) && Utf8::SpazioIniziale(nome) == 0 &&
                         Utf8::SpazioFinale(nome) == 0;
    if (comeSta && nome != "SAN REMO") return std::nullopt;
    if (const ChiaveLetta letta = ChiaveSenzaPulizia(nome); letta.letta) {
        // The list's spelling is the form only when it differs and names an entry.
        if (!letta.diversa || Voci(letta.chiave).empty()) return std::nullopt;
        return letta.chiave;
    }
    std::string forma = FormaNome(nome);
    if (forma == Maiuscolo(nome)) return std::nullopt;
    return forma;
}

}  // namespace modCodFis
