#pragma once

#include "f24/LimitiCampi.h"
#include "f24/OggettiPdf.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

// One of the program's own F24 templates, read from its bytes: the cross-reference table, the
// trailer, and every text field with its boxes. Only the templates the program generates are
// accepted (one revision, a classic cross-reference table, the program's marks in /Info).
namespace ModelloPdf {

struct Casella {
    long numero = 0;
    int generazione = 0;
    OggettiPdf::Oggetto dizionario;
    // /Rect, normalised: x1 < x2, y1 < y2.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The page it stands on, from 0; -1 when /P names no page of the document.
    int pagina = -1;
};

// What a field takes from its parents and the form where it lacks it.
struct Ereditabili {
    // /DA, /Q, /MaxLen and /Ff.
    std::string aspettoPredefinito;
    int allineamento = 0;
    int lunghezzaMassima = 0;
    long opzioni = 0;
    // The current value's bytes (/V); empty when none.
    std::string valore;
};

struct Campo : Ereditabili {
    // Partial names joined by ".", bytes as in the file.
    std::string nome;
    long numero = 0;
    int generazione = 0;
    OggettiPdf::Oggetto dizionario;
    // The field's own dictionary is also its only box.
    bool unitoAllaCasella = false;
    std::vector<Casella> caselle;
};

struct Modello {
    // "f24imu" or "f24imusemplificato".
    std::string tipo;
    long dimensione = 0;         // /Size: above every object number of the table
    std::size_t inizioXref = 0;  // startxref
    OggettiPdf::Oggetto trailer;
    OggettiPdf::Oggetto fontTesto;  // the form's /Helv: a reference
    std::vector<Campo> campi;       // terminal text fields, in the order of /Fields
    std::unordered_map<std::string, std::size_t> indice;  // full name to position in campi

    const Campo* Trova(std::string_view nome) const;
};

// The template, or the reason it is refused (among them a file, objects, fields and boxes, full
// names or values beyond `limiti`, and a page tree or field tree that names an object twice).
// `lavoro`, when given, receives what the reading did.
std::variant<Modello, std::string> Leggi(std::string_view byte,
                                         const LimitiCampi::Limiti& limiti = LimitiCampi::kModello,
                                         LimitiCampi::Lavoro* lavoro = nullptr);

}  // namespace ModelloPdf
