/*
 * Writes one property's cadastral record as a label column at x 1.5 and a value column at x 7.0,
 * with rows 0.6 apart from 25.5 downward. The first set flag of Check1 picks which rows appear:
 * buildings add category, class and rooms, and land shows two incomes where the other types show
 * one. The notes follow the last income row, wrapped at 65 characters and carried on to new pages
 * below the heading when they reach the bottom.
 */
#include "frame/CaratteriUtf8.h"
#include "reports/CatastoPdf.h"
#include "reports/TestiStampa.h"

namespace Stampe {

namespace {

// The lowest y for a line of notes.
constexpr float kFondo = 2.0F;

enum class Tipo { Nessuno, Fabbricato, Terreno, Area };

// The first set flag wins, in the order building, land, area; with none set the type name is empty
// and no income row is printed.
Tipo TipoDi(const DatiStampaImmobile& d) {
    if (d.Check1[0]) return Tipo::Fabbricato;
    if (d.Check1[1]) return Tipo::Terreno;
    if (d.Check1[2]) return Tipo::Area;
    return Tipo::Nessuno;
}

const char* NomeTipo(Tipo t) {
    switch (t) {
        case Tipo::Fabbricato:
            return "Fabbricato";
        case Tipo::Terreno:
            return "Terreno";
        case Tipo::Area:
            return "Area edificabile";
        case Tipo::Nessuno:
            break;
    }
    return "";
}

}  // namespace

std::string ScriviImmobile(const std::filesystem::path& file, const DatiStampaImmobile& d,
                           const DatiOggi& oggi) {
    ImpostazioniStampa imp;
    imp.titoloDocumento = "Dati catastali immobile";
    imp.intestazione = Intestazione::Bassa;
    imp.testoIntestazione = "Archivio dati catastali immobili - " + d.txtNome;
    imp.pie = PiePagina::OggettoVuoto;
    imp.fnt4 = QuartoFont::CourierStandard;
    return ScriviStampa(file, imp, oggi, [&](CorniceStampa& c) {
        const Tipo tipo = TipoDi(d);
        const bool fabbricato = tipo == Tipo::Fabbricato;
        const auto etichetta = [&](float y, const char* t, bool grassetto = false) {
            c.Testo(y, 1.5F, grassetto ? "Fnt2" : "Fnt1", 10, Allinea::Sinistra, t);
        };
        const auto valore = [&](float y, const std::string& t, bool grassetto = false) {
            c.Testo(y, 7.0F, grassetto ? "Fnt2" : "Fnt1", 10, Allinea::Sinistra, t);
        };
        etichetta(25.5F, "Comune:");
        etichetta(24.9F, "Ubicazione/Descrizione:");
        etichetta(24.3F, "Tipologia:");
        etichetta(23.7F, "Partita:");
        etichetta(23.1F, "Sezione:");
        etichetta(22.5F, "Foglio:");
        etichetta(21.9F, "Numero:");
        etichetta(21.3F, "Subalterno:");
        if (fabbricato) {
            etichetta(20.7F, "Categoria:");
            etichetta(20.1F, "Classe:");
            etichetta(19.5F, "Vani catastali:");
        }
        etichetta(18.9F, "Metri quadrati:");
        etichetta(18.3F, "Percentuale di possesso:");
        switch (tipo) {
            case Tipo::Fabbricato:
                etichetta(17.7F, "Rendita catastale:", true);
                break;
            case Tipo::Terreno:
                etichetta(17.7F, "Reddito agrario:", true);
                etichetta(17.1F, "Reddito dominicale:", true);
                break;
            case Tipo::Area:
                etichetta(17.7F, "Rendita:", true);
                break;
            case Tipo::Nessuno:
                break;
        }
        // Land uses the extra income row at 17.1, so its notes start one row lower, at 16.5.
        const float base = tipo == Tipo::Terreno ? 16.5F : 17.1F;
        etichetta(base, "Annotazioni:");

        valore(25.5F, d.txtComune);
        valore(24.9F, d.txtUbicazione);
        valore(24.3F, NomeTipo(tipo));
        // Text1[0] to Text1[4] (holding to subdivision) are always printed, Text1[5] to Text1[7]
        // only for buildings; Text1[8] and Text1[9] follow as square metres and share.
        const float righe[] = {23.7F, 23.1F, 22.5F, 21.9F, 21.3F, 20.7F, 20.1F, 19.5F};
        for (int i = 0; i < 8; ++i) {
            if (i < 5 || fabbricato) valore(righe[i], d.Text1[i]);
        }
        valore(18.9F, d.Text1[8]);
        // The percent sign is appended even when the share is empty.
        valore(18.3F, d.Text1[9] + "%");
        switch (tipo) {
            case Tipo::Fabbricato:
            case Tipo::Area:
                valore(17.7F, d.txtRendita, true);
                break;
            case Tipo::Terreno:
                valore(17.7F, d.txtRA, true);
                valore(17.1F, d.txtRD, true);
                break;
            case Tipo::Nessuno:
                break;
        }

        // The length is measured with Utf8::Lunghezza; short notes take the single notes row.
        if (Utf8::Lunghezza(d.txtNote) <= 65) {
            valore(base, d.txtNote);
            return;
        }
        // Notes too long for the page go on below the heading of further pages.
        float y = base;
        for (const std::string& riga : SpezzaTesto(d.txtNote, 65)) {
            // The 0.01 margin absorbs float drift from the repeated 0.6 steps. From 17.1 the 26th
            // line is drawn at 2.1, the 27th would fall at 1.5, so it goes to a new page at 25.5.
            if (y < kFondo - 0.01F) {
                // The result is not checked here; a failure is still recorded and reported by
                // Chiudi.
                c.NuovaPagina();
                y = 25.5F;
            }
            valore(y, riga);
            y -= 0.6F;
        }
    });
}

}  // namespace Stampe
