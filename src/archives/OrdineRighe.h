#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The order of the hidden sorted lists of whole archive lines: ascending, letters compared without
// regard to case or accent, ties broken byte by byte so the order never depends on insertion.
namespace Archivi {

bool Precede(std::string_view a, std::string_view b);

// The first fields of a set of lines, each distinct text numbered once: what it takes to put the
// lines in Precede's order folding every distinct text once, and to list the values of a field.
// Keeps a reference to the lines.
class CampiRighe {
  public:
    static constexpr std::size_t kCampi = 4;

    explicit CampiRighe(const std::vector<std::string>& righe);

    // The first fields of a line: views into it, each with the ";" that follows when another
    // field does.
    using Campi = std::array<std::string_view, kCampi>;
    // Gives the first fields of line i (asked once for each line, in order) and how many of them
    // the line has: for a caller that reads the lines for more and finds them on the way.
    using LettoreCampi = std::function<std::size_t(std::size_t i, Campi& campi)>;
    CampiRighe(const std::vector<std::string>& righe, const LettoreCampi& leggi);

    // The indexes of the lines in Precede's order.
    std::vector<std::uint32_t> Ordine() const;

    // The distinct values of field `campo` + 1, exactly as stored, each once, in no set order; a
    // line that ends before the field gives the empty value.
    std::vector<std::string_view> Valori(std::size_t campo) const;

  private:
    static constexpr std::uint32_t kAssente = 0;

    const std::vector<std::string>& righe_;
    // The distinct texts of each field, with the ";" that follows when another field does: the
    // text numbered n is chiavi_[campo][n - 1].
    std::array<std::vector<std::string_view>, kCampi> chiavi_;
    // For each line, the number of each of its fields' texts, kAssente past the line's end.
    std::vector<std::array<std::uint32_t, kCampi>> numeri_;
};

void OrdinaRighe(std::vector<std::string>& righe);

// Inserts the line at its place and returns that place.
std::size_t InserisciOrdinata(std::vector<std::string>& righe, std::string riga);

// A text cut or padded with blanks to exactly `larghezza` characters (not bytes).
std::string Adatta(std::string_view testo, std::size_t larghezza);

}  // namespace Archivi
