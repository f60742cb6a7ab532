#pragma once

#include <string>
#include <vector>

// The captions of the totals window's value labels, one member per label and named as the label.
// The totals write them, the window shows them, and the F24 rows and the reports read them back.
namespace Totali {

struct EtichetteTotali {
    // Totals and instalments.
    std::string Label22, Label5, Label4, Label6, Label7, Label8, Label9, Label30, Label29;
    // "Numero fabbricati:".
    std::string Label12, Label42, Label17, Label47, Label28, Label36;
    // June, municipality and State.
    std::string Label13, Label41, Label14, Label40, Label15, Label39, Label16, Label38, Label54,
        Label55;
    // December.
    std::string Label18, Label46, Label19, Label45, Label20, Label44, Label21, Label43, Label56,
        Label57;
    // Single payment.
    std::string Label27, Label35, Label26, Label34, Label25, Label33, Label24, Label32, Label58,
        Label59;
    // Hidden: instalments of each group and counts.
    std::string lblTerre1, lblTerre2, lblTerreU, lblAree1, lblAree2, lblAreeU, lblAltri1, lblAltri2,
        lblAltriU, lblStru1, lblStru2, lblStruU;
    std::string lblNter, lblNafa, lblNpr, lblNaltri, lblNstru;

    bool operator==(const EtichetteTotali&) const = default;
};

struct VoceEtichetta {
    const char* nome;  // the label's objectName
    std::string EtichetteTotali::*campo;
};

// Every label in the order the window writes them: the hidden counts, then Label4, whose change
// applies the enabling rule, then the rest.
const std::vector<VoceEtichetta>& VociEtichette();

}  // namespace Totali
