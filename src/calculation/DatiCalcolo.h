#pragma once

#include <optional>
#include <string>

// The plain values a calculation window exchanges with the logic. Members carry the names of the
// controls they mirror, so a window copies its controls in and its labels out one to one.
namespace Calcolo {

// State rates per thousand; the window keeps them between clicks.
struct AliquoteStato {
    double AliquotaStato = 7.6;
    double AliquotaStatoD10 = 0.0;

    bool operator==(const AliquoteStato&) const = default;
};

// The calculation window's inputs as shown, defaults as after a reset.
struct DatiCalcolo {
    std::string Combo1;     // taxpayer
    std::string Combo3;     // address of the property
    std::string Combo2;     // municipality
    std::string lblCodCat;  // cadastral code of the municipality

    std::string Text2;           // tax year
    std::string Text3 = "0";     // cadastral income, dominical income or market value
    std::string Text4 = "0";     // rate per thousand
    std::string Text5 = "5";     // revaluation of the cadastral income, %
    std::string Text6 = "0";     // revaluation of the dominical income, %
    std::string Text7 = "0";     // main-home deduction of the year
    std::string Text8 = "12";    // months of ownership
    std::string Text1 = "6";     // months from January to June
    std::string Text10 = "6";    // months from July to December
    std::string Text9 = "100";   // share of ownership, %
    std::string txtNum = "0";    // owners living in the main home
    std::string txtFigli = "0";  // children under 26

    int Option1 = 0;  // kind of property, 0..8

    bool Check1 = false;         // main home
    bool chkTerreni = false;     // farm land farmed directly
    bool chkInagibile = false;   // base halved
    bool chkConcordato = false;  // base at three quarters
    bool chkUnica = false;       // single payment
    bool chkFisso = false;       // fixed advance
    bool chkTre = false;         // three instalments
    bool chkManuale = false;     // balance after the advance actually paid

    AliquoteStato aliquote;

    bool operator==(const DatiCalcolo&) const = default;
};

// The advance actually paid, handed over by the "Acconto versato" dialog.
struct AccontoVersato {
    double AccontoComuneVersato = 0.0;
    double AccontoStatoVersato = 0.0;
    double DetrazioneAccontoVersata = 0.0;
    double TotaleAccontoVersato = 0.0;
};

// Values of one run that no label shows exactly.
struct ValoriLavoro {
    double Base = 0.0;
    double Aliquota = 0.0;
    int Moltiplicatore = 0;
    double Mesi = 0.0;
    double Quota = 0.0;
    double ImpostaImmobile = 0.0;
    double ImpostaContribuente = 0.0;
    double Detrazione = 0.0;
    double Eccedenza = 0.0;
    double ImportoGiugno = 0.0;
    double ImportoDicembre = 0.0;
};

// The notice of a deduction larger than the tax, with the text it puts on the clipboard.
struct AvvisoEccedenza {
    std::string testo;
    std::string titolo = "Fiscorama - Eccedenza imposta detraibile";
    std::string appunti;
};

// Everything a calculation writes back into the calculation window.
struct RisultatoCalcolo {
    std::string Label8;   // tax of the property
    std::string Label10;  // taxpayer's tax
    std::string Label11;  // deduction due
    std::string Label18;  // payment due
    std::string Label12;  // June instalment
    std::string Label13;  // June deduction
    std::string Label14;  // December instalment
    std::string Label15;  // December deduction

    std::string lblCodCom;  // F24 code of the municipality share
    std::string lblCodSta;  // F24 code of the State share
    std::string lblF24Stato;
    std::string lblF24Com1;
    std::string lblF24Stato1;
    std::string lblF24Com2;
    std::string lblF24Stato2;

    std::string RataAcconto;  // June amount with its cents
    std::string RataSaldo;    // December amount with its cents

    // Stored in the archive record, fields 25 to 29.
    double QuotaStatoAnno = 0.0;
    double QuotaComuneAcconto = 0.0;
    double QuotaStatoAcconto = 0.0;
    double QuotaComuneSaldo = 0.0;
    double QuotaStatoSaldo = 0.0;
    int CodTributoComune = 0;
    int CodTributoStato = 0;

    ValoriLavoro lavoro;
    std::optional<AvvisoEccedenza> eccedenza;  // show it and set the clipboard after the labels
};

// The ten values of the three-instalment window, and what the run leaves in the shared texts.
struct RisultatoTreRate {
    std::string Label1;   // tax of the property
    std::string Label2;   // taxpayer's tax
    std::string Label3;   // deduction due
    std::string Label4;   // payment due
    std::string Label5;   // first instalment
    std::string Label6;   // its deduction
    std::string Label7;   // second instalment
    std::string Label8;   // its deduction
    std::string Label9;   // third instalment
    std::string Label10;  // its deduction

    std::optional<std::string> RataAcconto;  // set only after an excess
    std::optional<std::string> RataSaldo;

    ValoriLavoro lavoro;
    std::optional<AvvisoEccedenza> eccedenza;
};

}  // namespace Calcolo
