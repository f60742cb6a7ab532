#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The archive browser over the lines of imu.dat: its three filters, its grid and its totals.
namespace Archivi {

inline constexpr const char* kTutti = "*** TUTTI ***";

// The entries of the three filters: "*** TUTTI ***", then each value once (exact comparison);
// taxpayers and municipalities in the sorted list's order, years greatest first.
struct FiltriArchivio {
    std::vector<std::string> nomi;    // field 1
    std::vector<std::string> comuni;  // field 3
    std::vector<std::string> anni;    // field 4

    bool operator==(const FiltriArchivio&) const = default;
};

// The hidden list's lines with what the filters, the grid and the sum read of each, worked out
// once per load, so that a filter or a selection over a large archive reads no line again.
class IndiceArchivio {
  public:
    // Takes the lines of imu.dat and puts them in the hidden list's order (OrdinaRighe's).
    explicit IndiceArchivio(std::vector<std::string> righe = {});

    // The lines, in order.
    const std::vector<std::string>& Righe() const { return righe_; }

    // Fields 1 to 4 of line i, as stored (empty past the end of the line).
    std::string_view Cella(std::size_t i, int colonna) const;

    // The lines that pass the filters (a filter at "*** TUTTI ***" passes everything, any other
    // must equal field 1, 3 or 4 exactly), and the sum of what was paid on them: fields 19 and 21
    // read as Italian amounts, text that is no number counting 0.
    struct Filtrate {
        std::vector<std::uint32_t> righe;  // the lines that pass, in order
        double totale = 0.0;
    };
    Filtrate Filtra(std::string_view nome, std::string_view comune, std::string_view anno) const;

    // The first line whose fields 1 to 4 equal those of line i (line i itself at the latest).
    std::size_t PrimaUguale(std::size_t i) const;

    // The filters' entries for the lines.
    const FiltriArchivio& Filtri() const { return filtri_; }

  private:
    struct Voce {
        std::array<std::uint32_t, 4> inizio;
        std::array<std::uint32_t, 4> lunghezza;
        double versato;
    };
    // Also gives the number of ";" found among the first 21.
    static Voce Leggi(std::string_view riga, std::size_t& puntiEVirgola);
    bool Uguali(std::size_t a, std::size_t b) const;

    std::vector<std::string> righe_;
    std::vector<Voce> voci_;
    FiltriArchivio filtri_;
};

// The caption of line n of the clipboard copy, empty outside 1..22.
std::string EtichettaCampo(int n);

// The readable copy of one record: 22 captioned lines (25 for a main home, 23 otherwise, as two
// values take more than one), each ended by `fineRiga`.
std::string TestoAppunti(std::string_view riga, std::string_view fineRiga);

}  // namespace Archivi
