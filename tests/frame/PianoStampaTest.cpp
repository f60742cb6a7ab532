/*
 * Tests the checks run before a calculation is printed, the print plan for codes it does not know,
 * and where a tooltip window goes so that it stays on the screen. Each test runs a case table and
 * names the failing case.
 */
#include "frame/PianoStampa.h"
#include "frame/PosizioneSuggerimento.h"

#include <gtest/gtest.h>

using namespace Modulo1;
using Tipo = EsitoControlloCalcolo::Tipo;

// The checks run in a fixed order and report only the first that fails. A year different from the
// current one, an empty year included, asks a question. Then an empty result, taxpayer, address or
// municipality is refused, each with the control to focus. A field of blanks passes, so a field is
// refused only when empty.
TEST(ControlloCalcolo, PassiInOrdine) {
    const DatiCalcoloStampa completo{"2026", "1.234,00", "ROSSI", "VIA ROMA 1", "ROMA", 2026};
    const struct {
        const char* caso;
        DatiCalcoloStampa dati;
        bool annoConfermato;
        Tipo tipo;
        const char* testo;
        FuocoCalcolo fuoco;
    } casi[] = {
        {"all there", completo, false, Tipo::Valido, "", FuocoCalcolo::Nessuno},
        {"another year",
         {"2025", "", "", "", "", 2026},
         false,
         Tipo::DomandaAnno,
         "L'anno indicato non è quello corrente, proseguo?",
         FuocoCalcolo::Text2},
        {"empty year differs too",
         {"", "1", "a", "b", "c", 2026},
         false,
         Tipo::DomandaAnno,
         "L'anno indicato non è quello corrente, proseguo?",
         FuocoCalcolo::Text2},
        {"year accepted, no result",
         {"2025", "", "a", "b", "c", 2026},
         true,
         Tipo::Rifiuto,
         "Devi prima eseguire il calcolo per il contribuente.",
         FuocoCalcolo::Command1},
        {"no taxpayer",
         {"2026", "1", "", "b", "c", 2026},
         false,
         Tipo::Rifiuto,
         "Devi immettere il nome del contribuente.",
         FuocoCalcolo::Combo1},
        {"no address",
         {"2026", "1", "a", "", "c", 2026},
         false,
         Tipo::Rifiuto,
         "Devi immettere l'indirizzo dell'immobile.",
         FuocoCalcolo::Combo3},
        {"no municipality",
         {"2026", "1", "a", "b", "", 2026},
         false,
         Tipo::Rifiuto,
         "Devi immettere il comune di ubicazione dell'immobile.",
         FuocoCalcolo::Combo2},
        {"blanks count as filled",
         {"2026", " ", " ", " ", " ", 2026},
         false,
         Tipo::Valido,
         "",
         FuocoCalcolo::Nessuno},
    };
    for (const auto& c : casi) {
        // With annoConfermato set, the year question is skipped, so the "year accepted" case goes
        // on to the empty result and is refused there.
        const auto esito = ControlloCalcolo(c.dati, c.annoConfermato);
        EXPECT_EQ(esito.tipo, c.tipo) << c.caso;
        EXPECT_EQ(esito.testo, c.testo) << c.caso;
        EXPECT_EQ(esito.fuoco, c.fuoco) << c.caso;
    }
}

TEST(PianoStampa, CodiciSconosciutiNonStampano) {
    // None of these codes yields a print or a question.
    for (const int codice : {0, 6, -1}) {
        const auto piano = PianoDiStampa(codice, {});
        EXPECT_EQ(piano.stampa, StampaId::Nessuna) << codice;
        EXPECT_TRUE(piano.domanda.empty()) << codice;
    }
}

// A window past an edge is moved back by its overflow. On a 1280-wide screen, x 1200 with width
// 120 becomes 1280 - 120 = 1160; on an 800-high one, y 790 with height 20 becomes 780. The
// top-left corner wins over the far edges, and on the second screen the result is 2560 - 120 =
// 2440.
TEST(PosizioneSuggerimento, RestaNelloSchermo) {
    const RettangoloSchermo schermo{0, 0, 1280, 800};
    const struct {
        int x, y, l, a;
        PosizioneFinestra attesa;
    } casi[] = {
        {100, 100, 120, 20, {100, 100}},    // fits
        {1200, 100, 120, 20, {1160, 100}},  // past the right edge
        {100, 790, 120, 20, {100, 780}},    // past the bottom
        {1200, 790, 120, 20, {1160, 780}},
        {-5, -5, 120, 20, {0, 0}},      // never above or left of the corner
        {100, 100, 2000, 900, {0, 0}},  // wider than the screen: left edge wins
    };
    for (const auto& c : casi)
        EXPECT_EQ(PosizioneSuggerimento(c.x, c.y, c.l, c.a, schermo), c.attesa);
    // A second screen to the right.
    EXPECT_EQ(PosizioneSuggerimento(2500, 10, 120, 20, {1280, 0, 1280, 1024}),
              (PosizioneFinestra{2440, 10}));
}
