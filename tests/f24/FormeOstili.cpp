/*
 * Builds small PDF form templates and FDF files as text, shaped so that a small file makes a
 * reader do a great deal of work. Scheletro supplies objects 1 to 6 of a one-page form and splices
 * the caller's field references into its /Fields. The template builders then add or replace fields
 * from object 10 upward, pad a field with a long /X array, or point many objects at one shared
 * array 99. They then hand the object map to FilePdf.
 */
#include "FormeOstili.h"

#include "ModelloProva.h"

namespace FormeOstili {

namespace {

// Builds "[0 0 ... ]" with two bytes per zero. For example, n=3 gives "[0 0 0 ]" and n=0 gives
// "[]". The reserve covers both brackets plus 2n.
std::string Zeri(std::size_t n) {
    std::string s = "[";
    s.reserve(2 * n + 2);
    for (std::size_t i = 0; i < n; ++i) s += "0 ";
    return s + "]";
}

}  // namespace

std::string Rif(long n) {
    return std::to_string(n) + " 0 R ";
}

// A box without a parent is a top-level text field with its own /FT and /DA. A box with a parent
// takes those from it. Because genitore 0 means "no parent", object 0 can never be named as one.
std::string Casella(const std::string& nome, long genitore) {
    std::string d = "<</T(" + nome + ")";
    if (genitore)
        d += "/Parent " + Rif(genitore);
    else
        d += "/FT/Tx/DA(/Helv 9 Tf 0 g)";
    return d + "/Subtype/Widget/Rect[10 10 90 30]/P 6 0 R>>";
}

std::map<long, std::string> Scheletro(const std::string& campi) {
    return {
        {1, "<</Type/Catalog/Pages 2 0 R/AcroForm 5 0 R>>"},
        {2, "<</Type/Pages/Kids[6 0 R]/Count 1>>"},
        {3, "<</Producer(Fiscorama)/FiscoramaModello(f24imu)>>"},
        {4, "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>"},
        {5, "<</Fields[" + campi + "]/DR<</Font<</Helv 4 0 R>>>>/DA(/Helv 0 Tf 0 g)>>"},
        {6, "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>"},
    };
}

std::string Fdf(const std::string& campi) {
    return "%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<</FDF<</Fields[\r\n" + campi +
           "]/F(c:/x.pdf)>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n";
}

std::string FdfOggettiMinuti(std::size_t n) {
    return Fdf("<</T(a)/V(1)/X" + Zeri(n) + ">>");
}

std::string ModelloOggettiMinuti(std::size_t n) {
    auto oggetti = Scheletro(Rif(10));
    oggetti[10] = "<</FT/Tx/T(a)/Subtype/Widget/Rect[10 10 90 30]/P 6 0 R/X" + Zeri(n) + ">>";
    return FilePdf(oggetti);
}

std::string ModelloMolteCaselle(std::size_t caselle, int celle) {
    auto oggetti = Scheletro(Rif(10));
    std::string kids;
    for (std::size_t i = 0; i < caselle; ++i) {
        // Boxes take objects 11, 12 and so on. For example, caselle=3 fills 11 to 13, and each of
        // them is listed in the /Kids of field 10.
        const long n = 11 + static_cast<long>(i);
        oggetti[n] = "<</Parent 10 0 R/Subtype/Widget/Rect[10 10 90 30]/P 6 0 R>>";
        kids += Rif(n);
    }
    std::string pettine;
    // When celle is 0 or negative, /MaxLen and /Ff are left out and the field is a plain text
    // field.
    if (celle > 0) pettine = "/MaxLen " + std::to_string(celle) + "/Ff 16777216";
    oggetti[10] = "<</FT/Tx/T(a)/DA(/Helv 9 Tf 0 g)" + pettine + "/Kids[" + kids + "]>>";
    return FilePdf(oggetti);
}

std::string ModelloKidsCondivisi(Condivisore chi, long riferimenti, std::size_t spazi) {
    std::map<long, std::string> oggetti;
    std::string elenco;
    // Objects 100 to 99+riferimenti all give the same object 99 as their /Kids. A reader that
    // follows each one reaches that array riferimenti times.
    for (long k = 100; k < 100 + riferimenti; ++k) {
        oggetti[k] = chi == Condivisore::NodiPagine
                         ? "<</Type/Pages/Parent 2 0 R/Kids 99 0 R/Count 0>>"
                         : "<</FT/Tx/T(c" + std::to_string(k) +
                               ")/Subtype/Widget/Rect[10 10 90 30]/P 6 0 R/Kids 99 0 R>>";
        elenco += Rif(k);
    }
    if (chi == Condivisore::NodiPagine) {
        // merge only moves keys that are not already present. The skeleton's keys 1 to 6 never
        // clash with 100 and above, so every skeleton object is added. Object 2 is then rewritten
        // to list the real page 6 followed by every extra node.
        oggetti.merge(Scheletro(Rif(10)));
        oggetti[10] = Casella("a");
        oggetti[2] = "<</Type/Pages/Kids[6 0 R " + elenco + "]/Count 1>>";
    } else {
        // Here the shared-/Kids fields are themselves the form's /Fields, so object 10 is never
        // created.
        oggetti.merge(Scheletro(elenco));
    }
    // The blanks make each read of the array cost spazi bytes while the array still holds no kids.
    oggetti[99] = "[" + std::string(spazi, ' ') + "]";
    return FilePdf(oggetti);
}

}  // namespace FormeOstili
