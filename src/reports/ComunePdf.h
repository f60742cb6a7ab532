#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "reports/CorniceStampa.h"

// The totals of one taxpayer in one municipality and year ("comuneimu.pdf"), by instalments or
// as a single payment, from the texts the totals window shows. An amount label reads "--" when
// its amount is zero.
namespace Stampe {

struct DatiStampaComune {
    std::string Combo1;  // taxpayer
    std::string Combo2;  // municipality
    std::string Combo3;  // tax year
    std::string lblCodCat;
    std::string Label22 = "--";  // total tax
    std::string Label5;          // total deduction
    std::string Label4;          // amount due
    // June and December instalments and deductions; single payment and its deduction.
    std::string Label6, Label7, Label8, Label9, Label30, Label29;
    // Buildings counted for June, December, the single payment.
    std::string Label12 = "--", Label17 = "--", Label28 = "--";
    // Group totals of June, December, the single payment.
    std::string lblTerre1 = "--", lblAree1 = "--", lblAltri1 = "--", lblStru1 = "---";
    std::string lblTerre2 = "--", lblAree2 = "--", lblAltri2 = "--", lblStru2 = "---";
    std::string lblTerreU = "--", lblAreeU = "--", lblAltriU = "--", lblStruU = "--";
    // F24 shares (municipality, State) of June.
    std::string Label13 = "--", Label41 = "--";  // farm land
    std::string Label14 = "--", Label40 = "--";  // building areas
    std::string Label15 = "--";                  // main home
    std::string Label16 = "--", Label38 = "--";  // other buildings
    std::string Label54 = "--", Label55 = "--";  // group D
    // Of December.
    std::string Label18 = "--", Label46 = "--";
    std::string Label19 = "--", Label45 = "--";
    std::string Label20 = "--";
    std::string Label21 = "--", Label43 = "--";
    std::string Label56 = "--", Label57 = "--";
    // Of the single payment.
    std::string Label27 = "--", Label35 = "--";
    std::string Label26 = "--", Label34 = "--";
    std::string Label25 = "--";
    std::string Label24 = "--", Label32 = "--";
    std::string Label58 = "--", Label59 = "--";
    // Properties per group: main home, other buildings, building areas, farm land, group D.
    std::string lblNpr = "0", lblNaltri = "0", lblNafa = "0", lblNter = "0", lblNstru = "0";
    std::vector<std::string> List1;  // the taxpayer's properties there
};

// One F24 row of the report.
struct RigaF24Stampa {
    const std::string* numero;
    const char* codice;
    const std::string* importo;
    const std::string* detrazione;  // main-home row only
};

// The rows of June (dicembre false) or December, and of the single payment.
std::vector<RigaF24Stampa> RigheRata(const DatiStampaComune& d, bool dicembre);
std::vector<RigaF24Stampa> RigheUnica(const DatiStampaComune& d);

// Empty when written; otherwise the reason.
std::string ScriviComune(const std::filesystem::path& file, const DatiStampaComune& dati,
                         const DatiOggi& oggi);
std::string ScriviComuneUnica(const std::filesystem::path& file, const DatiStampaComune& dati,
                              const DatiOggi& oggi);

}  // namespace Stampe
