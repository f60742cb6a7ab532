/*
 * Lays out the late-payment correction on one page under a centred heading: the column titles
 * Acconto and Saldo, a block of inputs, a rule, a block of results, a rule, and the grand total in
 * bold. Each block prints four labels with the June value and the December value right-aligned
 * beside them.
 */
#include "reports/RavvedimentoPdf.h"

namespace Stampe {

std::string ScriviRavvedimento(const std::filesystem::path& file, const DatiStampaRavvedimento& d,
                               const DatiOggi& oggi) {
    ImpostazioniStampa imp;
    imp.titoloDocumento = "Calcolo ravvedimento operoso IMU";
    imp.intestazione = Intestazione::AltaCentrata;
    imp.testoIntestazione = "Calcolo Ravvedimento Operoso IMU";
    imp.pie = PiePagina::ConNumerazione;
    imp.fnt4 = QuartoFont::ArialMisurato;
    return ScriviStampa(file, imp, oggi, [&](CorniceStampa& c) {
        c.Testo(26.0F, 8.5F, "Fnt2", 12, Allinea::Sinistra, "Acconto");
        c.Testo(26.0F, 14.0F, "Fnt2", 12, Allinea::Sinistra, "Saldo");
        // Four rows a block, 1.0 apart: labels, then the June column, then December's.
        const auto blocco = [&](float primo, const char* const(&etichette)[4],
                                const std::string* giugno, const std::string* dicembre) {
            // With primo at 25.0 the rows fall at 25, 24, 23 and 22.
            for (int i = 0; i < 4; ++i) {
                c.Testo(primo - static_cast<float>(i), 2.0F, "Fnt1", 10, Allinea::Sinistra,
                        etichette[i]);
            }
            // giugno and dicembre each point to the first of four consecutive strings.
            for (int i = 0; i < 4; ++i) {
                c.Testo(primo - static_cast<float>(i), 10.0F, "Fnt1", 10, Allinea::Destra,
                        giugno[i]);
            }
            for (int i = 0; i < 4; ++i) {
                c.Testo(primo - static_cast<float>(i), 15.0F, "Fnt1", 10, Allinea::Destra,
                        dicembre[i]);
            }
        };
        // Text[0] to Text[3] are June's inputs and Text[4] to Text[7] December's, matching the
        // four labels in order.
        blocco(25.0F,
               {"IMU dovuta:", "IMU eventualmente versata:", "Data eventuale versamento:",
                "Data del ravvedimento:"},
               &d.Text[0], &d.Text[4]);
        // Each rule sits halfway between the last row of one block and the first row of the next.
        c.Riga(21.0F);
        blocco(20.0F, {"Imposta:", "Sanzioni:", "Interessi di mora:", "Totale:"}, &d.Label[0],
               &d.Label[4]);
        c.Riga(16.0F);
        c.Testo(15.0F, 2.0F, "Fnt1", 10, Allinea::Sinistra, "Totale da versare:");
        // The grand total ends at x 10.0, under the June column's right edge.
        c.Testo(15.0F, 10.0F, "Fnt2", 12, Allinea::Destra, d.Label23);
    });
}

}  // namespace Stampe
