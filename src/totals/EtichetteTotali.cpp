/*
 * Builds once the table that ties each label's objectName to its member of EtichetteTotali, so
 * captions can be copied by name in one fixed order. The VOCE macro turns the member name into
 * both the string and the member pointer, so the two always agree.
 */
#include "totals/EtichetteTotali.h"

namespace Totali {

// clang-format off
#define VOCE(n) VoceEtichetta{#n, &EtichetteTotali::n}

const std::vector<VoceEtichetta>& VociEtichette() {
    // The order is the writing order: the five hidden counts, then Label4, then the rest. This
    // function-local static is built at the first call and shared afterwards.
    static const std::vector<VoceEtichetta> voci = {
        VOCE(lblNter),   VOCE(lblNafa),   VOCE(lblNpr),    VOCE(lblNaltri), VOCE(lblNstru),
        VOCE(Label4),    VOCE(Label22),   VOCE(Label5),    VOCE(Label6),    VOCE(Label7),
        VOCE(Label8),    VOCE(Label9),    VOCE(Label30),   VOCE(Label29),   VOCE(Label12),
        VOCE(Label42),   VOCE(Label17),   VOCE(Label47),   VOCE(Label28),   VOCE(Label36),
        VOCE(Label13),   VOCE(Label41),   VOCE(Label14),   VOCE(Label40),   VOCE(Label15),
        VOCE(Label39),   VOCE(Label16),   VOCE(Label38),   VOCE(Label54),   VOCE(Label55),
        VOCE(Label18),   VOCE(Label46),   VOCE(Label19),   VOCE(Label45),   VOCE(Label20),
        VOCE(Label44),   VOCE(Label21),   VOCE(Label43),   VOCE(Label56),   VOCE(Label57),
        VOCE(Label27),   VOCE(Label35),   VOCE(Label26),   VOCE(Label34),   VOCE(Label25),
        VOCE(Label33),   VOCE(Label24),   VOCE(Label32),   VOCE(Label58),   VOCE(Label59),
        VOCE(lblTerre1), VOCE(lblTerre2), VOCE(lblTerreU), VOCE(lblAree1),  VOCE(lblAree2),
        VOCE(lblAreeU),  VOCE(lblAltri1), VOCE(lblAltri2), VOCE(lblAltriU), VOCE(lblStru1),
        VOCE(lblStru2),  VOCE(lblStruU),
    };
    return voci;
}

#undef VOCE
// clang-format on

}  // namespace Totali
