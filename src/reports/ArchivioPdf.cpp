#include "reports/ArchivioPdf.h"

#include <map>

#include "frame/TestoImporti.h"
#include "reports/AdattaColonna.h"
#include "reports/TestiStampa.h"

namespace Stampe {

namespace {

using Modulo1::Campo;

using Chiave = std::array<std::string, 4>;

Chiave ChiaveDi(const std::string& riga) {
    return {Campo(riga, ";", 1), Campo(riga, ";", 2), Campo(riga, ";", 3), Campo(riga, ";", 4)};
}

// The lines each grid row prints. Grid rows that repeat the same four fields take the lines
// that share them one each, in order, so every such line is printed once.
std::vector<const std::string*> LineeDellaGriglia(const DatiStampaArchivio& d) {
    std::map<Chiave, std::vector<const std::string*>> perChiave;
    for (const std::string& r : d.righe) perChiave[ChiaveDi(r)].push_back(&r);
    std::map<Chiave, std::size_t> usate;
    std::vector<const std::string*> linee;
    for (const Chiave& g : d.griglia) {
        const auto trovata = perChiave.find(g);
        if (trovata == perChiave.end()) continue;
        std::size_t& n = usate[g];
        const auto& candidate = trovata->second;
        linee.push_back(candidate[n < candidate.size() ? n : candidate.size() - 1]);
        ++n;
    }
    return linee;
}

void Cornice(CorniceStampa& c) {
    clsPDFWriter& w = c.Scrittore();
    w.SetLineWidth(0.01F);
    w.Rectangle(1.5F, 2.0F, 18, 25, 1, 0.1F);
    w.SetDash(0.05F, 0.05F);
    for (const float x : {5.0F, 13.0F, 15.0F, 17.0F}) {
        w.MoveTo(x, 27);
        w.LineTo(x, 2, 1);
    }
    w.SetDash(0, 0);
    c.Riga(25.7F);
    c.Testo(26.1F, 2.8F, "Fnt4", 10, Allinea::Sinistra, "Nome");
    c.Testo(26.1F, 7.8F, "Fnt4", 10, Allinea::Sinistra, "Ubicazione");
    c.Testo(26.1F, 13.5F, "Fnt4", 10, Allinea::Sinistra, "Anno");
    c.Testo(26.1F, 15.3F, "Fnt4", 10, Allinea::Sinistra, "Rendita");
    c.Testo(26.1F, 17.8F, "Fnt4", 10, Allinea::Sinistra, "IMU");
}

// What a cell keeps clear of the rule that closes its column: a text a millimetre, an amount a
// point, so the amounts of the narrow columns stay as large as they can.
constexpr float kStacco = 0.1F;
constexpr float kStaccoImporto = 0.03F;

// A text from x, cut to end before the rule at `regola`.
void Testo(CorniceStampa& c, float y, float x, float regola, const std::string& testo) {
    const std::string adattato =
        TagliaALarghezza(c.Scrittore(), testo, "Fnt1", 10, regola - kStacco - x);
    c.Testo(y, x, "Fnt1", 10, Allinea::Sinistra, adattato);
}

// An amount ending at `fine`, smaller when it would otherwise reach back to the rule at
// `regola`: a figure is never cut.
void Importo(CorniceStampa& c, float y, float regola, float fine, const std::string& testo) {
    const float corpo =
        CorpoPerLarghezza(c.Scrittore(), testo, "Fnt1", 10, fine - regola - kStaccoImporto);
    c.Testo(y, fine, "Fnt1", corpo, Allinea::Destra, testo);
}

}  // namespace

std::array<std::string, 5> RigaArchivio(const std::string& riga) {
    const std::string anno = Campo(riga, ";", 4);
    // The instalments are stored in the Italian form ("0.00" when there is none).
    const double imposta =
        Modulo1::ValoreImporto(Campo(riga, ";", 19)) + Modulo1::ValoreImporto(Campo(riga, ";", 21));
    return {Primi(Iniziali(Campo(riga, ";", 1)), 18),
            Campo(riga, ";", 3) + " - " + Campo(riga, ";", 2), anno, Campo(riga, ";", 5),
            Modulo1::LetturaSemplice(anno) >= 2002 ? Modulo1::FormatoImporto(imposta)
                                                   : Modulo1::FormatoIntero(imposta)};
}

std::string ScriviArchivio(const std::filesystem::path& file, const DatiStampaArchivio& d,
                           const DatiOggi& oggi) {
    ImpostazioniStampa imp;
    imp.titoloDocumento = "Archivio immobili IMU";
    imp.intestazione = Intestazione::SoloTitolo;
    imp.testoIntestazione = "Fiscorama - Archivio immobili";
    imp.pie = PiePagina::ConNumerazione;
    imp.fnt4 = QuartoFont::ArialMisurato;
    return ScriviStampa(file, imp, oggi, [&](CorniceStampa& c) {
        Cornice(c);
        int h = 0;
        for (const std::string* linea : LineeDellaGriglia(d)) {
            const auto r = RigaArchivio(*linea);
            const float y = 25.0F - 0.5F * static_cast<float>(h);
            Testo(c, y, 1.7F, 5.0F, r[0]);
            Testo(c, y, 5.2F, 13.0F, r[1]);
            Testo(c, y, 13.6F, 15.0F, r[2]);
            Importo(c, y, 15.0F, 16.8F, r[3]);
            Importo(c, y, 17.0F, 19.3F, r[4]);
            ++h;
            if (25.0F - 0.5F * static_cast<float>(h) < 2.1F) {
                c.NuovaPagina();
                Cornice(c);
                h = 0;
            }
        }
    });
}

}  // namespace Stampe
