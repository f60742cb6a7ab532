/*
 * Checks the print-planning logic without any window. ControlloCalcolo is fed a table of
 * DatiCalcoloStampa records, each with a flag for whether the year was already confirmed, and each
 * outcome's kind, text and focus target is compared. PianoDiStampa must plan no print and ask
 * nothing for codes it does not handle.
 */
#include "app/PianoStampa.h"

#include <gtest/gtest.h>

using namespace Modulo1;
using Tipo = EsitoControlloCalcolo::Tipo;

TEST(ControlloCalcolo, PassiInOrdine) {
    // The year field "2026" equals the current year given last, so no year question comes up.
    const DatiCalcoloStampa completo{"2026", "1.234,00", "ROSSI", "VIA ROMA 1", "ROMA", 2026};
    // Together the rows fix the order of checks: year, result, taxpayer, address, municipality.
    // Each row leaves only one check failing; "year accepted, no result" fills every other field,
    // so only the missing result refuses.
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
    // Each expectation streams the case name, so a failure names its row.
    for (const auto& c : casi) {
        const auto esito = ControlloCalcolo(c.dati, c.annoConfermato);
        EXPECT_EQ(esito.tipo, c.tipo) << c.caso;
        EXPECT_EQ(esito.testo, c.testo) << c.caso;
        EXPECT_EQ(esito.fuoco, c.fuoco) << c.caso;
    }
}

TEST(PianoStampa, CodiciSconosciutiNonStampano) {
    // None of these codes is handled, so an empty second argument is enough.
    for (const int codice : {0, 6, -1}) {
        const auto piano = PianoDiStampa(codice, {});
        EXPECT_EQ(piano.stampa, StampaId::Nessuna) << codice;
        EXPECT_TRUE(piano.domanda.empty()) << codice;
    }
}
