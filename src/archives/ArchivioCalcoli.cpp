#include "archives/ArchivioCalcoli.h"

#include "archives/OrdineRighe.h"
#include "calculation/SchedaImu.h"
#include "frame/RegoleCombo.h"
#include "frame/TestoImporti.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <future>
#include <iterator>

namespace Archivi {

namespace {

// The filter entries from each field's distinct values.
FiltriArchivio Filtri(const CampiRighe& campi) {
    auto voci = [&](std::size_t campo, bool ordina) {
        std::vector<std::string> distinti;
        for (const std::string_view valore : campi.Valori(campo)) distinti.emplace_back(valore);
        if (ordina) OrdinaRighe(distinti);
        std::vector<std::string> v;
        v.reserve(distinti.size() + 1);
        v.emplace_back(kTutti);
        std::move(distinti.begin(), distinti.end(), std::back_inserter(v));
        return v;
    };
    FiltriArchivio f{voci(0, true), voci(2, true), voci(3, false)};
    Modulo1::OrdinaCombo(f.anni, 1);
    return f;
}

}  // namespace

namespace {

// The positions of the first `quanti` ";" of the line, as many as it has; returns how many. Eight
// bytes are looked at together: a byte-by-byte walk stumbles at every ";".
std::size_t PuntiEVirgola(std::string_view riga, std::uint32_t* posizioni, std::size_t quanti) {
    std::size_t trovati = 0, i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t k7F = 0x7F7F7F7F7F7F7F7FULL, kPunti = 0x3B3B3B3B3B3B3B3BULL;
        for (; i + 8 <= riga.size() && trovati < quanti; i += 8) {
            std::uint64_t parola;
            std::memcpy(&parola, riga.data() + i, 8);
            const std::uint64_t x = parola ^ kPunti;  // a zero byte for each ";"
            // The top bit of each zero byte of x, and no other bit.
            std::uint64_t segni = ~(((x & k7F) + k7F) | x | k7F);
            for (; segni != 0 && trovati < quanti; segni &= segni - 1)
                posizioni[trovati++] = static_cast<std::uint32_t>(
                    i + static_cast<std::size_t>(std::countr_zero(segni)) / 8);
        }
    }
    for (; i < riga.size() && trovati < quanti; ++i)
        if (riga[i] == ';') posizioni[trovati++] = static_cast<std::uint32_t>(i);
    return trovati;
}

// Puts item ordine[k] at place k, moving each item once, in the vector itself.
template <class T>
void Disponi(std::vector<T>& v, const std::vector<std::uint32_t>& ordine) {
    std::vector<bool> fatto(v.size());
    for (std::size_t k = 0; k < v.size(); ++k) {
        if (fatto[k]) continue;
        T primo = std::move(v[k]);
        std::size_t j = k;
        for (;;) {
            fatto[j] = true;
            const std::size_t da = ordine[j];
            if (da == k) break;
            v[j] = std::move(v[da]);
            j = da;
        }
        v[j] = std::move(primo);
    }
}

}  // namespace

IndiceArchivio::Voce IndiceArchivio::Leggi(std::string_view riga, std::size_t& puntiEVirgola) {
    // The ";" after fields 1 to 21; fields past the end of the line read as empty.
    std::array<std::uint32_t, 21> fine;
    const std::size_t n = PuntiEVirgola(riga, fine.data(), fine.size());
    puntiEVirgola = n;
    auto campo = [&](std::size_t k) {  // field k + 1, when the line has it
        const std::size_t da = k == 0 ? 0 : fine[k - 1] + 1;
        return riga.substr(da, (k < n ? fine[k] : riga.size()) - da);
    };
    Voce v{{}, {}, 0.0};
    for (std::size_t k = 0; k < 4 && k <= n; ++k) {
        const std::string_view c = campo(k);
        v.inizio[k] = static_cast<std::uint32_t>(c.data() - riga.data());
        v.lunghezza[k] = static_cast<std::uint32_t>(c.size());
    }
    for (const std::size_t k : {18u, 20u})
        if (k <= n) v.versato += Modulo1::ValoreImporto(campo(k));
    return v;
}

IndiceArchivio::IndiceArchivio(std::vector<std::string> righe) {
    // Each line is read once, where the file put it, in memory too: what the grid and the sum
    // need, and the first fields that give the order and the filters' values. The second half of
    // the lines is read on another thread meanwhile, and the filters are listed there while the
    // lines are ordered: a large archive opens in about half the time.
    const std::size_t n = righe.size();
    std::vector<Voce> voci(n);
    std::vector<std::uint8_t> punti(n);  // the ";" of each line among its first 21
    auto leggi = [&righe, &voci, &punti](std::size_t da, std::size_t a) {
        for (std::size_t i = da; i < a; ++i) {
            std::size_t p = 0;
            voci[i] = Leggi(righe[i], p);
            punti[i] = static_cast<std::uint8_t>(p);
        }
    };
    // A small archive, the empty one included, is not worth a thread: the work then runs where
    // its result is waited for.
    const std::launch modo =
        n < 4096 ? std::launch::deferred : std::launch::async | std::launch::deferred;
    const std::size_t meta = n / 2;
    std::future<void> secondaMeta = std::async(modo, leggi, meta, n);
    std::vector<std::uint32_t> ordine;
    {
        // Looks into the lines: gone before they move.
        const CampiRighe campi(righe, [&](std::size_t i, CampiRighe::Campi& primi) {
            if (i < meta)
                leggi(i, i + 1);
            else if (i == meta)
                secondaMeta.get();
            const Voce& v = voci[i];
            const std::size_t p = punti[i];
            const std::size_t quanti = std::min(p + 1, primi.size());
            for (std::size_t k = 0; k < quanti; ++k)
                primi[k] = std::string_view(righe[i]).substr(v.inizio[k],
                                                             v.lunghezza[k] + (k < p ? 1 : 0));
            return quanti;
        });
        std::future<FiltriArchivio> filtri =
            std::async(modo, [&campi] { return Archivi::Filtri(campi); });
        ordine = campi.Ordine();
        Disponi(voci, ordine);
        filtri_ = filtri.get();
    }
    Disponi(righe, ordine);
    righe_ = std::move(righe);
    voci_ = std::move(voci);
}

std::string_view IndiceArchivio::Cella(std::size_t i, int colonna) const {
    const Voce& v = voci_[i];
    const auto c = static_cast<std::size_t>(colonna);
    return std::string_view(righe_[i]).substr(v.inizio[c], v.lunghezza[c]);
}

IndiceArchivio::Filtrate IndiceArchivio::Filtra(std::string_view nome, std::string_view comune,
                                                std::string_view anno) const {
    const bool tuttiNomi = nome == kTutti, tuttiComuni = comune == kTutti,
               tuttiAnni = anno == kTutti;
    Filtrate f;
    if (tuttiNomi && tuttiComuni && tuttiAnni) f.righe.reserve(voci_.size());
    for (std::size_t i = 0; i < voci_.size(); ++i) {
        if ((!tuttiNomi && Cella(i, 0) != nome) || (!tuttiComuni && Cella(i, 2) != comune) ||
            (!tuttiAnni && Cella(i, 3) != anno))
            continue;
        f.righe.push_back(static_cast<std::uint32_t>(i));
        f.totale += voci_[i].versato;
    }
    return f;
}

bool IndiceArchivio::Uguali(std::size_t a, std::size_t b) const {
    for (int c = 0; c < 4; ++c)
        if (Cella(a, c) != Cella(b, c)) return false;
    return true;
}

std::size_t IndiceArchivio::PrimaUguale(std::size_t i) const {
    for (std::size_t k = 0; k < i; ++k)
        if (Uguali(k, i)) return k;
    return i;
}

std::string EtichettaCampo(int n) {
    static const char* const etichette[] = {
        "Contribuente: ",
        "Indirizzo immobile: ",
        "Comune ubicazione: ",
        "Anno contributivo: ",
        "Rendita catastale: ",
        "Aliquota IMU (x 1000): ",
        "Rivalutazione % catastale: ",
        "Rivalutazione % domenicale: ",
        "Detrazione ab. principale: ",
        "Mesi possesso: ",
        "Mesi I semestre: ",
        "Mesi II semestre: ",
        "Quota % possesso: ",
        "Tipologia immobile: ",
        "Abitazione principale: ",
        "Imposta totale: ",
        "Totale contribuente: ",
        "Detrazione totale: ",
        "Rata acconto: ",
        "Detrazione acconto: ",
        "Rata a saldo: ",
        "Detrazione saldo: ",
    };
    if (n < 1 || n > 22) return {};
    return etichette[n - 1];
}

namespace {

std::string NomeTipologia(std::string_view tipo) {
    static const char* const nomi[] = {
        "Abitazione",
        "Ufficio",
        "Negozio",
        "Terreno",
        "Area fabbricabile",
        "Fabbricato gruppo B, C/3, C/4, C/5",
        "Fabbricato gruppo D",
        "Fabbricato rurale strumentale (D/10)",
        "Istituto di credito (D/5)",
    };
    if (tipo.size() == 1 && tipo[0] >= '0' && tipo[0] <= '8') return nomi[tipo[0] - '0'];
    return {};
}

}  // namespace

std::string TestoAppunti(std::string_view riga, std::string_view fineRiga) {
    const SchedaImu s = SchedaImu::DaRiga(riga);
    const auto& campi = SchedaImu::Campi();
    const std::string a_capo(fineRiga);
    std::string testo;
    for (int n = 1; n <= 22; ++n) {
        testo += EtichettaCampo(n);
        if (n == 14) {
            testo += NomeTipologia(s.TipologiaImmobile);
        } else if (n == 15) {
            if (s.AbitazionePrincipale == "1")
                testo += "SI" + a_capo + "Numero prop. ab. princ.: " + s.NumeroProprietari +
                         a_capo + "Numero figli: " + s.NumeroFigli;
            else
                testo += "NO";
        } else if (n == 18) {
            const double dovuta = Modulo1::ValoreImporto(s.TotaleContribuente) -
                                  Modulo1::ValoreImporto(s.DetrazioneTotale);
            testo += s.DetrazioneTotale + a_capo + "IMU dovuta: " + Modulo1::FormatoImporto(dovuta);
        } else {
            testo += s.*campi[static_cast<std::size_t>(n - 1)];
        }
        testo += a_capo;
    }
    return testo;
}

}  // namespace Archivi
