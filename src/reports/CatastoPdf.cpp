/*
 * Lays out one owner's cadastral records as numbered entries, grouped under one heading per kind,
 * over as many pages as they need. RaggruppaCatasto orders the lines, RigheCatasto turns each line
 * into printable rows, and ScriviCatasto places those rows down the page. ScriviCatasto keeps one
 * running depth and an entry number that restarts with each group.
 */
#include "reports/CatastoPdf.h"

#include "frame/TestoImporti.h"

namespace Stampe {

namespace {

using Modulo1::Campo;

int Tipologia(const std::string& riga) {
    // Field 4 holds the kind (0 buildings, 1 land, 2 building areas), and the cast drops any
    // fraction.
    return static_cast<int>(Modulo1::LetturaSemplice(Campo(riga, ";", 4)));
}

// A field that prints "--" when empty.
std::string Segnato(const std::string& riga, int n) {
    std::string f = Campo(riga, ";", n);
    return f.empty() ? "--" : f;
}

std::string Identificativi(const std::string& r) {
    return "Partita: " + Segnato(r, 5) + " Sez: " + Segnato(r, 6) + " Fg: " + Segnato(r, 7) +
           " Num: " + Segnato(r, 8) + " Sub: " + Segnato(r, 9);
}

// Any kind other than 0 and 1 takes the building-area title.
const char* TitoloGruppo(int tipo) {
    switch (tipo) {
        case 0:
            return "Fabbricati";
        case 1:
            return "Terreni";
        default:
            return "Aree edificabili";
    }
}

}  // namespace

// One pass per kind keeps list order inside each group. A line whose kind is not 0, 1 or 2 is left
// out, so every returned line indexes the counts in ScriviCatasto.
std::vector<std::string> RaggruppaCatasto(const std::vector<std::string>& elenco) {
    std::vector<std::string> gruppi;
    for (int k = 0; k < 3; ++k) {
        for (const std::string& r : elenco) {
            if (Tipologia(r) == k) gruppi.push_back(r);
        }
    }
    return gruppi;
}

std::vector<std::string> RigheCatasto(int numero, const std::string& r) {
    std::vector<std::string> righe{std::to_string(numero) + ". " + Campo(r, ";", 2) + " - " +
                                   Campo(r, ";", 3)};
    switch (Tipologia(r)) {
        case 0:
            righe.push_back(Identificativi(r) + " Categoria: " + Segnato(r, 10) + " Classe: " +
                            Segnato(r, 11) + " Vani: " + Segnato(r, 12) + " Mq: " + Segnato(r, 13));
            // The income is printed exactly as stored, without the "--" that an empty field gets
            // elsewhere.
            righe.push_back("Rendita catastale: " + Campo(r, ";", 15) +
                            " - Percentuale di possesso: " + Segnato(r, 14) + "%");
            break;
        case 1:
            righe.push_back(Identificativi(r) + " Mq: " + Segnato(r, 13) +
                            " R.dom.: " + Segnato(r, 17) + " - R.agr: " + Segnato(r, 16) +
                            " - Possesso: " + Segnato(r, 14) + "%");
            break;
        default:
            righe.push_back(Identificativi(r) + " Mq: " + Segnato(r, 13) +
                            " Rendita: " + Segnato(r, 15) + " - Possesso: " + Segnato(r, 14) + "%");
            break;
    }
    return righe;
}

std::string ScriviCatasto(const std::filesystem::path& file, const DatiStampaCatasto& d,
                          const DatiOggi& oggi) {
    ImpostazioniStampa imp;
    imp.titoloDocumento = "Archivio immobili IMU";
    imp.intestazione = Intestazione::Alta;
    imp.testoIntestazione = "Archivio dati catastali immobili - " + d.cboUtente;
    imp.pie = PiePagina::ConNumerazione;
    imp.fnt4 = QuartoFont::ArialMisurato;
    return ScriviStampa(file, imp, oggi, [&](CorniceStampa& c) {
        const std::vector<std::string> linee = RaggruppaCatasto(d.elenco);
        // Records are counted per kind so that the number restarts, and the next heading prints,
        // after each group's last record.
        int dimensione[3] = {0, 0, 0};
        for (const std::string& r : linee) ++dimensione[Tipologia(r)];
        int numero = 0;
        float scesa = 0;
        for (const std::string& r : linee) {
            const int tipo = Tipologia(r);
            const auto righe = RigheCatasto(numero + 1, r);
            // A record whose last row, group heading included, would fall on the footer starts
            // the next page instead.
            const float altezza =
                (numero == 0 ? 0.5F : 0) + 0.5F * static_cast<float>(righe.size() - 1);
            // Example: a three-row building record that is not first in its group needs 1.0. At
            // depth 24.5 its last row would land at 1.0, below 1.5, so the page breaks first. The
            // depth test stops a record from breaking off a page it starts.
            if (scesa > 0 && 26.5F - scesa - altezza < 1.5F) {
                c.NuovaPagina();
                scesa = 0;
            }
            if (numero == 0) {
                c.Testo(26.5F - scesa, 1.5F, "Fnt2", 10, Allinea::Sinistra, TitoloGruppo(tipo));
                scesa += 0.5F;
            }
            ++numero;
            for (std::size_t i = 0; i < righe.size(); ++i) {
                // Only a building's data rows are indented to 2.0; the first row, and every row of
                // the other kinds, starts at 1.5.
                c.Testo(26.5F - scesa, i == 0 || tipo != 0 ? 1.5F : 2.0F, "Fnt1", 10,
                        Allinea::Sinistra, righe[i]);
                if (i + 1 < righe.size()) scesa += 0.5F;
            }
            // Rows within a record are 0.5 apart, and 1.0 is left after a record's last row.
            scesa += 1.0F;
            if (numero == dimensione[tipo]) numero = 0;
            // A record that ends below 2.1 ends the page, whatever record follows.
            if (26.5F - scesa < 2.1F) {
                c.NuovaPagina();
                scesa = 0;
            }
        }
    });
}

}  // namespace Stampe
