/*
 * Checks the archive index against a plain reading of the same text lines. It covers the filter
 * lists, the filtered grid with its sum, the first row with equal cells, and the clipboard text of
 * a record. Lines are built through SchedaImu, so fields sit where the archive expects them. The
 * RigaPerRiga helpers redo each answer with Modulo1::Campo and Modulo1::ValoreImporto, so the
 * index can be compared case by case, including empty, short and malformed lines.
 */
#include "archives/ArchivioCalcoli.h"
#include "archives/OrdineRighe.h"
#include "calculation/SchedaImu.h"
#include "frame/RegoleCombo.h"
#include "frame/TestoImporti.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

using namespace Archivi;

namespace {

// Only name, municipality, year and the two instalments vary; the address is fixed, so lines with
// equal keys differ only in their amounts.
std::string Riga(std::string nome, std::string comune, std::string anno, std::string giugno,
                 std::string dicembre) {
    SchedaImu s;
    s.Contribuente = std::move(nome);
    s.IndirizzoImmobile = "VIA ROMA 1";
    s.ComuneUbicazione = std::move(comune);
    s.AnnoContributivo = std::move(anno);
    s.RataAcconto = std::move(giugno);
    s.RataSaldo = std::move(dicembre);
    return s.Riga();
}

// What the index must agree with: the filters, the grid and the sum worked out again from the
// text of each line, in the plainest way.
namespace RigaPerRiga {

// Fields count from 1: field 1 is the name and field 4 the year, as CelleDi and Cella agree.
std::string Campo(std::string_view riga, int n) {
    return Modulo1::Campo(riga, ";", n);
}

// Keeps each distinct name, municipality and year (fields 1, 3 and 4) once, in first-seen order
// and by exact, case-sensitive match, so "bianchi" and "BIANCHI" both stay. Names and
// municipalities are sorted with OrdinaRighe. Years go to Modulo1::OrdinaCombo after kTutti is put
// in front, and the first test expects them newest first.
FiltriArchivio Filtri(const std::vector<std::string>& righe) {
    std::vector<std::string> voci[3];
    std::unordered_set<std::string> visti[3];
    for (const auto& r : righe) {
        const int campi[3] = {1, 3, 4};
        for (int k = 0; k < 3; ++k) {
            std::string valore = Campo(r, campi[k]);
            if (visti[k].insert(valore).second) voci[k].push_back(std::move(valore));
        }
    }
    OrdinaRighe(voci[0]);
    OrdinaRighe(voci[1]);
    FiltriArchivio f;
    std::vector<std::string>* liste[3] = {&f.nomi, &f.comuni, &f.anni};
    for (int k = 0; k < 3; ++k) {
        liste[k]->push_back(kTutti);
        liste[k]->insert(liste[k]->end(), voci[k].begin(), voci[k].end());
    }
    Modulo1::OrdinaCombo(f.anni, 1);
    return f;
}

using Celle = std::array<std::string, 4>;  // fields 1 to 4 as stored

Celle CelleDi(std::string_view riga) {
    return {Campo(riga, 1), Campo(riga, 2), Campo(riga, 3), Campo(riga, 4)};
}

struct Griglia {
    std::vector<Celle> righe;
    double totale = 0.0;
};

// A filter equal to kTutti accepts any value; otherwise the match is exact, so "Roma" never
// selects "ROMA", and an empty filter selects only lines whose field is empty or missing. The
// address is never filtered.
Griglia Filtra(const std::vector<std::string>& righe, std::string_view nome,
               std::string_view comune, std::string_view anno) {
    Griglia g;
    for (const auto& r : righe) {
        Celle c = CelleDi(r);
        if ((nome != kTutti && nome != c[0]) || (comune != kTutti && comune != c[2]) ||
            (anno != kTutti && anno != c[3]))
            continue;
        // Each kept line adds fields 19 and 21; in the second test 1.234,56 and 100,40 give
        // 1334.96 for one line.
        g.totale += Modulo1::ValoreImporto(Campo(r, 19)) + Modulo1::ValoreImporto(Campo(r, 21));
        g.righe.push_back(std::move(c));
    }
    return g;
}

// Linear scan for the first line whose four cells equal the given ones, whatever its amounts;
// nullopt when none does.
std::optional<std::size_t> PrimaUguale(const std::vector<std::string>& righe, const Celle& celle) {
    for (std::size_t i = 0; i < righe.size(); ++i)
        if (CelleDi(righe[i]) == celle) return i;
    return std::nullopt;
}

}  // namespace RigaPerRiga

}  // namespace

// "bianchi" appears twice but counts once, while "BIANCHI" is kept apart; municipalities likewise
// give Roma, Milano and roma.
TEST(FiltriArchivio, EachValueOnceYearsNewestFirstCaseKeptApart) {
    const std::vector<std::string> righe = {
        Riga("bianchi", "Roma", "2012", "1,00", "1,00"),
        Riga("BIANCHI", "Roma", "2014", "", ""),
        Riga("Adami", "Milano", "2013", "", ""),
        Riga("bianchi", "roma", "2012", "", ""),
    };
    const FiltriArchivio f = IndiceArchivio(righe).Filtri();
    ASSERT_EQ(f.nomi.size(), 4u);
    EXPECT_EQ(f.nomi[0], kTutti);
    EXPECT_EQ(f.nomi[1], "Adami");
    EXPECT_EQ(f.comuni.size(), 4u);
    EXPECT_EQ(f.anni, (std::vector<std::string>{kTutti, "2014", "2013", "2012"}));

    EXPECT_EQ(IndiceArchivio().Filtri(), (FiltriArchivio{{kTutti}, {kTutti}, {kTutti}}));
}

TEST(FiltriArchivio, FilterCountsAndSumsExactMatches) {
    const IndiceArchivio indice({
        Riga("ROSSI", "ROMA", "2013", "1.234,56", "100,40"),
        Riga("Rossi", "ROMA", "2013", "10,00", "10,00"),
        Riga("ROSSI", "MILANO", "2012", "0.00", "0.00"),
        "",  // an empty line reads as zero amounts
    });
    struct Caso {
        const char* nome;
        const char* comune;
        const char* anno;
        std::size_t righe;
        double totale;
    };
    // All four lines: 1234.56 + 100.40 + 10 + 10 + 0 = 1354.96, the empty line counting as a row.
    // ROSSI keeps the ROMA and MILANO lines, 1334.96 + 0. "Rossi" has no 2012 line.
    for (const Caso& c : {
             Caso{kTutti, kTutti, kTutti, 4, 1354.96},
             Caso{"ROSSI", kTutti, kTutti, 2, 1334.96},
             Caso{"ROSSI", "ROMA", "2013", 1, 1334.96},
             Caso{"Rossi", kTutti, "2012", 0, 0.0},
         }) {
        const IndiceArchivio::Filtrate f = indice.Filtra(c.nome, c.comune, c.anno);
        EXPECT_EQ(f.righe.size(), c.righe) << c.nome << c.anno;
        EXPECT_NEAR(f.totale, c.totale, 1e-9) << c.nome << c.anno;
    }
    // Filtra returns row numbers into the index, which Cella turns back into the shown cells; at()
    // fails the test on an empty result.
    const std::uint32_t riga = indice.Filtra("ROSSI", "ROMA", "2013").righe.at(0);
    const std::string_view celle[] = {"ROSSI", "VIA ROMA 1", "ROMA", "2013"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(indice.Cella(riga, c), celle[c]);
}

// The first two lines share all four cells and differ only in the June amount, so both point to
// row 0; the X line is its own first.
TEST(FiltriArchivio, EqualKeysSelectTheFirstRecord) {
    const IndiceArchivio indice({Riga("A", "B", "2013", "1,00", ""),
                                 Riga("A", "B", "2013", "2,00", ""),
                                 Riga("X", "B", "2013", "1,00", "")});
    EXPECT_EQ(indice.PrimaUguale(0), 0u);
    EXPECT_EQ(indice.PrimaUguale(1), 0u);
    EXPECT_EQ(indice.PrimaUguale(2), 2u);
}

TEST(TestoAppunti, CaptionsAndLineCounts) {
    EXPECT_EQ(EtichettaCampo(0), "");
    EXPECT_EQ(EtichettaCampo(1), "Contribuente: ");
    EXPECT_EQ(EtichettaCampo(8), "Rivalutazione % domenicale: ");
    EXPECT_EQ(EtichettaCampo(22), "Detrazione saldo: ");
    EXPECT_EQ(EtichettaCampo(23), "");

    SchedaImu s;
    s.Contribuente = "ROSSI";
    s.TipologiaImmobile = "0";
    s.AbitazionePrincipale = "1";
    s.NumeroProprietari = "2";
    s.NumeroFigli = "1";
    s.TotaleContribuente = "500,00";
    s.DetrazioneTotale = "200,00";
    s.RataAcconto = "150,00";
    // Lines in the line end given, CR LF here, and no other.
    const auto righe = [](const std::string& testo) {
        std::size_t n = 0;
        for (auto p = testo.find("\r\n"); p != std::string::npos; p = testo.find("\r\n", p + 2))
            ++n;
        // Every CR and LF must belong to a counted pair, so a lone CR or LF fails.
        EXPECT_EQ(static_cast<std::size_t>(std::count(testo.begin(), testo.end(), '\r')), n);
        EXPECT_EQ(static_cast<std::size_t>(std::count(testo.begin(), testo.end(), '\n')), n);
        return n;
    };
    const std::string principale = TestoAppunti(s.Riga(), "\r\n");
    // The main-home flag "1" adds the owners and children lines: 25 lines against 23 below.
    EXPECT_EQ(righe(principale), 25u);
    EXPECT_NE(principale.find("Tipologia immobile: Abitazione\r\nAbitazione principale: SI\r\n"
                              "Numero prop. ab. princ.: 2\r\nNumero figli: 1\r\nImposta totale: "),
              std::string::npos);
    // IMU dovuta is worked out: 500,00 total less 200,00 deduction gives 300,00.
    EXPECT_NE(principale.find("Detrazione totale: 200,00\r\nIMU dovuta: 300,00\r\nRata acconto: "
                              "150,00\r\n"),
              std::string::npos);
    EXPECT_TRUE(principale.starts_with("Contribuente: ROSSI\r\nIndirizzo immobile: \r\n"));
    EXPECT_TRUE(principale.ends_with("Detrazione saldo: \r\n"));

    s.AbitazionePrincipale = "0";
    s.TipologiaImmobile = "3";
    const std::string altro = TestoAppunti(s.Riga(), "\r\n");
    EXPECT_EQ(righe(altro), 23u);
    EXPECT_NE(altro.find("Tipologia immobile: Terreno\r\nAbitazione principale: NO\r\nImposta"),
              std::string::npos);

    // A short line: missing fields are empty and unreadable amounts count as zero.
    const std::string corta = TestoAppunti("ROSSI;VIA;ROMA;2013;x", "\n");
    // Without the main-home flag the short line takes the 23-line layout; no amount can be read,
    // so IMU dovuta shows 0,00, while the missing deduction field shows as empty text.
    EXPECT_EQ(std::count(corta.begin(), corta.end(), '\n'), 23);
    EXPECT_EQ(corta.find('\r'), std::string::npos);
    EXPECT_NE(corta.find("Detrazione totale: \nIMU dovuta: 0,00\n"), std::string::npos);
}

// The index sorts the lines of the file as the hidden list orders them, and must then list, sum
// and find exactly what reading each sorted line does, short and malformed lines included.
TEST(IndiceArchivio, AgreesWithReadingEachLine) {
    // Empty, truncated and over-long lines, an exact duplicate, case and name variants, and lines
    // differing only in trailing fields.
    const std::vector<std::string> righe = {
        Riga("ROSSI", "ROMA", "2013", "100,50", "1.000,25"),
        "",
        "ROSSI",
        "ROSSI;VIA PO;ROMA",
        "ROSSI;VIA PO;ROMA;2013;",
        ";;;",
        Riga("ROSSI", "ROMA", "2013", "x", "2,00"),
        Riga("Rossi", "ROMA", "2012", "1,00", ""),
        Riga("ROSSI", "Roma", "2013", "3,00", ""),
        Riga("ROSSI C", "ROMA", "2013", "4,00", ""),
        Riga("ROSSI", "ROMA", "2013", "100,50", "1.000,25"),
        "ROSSI;VIA ROMA 1;ROMA;2013;5;6;7;8;9;10;11;12;13;14;15;16;17;18;3,00",
        "ROSSI;VIA ROMA 1;ROMA;2013;5;6;7;8;9;10;11;12;13;14;15;16;17;18;2,00",
        std::string(40, ';'),
        "A;B;C;D;;;;;;;;;;;;;;;7,00;;8,00",
        "A;B;C;D;;;;;;;;;;;;;;;7,00;;8,00;",
    };
    // The same sorted result is required for both input orders below, so the index's order must
    // not depend on reading order.
    std::vector<std::string> ordinate = righe;
    std::stable_sort(ordinate.begin(), ordinate.end(),
                     [](const std::string& a, const std::string& b) { return Precede(a, b); });
    // The two halves of the lines are read apart: each kind of line in either half.
    for (const bool rovescio : {false, true}) {
        std::vector<std::string> lette = righe;
        if (rovescio) std::reverse(lette.begin(), lette.end());
        const IndiceArchivio indice(lette);
        ASSERT_EQ(indice.Righe(), ordinate);
        // Each list adds case variants and the empty value, which selects lines missing that
        // field: 5 × 4 × 4 = 80 combinations.
        const std::vector<std::string> valori[] = {{kTutti, "ROSSI", "Rossi", "ROSSI C", ""},
                                                   {kTutti, "ROMA", "Roma", ""},
                                                   {kTutti, "2013", "2012", ""}};
        for (const auto& nome : valori[0])
            for (const auto& comune : valori[1])
                for (const auto& anno : valori[2]) {
                    const RigaPerRiga::Griglia attesa =
                        RigaPerRiga::Filtra(ordinate, nome, comune, anno);
                    const IndiceArchivio::Filtrate f = indice.Filtra(nome, comune, anno);
                    ASSERT_EQ(f.righe.size(), attesa.righe.size())
                        << nome << "|" << comune << "|" << anno;
                    // Exact agreement holds when both sides add the same amounts in the same
                    // sorted order.
                    EXPECT_DOUBLE_EQ(f.totale, attesa.totale);
                    for (std::size_t r = 0; r < f.righe.size(); ++r) {
                        RigaPerRiga::Celle celle;
                        for (int c = 0; c < 4; ++c)
                            celle[static_cast<std::size_t>(c)] = indice.Cella(f.righe[r], c);
                        EXPECT_EQ(celle, attesa.righe[r]);
                        EXPECT_EQ(indice.PrimaUguale(f.righe[r]),
                                  RigaPerRiga::PrimaUguale(ordinate, celle));
                    }
                }
        EXPECT_EQ(indice.Filtri(), RigaPerRiga::Filtri(ordinate));
    }
}
