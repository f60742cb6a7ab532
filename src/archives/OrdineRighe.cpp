#include "archives/OrdineRighe.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace Archivi {

namespace {

// The next code point of UTF-8 text; a stray byte stands for itself.
char32_t Successivo(std::string_view t, std::size_t& i) {
    const auto b = static_cast<unsigned char>(t[i]);
    const std::size_t n = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (n == 0 || i + n >= t.size()) {
        ++i;
        return b;
    }
    char32_t cp = b & (0x3F >> n);
    for (std::size_t k = 1; k <= n; ++k) {
        const auto c = static_cast<unsigned char>(t[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += n + 1;
    return cp;
}

// Lower case without accents, for the Latin letters the archives can hold.
char32_t Piega(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0 || c > 0xFF || c == 0xD7 || c == 0xF7) return c;
    static const char base[] = "aaaaaaaceeeeiiiidnooooo\0ouuuuyts";
    const char32_t i = (c - 0xC0) & 0x1F;
    if (c == 0xDF) return c;
    if (c == 0xFF) return 'y';
    return base[i] ? static_cast<char32_t>(base[i]) : c;
}

// Lower case of the ASCII letters, the rest as it is.
constexpr std::array<unsigned char, 128> kMinuscole = [] {
    std::array<unsigned char, 128> t{};
    for (int c = 0; c < 128; ++c)
        t[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return t;
}();

// Compares the folded texts: negative, zero or positive. Plain ASCII, the usual case, is folded by
// a table; anything else is decoded first.
int Confronta(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[j]);
        if ((x | y) < 0x80) {
            if (x != y && kMinuscole[x] != kMinuscole[y])
                return kMinuscole[x] < kMinuscole[y] ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const char32_t p = Piega(Successivo(a, i));
        const char32_t q = Piega(Successivo(b, j));
        if (p != q) return p < q ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// Appends the folded text as UTF-8, whose byte order is the order of the code points.
void AccodaPiegato(std::string_view t, std::string& out) {
    std::size_t i = 0;
    while (i < t.size()) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b < 0x80) {
            out += static_cast<char>(kMinuscole[b]);
            ++i;
            continue;
        }
        const char32_t c = Piega(Successivo(t, i));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

// Sorts lines field by field: the lines of a group share their folded text up to `inizio`. Each
// group is split by its next field (folded, with the ";" that follows it, if any), the distinct
// keys are ordered and each part is sorted in turn; small groups are compared directly. Archive
// lines share long prefixes (a taxpayer's name, address and municipality), which a plain
// comparison sort would fold again and again.
class OrdinamentoPerCampi {
  public:
    explicit OrdinamentoPerCampi(const std::vector<std::string>& righe)
        : righe_(righe), inizio_(righe.size(), 0) {}

    void Ordina(std::uint32_t* primo, std::uint32_t* ultimo) {
        const auto n = static_cast<std::size_t>(ultimo - primo);
        if (n < 2) return;
        if (n <= kPiccolo) {
            std::sort(primo, ultimo, [this](std::uint32_t a, std::uint32_t b) {
                const int c = Confronta(Resto(a), Resto(b));
                return c != 0 ? c < 0 : righe_[a] < righe_[b];
            });
            return;
        }
        // The key of each line: its next field folded, then ";" when more fields follow.
        std::string chiavi;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> posizioni(n);  // key start, length
        for (std::size_t k = 0; k < n; ++k) {
            const std::string_view resto = Resto(primo[k]);
            const std::size_t fine = resto.find(';');
            const auto da = static_cast<std::uint32_t>(chiavi.size());
            AccodaPiegato(resto.substr(0, fine), chiavi);
            if (fine != std::string_view::npos) chiavi += ';';
            posizioni[k] = {da, static_cast<std::uint32_t>(chiavi.size() - da)};
        }
        auto chiave = [&](std::size_t k) {
            return std::string_view(chiavi).substr(posizioni[k].first, posizioni[k].second);
        };
        std::unordered_map<std::string_view, std::uint32_t> gruppi;
        std::vector<std::string_view> distinte;
        std::vector<std::uint32_t> gruppo(n);
        for (std::size_t k = 0; k < n; ++k) {
            const auto [it, nuovo] =
                gruppi.try_emplace(chiave(k), static_cast<std::uint32_t>(distinte.size()));
            if (nuovo) distinte.push_back(it->first);
            gruppo[k] = it->second;
        }
        if (distinte.size() == 1) {
            // One key: every line moves on past it.
            Avanza(primo, ultimo, distinte.front());
            return;
        }
        std::vector<std::uint32_t> ordine(distinte.size());
        std::iota(ordine.begin(), ordine.end(), 0u);
        std::sort(ordine.begin(), ordine.end(),
                  [&](std::uint32_t x, std::uint32_t y) { return distinte[x] < distinte[y]; });
        std::vector<std::uint32_t> posto(distinte.size() + 1, 0);
        for (std::size_t k = 0; k < n; ++k) ++posto[gruppo[k] + 1];
        std::vector<std::uint32_t> rango(distinte.size());
        for (std::uint32_t r = 0; r < ordine.size(); ++r) rango[ordine[r]] = r;
        std::vector<std::uint32_t> inizioRango(distinte.size() + 1, 0);
        for (std::uint32_t g = 0; g < distinte.size(); ++g)
            inizioRango[rango[g] + 1] = posto[g + 1];
        for (std::size_t r = 0; r < distinte.size(); ++r) inizioRango[r + 1] += inizioRango[r];
        std::vector<std::uint32_t> disposti(n);
        std::vector<std::uint32_t> cursore(inizioRango.begin(), inizioRango.end() - 1);
        for (std::size_t k = 0; k < n; ++k) disposti[cursore[rango[gruppo[k]]]++] = primo[k];
        std::copy(disposti.begin(), disposti.end(), primo);
        for (std::size_t r = 0; r < distinte.size(); ++r)
            Avanza(primo + inizioRango[r], primo + inizioRango[r + 1], distinte[ordine[r]]);
    }

  private:
    static constexpr std::size_t kPiccolo = 16;

    std::string_view Resto(std::uint32_t riga) const {
        return std::string_view(righe_[riga]).substr(inizio_[riga]);
    }

    // Lines whose folded field equals `chiave` go past that field; those that end there are
    // equal when folded and keep the byte order.
    void Avanza(std::uint32_t* primo, std::uint32_t* ultimo, std::string_view chiave) {
        if (chiave.empty() || chiave.back() != ';') {
            std::sort(primo, ultimo,
                      [this](std::uint32_t a, std::uint32_t b) { return righe_[a] < righe_[b]; });
            return;
        }
        for (auto* p = primo; p != ultimo; ++p) {
            const std::string_view resto = Resto(*p);
            inizio_[*p] += static_cast<std::uint32_t>(resto.find(';') + 1);
        }
        Ordina(primo, ultimo);
    }

    const std::vector<std::string>& righe_;
    std::vector<std::uint32_t> inizio_;
};

}  // namespace

bool Precede(std::string_view a, std::string_view b) {
    const int c = Confronta(a, b);
    return c != 0 ? c < 0 : a < b;
}

void OrdinaRighe(std::vector<std::string>& righe) {
    std::vector<std::uint32_t> ordine(righe.size());
    std::iota(ordine.begin(), ordine.end(), 0u);
    OrdinamentoPerCampi(righe).Ordina(ordine.data(), ordine.data() + ordine.size());
    std::vector<std::string> ordinate;
    ordinate.reserve(righe.size());
    for (const std::uint32_t i : ordine) ordinate.push_back(std::move(righe[i]));
    righe = std::move(ordinate);
}

std::size_t InserisciOrdinata(std::vector<std::string>& righe, std::string riga) {
    const auto pos =
        std::upper_bound(righe.begin(), righe.end(), riga,
                         [](const std::string& x, const std::string& y) { return Precede(x, y); });
    const auto indice = pos - righe.begin();
    righe.insert(pos, std::move(riga));
    return static_cast<std::size_t>(indice);
}

std::string Adatta(std::string_view testo, std::size_t larghezza) {
    std::size_t i = 0, n = 0;
    while (i < testo.size() && n < larghezza) {
        Successivo(testo, i);
        ++n;
    }
    std::string out(testo.substr(0, i));
    out.append(larghezza - n, ' ');
    return out;
}

}  // namespace Archivi
