#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "pdf/clsPDFWriter.h"

// What every report shares: the writer set up for A4 in centimetres, the six font resources, the
// page heading, the footer, rules, new pages, and the file written under a temporary name and
// renamed over the report's file only once it is complete.
namespace Stampe {

// What a report takes from the day it is printed on.
struct DatiOggi {
    std::string dataLunga;  // today in the Italian long form, for the heading with the date
    int anno = 2012;        // the current year, last of the footer's span
};

enum class Intestazione {
    ConData,       // bold title at 27.0 left, the date at x 15.0, rule at 26.5
    Alta,          // bold title at 27.7 left, rule at 27.0
    AltaCentrata,  // bold title at 27.7 centred on the page, rule at 27.0
    Bassa,         // bold title at 27.0 left, rule at 26.5
    SoloTitolo     // bold title at 27.7 left, no rule (a table frame follows)
};

enum class PiePagina {
    Semplice,        // the footer text, last thing drawn on each page
    OggettoVuoto,    // the footer text and the empty form "Footers" at the start of each page
    ConNumerazione,  // "pag. n", the form "Footers" (" di N" after it) and the footer text
};

// "Fnt4" is registered either as the viewer's Courier New or with the writer's Arial metrics.
enum class QuartoFont { CourierStandard, ArialMisurato };

enum class Allinea { Sinistra = 0, Destra = 1, Centro = 2 };

struct ImpostazioniStampa {
    std::string titoloDocumento;
    Intestazione intestazione = Intestazione::ConData;
    std::string testoIntestazione;
    PiePagina pie = PiePagina::Semplice;
    QuartoFont fnt4 = QuartoFont::CourierStandard;
};

// The footer text: the program and the years from 2012 to `anno`.
std::string TestoPiePagina(int anno);

class CorniceStampa {
  public:
    CorniceStampa(ImpostazioniStampa impostazioni, DatiOggi oggi);

    // Creates the temporary file beside `file`, registers the fonts and begins page 1 with its
    // footer and heading. False on failure (Errore() says why).
    bool Inizia(const std::filesystem::path& file);
    // Ends the current page and begins the next one with footer and heading.
    bool NuovaPagina();
    bool Testo(float y, float x, std::string_view font, float corpo, Allinea allinea,
               std::string_view testo);
    // A horizontal rule of 0.01 cm.
    bool Riga(float y, float x1 = 1.5F, float x2 = 19.5F);
    // Ends the document and renames it over the report's file. Empty when the report is
    // written; otherwise what went wrong, and neither the temporary file nor a partial report
    // is left behind (an older report of that name stays as it was).
    std::string Chiudi();

    clsPDFWriter& Scrittore() { return w_; }
    int Pagina() const { return w_.Pages(); }
    // The failure so far, as the user is told it; empty while everything went well.
    std::string Errore() const;

  private:
    bool IniziaPagina();
    bool DisegnaIntestazione();
    void Annulla();

    ImpostazioniStampa imp_;
    DatiOggi oggi_;
    clsPDFWriter w_;
    std::filesystem::path finale_;
    std::filesystem::path temporaneo_;
    bool ok_ = true;
    bool inPagina_ = false;
};

// Runs `corpo` between Inizia and Chiudi: the usual shape of a report. Empty when written.
template <typename Corpo>
std::string ScriviStampa(const std::filesystem::path& file, ImpostazioniStampa impostazioni,
                         const DatiOggi& oggi, Corpo&& corpo) {
    CorniceStampa c(std::move(impostazioni), oggi);
    if (c.Inizia(file)) corpo(c);
    return c.Chiudi();
}

}  // namespace Stampe
