#pragma once

#include <map>
#include <string>
#include <vector>

// A small form built the way the program's F24 templates are (one revision, classic
// cross-reference table, one field object a line with its boxes as separate widgets), for the
// filler's tests.
struct CasellaProva {
    int pagina = 0;  // from 0
    double x1, y1, x2, y2;
};

struct CampoProva {
    std::string nome;  // partial name
    std::vector<CasellaProva> caselle;
    int allineamento = 0;
    double dimensione = 9;
    int lunghezzaMassima = 0;
    bool pettine = false;
    std::string predefinito;  // /V and /DV
    // Children instead of boxes: the field is then their parent.
    std::vector<CampoProva> figli;
};

struct ModelloProva {
    std::string tipo = "f24imu";  // /FiscoramaModello; empty: no mark at all
    std::string produttore = "Fiscorama";
    int pagine = 2;
    std::vector<CampoProva> campi;

    // The bytes of the form.
    std::string Byte() const;
};

// The fields of the tests: a plain text box, a right-aligned amount box with its cents "0", a
// four-cell comb, the totals, and a parent of two children, each with one box on each of two
// pages.
ModelloProva ModelloDiProva();

// A one-revision PDF of the given objects (number to what follows "n 0 obj"), with a classic
// cross-reference table and a trailer naming 1 0 R as /Root and 3 0 R as /Info: hostile shapes
// for the readers' tests are built from it.
std::string FilePdf(const std::map<long, std::string>& oggetti);
