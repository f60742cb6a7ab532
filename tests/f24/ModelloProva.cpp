/*
 * Builds the bytes of a small AcroForm PDF for the filler's tests. Byte gives every object a
 * number, stores each object's dictionary text in a map keyed by that number, and passes the map
 * to FilePdf. FilePdf writes the objects in number order, then a classic cross-reference table and
 * a trailer. Objects 1 to 5 are fixed. The pages take the numbers that follow, and after them each
 * field takes one number plus two for each of its boxes (a widget and its appearance), in
 * depth-first order. ModelloDiProva fills in the fields the tests use.
 */
#include "ModelloProva.h"

#include "f24/OggettiPdf.h"

#include <cstdio>
#include <functional>
#include <map>

namespace {

std::string N(double v) {
    return OggettiPdf::Numero(v);
}

}  // namespace

std::string ModelloProva::Byte() const {
    // Objects: 1 catalog, 2 pages, 3 info, 4 font, 5 AcroForm, 6.. the pages, then fields.
    std::map<long, std::string> oggetti;
    // Pages are numbered before any field so that widgets can name their page with /P. With two
    // pages these are objects 6 and 7, and the first field is 8.
    long prossimo = 6;
    std::vector<long> numeriPagine;
    for (int p = 0; p < pagine; ++p) numeriPagine.push_back(prossimo++);
    // Widget numbers are gathered per page while the fields are added, then written into that
    // page's /Annots.
    std::vector<std::vector<long>> annotazioni(static_cast<std::size_t>(pagine));
    std::vector<long> radici;

    // This is a std::function because the lambda calls itself for children. It returns the field's
    // object number, and a genitore of 0 means a top-level field with no /Parent. A field with
    // children ignores its own caselle, and only leaves get /DA, /Q, /MaxLen, the comb flag and a
    // value.
    std::function<long(const CampoProva&, long)> aggiungi = [&](const CampoProva& c,
                                                                long genitore) -> long {
        // The number is taken before the children are added, so a parent always has a lower number
        // than its kids.
        const long numero = prossimo++;
        std::string kids;
        if (!c.figli.empty()) {
            for (const auto& f : c.figli) kids += std::to_string(aggiungi(f, numero)) + " 0 R ";
        } else {
            for (const auto& k : c.caselle) {
                // For the first field of ModelloDiProva ("cognome" as object 8), the box on page 0
                // takes widget 9 and appearance 10, and the box on page 1 takes 11 and 12.
                const long w = prossimo++;
                const long ap = prossimo++;
                const double larga = k.x2 - k.x1, alta = k.y2 - k.y1;
                // With no default the appearance is just empty marked content. With one, the text
                // is drawn 2 points in from the left and 3 points up from the bottom.
                std::string flusso = "/Tx BMC\nEMC\n";
                if (!c.predefinito.empty())
                    flusso = "/Tx BMC\nBT /Helv " + N(c.dimensione) + " Tf 0 g 2 3 Td " +
                             OggettiPdf::StringaPdf(c.predefinito) + " Tj ET\nEMC\n";
                // The BBox is the box's size at the origin. /Length must equal flusso's byte
                // count, because the CR LF pairs around the data are not counted.
                oggetti[ap] = "<</Type/XObject/Subtype/Form/BBox[0 0 " + N(larga) + " " + N(alta) +
                              "]/Resources<</Font<</Helv 4 0 R>>>>/Length " +
                              std::to_string(flusso.size()) + ">>\r\nstream\r\n" + flusso +
                              "\r\nendstream";
                // /F 4 sets the Print flag. k.pagina indexes numeriPagine and annotazioni
                // unchecked, so it must lie in [0, pagine).
                oggetti[w] = "<</Type/Annot/Subtype/Widget/Parent " + std::to_string(numero) +
                             " 0 R/P " +
                             std::to_string(numeriPagine[static_cast<std::size_t>(k.pagina)]) +
                             " 0 R/Rect[" + N(k.x1) + " " + N(k.y1) + " " + N(k.x2) + " " +
                             N(k.y2) + "]/F 4/MK<<>>/AP<</N " + std::to_string(ap) + " 0 R>>>>";
                annotazioni[static_cast<std::size_t>(k.pagina)].push_back(w);
                kids += std::to_string(w) + " 0 R ";
            }
        }
        std::string d = "<</FT/Tx/T(" + c.nome + ")";
        if (genitore) d += "/Parent " + std::to_string(genitore) + " 0 R";
        d += "/Kids[" + kids + "]";
        if (c.figli.empty()) {
            d += "/DA(/Helv " + N(c.dimensione) + " Tf 0 g)/Q " + std::to_string(c.allineamento);
            if (c.lunghezzaMassima) d += "/MaxLen " + std::to_string(c.lunghezzaMassima);
            // This is bit 25, the comb flag of text fields, used together with /MaxLen.
            if (c.pettine) d += "/Ff 16777216";
            if (!c.predefinito.empty())
                d += "/V" + OggettiPdf::StringaPdf(c.predefinito) + "/DV" +
                     OggettiPdf::StringaPdf(c.predefinito);
        }
        oggetti[numero] = d + ">>";
        return numero;
    };
    // The top-level fields, in the order of campi, become the AcroForm's /Fields.
    for (const auto& c : campi) radici.push_back(aggiungi(c, 0));

    std::string pagineKids, campiRif;
    for (long n : numeriPagine) pagineKids += std::to_string(n) + " 0 R ";
    for (long n : radici) campiRif += std::to_string(n) + " 0 R ";
    oggetti[1] = "<</Type/Catalog/Pages 2 0 R/AcroForm 5 0 R>>";
    oggetti[2] = "<</Type/Pages/Kids[" + pagineKids + "]/Count " + std::to_string(pagine) + ">>";
    std::string info = "<</Producer(" + produttore + ")";
    if (!tipo.empty()) info += "/FiscoramaModello(" + tipo + ")";
    oggetti[3] = info + ">>";
    oggetti[4] = "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>";
    // /DR maps the name Helv to font object 4, the name every /DA and appearance stream uses.
    oggetti[5] = "<</Fields[" + campiRif + "]/DR<</Font<</Helv 4 0 R>>>>/DA(/Helv 0 Tf 0 g)>>";
    for (int p = 0; p < pagine; ++p) {
        std::string annots;
        for (long a : annotazioni[static_cast<std::size_t>(p)])
            annots += std::to_string(a) + " 0 R ";
        // Every page is A4 (595 by 842 points) with empty resources; only its widgets draw
        // anything.
        oggetti[numeriPagine[static_cast<std::size_t>(p)]] =
            "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Resources<<>>/Annots[" + annots +
            "]>>";
    }

    return FilePdf(oggetti);
}

std::string FilePdf(const std::map<long, std::string>& oggetti) {
    // This is one above the highest object number; an empty map gives 1, so the table holds only
    // entry 0.
    const long prossimo = oggetti.empty() ? 1 : oggetti.rbegin()->first + 1;
    // The second line's bytes above 127 are the usual sign that the file is binary.
    std::string out = "%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n";
    // The offsets are indexed by object number, and numbers missing from the map stay 0.
    std::vector<std::size_t> posizioni(static_cast<std::size_t>(prossimo), 0);
    for (const auto& [n, corpo] : oggetti) {
        posizioni[static_cast<std::size_t>(n)] = out.size();
        out += std::to_string(n) + " 0 obj" + corpo + "\r\nendobj\r\n";
    }
    // startxref must hold this offset of the "xref" keyword.
    const std::size_t xref = out.size();
    out += "xref\r\n0 " + std::to_string(prossimo) + "\r\n0000000000 65535 f\r\n";
    char riga[32];
    for (long n = 1; n < prossimo; ++n) {
        const std::size_t p = posizioni[static_cast<std::size_t>(n)];
        // Each entry is exactly 20 bytes: a 10-digit offset, a 5-digit generation, the flag and CR
        // LF. An object can never sit at offset 0 behind the header, so 0 marks a gap, which is
        // written as free.
        std::snprintf(riga, sizeof riga, "%010zu 00000 %c\r\n", p, p ? 'n' : 'f');
        out += riga;
    }
    // The /ID is fixed, so the same objects always give the same bytes.
    out += "trailer\r\n<</Size " + std::to_string(prossimo) +
           "/Root 1 0 R/Info 3 0 R/ID[<00112233445566778899AABBCCDDEEFF>"
           "<00112233445566778899AABBCCDDEEFF>]>>\r\nstartxref\r\n" +
           std::to_string(xref) + "\r\n%%EOF\r\n";
    return out;
}

ModelloProva ModelloDiProva() {
    ModelloProva m;
    // Repeats one rectangle on page 0 and on page 1, so every leaf field has a box on each page.
    const auto due = [](double x1, double y1, double x2, double y2) {
        return std::vector<CasellaProva>{{0, x1, y1, x2, y2}, {1, x1, y1, x2, y2}};
    };
    m.campi.push_back({"cognome", due(50, 700, 300, 716), 0, 9, 0, false, "", {}});
    // A four-cell comb 60 points wide, so each cell is 15 points: 50–65, 65–80, 80–95 and 95–110.
    m.campi.push_back({"anno1", due(50, 650, 110, 666), 0, 10, 4, true, "", {}});
    for (int k = 1; k <= 2; ++k) {
        // For k = 1 this gives y = 570, and for k = 2 it gives y = 540.
        const double y = 600 - 30 * k;
        m.campi.push_back(
            {"imu" + std::to_string(k), due(300, y, 400, y + 16), 2, 10, 0, false, "", {}});
        // The centred cents box sits just right of its amount box and starts at "0".
        m.campi.push_back({"decimu" + std::to_string(k) + "1",
                           due(402, y, 414, y + 16),
                           1,
                           10,
                           1,
                           false,
                           "0",
                           {}});
    }
    m.campi.push_back({"totimu", due(300, 480, 400, 496), 2, 10, 0, false, "", {}});
    m.campi.push_back({"plusimu", due(280, 450, 296, 466), 1, 10, 1, false, "+", {}});
    m.campi.push_back({"saldoimu", due(300, 450, 400, 466), 2, 10, 0, false, "", {}});
    m.campi.push_back({"saldo", due(300, 420, 400, 436), 2, 10, 0, false, "", {}});
    // The parent has no boxes; its children "0" and "1" have the full names decdet1.0 and
    // decdet1.1.
    CampoProva genitore{"decdet1", {}, 0, 9, 0, false, "", {}};
    genitore.figli.push_back({"0", due(50, 380, 62, 396), 1, 10, 1, false, "0", {}});
    genitore.figli.push_back({"1", due(64, 380, 76, 396), 1, 10, 1, false, "0", {}});
    m.campi.push_back(genitore);
    return m;
}
