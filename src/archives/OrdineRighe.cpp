#include "archives/OrdineRighe.h"

#include "frame/CaratteriUtf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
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
        Utf8::Accoda(out, Piega(Successivo(t, i)));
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

    // The line's folded text up to `da` is already known to equal that of the others it is
    // sorted with.
    void Parti(std::uint32_t riga, std::uint32_t da) { inizio_[riga] = da; }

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

// The distinct keys of one field in order: each folded once, then sorted; keys equal when folded
// share their rank. Rank 0 is left for a line that ends before the field.
std::vector<std::uint32_t> Ranghi(const std::vector<std::string_view>& chiavi) {
    std::string piegate;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> posizioni(chiavi.size());
    for (std::size_t k = 0; k < chiavi.size(); ++k) {
        const auto da = static_cast<std::uint32_t>(piegate.size());
        const std::string_view chiave = chiavi[k];
        const bool segue = !chiave.empty() && chiave.back() == ';';
        AccodaPiegato(segue ? chiave.substr(0, chiave.size() - 1) : chiave, piegate);
        if (segue) piegate += ';';
        posizioni[k] = {da, static_cast<std::uint32_t>(piegate.size() - da)};
    }
    auto piegata = [&](std::uint32_t k) {
        return std::string_view(piegate).substr(posizioni[k].first, posizioni[k].second);
    };
    std::vector<std::uint32_t> ordine(chiavi.size());
    std::iota(ordine.begin(), ordine.end(), 0u);
    std::sort(ordine.begin(), ordine.end(),
              [&](std::uint32_t a, std::uint32_t b) { return piegata(a) < piegata(b); });
    std::vector<std::uint32_t> rango(chiavi.size() + 1, 0);
    std::uint32_t r = 0;
    for (std::size_t k = 0; k < ordine.size(); ++k) {
        if (k == 0 || piegata(ordine[k]) != piegata(ordine[k - 1])) ++r;
        rango[ordine[k] + 1] = r;
    }
    return rango;
}

}  // namespace

CampiRighe::CampiRighe(const std::vector<std::string>& righe)
    : CampiRighe(righe, [&righe](std::size_t i, Campi& campi) {
          const std::string_view riga = righe[i];
          std::size_t da = 0, quanti = 0;
          for (; quanti < kCampi; ++quanti) {
              const std::size_t fine = riga.find(';', da);
              const bool segue = fine != std::string_view::npos;
              campi[quanti] = riga.substr(da, segue ? fine + 1 - da : riga.npos);
              if (!segue) return quanti + 1;
              da = fine + 1;
          }
          return quanti;
      }) {}

CampiRighe::CampiRighe(const std::vector<std::string>& righe, const LettoreCampi& leggi)
    : righe_(righe), numeri_(righe.size()) {
    std::array<std::unordered_map<std::string_view, std::uint32_t>, kCampi> numerate;
    std::array<std::string_view, kCampi> ultima{};
    std::array<std::uint32_t, kCampi> ultimoNumero{};
    Campi campi;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const std::size_t quanti = leggi(i, campi);
        for (std::size_t c = 0; c < kCampi; ++c) {
            if (c >= quanti) {
                numeri_[i][c] = kAssente;
                continue;
            }
            const std::string_view chiave = campi[c];
            // Neighbouring lines often share a field (one taxpayer's properties): no lookup.
            if (chiave == ultima[c] && ultimoNumero[c] != kAssente) {
                numeri_[i][c] = ultimoNumero[c];
                continue;
            }
            const auto [it, nuova] =
                numerate[c].try_emplace(chiave, static_cast<std::uint32_t>(chiavi_[c].size() + 1));
            if (nuova) chiavi_[c].push_back(chiave);
            numeri_[i][c] = it->second;
            ultima[c] = chiave;
            ultimoNumero[c] = it->second;
        }
    }
}

std::vector<std::string_view> CampiRighe::Valori(std::size_t campo) const {
    std::vector<std::string_view> valori;
    std::unordered_map<std::string_view, bool> visti;
    auto aggiungi = [&](std::string_view v) {
        if (visti.try_emplace(v, true).second) valori.push_back(v);
    };
    for (const std::string_view chiave : chiavi_[campo])
        aggiungi(!chiave.empty() && chiave.back() == ';' ? chiave.substr(0, chiave.size() - 1)
                                                         : chiave);
    // A line that ends before the field reads it as empty.
    for (const auto& n : numeri_)
        if (n[campo] == kAssente) {
            aggiungi({});
            break;
        }
    return valori;
}

std::vector<std::uint32_t> CampiRighe::Ordine() const {
    // Each line's fields as ranks, side by side for the passes below.
    const std::size_t n = righe_.size();
    std::array<std::vector<std::uint32_t>, kCampi> rango;
    for (std::size_t c = 0; c < kCampi; ++c) {
        const std::vector<std::uint32_t> ranghi = Ranghi(chiavi_[c]);
        rango[c].resize(n);
        for (std::size_t i = 0; i < n; ++i) rango[c][i] = ranghi[numeri_[i][c]];
    }
    auto uguali = [&](std::uint32_t a, std::uint32_t b) {
        for (std::size_t c = 0; c < kCampi; ++c)
            if (rango[c][a] != rango[c][b]) return false;
        return true;
    };
    auto prima = [&](std::uint32_t a, std::uint32_t b) {
        for (std::size_t c = 0; c < kCampi; ++c)
            if (rango[c][a] != rango[c][b]) return rango[c][a] < rango[c][b];
        return false;
    };

    std::vector<std::uint32_t> ordine(n);
    std::iota(ordine.begin(), ordine.end(), 0u);
    // A file the program rewrote is already in order; otherwise one counting pass a field, the
    // last field first, each pass keeping the order of the one before.
    bool inOrdine = true;
    for (std::size_t i = 1; i < n && inOrdine; ++i)
        inOrdine = !prima(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i - 1));
    if (!inOrdine) {
        std::vector<std::uint32_t> appoggio(n);
        for (std::size_t c = kCampi; c-- > 0;) {
            const std::vector<std::uint32_t>& r = rango[c];
            std::vector<std::uint32_t> posto(chiavi_[c].size() + 2, 0);
            for (const std::uint32_t i : ordine) ++posto[r[i] + 1];
            if (posto[r[ordine.front()] + 1] == n) continue;  // one rank: nothing moves
            for (std::size_t k = 1; k < posto.size(); ++k) posto[k] += posto[k - 1];
            for (const std::uint32_t i : ordine) appoggio[posto[r[i]]++] = i;
            ordine.swap(appoggio);
        }
    }

    // Lines alike in their first fields are told apart by the rest.
    std::optional<OrdinamentoPerCampi> resto;
    for (std::size_t k = 0; k < n;) {
        std::size_t fine = k + 1;
        while (fine < n && uguali(ordine[fine], ordine[k])) ++fine;
        if (fine - k > 1) {
            if (!resto) resto.emplace(righe_);
            for (std::size_t j = k; j < fine; ++j) {
                std::size_t da = 0;
                for (std::size_t c = 0; c < kCampi; ++c) {
                    const std::uint32_t numero = numeri_[ordine[j]][c];
                    if (numero != kAssente) da += chiavi_[c][numero - 1].size();
                }
                resto->Parti(ordine[j], static_cast<std::uint32_t>(da));
            }
            resto->Ordina(ordine.data() + k, ordine.data() + fine);
        }
        k = fine;
    }
    return ordine;
}

bool Precede(std::string_view a, std::string_view b) {
    const int c = Confronta(a, b);
    return c != 0 ? c < 0 : a < b;
}

void OrdinaRighe(std::vector<std::string>& righe) {
    const std::vector<std::uint32_t> ordine = CampiRighe(righe).Ordine();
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
