/*
 * Writes each report through one clsPDFWriter into a hidden temporary file beside the target, then
 * renames that file over the target in Chiudi. Inizia sets up the writer and fonts and opens page
 * 1, NuovaPagina ends the open page and starts the next, and every page start draws the footer and
 * the heading through IniziaPagina. Each drawing call folds its result into ok_, so one failure
 * anywhere makes Chiudi delete the temporary file and return the message from Errore. The form
 * "Footers" is placed on each page when the footer style uses it, but it is only filled in Chiudi,
 * once the page count is known.
 */
#include "reports/CorniceStampa.h"

#include "frame/ProvaScrittura.h"

#include <system_error>
#include <utility>

namespace Stampe {

namespace {

// In centimetres: kSinistra is the left x of left-aligned heading and footer text, and kPiede is
// the footer's baseline y.
constexpr float kSinistra = 1.5F;
constexpr float kPiede = 1.0F;
// Where "pag. n" ends.
constexpr float kNumeroPagina = 19.0F;

}  // namespace

std::string TestoPiePagina(int anno) {
    return "Fiscorama - calcolo IMU - © 2012-" + std::to_string(anno);
}

CorniceStampa::CorniceStampa(ImpostazioniStampa impostazioni, DatiOggi oggi)
    : imp_(std::move(impostazioni)), oggi_(std::move(oggi)) {}

bool CorniceStampa::Inizia(const std::filesystem::path& file) {
    finale_ = file;
    // Beside the report, so the rename stays within one file system; the temporary folder is
    // private to the user, so a fixed name is safe.
    temporaneo_ = file.parent_path() / ("." + file.filename().string() + ".tmp");
    w_.Title(imp_.titoloDocumento);
    w_.ScaleMode(3);
    w_.PaperSize(0);
    w_.Margin(0);
    w_.Orientation(0);
    std::string nome = temporaneo_.string();
    // Each && short-circuits, so after the first failure the remaining fonts are not loaded and
    // ok_ stays false.
    ok_ = w_.InitPDFFile(nome);
    ok_ = ok_ && w_.LoadFont("Fnt1", "Arial", 0) && w_.LoadFont("Fnt2", "Arial", 1) &&
          w_.LoadFont("Fnt3", "Arial", 2);
    // The choice sets how "Fnt4" is registered; both branches give it the same name.
    if (imp_.fnt4 == QuartoFont::CourierStandard) {
        ok_ = ok_ && w_.LoadFontStandard("Fnt4", "Courier New", 3);
    } else {
        ok_ = ok_ && w_.LoadFont("Fnt4", "Arial", 3);
    }
    ok_ = ok_ && w_.LoadFont("Fnt5", "Verdana", 0) && w_.LoadFont("Fnt6", "Verdana", 1);
    return ok_ && IniziaPagina();
}

bool CorniceStampa::IniziaPagina() {
    // A page that fails to begin is never marked open, so neither NuovaPagina nor Chiudi calls
    // EndPage for it.
    if (w_.BeginPage() == 0) return ok_ = false;
    inPagina_ = true;
    switch (imp_.pie) {
        case PiePagina::ConNumerazione:
            // Right-aligned so that it ends at kNumeroPagina, which is where Chiudi later starts
            // the " di N" text inside "Footers".
            Testo(kPiede, kNumeroPagina, "Fnt1", 8, Allinea::Destra,
                  "pag. " + std::to_string(w_.Pages()));
            // The call comes before "&& ok_" so that it still runs after an earlier failure.
            ok_ = w_.DrawObject("Footers") && ok_;
            Testo(kPiede, kSinistra, "Fnt1", 8, Allinea::Sinistra, TestoPiePagina(oggi_.anno));
            break;
        case PiePagina::OggettoVuoto:
            Testo(kPiede, kSinistra, "Fnt1", 8, Allinea::Sinistra, TestoPiePagina(oggi_.anno));
            ok_ = w_.DrawObject("Footers") && ok_;
            break;
        case PiePagina::Semplice:
            break;
    }
    // The heading's result is the overall ok_, which also covers the footer drawn just above.
    return DisegnaIntestazione();
}

bool CorniceStampa::DisegnaIntestazione() {
    const std::string& t = imp_.testoIntestazione;
    switch (imp_.intestazione) {
        case Intestazione::ConData:
            Testo(27.0F, kSinistra, "Fnt2", 14, Allinea::Sinistra, t);
            Testo(27.0F, 15.0F, "Fnt3", 10, Allinea::Sinistra, oggi_.dataLunga);
            Riga(26.5F);
            break;
        case Intestazione::Alta:
            Testo(27.7F, kSinistra, "Fnt2", 14, Allinea::Sinistra, t);
            Riga(27.0F);
            break;
        case Intestazione::AltaCentrata:
            Testo(27.7F, 10.5F, "Fnt2", 14, Allinea::Centro, t);
            Riga(27.0F);
            break;
        case Intestazione::Bassa:
            Testo(27.0F, kSinistra, "Fnt2", 14, Allinea::Sinistra, t);
            Riga(26.5F);
            break;
        case Intestazione::SoloTitolo:
            Testo(27.7F, kSinistra, "Fnt2", 14, Allinea::Sinistra, t);
            break;
    }
    return ok_;
}

bool CorniceStampa::NuovaPagina() {
    if (inPagina_) {
        // EndPage runs only for an open page, so a page that failed to begin is never ended.
        ok_ = w_.EndPage() && ok_;
        inPagina_ = false;
    }
    return IniziaPagina();
}

bool CorniceStampa::Testo(float y, float x, std::string_view font, float corpo, Allinea allinea,
                          std::string_view testo) {
    // The Allinea values 0, 1 and 2 are passed on to the writer as its alignment code.
    const bool fatto = w_.DrawText(x, y, testo, font, corpo, static_cast<int>(allinea));
    ok_ = fatto && ok_;
    return fatto;
}

bool CorniceStampa::Riga(float y, float x1, float x2) {
    // The calls short-circuit: when setting the width fails, nothing is drawn.
    const bool fatto = w_.SetLineWidth(0.01F) && w_.MoveTo(x1, y) && w_.LineTo(x2, y, 1);
    ok_ = fatto && ok_;
    return fatto;
}

std::string CorniceStampa::Errore() const {
    // Both the flag kept by the drawing calls and the writer's own failure state are checked.
    if (ok_ && !w_.Fallito()) return {};
    // The writer's own message names the hidden temporary file: the user knows the report.
    return "Impossibile scrivere il file " + finale_.string() +
           Modulo1::DopoIlNomeLaCausa(w_.CodiceErrore()) + ".";
}

void CorniceStampa::Annulla() {
    // The error is ignored because the temporary file may never have been created.
    std::error_code ignorato;
    std::filesystem::remove(temporaneo_, ignorato);
}

std::string CorniceStampa::Chiudi() {
    if (inPagina_) {
        // With the Semplice style the footer text is drawn last on each page, here for the final
        // page.
        if (imp_.pie == PiePagina::Semplice) {
            Testo(kPiede, kSinistra, "Fnt1", 8, Allinea::Sinistra, TestoPiePagina(oggi_.anno));
        }
        ok_ = w_.EndPage() && ok_;
        inPagina_ = false;
    }
    // "Footers" is built only when everything so far succeeded, and only for the styles that place
    // it on their pages.
    if (ok_ && imp_.pie != PiePagina::Semplice) {
        ok_ = w_.StartObject("Footers", 7);
        if (ok_ && imp_.pie == PiePagina::ConNumerazione) {
            // The total starts one blank after where the page number ends: whatever the widths
            // of the two numbers, they read "pag. 9 di 12" and never touch.
            const float x = kNumeroPagina + w_.Length(" ", "Fnt1", 8);
            Testo(kPiede, x, "Fnt1", 8, Allinea::Sinistra, "di " + std::to_string(w_.Pages()));
        }
        ok_ = w_.EndObject() && ok_;
    }
    // The file is closed even after a failure, before Errore is read and the temporary file
    // removed.
    const bool chiuso = w_.ClosePDFFile();
    ok_ = chiuso && ok_;
    std::string errore = Errore();
    if (!errore.empty()) {
        Annulla();
        return errore;
    }
    std::error_code e;
    // The rename happens only after a complete write, so on any failure an older report of that
    // name stays as it was.
    std::filesystem::rename(temporaneo_, finale_, e);
    if (e) {
        Annulla();
        return "Impossibile scrivere il file " + finale_.string() + ": " +
               Modulo1::CausaErroreScrittura(e.value()) + ".";
    }
    return {};
}

}  // namespace Stampe
