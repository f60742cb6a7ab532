#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What two PDF readers other than poppler see on the pages: MuPDF's structured text
// (`mutool draw -F stext`) and Ghostscript's text device (`txtwrite`). Positions are in PDF
// points, origin at the bottom left of the page.
struct CarattereLetto {
    int pagina = 0;         // from 0
    double x0 = 0, x1 = 0;  // left and right edge of the glyph's advance
    double y = 0;           // baseline
    std::string c;          // UTF-8
    double altezza = 0;     // MuPDF: height of the glyph's quad, which follows the font size
};

struct TestoLetto {
    std::vector<CarattereLetto> caratteri;
    std::string errore;  // the reader's complaint, empty when it read the file
};

TestoLetto LeggiConMupdf(const std::filesystem::path& pdf);
TestoLetto LeggiConGhostscript(const std::filesystem::path& pdf);

// The characters whose middle and baseline lie in the rectangle, left to right, blanks left
// out; `fuori` counts those of them whose advance sticks out of it sideways by more than half a
// point.
std::string TestoNelRettangolo(const TestoLetto& testo, int pagina, double x1, double y1, double x2,
                               double y2, int* fuori = nullptr);

// Output and exit status of a shell command.
int Comando(const std::string& comando, std::string* uscita = nullptr);

// A path quoted for the shell.
std::string Virgolettato(const std::filesystem::path& p);
