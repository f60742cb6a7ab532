#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../pdf/StrumentiPdf.h"
#include "reports/CorniceStampa.h"

// One text a report drew, read back from a page's content: font, size, where its drawing starts
// (centimetres) and where it ends (by the font's widths), and the text in UTF-8.
struct Scritta {
    int pagina = 0;
    std::string font;
    float corpo = 0;
    float x = 0;
    float y = 0;
    float fine = 0;
    std::string testo;
};

// Every text of every page, in drawing order.
std::vector<Scritta> Scritte(const std::filesystem::path& pdf);
// Number of pages of the file.
int Pagine(const std::filesystem::path& pdf);
// The rules (y of each horizontal line "x1 y m / x2 y l") of page k, in centimetres.
std::vector<float> Righe(const std::filesystem::path& pdf, int k);
// The first text equal to `testo`; a failing check and an empty Scritta when there is none.
Scritta Trova(const std::vector<Scritta>& scritte, const std::string& testo);
// Whether `testo` was drawn.
bool C_e(const std::vector<Scritta>& scritte, const std::string& testo);
// pdftotext -layout, UTF-8.
std::string Impaginato(const std::filesystem::path& pdf);
// True when the pieces appear in this order in `testo`.
bool InOrdine(const std::string& testo, const std::vector<std::string>& pezzi);

// The day every report test prints on.
Stampe::DatiOggi Oggi();

// Renders page k at 60 dpi into `png` (for looking at it).
void Disegna(const std::filesystem::path& pdf, int k, const std::filesystem::path& png);

// Copies the report into $FISCORAMA_STAMPE_DIR when that is set, to look at it.
void Conserva(const std::filesystem::path& pdf);

// Every text but the footer's lies at or above `fondo` centimetres.
void NienteSotto(const std::vector<Scritta>& scritte, float fondo);
