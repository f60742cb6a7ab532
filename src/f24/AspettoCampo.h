#pragma once

#include "f24/OggettiPdf.h"

#include <string>
#include <string_view>

// The appearance of one box of a text field: the value drawn in the font and size of the field's
// /DA, aligned as /Q says, spread over the character cells of a comb field, clipped to the box.
// A value wider than a plain box is set smaller, down to 6 points, then narrowed: never cut.
namespace AspettoCampo {

// The text is always drawn in the form's /Helv: the form's resources hold Helvetica only, and
// the widths are Helvetica's.
struct Carattere {
    // 0: as large as the box allows.
    double dimensione = 0;
    // The colour operators of /DA ("0 g").
    std::string colore = "0 g";
};

// The size and colour of a /DA string; its font name is not kept.
Carattere LeggiDa(std::string_view da);

struct Casella {
    double larghezza = 0;
    double altezza = 0;
    int allineamento = 0;  // 0 left, 1 centred, 2 right
    int celle = 0;         // comb cells; 0 for a plain box
};

// Width of Windows-1252 text in Helvetica at `dimensione` points.
double Larghezza(std::string_view testo, double dimensione);

// The content stream of the box: background and border of /MK (when given), then the text.
// `testo` is Windows-1252.
std::string Contenuto(std::string_view testo, const Carattere& carattere, const Casella& casella,
                      const OggettiPdf::Oggetto* mk);

}  // namespace AspettoCampo
