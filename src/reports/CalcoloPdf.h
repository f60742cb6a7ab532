#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "reports/CorniceStampa.h"

// The report of one calculation ("fiscorama.pdf") and of a main home paid in three instalments
// ("fiscoramarate.pdf"), from the texts the calculation window shows.
namespace Stampe {

// The calculation window's controls as they read when printing starts.
struct DatiStampaCalcolo {
    std::string Combo1;  // taxpayer
    std::string Combo3;  // address
    std::string Combo2;  // municipality
    std::string Text2;   // tax year
    std::string Text3;   // cadastral income, land income or market value
    std::string Text4;   // rate per thousand
    std::string Text5;   // revaluation of the cadastral income
    std::string Text6;   // revaluation of the land income
    std::string Text7;   // main-home deduction
    std::string Text8;   // total months of ownership
    std::string Text1;   // months in the first half-year
    std::string Text10;  // months in the second half-year
    std::string Text9;   // ownership percentage
    std::string txtFigli = "0";
    bool Check1 = false;      // main home
    int Option1 = 0;          // kind of property, 0 to 8
    bool chkTerreni = false;  // farm land farmed directly
    std::string Label8;       // tax on the whole property
    std::string Label10;      // taxpayer's tax
    std::string Label11;      // deduction due
    std::string Label18;      // payment due
    std::string Label12;      // June instalment
    std::string Label13;      // June deduction
    std::string Label14;      // December instalment
    std::string Label15;      // December deduction
    std::string lblCodCat;
    std::string lblCodCom = "0";
    std::string lblCodSta = "0";
    std::string lblF24Com1 = "0";
    std::string lblF24Stato1 = "0";
    std::string lblF24Com2 = "0";
    std::string lblF24Stato2 = "0";
};

// The three-instalment window's Label1 to Label10, in that order.
using EtichetteTreRate = std::array<std::string, 10>;

// The multiplier the report shows for a kind of property.
int Moltiplicatore(int tipologia, bool conduzioneDiretta, double anno);
// The main-home deduction with the children it includes.
std::string TestoDetrazione(const std::string& detrazione, const std::string& figli);

// Empty when written; otherwise the reason, and no file is left at `file` that was not there.
std::string ScriviCalcolo(const std::filesystem::path& file, const DatiStampaCalcolo& dati,
                          const DatiOggi& oggi);
std::string ScriviTreRate(const std::filesystem::path& file, const DatiStampaCalcolo& dati,
                          const EtichetteTreRate& rate, const DatiOggi& oggi);

}  // namespace Stampe
