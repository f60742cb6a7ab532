/*
 * Prints one taxpayer's year totals for one municipality, either as June and December instalments
 * or as a single payment, followed by the F24 rows and the list of the taxpayer's properties
 * there. The top part (heading, totals and instalment columns) sits at fixed heights. Below the
 * F24 title, every row takes its height from one shared Discesa, which DisegnaRighe, the headings
 * and Elenco advance in turn, so long output continues on new pages. RigheRata and RigheUnica
 * decide which F24 rows exist from which amounts are present.
 */
#include "reports/ComunePdf.h"

#include <utility>

#include "frame/TestoImporti.h"

namespace Stampe {

namespace {

constexpr float kFondo = 2.0F;  // lowest row above the footer
constexpr float kCima = 26.0F;  // first row below the heading on a continued page

// A label reading "--" holds no amount; any other text, "0,00" included, counts as one.
bool Importo(const std::string& etichetta) {
    return etichetta != "--";
}

template <typename... T>
bool Qualcuno(const T&... etichette) {
    // True when at least one of the labels holds an amount.
    return (Importo(etichette) || ...);
}

// Rows go down from 13.5 − d; a row that would fall below the lowest line goes on a new page,
// from the top, so nothing is printed over the footer or off the page.
struct Discesa {
    CorniceStampa& c;
    float base = 13.5F;
    float d = 0;

    // The page turns only when the next row is asked for, so a row that fits is never moved. After
    // a turn, rows restart at kCima with d back at zero, and callers keep adding to d from there.
    float Y() {
        if (base - d < kFondo) {
            c.NuovaPagina();
            base = kCima;
            d = 0;
        }
        return base - d;
    }
};

// One fixed-height cell; testo points into the caller's data.
struct Riga {
    float y;
    float x;
    bool grassetto;
    Allinea allinea;
    const std::string* testo;
};

void Disegna(CorniceStampa& c, std::initializer_list<Riga> righe) {
    for (const Riga& r : righe) {
        c.Testo(r.y, r.x, r.grassetto ? "Fnt2" : "Fnt1", 10, r.allinea, *r.testo);
    }
}

// Taxpayer, municipality and the year's totals, down to the amount due.
void Testata(CorniceStampa& c, const DatiStampaComune& d) {
    c.Testo(26.0F, 1.5F, "Fnt1", 10, Allinea::Sinistra, "Contribuente:");
    c.Testo(25.4F, 1.5F, "Fnt1", 10, Allinea::Sinistra, "Comune di ubicazione:");
    c.Testo(26.0F, 9.0F, "Fnt1", 10, Allinea::Sinistra, d.Combo1);
    c.Testo(25.4F, 9.0F, "Fnt1", 10, Allinea::Sinistra, d.Combo2);
    c.Riga(25.0F);
    c.Testo(24.3F, 1.5F, "Fnt2", 12, Allinea::Sinistra,
            "Totale versamento IMU del contribuente per il comune di " + d.Combo2);
    c.Riga(24.0F);
    c.Testo(23.0F, 1.5F, "Fnt1", 10, Allinea::Sinistra, "Imposta IMU totale:");
    c.Testo(22.4F, 1.5F, "Fnt1", 10, Allinea::Sinistra, "Detrazione totale:");
    c.Testo(21.8F, 1.5F, "Fnt2", 10, Allinea::Sinistra, "Versamento IMU dovuto:");
}

// One column of instalment labels at x, its first row in bold.
void EtichetteRata(CorniceStampa& c, float x, const char* rata, const char* detrazione) {
    // Two instalment lines, then six property lines, 0.6 apart from 20.6 down to 16.4, which are
    // the same heights ValoriRata uses for the values.
    c.Testo(20.6F, x, "Fnt2", 10, Allinea::Sinistra, rata);
    c.Testo(20.0F, x, "Fnt1", 10, Allinea::Sinistra, detrazione);
    float y = 19.4F;
    for (const char* t : {"Numero fabbricati:", "Terreni agricoli:", "Aree fabbricabili:",
                          "Abitazione principale:", "Altri fabbricati:", "Immobili strumentali:"}) {
        c.Testo(y, x, "Fnt1", 10, Allinea::Sinistra, t);
        y -= 0.6F;
    }
}

// The eight values of one instalment column, right-aligned at x.
void ValoriRata(CorniceStampa& c, float x, std::initializer_list<const std::string*> valori) {
    // Values fill these heights in the order given, the first in Fnt2 like its label.
    const float righe[] = {20.6F, 20.0F, 19.4F, 18.8F, 18.2F, 17.6F, 17.0F, 16.4F};
    std::size_t i = 0;
    for (const std::string* v : valori) {
        c.Testo(righe[i], x, i == 0 ? "Fnt2" : "Fnt1", 10, Allinea::Destra, *v);
        ++i;
    }
}

void TitoloF24(CorniceStampa& c) {
    // Rules at 15.9 and 14.6 frame the F24 title; the column headings come at 14.0 and the rows
    // start at 13.5.
    c.Riga(15.9F);
    c.Testo(15.2F, 1.5F, "Fnt2", 12, Allinea::Sinistra, "Dati e codici per F24");
    c.Riga(14.6F);
}

// Columns of the F24 rows: municipality code, number of properties, tax code.
struct ColonneF24 {
    float codice;
    float numero;
    float tributo;
};

// Each row asks g for its height first, so any row may open a new page. Amounts end at 13.2 and
// deductions at 16.7, and a row without a deduction leaves that place blank.
void DisegnaRighe(CorniceStampa& c, Discesa& g, const DatiStampaComune& d,
                  const std::vector<RigaF24Stampa>& righe, ColonneF24 col) {
    for (const RigaF24Stampa& r : righe) {
        const float y = g.Y();
        c.Testo(y, col.codice, "Fnt1", 10, Allinea::Sinistra, d.lblCodCat);
        c.Testo(y, col.numero, "Fnt1", 10, Allinea::Sinistra, *r.numero);
        c.Testo(y, col.tributo, "Fnt1", 10, Allinea::Sinistra, r.codice);
        c.Testo(y, 13.2F, "Fnt1", 10, Allinea::Destra, *r.importo);
        if (r.detrazione) c.Testo(y, 16.7F, "Fnt1", 10, Allinea::Destra, *r.detrazione);
        g.d += 0.5F;
    }
}

// The property list under the rule at 13.5 − d: the first `sinistra` items down the left
// column, the others down the right one from the same height; what does not fit above the
// footer goes on in two columns on further pages.
void Elenco(CorniceStampa& c, Discesa& g, const DatiStampaComune& d, std::size_t sinistra) {
    // Half a row of space goes under the rule before the list title, and the title may itself open
    // a new page.
    g.d += 0.5F;
    const float titolo = g.Y();
    c.Testo(titolo, 1.5F, "Fnt1", 10, Allinea::Sinistra,
            "Elenco immobili dell'utente nel comune di " + d.Combo2);
    const std::vector<std::string>& voci = d.List1;
    std::size_t i = 0;
    // Both columns share i, so the right column continues where the left one stopped. A column
    // stops at its limit, at the last item, or below kFondo.
    const auto colonna = [&](float x, float primo, std::size_t limite) {
        for (float y = primo; i < voci.size() && i < limite && y >= kFondo; y -= 0.5F) {
            c.Testo(y, x, "Fnt1", 10, Allinea::Sinistra, voci[i++]);
        }
    };
    // Example: with sinistra 8, 30 items and the title at 9.0, the left column takes 8 items from
    // 8.5 to 5.0 and the right takes 14 from 8.5 to 2.0. The remaining 8 go down the left column
    // of a new page.
    colonna(2.0F, titolo - 0.5F, sinistra);
    colonna(12.0F, titolo - 0.5F, voci.size());
    // Each new page takes at least one item, since kCima is above kFondo, so the loop ends.
    while (i < voci.size()) {
        c.NuovaPagina();
        colonna(2.0F, kCima, voci.size());
        colonna(12.0F, kCima, voci.size());
    }
}

ImpostazioniStampa Impostazioni(const DatiStampaComune& d) {
    ImpostazioniStampa imp;
    imp.titoloDocumento = "Fiscorama";
    imp.intestazione = Intestazione::ConData;
    imp.testoIntestazione = "Fiscorama complessivo per comune anno " + d.Combo3;
    imp.pie = PiePagina::ConNumerazione;
    imp.fnt4 = QuartoFont::CourierStandard;
    return imp;
}

}  // namespace

std::vector<RigaF24Stampa> RigheRata(const DatiStampaComune& d, bool dicembre) {
    const double anno = Modulo1::LetturaSemplice(d.Combo3);
    // A group is printed when any of its amounts, of either instalment, is there.
    const bool abitazione = Qualcuno(d.Label15, d.Label20);
    const bool altri = Qualcuno(d.Label16, d.Label38, d.Label21, d.Label43);
    const bool aree = Qualcuno(d.Label14, d.Label40, d.Label19, d.Label45);
    const bool terreni = Qualcuno(d.Label13, d.Label41, d.Label18, d.Label46);
    const bool gruppoD = Qualcuno(d.Label54, d.Label55, d.Label56, d.Label57);

    // dicembre only picks which labels are read. The groups were decided above from both
    // instalments, so June and December list the same groups.
    const auto& princ = dicembre ? d.Label20 : d.Label15;
    const auto& detr = dicembre ? d.Label9 : d.Label7;
    const auto& altriCom = dicembre ? d.Label21 : d.Label16;
    const auto& altriSta = dicembre ? d.Label43 : d.Label38;
    const auto& areeCom = dicembre ? d.Label19 : d.Label14;
    const auto& areeSta = dicembre ? d.Label45 : d.Label40;
    const auto& terCom = dicembre ? d.Label18 : d.Label13;
    const auto& terSta = dicembre ? d.Label46 : d.Label41;
    const auto& dCom = dicembre ? d.Label56 : d.Label54;
    const auto& dSta = dicembre ? d.Label57 : d.Label55;

    std::vector<RigaF24Stampa> r;
    // Only the main-home row carries a deduction, and it is printed whenever either of its
    // instalments has an amount.
    if (abitazione) r.push_back({&d.lblNpr, "3912", &princ, &detr});
    // Other buildings print a row for each share that has an amount in this instalment.
    if (altri && Importo(altriCom)) r.push_back({&d.lblNaltri, "3918", &altriCom, nullptr});
    if (altri && Importo(altriSta)) r.push_back({&d.lblNaltri, "3919", &altriSta, nullptr});
    // Building areas and land always print their municipality row. Before 2013 their State row is
    // printed too, even with no amount; from 2013 on it is printed only when it has one.
    if (aree) r.push_back({&d.lblNafa, "3916", &areeCom, nullptr});
    if (aree && (anno < 2013 || Importo(areeSta))) {
        r.push_back({&d.lblNafa, "3917", &areeSta, nullptr});
    }
    if (terreni) r.push_back({&d.lblNter, "3914", &terCom, nullptr});
    if (terreni && (anno < 2013 || Importo(terSta))) {
        r.push_back({&d.lblNter, "3915", &terSta, nullptr});
    }
    // The municipality's share of group D is due in every year it is there.
    if (gruppoD && Importo(dCom)) r.push_back({&d.lblNstru, "3930", &dCom, nullptr});
    if (gruppoD && Importo(dSta)) r.push_back({&d.lblNstru, "3925", &dSta, nullptr});
    return r;
}

std::vector<RigaF24Stampa> RigheUnica(const DatiStampaComune& d) {
    std::vector<RigaF24Stampa> r;
    // The main home prints only from its own single-payment amount. For each other group, an
    // amount in either share prints both the municipality and the State rows.
    if (Importo(d.Label25)) r.push_back({&d.lblNpr, "3912", &d.Label25, &d.Label29});
    if (Qualcuno(d.Label24, d.Label32)) {
        r.push_back({&d.lblNaltri, "3918", &d.Label24, nullptr});
        r.push_back({&d.lblNaltri, "3919", &d.Label32, nullptr});
    }
    if (Qualcuno(d.Label26, d.Label34)) {
        r.push_back({&d.lblNafa, "3916", &d.Label26, nullptr});
        r.push_back({&d.lblNafa, "3917", &d.Label34, nullptr});
    }
    if (Qualcuno(d.Label27, d.Label35)) {
        r.push_back({&d.lblNter, "3914", &d.Label27, nullptr});
        r.push_back({&d.lblNter, "3915", &d.Label35, nullptr});
    }
    if (Qualcuno(d.Label58, d.Label59)) {
        r.push_back({&d.lblNstru, "3930", &d.Label58, nullptr});
        r.push_back({&d.lblNstru, "3925", &d.Label59, nullptr});
    }
    return r;
}

std::string ScriviComune(const std::filesystem::path& file, const DatiStampaComune& d,
                         const DatiOggi& oggi) {
    return ScriviStampa(file, Impostazioni(d), oggi, [&](CorniceStampa& c) {
        Testata(c, d);
        EtichetteRata(c, 1.5F, "Rata in acconto (Giugno):", "Detrazione in acconto:");
        EtichetteRata(c, 11.0F, "Rata a saldo (Dicembre):", "Detrazione a saldo:");
        // Totals sit right-aligned at 10.0 beside the three Testata labels, with the amount due in
        // Fnt2.
        Disegna(c, {{23.0F, 10.0F, false, Allinea::Destra, &d.Label22},
                    {22.4F, 10.0F, false, Allinea::Destra, &d.Label5},
                    {21.8F, 10.0F, true, Allinea::Destra, &d.Label4}});
        // June values are right-aligned at 10.0 and December values at 19.0, in the order of the
        // labels EtichetteRata prints.
        ValoriRata(c, 10.0F,
                   {&d.Label6, &d.Label7, &d.Label12, &d.lblTerre1, &d.lblAree1, &d.Label15,
                    &d.lblAltri1, &d.lblStru1});
        ValoriRata(c, 19.0F,
                   {&d.Label8, &d.Label9, &d.Label17, &d.lblTerre2, &d.lblAree2, &d.Label20,
                    &d.lblAltri2, &d.lblStru2});
        TitoloF24(c);

        const auto giugno = RigheRata(d, false);
        const auto dicembre = RigheRata(d, true);
        // Only the main-home row has a deduction, and it is pushed first. A non-null front
        // deduction therefore means the headings need their Detrazione column.
        const bool abitazione = !giugno.empty() && giugno.front().detrazione != nullptr;
        const auto intestazione = [&](float y, const char* rata, float xDetrazione) {
            c.Testo(y, 1.5F, "Fnt2", 10, Allinea::Sinistra, rata);
            c.Testo(y, 3.5F, "Fnt1", 10, Allinea::Sinistra, "Cod.Com.");
            c.Testo(y, 5.5F, "Fnt1", 10, Allinea::Sinistra, "N. Imm.");
            c.Testo(y, 7.5F, "Fnt1", 10, Allinea::Sinistra, "Codice tributo");
            c.Testo(y, 12.0F, "Fnt1", 10, Allinea::Sinistra, "Importo");
            if (abitazione) c.Testo(y, xDetrazione, "Fnt1", 10, Allinea::Sinistra, "Detrazione");
        };
        // June's heading sits at a fixed 14.0, above the first row at 13.5. December's heading
        // takes the row after June's last, and its rows continue half a row below it.
        intestazione(14.0F, "Acconto", 15.0F);
        Discesa g{c};
        DisegnaRighe(c, g, d, giugno, {3.5F, 5.5F, 7.5F});
        intestazione(g.Y(), "Saldo", 14.0F);
        g.d += 0.5F;
        DisegnaRighe(c, g, d, dicembre, {3.5F, 5.5F, 7.5F});
        // The rule under the last F24 row is also drawn at g's height, and Elenco then continues
        // below it.
        c.Riga(g.Y());
        // Up to 8 list items go in the left column before the right one.
        Elenco(c, g, d, 8);
    });
}

std::string ScriviComuneUnica(const std::filesystem::path& file, const DatiStampaComune& d,
                              const DatiOggi& oggi) {
    return ScriviStampa(file, Impostazioni(d), oggi, [&](CorniceStampa& c) {
        Testata(c, d);
        EtichetteRata(c, 1.5F, "Soluzione unica (Giugno):", "Detrazione comunale:");
        Disegna(c, {{23.0F, 10.0F, false, Allinea::Destra, &d.Label22},
                    {22.4F, 10.0F, false, Allinea::Destra, &d.Label5},
                    {21.8F, 10.0F, true, Allinea::Destra, &d.Label4}});
        ValoriRata(c, 10.0F,
                   {&d.Label30, &d.Label29, &d.Label28, &d.lblTerreU, &d.lblAreeU, &d.Label25,
                    &d.lblAltriU, &d.lblStruU});
        TitoloF24(c);

        const auto righe = RigheUnica(d);
        // The headings sit at 5.0, 6.9 and 8.5, over the row columns at 5.0, 7.0 and 8.5 passed
        // below.
        c.Testo(14.0F, 1.5F, "Fnt2", 10, Allinea::Sinistra, "Soluzione Unica");
        c.Testo(14.0F, 5.0F, "Fnt1", 10, Allinea::Sinistra, "Cod.Com.");
        c.Testo(14.0F, 6.9F, "Fnt1", 10, Allinea::Sinistra, "N.Imm.");
        c.Testo(14.0F, 8.5F, "Fnt1", 10, Allinea::Sinistra, "Codice tributo");
        c.Testo(14.0F, 12.0F, "Fnt1", 10, Allinea::Sinistra, "Importo");
        // The Detrazione heading shows under the same test that adds the main-home row.
        if (Importo(d.Label25)) c.Testo(14.0F, 14.0F, "Fnt1", 10, Allinea::Sinistra, "Detrazione");
        Discesa g{c};
        DisegnaRighe(c, g, d, righe, {5.0F, 7.0F, 8.5F});
        c.Riga(g.Y());
        // With no December block above, up to 20 items go in the left column before the right one.
        Elenco(c, g, d, 20);
    });
}

}  // namespace Stampe
