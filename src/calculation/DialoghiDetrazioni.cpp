/*
 * Works out the figures of the children's deduction dialog and the appurtenances dialog from the
 * texts their boxes hold. ApriFigli builds the children's rows and fills each one through
 * CambiaMesi, the same routine a change of months uses. CambiaMesi recomputes the row's deduction
 * from its months, then both totals. TotaleFigli sums the formatted row labels, so the total
 * matches what the rows show, and DetrazioneTotale adds the base deduction to that sum. The
 * appurtenance functions read all four boxes with LeggiCasella, where a blank box counts as 0.
 */
#include "calculation/DialoghiDetrazioni.h"

#include <algorithm>

#include "calculation/Controlli.h"
#include "calculation/Letture.h"
#include "frame/TestoImporti.h"

namespace Calcolo {

using Modulo1::FormatoImporto;
using Modulo1::LetturaSemplice;
using Modulo1::ValoreImporto;

namespace {
constexpr double kPerFiglio = 50;
constexpr double kBase = 200;
}  // namespace

DialogoFigli ApriFigli(std::string_view txtFigli) {
    DialogoFigli f;
    // NumeroIniziale reads only the leading digits: "3a" gives 3 and "x" gives 0. min caps the
    // count at 8 ("12" gives 8), so i never passes the last index of the eight rows.
    const auto figli = static_cast<std::size_t>(std::min(NumeroIniziale(txtFigli), 8.0));
    for (std::size_t i = 0; i < figli; ++i) {
        f.righe[i].abilitata = true;
        // Going through CambiaMesi gives the row its text and its formatted deduction exactly as a
        // typed "12" would, and the totals are recomputed as well.
        CambiaMesi(f, i, "12");
    }
    // With no children the loop does nothing, so the totals are taken here from the default rows:
    // eight "0,00" labels give "0,00", and the total deduction is 0 + 200 = "200,00".
    f.lblTotFigli = TotaleFigli(f.righe);
    f.lblTotDet = DetrazioneTotale(f.lblTotFigli);
    return f;
}

std::string DetrazioneFiglio(std::string_view mesi) {
    // The deduction is 50 euro a year, prorated by month: 12 months give 50 / 12 * 12 = 50, and 6
    // months give 25.
    return FormatoImporto(kPerFiglio / 12 * LetturaSemplice(mesi));
}

void CambiaMesi(DialogoFigli& f, std::size_t riga, std::string testo) {
    // A row outside the eight is ignored, so neither the dialog nor its totals change.
    if (riga >= f.righe.size()) return;
    // The cap works on the read value, so "15" is stored as "12" and its deduction is that of 12
    // months.
    if (LetturaSemplice(testo) > 12) testo = "12";
    f.righe[riga].txtMesi = std::move(testo);
    f.righe[riga].lblDet = DetrazioneFiglio(f.righe[riga].txtMesi);
    // Both totals are recomputed after every row change, in this order, because DetrazioneTotale
    // reads the new children's total.
    f.lblTotFigli = TotaleFigli(f.righe);
    f.lblTotDet = DetrazioneTotale(f.lblTotFigli);
}

std::string TotaleFigli(const std::array<RigaFiglio, 8>& righe) {
    // The sum of the amounts as shown, two decimals each.
    double totale = 0;
    // Each label has already been rounded by its own formatting, so the total is the sum of the
    // figures on screen and not of the unrounded values.
    for (const auto& r : righe) totale += ValoreImporto(r.lblDet);
    return FormatoImporto(totale);
}

std::string DetrazioneTotale(std::string_view lblTotFigli) {
    return FormatoImporto(ValoreImporto(lblTotFigli) + kBase);
}

std::string TotalePertinenze(std::string_view txtPrinc, std::string_view txtPert1,
                             std::string_view txtPert2, std::string_view txtPert3) {
    const auto principale = LeggiCasella(txtPrinc);
    const auto prima = LeggiCasella(txtPert1);
    const auto seconda = LeggiCasella(txtPert2);
    const auto terza = LeggiCasella(txtPert3);
    // One box that is not an amount empties the whole total. The sum is not formed from the boxes
    // that can be read.
    if (!principale || !prima || !seconda || !terza) return {};
    return FormatoImporto(((*principale + *prima) + *seconda) + *terza);
}

std::optional<Messaggio> ControllaPertinenze(std::string_view txtPrinc, std::string_view txtPert1,
                                             std::string_view txtPert2, std::string_view txtPert3) {
    const struct {
        std::string_view testo;
        const char* valore;
        const char* controllo;
    } caselle[] = {{txtPrinc, "rendita dell'abitazione principale", "txtPrinc"},
                   {txtPert1, "rendita della pertinenza 1", "txtPert1"},
                   {txtPert2, "rendita della pertinenza 2", "txtPert2"},
                   {txtPert3, "rendita della pertinenza 3", "txtPert3"}};
    // The boxes are checked in screen order, so only the first bad one is reported: with both the
    // main-home box and appurtenance 2 unreadable, the message names txtPrinc.
    for (const auto& c : caselle)
        if (!LeggiCasella(c.testo)) return DatoMancante(c.valore, c.controllo);
    return std::nullopt;
}

}  // namespace Calcolo
