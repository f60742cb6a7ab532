/*
 * Draws the one-page report of a calculation, and its three-instalment variant, onto the frame
 * that ScriviStampa passes in, using the window's texts as they stand. Both writers follow the
 * same path: Dati prints the inputs, Risultati prints a section of results, and only ScriviCalcolo
 * adds the F24 section. Every block below the ownership rows moves down by the same amount from
 * Spostamento, which makes room for the two half-year rows when ownership does not cover the whole
 * year. Heights get smaller further down the page.
 */
#include "reports/CalcoloPdf.h"

#include "calculation/PassiCalcolo.h"

#include "frame/TestoImporti.h"

namespace Stampe {

namespace {

using Modulo1::LetturaSemplice;

// Shown amounts and codes count as non-zero by their value in the Italian form: "0,50" is an
// amount to pay.
bool NonZero(const std::string& testo) {
    // Controls still at their "0" default read as zero here, so they produce no F24 row.
    return Modulo1::ValoreImporto(testo) != 0;
}

// This is two rows of 0.6 whenever the total months read other than 12. For example, Text8 "8"
// gives 1.2 and moves the ownership-share row from 19.4 to 18.2, while "12" gives 0 and no
// half-year rows.
float Spostamento(const DatiStampaCalcolo& d) {
    return LetturaSemplice(d.Text8) != 12 ? 1.2F : 0;
}

// Kind 3 is the only kind whose revaluation row shows the land income (Text6) and whose multiplier
// can be the reduced one.
bool Terreni(const DatiStampaCalcolo& d) {
    return d.Option1 == 3;
}

void Etichetta(CorniceStampa& c, float y, std::string_view testo) {
    c.Testo(y, 1.5F, "Fnt1", 10, Allinea::Sinistra, testo);
}
void Valore(CorniceStampa& c, float y, std::string_view testo) {
    c.Testo(y, 9.0F, "Fnt1", 10, Allinea::Sinistra, testo);
}

// The inputs: labels first, then their values; `moltiplicatore` is the one the report shows.
void Dati(CorniceStampa& c, const DatiStampaCalcolo& d, int moltiplicatore) {
    // Rows are 0.6 apart, with one empty row left between the municipality and the income.
    const float s = Spostamento(d);
    Etichetta(c, 26.0F, "Contribuente:");
    Etichetta(c, 25.4F, "Indirizzo immobile:");
    Etichetta(c, 24.8F, "Comune di ubicazione:");
    Etichetta(c, 23.6F, "Rendita catastale:");
    Etichetta(c, 23.0F, "Aliquota IMU:");
    Etichetta(c, 22.4F, "Abitazione principale:");
    Etichetta(c, 21.8F, "Fattore di moltiplicazione per tipologia:");
    Etichetta(
        c, 21.2F,
        Terreni(d) ? "Rivalutazione reddito domenicale:" : "Rivalutazione reddito catastale:");
    Etichetta(c, 20.6F, "Detrazione prima casa:");
    Etichetta(c, 20.0F, "Totale mesi di possesso:");
    // When s is zero, the ownership share takes the first half-year row's height, so no gap is
    // left.
    if (s != 0) {
        Etichetta(c, 19.4F, "Possesso nel I semestre:");
        Etichetta(c, 18.8F, "Possesso nel II semestre:");
    }
    Etichetta(c, 19.4F - s, "Quota di possesso:");

    Valore(c, 26.0F, d.Combo1);
    Valore(c, 25.4F, d.Combo3);
    Valore(c, 24.8F, d.Combo2);
    Valore(c, 23.6F, d.Text3);
    // Text4 is a rate per thousand, so it is printed with its unit.
    Valore(c, 23.0F, d.Text4 + " x 1000");
    Valore(c, 22.4F, d.Check1 ? "Si" : "No");
    Valore(c, 21.8F, "x " + std::to_string(moltiplicatore));
    // The same kind test as the label above picks the revaluation value, so label and value always
    // match.
    Valore(c, 21.2F, (Terreni(d) ? d.Text6 : d.Text5) + "%");
    Valore(c, 20.6F, TestoDetrazione(d.Text7, d.txtFigli));
    Valore(c, 20.0F, d.Text8);
    if (s != 0) {
        Valore(c, 19.4F, d.Text1);
        Valore(c, 18.8F, d.Text10);
    }
    Valore(c, 19.4F - s, d.Text9 + "%");
}

// One results row. valore points into the caller's data, which stays alive for the whole drawing
// call, and evidenziata prints both label and value in Fnt2.
struct RigaRisultato {
    float y;
    const char* etichetta;
    const std::string* valore;
    bool evidenziata;
};

// A results section: heading between two rules, labels, then values right-aligned at 10.0.
template <std::size_t N>
void Risultati(CorniceStampa& c, float s, const char* titolo,
               const std::array<RigaRisultato, N>& righe) {
    // The heading rules are shifted by s like the rows, so the section always starts half a row
    // under the ownership-share row.
    c.Riga(18.9F - s);
    c.Testo(17.8F - s, 1.5F, "Fnt2", 14, Allinea::Sinistra, titolo);
    c.Riga(17.5F - s);
    // All labels are drawn first, then all values. Each value's right edge sits at 10.0, so
    // amounts line up on their last figure.
    for (const auto& r : righe) {
        c.Testo(r.y - s, 1.5F, r.evidenziata ? "Fnt2" : "Fnt1", 10, Allinea::Sinistra, r.etichetta);
    }
    for (const auto& r : righe) {
        c.Testo(r.y - s, 10.0F, r.evidenziata ? "Fnt2" : "Fnt1", 10, Allinea::Destra, *r.valore);
    }
}

// The detrazione heading appears only when the rows beneath it carry a deduction.
void IntestazioneF24(CorniceStampa& c, float y, const char* rata, const char* numero,
                     bool detrazione) {
    c.Testo(y, 1.5F, "Fnt2", 10, Allinea::Sinistra, rata);
    c.Testo(y, 3.5F, "Fnt1", 10, Allinea::Sinistra, "Cod.Com.");
    c.Testo(y, 5.5F, "Fnt1", 10, Allinea::Sinistra, numero);
    c.Testo(y, 7.5F, "Fnt1", 10, Allinea::Sinistra, "Codice tributo");
    c.Testo(y, 12.0F, "Fnt1", 10, Allinea::Sinistra, "Importo");
    if (detrazione) c.Testo(y, 15.0F, "Fnt1", 10, Allinea::Sinistra, "Detrazione");
}

// The Cod.Com. column gets lblCodCat and the property count is always "1". The codice argument
// fills the tax-code column, and a null detrazione leaves the deduction place blank.
void RigaF24(CorniceStampa& c, float y, const DatiStampaCalcolo& d, const std::string& codice,
             const std::string& importo, const std::string* detrazione = nullptr) {
    c.Testo(y, 3.5F, "Fnt1", 10, Allinea::Sinistra, d.lblCodCat);
    c.Testo(y, 5.5F, "Fnt1", 10, Allinea::Sinistra, "1");
    c.Testo(y, 7.5F, "Fnt1", 10, Allinea::Sinistra, codice);
    c.Testo(y, 12.0F, "Fnt1", 10, Allinea::Sinistra, importo);
    if (detrazione) c.Testo(y, 15.0F, "Fnt1", 10, Allinea::Sinistra, *detrazione);
}

// The section starts at 9.4 under the rule that closes the results, with every height shifted by
// s.
void SezioneF24(CorniceStampa& c, const DatiStampaCalcolo& d, float s) {
    c.Testo(9.4F - s, 1.5F, "Fnt2", 14, Allinea::Sinistra, "Dati e codici per F24");
    c.Riga(9.1F - s);
    IntestazioneF24(c, 8.5F - s, "Acconto", "N.Imm.", d.Check1);
    // A main home prints one June row and one December row, each with its deduction, and then
    // returns, so no State rows follow.
    if (d.Check1) {
        RigaF24(c, 7.8F - s, d, d.lblCodCom, d.Label12, &d.Label13);
        IntestazioneF24(c, 7.1F - s, "Saldo", "N. Imm.", true);
        RigaF24(c, 6.4F - s, d, d.lblCodCom, d.Label14, &d.Label15);
        return;
    }
    // A State row takes the place of a municipality row left out above it.
    const bool com1 = NonZero(d.lblCodCom) && NonZero(d.lblF24Com1);
    if (com1) RigaF24(c, 7.8F - s, d, d.lblCodCom, d.lblF24Com1);
    if (NonZero(d.lblCodSta) && NonZero(d.lblF24Stato1)) {
        // Example: with no municipality amount in June, the State row moves from 7.1 to 7.8,
        // directly under the heading at 8.5.
        RigaF24(c, 7.1F + (com1 ? 0 : 0.7F) - s, d, d.lblCodSta, d.lblF24Stato1);
    }
    // The December heading stays at 6.4 whatever was left out above. Its rows follow the same
    // shift rule, starting from 5.7.
    IntestazioneF24(c, 6.4F - s, "Saldo", "N. Imm.", false);
    const bool com2 = NonZero(d.lblCodCom) && NonZero(d.lblF24Com2);
    if (com2) RigaF24(c, 5.7F - s, d, d.lblCodCom, d.lblF24Com2);
    if (NonZero(d.lblCodSta) && NonZero(d.lblF24Stato2)) {
        RigaF24(c, 5.0F + (com2 ? 0 : 0.7F) - s, d, d.lblCodSta, d.lblF24Stato2);
    }
}

// Both reports share the dated heading, the plain footer and standard Courier as the fourth font;
// only the heading text differs.
ImpostazioniStampa Impostazioni(const std::string& intestazione) {
    ImpostazioniStampa imp;
    imp.titoloDocumento = "Fiscorama";
    imp.intestazione = Intestazione::ConData;
    imp.testoIntestazione = intestazione;
    imp.pie = PiePagina::Semplice;
    imp.fnt4 = QuartoFont::CourierStandard;
    return imp;
}

}  // namespace

int Moltiplicatore(int tipologia, bool conduzioneDiretta, double anno) {
    // Land farmed directly is printed with its reduced multiplier.
    if (tipologia == 3 && conduzioneDiretta) return 75;
    // Every other kind, and kind 3 when it is not farmed directly, takes the multiplier that
    // Calcolo::Passi gives for the year.
    return Calcolo::Passi::Moltiplicatore(tipologia, anno);
}

// A children count of "0" leaves the deduction unchanged. For example, "200" with "2" gives "200
// (detrazione base + 2 figli)", and with "1" the singular "figlio" is used.
std::string TestoDetrazione(const std::string& detrazione, const std::string& figli) {
    if (figli == "0") return detrazione;
    return detrazione + "   (detrazione base + " + figli + (figli == "1" ? " figlio)" : " figli)");
}

std::string ScriviCalcolo(const std::filesystem::path& file, const DatiStampaCalcolo& d,
                          const DatiOggi& oggi) {
    // Text2 supplies both the year in the heading and the year the multiplier is read for.
    return ScriviStampa(
        file, Impostazioni("Fiscorama anno " + d.Text2), oggi, [&](CorniceStampa& c) {
            const float s = Spostamento(d);
            Dati(c, d, Moltiplicatore(d.Option1, d.chkTerreni, LetturaSemplice(d.Text2)));
            // Rows are 0.7 apart, with a wider gap before the instalments, and the four amounts to
            // pay are highlighted.
            Risultati(c, s, "Fiscorama",
                      std::array<RigaRisultato, 8>{{
                          {16.5F, "Imposta totale sull'immobile:", &d.Label8, false},
                          {15.8F, "Imposta totale del contribuente:", &d.Label10, false},
                          {15.1F, "Detrazione totale spettante:", &d.Label11, false},
                          {14.4F, "Versamento IMU dovuto:", &d.Label18, true},
                          {13.0F, "Rata in acconto (Giugno):", &d.Label12, true},
                          {12.3F, "Detrazione in acconto:", &d.Label13, false},
                          {11.6F, "Rata a saldo (Dicembre):", &d.Label14, true},
                          {10.9F, "Detrazione a saldo:", &d.Label15, false},
                      }});
            // This rule closes the results and sits above the F24 heading at 9.4 − s.
            c.Riga(10.1F - s);
            SezioneF24(c, d, s);
        });
}

std::string ScriviTreRate(const std::filesystem::path& file, const DatiStampaCalcolo& d,
                          const EtichetteTreRate& l, const DatiOggi& oggi) {
    return ScriviStampa(file, Impostazioni("Fiscorama anno " + d.Text2 + " in 3 rate"), oggi,
                        [&](CorniceStampa& c) {
                            const float s = Spostamento(d);
                            // The three instalments are computed for a dwelling, whatever the
                            // window shows.
                            Dati(c, d, 160);
                            // Ten rows take the three-instalment window's labels in order, l[0] to
                            // l[9]; the last row falls at 9.5 − s.
                            Risultati(c, s, "Fiscorama e versamenti",
                                      std::array<RigaRisultato, 10>{{
                                          {16.5F, "Imposta totale sull'immobile:", &l[0], false},
                                          {15.8F, "Imposta totale del contribuente:", &l[1], false},
                                          {15.1F, "Detrazione totale spettante:", &l[2], false},
                                          {14.4F, "Versamento IMU dovuto:", &l[3], true},
                                          {13.0F, "Prima rata (Giugno):", &l[4], true},
                                          {12.3F, "Detrazione prima rata:", &l[5], false},
                                          {11.6F, "Seconda rata (Settembre):", &l[6], true},
                                          {10.9F, "Detrazione seconda rata:", &l[7], false},
                                          {10.2F, "Terza rata (Dicembre):", &l[8], true},
                                          {9.5F, "Detrazione terza rata:", &l[9], false},
                                      }});
                            // The rule at 8.0 − s closes the list, and no F24 section follows in
                            // this report.
                            c.Riga(8.0F - s);
                        });
}

}  // namespace Stampe
