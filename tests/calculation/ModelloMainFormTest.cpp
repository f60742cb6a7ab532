/*
 * Tests ModelloMainForm, a form model addressed by control identifiers, through its text, check,
 * visibility, enablement and list queries. A recording EffettiMainForm captures the confirmation
 * prompts and focus moves the model asks for. Each fixture test starts from the state SetUp
 * builds. The tests drive edits through ImpostaTesto, ImpostaSpunta, ScegliTipologia and Lascia
 * and check how each edit changes other controls, often one table row at a time with SCOPED_TRACE
 * naming the row. FiltraTasto and TestoAnagraficaAmmesso are free functions checked without the
 * fixture.
 */
#include "NomiControlli.h"
#include "calculation/Letture.h"
#include "calculation/ModelloMainForm.h"
#include "calculation/Rivalutazione.h"
#include "calculation/TastiMainForm.h"
#include "calculation/ValoriCondivisi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using C = Controllo;

// Year passed as the current one to Azzera and Lascia; after a reset Text2 reads "2026", and
// leaving Text2 empty or below 2012 puts this year back.
constexpr int Oggi = 2026;

// Stands in for the real effects: it answers confirmation prompts with risposta, counts them, and
// logs each focus move in order.
class EffettiRegistrati : public EffettiMainForm {
  public:
    // Answer given to the next ConfermaUnica2012 prompt; starts as yes.
    bool risposta = true;
    // Number of prompts so far, so a test can prove a prompt was or was not shown.
    int domande = 0;
    // Controls that received focus, oldest first; tests read back() for the latest.
    std::vector<Controllo> fuochi;
    bool ConfermaUnica2012() override {
        ++domande;
        return risposta;
    }
    void SpostaFuoco(Controllo c) override { fuochi.push_back(c); }
};

// Each test gets a fresh model wired to a fresh recorder.
class ModelloTest : public ::testing::Test {
  protected:
    // The flag is cleared before anything else so a leftover value cannot change the reset. The
    // recorder is attached before Azzera so effects of the reset and of later calls reach it. The
    // empty archive leaves the lists with nothing in them.
    void SetUp() override {
        Modulo1::CaricaDaArchivio = false;
        m.ImpostaEffetti(&effetti);
        m.Azzera(Oggi);
        m.CaricaArchivio({});
    }
    // The flag lives outside the fixture and some tests set it, so it is cleared again for the
    // next test.
    void TearDown() override { Modulo1::CaricaDaArchivio = false; }

    // Declared before m, so m is destroyed first and its pointer to this recorder never outlives
    // the recorder.
    EffettiRegistrati effetti;
    ModelloMainForm m;
};

TEST_F(ModelloTest, ResetGivesTheDefaults) {
    // Dirty everything the reset restores.
    m.ImpostaTesto(C::Combo1, "ROSSI");
    // Each call below changes one value the reset must restore, including Label8's width and
    // cmdTerreni's visibility.
    m.ImpostaTesto(C::Text3, "1.000,00");
    m.ScegliTipologia(3);
    m.ImpostaSpunta(C::chkTerreni, true);
    m.ImpostaTesto(C::Text8, "9");
    m.ImpostaTesto(C::Label8, "12,00");
    m.ImpostaTesto(C::lblCodCat, "F205");
    m.ImpostaSpunta(C::chkUnica, true);
    m.MostraControllo(C::cmdTerreni, true);
    m.ImpostaLarghezzaLabel8(1800);
    m.Azzera(Oggi);

    // Expected texts after a reset: 12 total months split 6 and 6, a 100 share, and Text5 at "5",
    // the same value kind 0 shows in EveryKindAppliesItsSettings.
    const std::vector<std::pair<Controllo, std::string>> testi = {
        {C::Text2, "2026"},
        {C::Text3, "0"},
        {C::Text4, "0"},
        {C::Text5, "5"},
        {C::Text6, "0"},
        {C::Text7, "0"},
        {C::Text8, "12"},
        {C::Text1, "6"},
        {C::Text10, "6"},
        {C::Text9, "100"},
        {C::txtNum, "0"},
        {C::txtFigli, "0"},
        {C::Combo1, ""},
        {C::Combo2, ""},
        {C::Combo3, ""},
        {C::lblCodCat, ""},
        {C::Label2, "Reddito catastale in euro:"},
    };
    for (const auto& [c, atteso] : testi) EXPECT_EQ(m.Testo(c), atteso) << NomeControllo(c);
    // Every result and code label is emptied by the reset.
    for (const C l : {C::Label8, C::Label10, C::Label11, C::Label18, C::Label12, C::Label13,
                      C::Label14, C::Label15, C::lblF24Stato, C::lblF24Stato1, C::lblF24Stato2,
                      C::lblF24Com1, C::lblF24Com2, C::lblCodCom, C::lblCodSta}) {
        EXPECT_EQ(m.Testo(l), "") << NomeControllo(l);
    }
    EXPECT_EQ(m.Tipologia(), 0);
    // These start disabled: the half-years because the total is 12, the main home fields because
    // Check1 is cleared, and Command3 because Label8 is empty.
    for (const C c : {C::Text1, C::Text10, C::Text7, C::txtNum, C::txtFigli, C::Command3}) {
        EXPECT_FALSE(m.Abilitato(c)) << NomeControllo(c);
    }
    for (const C c : {C::chkTre, C::cmdTerreni, C::cmdPertinenze, C::chkTerreni}) {
        EXPECT_FALSE(m.Visibile(c)) << NomeControllo(c);
    }
    EXPECT_FALSE(m.Spuntato(C::chkUnica));
    EXPECT_TRUE(m.Abilitato(C::chkFisso));
    // Width goes back to 2400 even though it was set to 1800 above.
    EXPECT_EQ(m.LarghezzaLabel8(), 2400);
    // One caption per kind, indexed by kind; the spaces inside each caption are part of the
    // expected text. There must be an entry for each of NumeroTipologie kinds.
    const std::vector<std::string> moltiplicatori = {"(x160)",  "(x  80)",  "(x  55)",
                                                     "(x135)",  "(x    1)", "(x140)",
                                                     "(x  65)", "(x  60)",  "(x  80)"};
    for (int k = 0; k < NumeroTipologie; ++k) EXPECT_EQ(m.Moltiplicatore(k), moltiplicatori[k]);
}

// Kind 6's caption follows Text2 right away, with no Lascia: 2011 and 2012 give "(x  60)", 2013
// gives "(x  65)".
TEST_F(ModelloTest, KindSixCaptionFollowsTheYear) {
    m.Azzera(2012);
    EXPECT_EQ(m.Moltiplicatore(6), "(x  60)");
    m.ImpostaTesto(C::Text2, "2013");
    EXPECT_EQ(m.Moltiplicatore(6), "(x  65)");
    m.ImpostaTesto(C::Text2, "2011");
    EXPECT_EQ(m.Moltiplicatore(6), "(x  60)");
}

// Expected state of the form after one kind is chosen; one row per kind.
struct Impostazioni {
    int tipologia;
    bool terreniVisibile;
    bool principaleAbilitata;
    const char* rivalutazioneCatastale;
    const char* rivalutazioneDominicale;
    const char* didascalia;
    bool riduzioni;
    bool fisso;
};

// Kinds 3 and 4 turn off the reductions and kinds 7 and 8 turn off chkFisso. Only kind 3 shows
// chkTerreni and only kind 0 enables Check1.
TEST_F(ModelloTest, EveryKindAppliesItsSettings) {
    const Impostazioni tabella[] = {
        {0, false, true, "5", "0", "Reddito catastale in euro:", true, true},
        {1, false, false, "5", "0", "Reddito catastale in euro:", true, true},
        {2, false, false, "5", "0", "Reddito catastale in euro:", true, true},
        {3, true, false, "0", "25", "Reddito dominicale euro:", false, true},
        {4, false, false, "0", "0", "Valore venale in euro:", false, true},
        {5, false, false, "5", "0", "Reddito catastale in euro:", true, true},
        {6, false, false, "5", "0", "Reddito catastale in euro:", true, true},
        {7, false, false, "5", "0", "Reddito catastale in euro:", true, false},
        {8, false, false, "5", "0", "Reddito catastale in euro:", true, false},
    };
    for (const Impostazioni& r : tabella) {
        SCOPED_TRACE(r.tipologia);
        m.Azzera(Oggi);
        // Both boxes are checked first so each row shows whether its kind keeps them or clears
        // them.
        m.ImpostaSpunta(C::chkInagibile, true);
        m.ImpostaSpunta(C::chkFisso, true);
        // Choosing the same kind twice changes nothing, so a different kind is chosen first (kind
        // 1 when the row is kind 0) to make the second call a real change.
        m.ScegliTipologia(r.tipologia == 0 ? 1 : r.tipologia);
        m.ScegliTipologia(r.tipologia);
        EXPECT_EQ(m.Tipologia(), r.tipologia);
        EXPECT_EQ(m.Visibile(C::chkTerreni), r.terreniVisibile);
        EXPECT_EQ(m.Abilitato(C::Check1), r.principaleAbilitata);
        EXPECT_EQ(m.Testo(C::Text5), r.rivalutazioneCatastale);
        EXPECT_EQ(m.Testo(C::Text6), r.rivalutazioneDominicale);
        EXPECT_EQ(m.Testo(C::Label2), r.didascalia);
        EXPECT_EQ(m.Abilitato(C::chkInagibile), r.riduzioni);
        EXPECT_EQ(m.Abilitato(C::chkConcordato), r.riduzioni);
        EXPECT_EQ(m.Spuntato(C::chkInagibile), r.riduzioni);
        EXPECT_EQ(m.Abilitato(C::chkFisso), r.fisso);
        EXPECT_EQ(m.Spuntato(C::chkFisso), r.fisso);
    }
}

// The kind chosen again by the user writes its revaluations over those a record brought that are
// no number, and changes nothing else: a main home stays one with its deduction, land stays farmed
// directly. Written by another window, the kind already chosen changes nothing, so a loaded record
// shows its own.
TEST_F(ModelloTest, ChoosingTheKindAgainWritesItsRevaluations) {
    // The main home with its deduction is set up for kind 0 and the land box for kind 3, so the
    // test can show they survive the repeated choice.
    for (int k = 0; k < NumeroTipologie; ++k) {
        SCOPED_TRACE(k);
        m.Azzera(Oggi);
        m.ScegliTipologia(k);
        if (k == 0) {
            m.ImpostaSpunta(C::Check1, true);
            m.ImpostaTesto(C::Text7, "150,00");
        }
        if (k == 3) m.ImpostaSpunta(C::chkTerreni, true);
        // Text that is not a plain number is put into both revaluation fields. These are the only
        // fields RiscegliTipologia is expected to rewrite.
        m.ImpostaTesto(C::Text5, ",5");
        m.ImpostaTesto(C::Text6, ".5");
        const Calcolo::DatiCalcolo prima = m.Dati();
        m.ScegliTipologia(k);
        EXPECT_EQ(m.Dati(), prima);

        // Compared with the snapshot, only Text5 and Text6 may differ, and they must equal the
        // kind's own Calcolo::Rivalutazioni values.
        m.RiscegliTipologia(k);
        Calcolo::DatiCalcolo atteso = prima;
        atteso.Text5 = Calcolo::Rivalutazioni(k).catastale;
        atteso.Text6 = Calcolo::Rivalutazioni(k).dominicale;
        EXPECT_EQ(m.Dati(), atteso);
        // For example, kinds 3 and 4 write "0" and all other kinds write "5".
        EXPECT_EQ(m.Testo(C::Text5), k == 3 || k == 4 ? "0" : "5");
    }
}

// Checking the main home box fills a 200 deduction, one owner and no children, shows chkTre and
// cmdPertinenze, and leaves txtNum as the last focused control.
TEST_F(ModelloTest, MainHomeCheckedFillsAndEnablesItsFields) {
    m.ImpostaSpunta(C::Check1, true);
    EXPECT_EQ(m.Testo(C::Text7), "200");
    EXPECT_EQ(m.Testo(C::txtNum), "1");
    EXPECT_EQ(m.Testo(C::txtFigli), "0");
    for (const C c : {C::Text7, C::txtNum, C::txtFigli}) EXPECT_TRUE(m.Abilitato(c));
    EXPECT_TRUE(m.Visibile(C::chkTre));
    EXPECT_TRUE(m.Visibile(C::cmdPertinenze));
    ASSERT_FALSE(effetti.fuochi.empty());
    EXPECT_EQ(effetti.fuochi.back(), C::txtNum);
}

// Moving to kind 1 clears and disables Check1. It resets Text7, txtNum and txtFigli to "0" and
// disables them, and also disables cmdFigli and hides the three-instalment controls.
TEST_F(ModelloTest, AnotherKindClearsTheMainHome) {
    m.ImpostaSpunta(C::Check1, true);
    m.ImpostaTesto(C::txtFigli, "2");
    m.ScegliTipologia(1);
    EXPECT_FALSE(m.Spuntato(C::Check1));
    EXPECT_FALSE(m.Abilitato(C::Check1));
    for (const C c : {C::Text7, C::txtNum, C::txtFigli}) {
        EXPECT_EQ(m.Testo(c), "0");
        EXPECT_FALSE(m.Abilitato(c));
    }
    EXPECT_FALSE(m.Abilitato(C::cmdFigli));
    EXPECT_FALSE(m.Visibile(C::chkTre));
    EXPECT_FALSE(m.Visibile(C::cmdPertinenze));
}

// chkTre needs the main home, so Check1 is checked first. While chkTre is checked, the other
// payment boxes are cleared and disabled. Clearing Check1 hides and clears chkTre, which enables
// them again.
TEST_F(ModelloTest, ClearingTheMainHomeDropsThreeInstalments) {
    m.ImpostaSpunta(C::Check1, true);
    m.ImpostaSpunta(C::chkTre, true);
    for (const C c : {C::chkUnica, C::chkFisso, C::chkManuale}) {
        EXPECT_FALSE(m.Spuntato(c));
        EXPECT_FALSE(m.Abilitato(c));
    }
    m.ImpostaSpunta(C::Check1, false);
    EXPECT_FALSE(m.Visibile(C::chkTre));
    EXPECT_FALSE(m.Spuntato(C::chkTre));
    for (const C c : {C::chkUnica, C::chkFisso, C::chkManuale}) EXPECT_TRUE(m.Abilitato(c));
}

// Check1 is checked first so chkTre is available. Each box is checked in turn: the other three
// must become unchecked and disabled, and unchecking it must enable all four again.
TEST_F(ModelloTest, PaymentBoxesExcludeEachOther) {
    const C boxes[] = {C::chkUnica, C::chkFisso, C::chkTre, C::chkManuale};
    m.ImpostaSpunta(C::Check1, true);
    for (const C scelta : boxes) {
        SCOPED_TRACE(NomeControllo(scelta));
        m.ImpostaSpunta(scelta, true);
        for (const C altro : boxes) {
            if (altro == scelta) continue;
            EXPECT_FALSE(m.Spuntato(altro));
            EXPECT_FALSE(m.Abilitato(altro));
        }
        m.ImpostaSpunta(scelta, false);
        for (const C altro : boxes) EXPECT_TRUE(m.Abilitato(altro));
    }
}

// Kind 7 clears and disables chkFisso. Unchecking chkUnica enables the other boxes, but it must
// not enable chkFisso while kind 7 holds. Returning to kind 6 enables it.
TEST_F(ModelloTest, FixedAdvanceIsNeverOfferedForD10AndD5) {
    m.ImpostaSpunta(C::chkFisso, true);
    m.ScegliTipologia(7);
    EXPECT_FALSE(m.Spuntato(C::chkFisso));
    EXPECT_FALSE(m.Abilitato(C::chkFisso));
    for (const C c : {C::chkUnica, C::chkManuale}) EXPECT_TRUE(m.Abilitato(c));
    // Clearing another payment box must not offer it again.
    m.ImpostaSpunta(C::chkUnica, true);
    m.ImpostaSpunta(C::chkUnica, false);
    EXPECT_FALSE(m.Abilitato(C::chkFisso));
    m.ScegliTipologia(6);
    EXPECT_TRUE(m.Abilitato(C::chkFisso));
}

// Choosing kind 1 allows chkFisso, but chkManuale is still checked, so chkFisso stays disabled
// until chkManuale is cleared.
TEST_F(ModelloTest, AKindDoesNotOfferTheFixedAdvanceBesideAnotherPayment) {
    m.ScegliTipologia(8);
    m.ImpostaSpunta(C::chkManuale, true);
    m.ScegliTipologia(1);
    EXPECT_FALSE(m.Abilitato(C::chkFisso));
    m.ImpostaSpunta(C::chkManuale, false);
    EXPECT_TRUE(m.Abilitato(C::chkFisso));
}

// Only a 2012 year prompts before chkUnica is checked. A "no" leaves it unchecked and the other
// boxes enabled. A "yes" checks it. With 2013 the counter stays at 2, proving no prompt was shown.
TEST_F(ModelloTest, SinglePaymentIn2012AsksFirst) {
    m.ImpostaTesto(C::Text2, "2012");
    effetti.risposta = false;
    m.ImpostaSpunta(C::chkUnica, true);
    EXPECT_EQ(effetti.domande, 1);
    EXPECT_FALSE(m.Spuntato(C::chkUnica));
    for (const C c : {C::chkFisso, C::chkManuale}) EXPECT_TRUE(m.Abilitato(c));

    effetti.risposta = true;
    m.ImpostaSpunta(C::chkUnica, true);
    EXPECT_EQ(effetti.domande, 2);
    EXPECT_TRUE(m.Spuntato(C::chkUnica));
    EXPECT_FALSE(m.Abilitato(C::chkFisso));

    m.ImpostaSpunta(C::chkUnica, false);
    m.ImpostaTesto(C::Text2, "2013");
    m.ImpostaSpunta(C::chkUnica, true);
    EXPECT_EQ(effetti.domande, 2);
    EXPECT_TRUE(m.Spuntato(C::chkUnica));
}

// chkFisso and chkConcordato keep their checks across Azzera. chkFisso being checked keeps
// chkUnica and chkManuale disabled. chkTre does not survive the reset, so its exclusions are
// lifted.
TEST_F(ModelloTest, SomeBoxesSurviveTheReset) {
    m.ImpostaSpunta(C::chkFisso, true);
    m.ImpostaSpunta(C::chkConcordato, true);
    m.Azzera(Oggi);
    EXPECT_TRUE(m.Spuntato(C::chkFisso));
    EXPECT_TRUE(m.Spuntato(C::chkConcordato));
    EXPECT_FALSE(m.Abilitato(C::chkUnica));
    EXPECT_FALSE(m.Abilitato(C::chkManuale));

    m.ImpostaSpunta(C::chkFisso, false);
    m.ImpostaSpunta(C::Check1, true);
    m.ImpostaSpunta(C::chkTre, true);
    m.Azzera(Oggi);
    EXPECT_FALSE(m.Spuntato(C::chkTre));
    for (const C c : {C::chkUnica, C::chkFisso, C::chkManuale}) EXPECT_TRUE(m.Abilitato(c));
}

// With the land box checked, kind 3's caption changes from "(x135)" to "(x  75)". Leaving kind 3
// hides and clears the box, so returning to kind 3 shows it unchecked.
TEST_F(ModelloTest, LandBoxChangesTheCaptionOfLand) {
    m.ScegliTipologia(3);
    EXPECT_TRUE(m.Visibile(C::chkTerreni));
    m.ImpostaSpunta(C::chkTerreni, true);
    EXPECT_EQ(m.Moltiplicatore(3), "(x  75)");
    m.ScegliTipologia(4);
    EXPECT_FALSE(m.Visibile(C::chkTerreni));
    EXPECT_FALSE(m.Spuntato(C::chkTerreni));
    EXPECT_EQ(m.Moltiplicatore(3), "(x135)");
    m.ScegliTipologia(3);
    EXPECT_TRUE(m.Visibile(C::chkTerreni));
    EXPECT_FALSE(m.Spuntato(C::chkTerreni));
}

// Checking one reduction clears the other. Unchecking inagibile does not bring concordato back.
TEST_F(ModelloTest, ReductionsExcludeEachOther) {
    m.ImpostaSpunta(C::chkInagibile, true);
    m.ImpostaSpunta(C::chkConcordato, true);
    EXPECT_FALSE(m.Spuntato(C::chkInagibile));
    m.ImpostaSpunta(C::chkInagibile, true);
    EXPECT_FALSE(m.Spuntato(C::chkConcordato));
    m.ImpostaSpunta(C::chkInagibile, false);
    EXPECT_FALSE(m.Spuntato(C::chkConcordato));
}

// With the flag set, checking Check1 keeps the deduction and counts already written but still
// enables and shows the main home controls. The flag is cleared by this one use, so checking
// Check1 again refills the default 200.
TEST_F(ModelloTest, AWindowFillingTheFormKeepsItsDeductionOnce) {
    Modulo1::CaricaDaArchivio = true;
    m.ImpostaTesto(C::Text7, "150,00");
    m.ImpostaTesto(C::txtNum, "2");
    m.ImpostaTesto(C::txtFigli, "1");
    m.ImpostaSpunta(C::Check1, true);
    EXPECT_EQ(m.Testo(C::Text7), "150,00");
    EXPECT_EQ(m.Testo(C::txtNum), "2");
    EXPECT_EQ(m.Testo(C::txtFigli), "1");
    EXPECT_TRUE(m.Abilitato(C::Text7));
    EXPECT_TRUE(m.Visibile(C::chkTre));
    EXPECT_FALSE(Modulo1::CaricaDaArchivio);
    m.ImpostaSpunta(C::Check1, false);
    m.ImpostaSpunta(C::Check1, true);
    EXPECT_EQ(m.Testo(C::Text7), "200");
}

// Command3 follows whether Label8 has text. With three instalments chosen it stays disabled even
// when Label8 reads "1,00".
TEST_F(ModelloTest, ArchiveButtonFollowsTheTaxOfTheProperty) {
    m.ImpostaTesto(C::Label8, "672,00");
    EXPECT_TRUE(m.Abilitato(C::Command3));
    m.ImpostaTesto(C::Label8, "");
    EXPECT_FALSE(m.Abilitato(C::Command3));
    m.ImpostaSpunta(C::Check1, true);
    m.ImpostaSpunta(C::chkTre, true);
    m.ImpostaTesto(C::Label8, "1,00");
    EXPECT_FALSE(m.Abilitato(C::Command3));
}

// cmdFigli is enabled only while the number of children is above zero.
TEST_F(ModelloTest, ChildrenButtonFollowsTheCount) {
    m.ImpostaSpunta(C::Check1, true);
    m.ImpostaTesto(C::txtFigli, "2");
    EXPECT_TRUE(m.Abilitato(C::cmdFigli));
    m.ImpostaTesto(C::txtFigli, "0");
    EXPECT_FALSE(m.Abilitato(C::cmdFigli));
}

// One field, the text typed into it, and the text expected after Lascia.
struct Uscita {
    Controllo campo;
    const char* digitato;
    const char* atteso;
};

// The rows run on one model without a reset; each row overwrites its field before leaving it.
// Text3 and Text7 gain thousands dots and two decimals, and an empty Text3 stays empty. Empty
// Text4, Text5 and Text6 become "0". A zero or empty share becomes "100". "SAN REMO" loses its
// space, but "San Remo" is kept as typed.
TEST_F(ModelloTest, LeavingAFieldTidiesIt) {
    const Uscita tabella[] = {
        {C::Text2, "2011", "2026"},
        {C::Text2, "", "2026"},
        {C::Text2, "2012", "2012"},
        {C::Text2, "2999", "2999"},
        {C::Text3, "1234,5", "1.234,50"},
        {C::Text3, "", ""},
        {C::Text3, "1.000", "1.000,00"},
        {C::Text7, "150,5", "150,50"},
        {C::Text4, "", "0"},
        {C::Text4, "10,6", "10,6"},
        {C::Text5, "", "0"},
        {C::Text6, "", "0"},
        {C::Text9, "0", "100"},
        {C::Text9, "", "100"},
        {C::Text9, "50,5", "50,5"},
        {C::Combo2, "SAN REMO", "SANREMO"},
        {C::Combo2, "San Remo", "San Remo"},
    };
    for (const Uscita& u : tabella) {
        SCOPED_TRACE(std::string(NomeControllo(u.campo)) + " " + u.digitato);
        m.ImpostaTesto(u.campo, u.digitato);
        m.Lascia(u.campo, Oggi);
        EXPECT_EQ(m.Testo(u.campo), u.atteso);
    }
}

// Total months typed, the total after Lascia, and the expected half-years and their enablement.
struct Mesi {
    const char* totale;
    const char* totaleDopo;
    const char* primo;
    const char* secondo;
    bool abilitati;
};

// A total from 1 to 11 is kept: the first half takes up to 6 and the second half the rest, so 9
// splits 6 and 3, and both halves are enabled. A total of 0, 13, empty or 12 becomes 12, split 6
// and 6, with both halves disabled.
TEST_F(ModelloTest, LeavingTheTotalMonthsSplitsThem) {
    const Mesi tabella[] = {
        {"9", "9", "6", "3", true},    {"3", "3", "3", "0", true},    {"6", "6", "6", "0", true},
        {"0", "12", "6", "6", false},  {"13", "12", "6", "6", false}, {"", "12", "6", "6", false},
        {"12", "12", "6", "6", false}, {"1", "1", "1", "0", true},
    };
    for (const Mesi& r : tabella) {
        SCOPED_TRACE(r.totale);
        m.Azzera(Oggi);
        m.ImpostaTesto(C::Text8, r.totale);
        m.Lascia(C::Text8, Oggi);
        EXPECT_EQ(m.Testo(C::Text8), r.totaleDopo);
        EXPECT_EQ(m.Testo(C::Text1), r.primo);
        EXPECT_EQ(m.Testo(C::Text10), r.secondo);
        EXPECT_EQ(m.Abilitato(C::Text1), r.abilitati);
        EXPECT_EQ(m.Abilitato(C::Text10), r.abilitati);
    }
}

// Total months, the half-year field typed into, its text, and the expected halves.
struct Semestre {
    const char* totale;
    Controllo campo;
    const char* digitato;
    const char* primo;
    const char* secondo;
};

// Each half-year stays within 0..6 and both add up to the total.
TEST_F(ModelloTest, HalfYearsStayWithinTheTotal) {
    // For example, with a total of 9, typing 2 in Text1 gives 3 and 6 because the second half
    // cannot exceed 6. With a total of 3, typing 5 gives 3 and 0. With a total of 8, emptying
    // Text1 gives 2 and 6. The halves settle on ImpostaTesto, with no Lascia.
    const Semestre tabella[] = {
        {"9", C::Text1, "4", "4", "5"},  {"9", C::Text1, "2", "3", "6"},
        {"9", C::Text10, "5", "4", "5"}, {"3", C::Text1, "5", "3", "0"},
        {"3", C::Text10, "2", "1", "2"}, {"10", C::Text1, "0", "4", "6"},
        {"8", C::Text1, "", "2", "6"},
    };
    for (const Semestre& r : tabella) {
        SCOPED_TRACE(std::string(r.totale) + " " + std::string(NomeControllo(r.campo)) + " " +
                     r.digitato);
        m.Azzera(Oggi);
        m.ImpostaTesto(C::Text8, r.totale);
        m.Lascia(C::Text8, Oggi);
        m.ImpostaTesto(r.campo, r.digitato);
        // NumeroIniziale turns each text into a number so the sum can be checked against the
        // total.
        const double primo = Calcolo::NumeroIniziale(m.Testo(C::Text1));
        const double secondo = Calcolo::NumeroIniziale(m.Testo(C::Text10));
        EXPECT_EQ(m.Testo(C::Text1), r.primo);
        EXPECT_EQ(m.Testo(C::Text10), r.secondo);
        EXPECT_LE(primo, 6);
        EXPECT_LE(secondo, 6);
        EXPECT_EQ(primo + secondo, Calcolo::NumeroIniziale(r.totale));
    }
}

// The pair settles at once: the other box computes what the emptied one reads.
TEST_F(ModelloTest, AnEmptiedHalfYearReadsZeroAtOnce) {
    // Text8 is only typed, not left; typing alone already splits it into 4 and 0.
    m.ImpostaTesto(C::Text8, "4");
    m.ImpostaTesto(C::Text1, "");
    EXPECT_EQ(m.Testo(C::Text1), "0");
    EXPECT_EQ(m.Testo(C::Text10), "4");
}

// Each total typed re-splits at once: 9 gives 6 and 3, 2 gives 2 and 0, and 12 gives 6 and 6 and
// disables the halves.
TEST_F(ModelloTest, TypingATotalKeepsTheHalvesInStep) {
    m.ImpostaTesto(C::Text8, "9");
    EXPECT_EQ(m.Testo(C::Text1), "6");
    EXPECT_EQ(m.Testo(C::Text10), "3");
    m.ImpostaTesto(C::Text8, "2");
    EXPECT_EQ(m.Testo(C::Text1), "2");
    EXPECT_EQ(m.Testo(C::Text10), "0");
    m.ImpostaTesto(C::Text8, "12");
    EXPECT_EQ(m.Testo(C::Text1), "6");
    EXPECT_EQ(m.Testo(C::Text10), "6");
    EXPECT_FALSE(m.Abilitato(C::Text1));
}

TEST_F(ModelloTest, LeavingAHalfYearWithTwelveMonthsGivesSix) {
    m.ImpostaTesto(C::Text1, "3");  // as another window might
    // With a 12-month total, leaving a half-year restores 6 and 6 whatever was written.
    m.Lascia(C::Text1, Oggi);
    EXPECT_EQ(m.Testo(C::Text1), "6");
    EXPECT_EQ(m.Testo(C::Text10), "6");
}

// RilascioTastoQuota reports whether it cut the share: "150" is cut to "100" and returns true,
// while "15" and "100,5" return false.
TEST_F(ModelloTest, ShareAbove100IsCutWhileTyping) {
    m.ImpostaTesto(C::Text9, "15");
    EXPECT_FALSE(m.RilascioTastoQuota());
    m.ImpostaTesto(C::Text9, "150");
    EXPECT_TRUE(m.RilascioTastoQuota());
    EXPECT_EQ(m.Testo(C::Text9), "100");
    m.ImpostaTesto(C::Text9, "100,5");
    EXPECT_FALSE(m.RilascioTastoQuota());
}

// Three children replace the typed 123,45 deduction with 350. Emptying the count reads back as
// "0", and the deduction returns to 200.
TEST_F(ModelloTest, ChildrenSetTheDeduction) {
    m.ImpostaSpunta(C::Check1, true);
    m.ImpostaTesto(C::Text7, "123,45");
    m.ImpostaTesto(C::txtFigli, "3");
    m.Lascia(C::txtFigli, Oggi);
    EXPECT_EQ(m.Testo(C::Text7), "350");
    m.ImpostaTesto(C::txtFigli, "");
    m.Lascia(C::txtFigli, Oggi);
    EXPECT_EQ(m.Testo(C::txtFigli), "0");
    EXPECT_EQ(m.Testo(C::Text7), "200");
}

// Records are split on ';': the first field feeds Combo1, the second Combo3 and the third Combo2.
// Each list keeps only the first occurrence of a value, in file order, and the empty last line
// adds one empty entry. List1 keeps the raw lines.
TEST_F(ModelloTest, ArchiveFillsTheListsOnceEachInFileOrder) {
    const std::vector<std::string> righe = {
        "ROSSI;VIA ROMA 1;MILANO;2012",
        "BIANCHI;VIA PO 2;MILANO;2013",
        "ROSSI;VIA PO 2;TORINO;2013",
        "",
    };
    m.CaricaArchivio(righe);
    EXPECT_EQ(m.Elenco(C::Combo1), (std::vector<std::string>{"ROSSI", "BIANCHI", ""}));
    EXPECT_EQ(m.Elenco(C::Combo3), (std::vector<std::string>{"VIA ROMA 1", "VIA PO 2", ""}));
    EXPECT_EQ(m.Elenco(C::Combo2), (std::vector<std::string>{"MILANO", "TORINO", ""}));
    EXPECT_EQ(m.List1(), righe);

    // A reload replaces the names but keeps the addresses and municipalities already listed.
    m.ImpostaTesto(C::Combo1, "ROSSI");
    // On reload, Combo1's text is cleared and its list replaced, Combo2 appends only the new
    // "ASTI", and List1 holds just the new record.
    m.CaricaArchivio({"VERDI;CORSO FRANCIA 3;ASTI;2013"});
    EXPECT_EQ(m.Testo(C::Combo1), "");
    EXPECT_EQ(m.Elenco(C::Combo1), (std::vector<std::string>{"VERDI"}));
    EXPECT_EQ(m.Elenco(C::Combo2), (std::vector<std::string>{"MILANO", "TORINO", "", "ASTI"}));
    EXPECT_EQ(m.List1().size(), 1u);
}

// Builds a record with the municipality in field 3 and the year in field 4, zeros in fields 5 to
// 33, and the code as the last field.
std::string Riga(const std::string& comune, const std::string& codice) {
    std::string r = "N;I;" + comune + ";2012";
    for (int campo = 5; campo <= 33; ++campo) r += ";0";
    return r + ";" + codice;
}

// The first MILANO record has an empty code, yet the code found is "F205", so an empty archived
// code does not win. After a reload with no code for ASTI, the label stays empty.
TEST_F(ModelloTest, ChoosingAMunicipalityFindsItsCodeInTheArchive) {
    m.CaricaArchivio({Riga("MILANO", ""), Riga("MILANO", "F205"), Riga("ROMA", "H501")});
    m.ScegliComune("MILANO");
    EXPECT_EQ(m.Testo(C::lblCodCat), "F205");
    m.ScegliComune("ROMA");
    EXPECT_EQ(m.Testo(C::lblCodCat), "H501");
    m.CaricaArchivio({Riga("ASTI", "")});
    m.ScegliComune("ASTI");
    EXPECT_EQ(m.Testo(C::lblCodCat), "");
}

// A municipality typed over a chosen one must not keep the other's code.
TEST_F(ModelloTest, AMunicipalityOutsideTheListLosesTheCode) {
    // Typing a name not in the list must clear the code the chosen town set.
    m.CaricaArchivio({Riga("MILANO", "F205")});
    m.ScegliComune("MILANO");
    m.ImpostaTesto(C::Combo2, "MILANO MARITTIMA");
    EXPECT_EQ(m.Testo(C::lblCodCat), "");

    // A window writing a listed name, then the code, keeps both.
    m.ImpostaTesto(C::Combo2, "MILANO");
    m.ImpostaTesto(C::lblCodCat, "F205");
    EXPECT_EQ(m.Testo(C::lblCodCat), "F205");
}

// The code follows the text: the archive's code for an item of the list, else the code of the one
// municipality of the program's list so named, else none, never the code of the town before.
TEST_F(ModelloTest, TheCodeFollowsTheMunicipalityText) {
    // Program list of municipalities, one per line as name, code and province.
    modCodFis::TabellaComuni elenco;
    elenco.Carica(
        "ASTI,A479,AT\r\nBOLOGNA,A944,BO\r\nCASTRO,C337,BG\r\nCASTRO,M261,LE\r\n"
        "FORLI',D704,FC\r\nMILANO,F205,MI\r\nFRANCIA,Z110,EE\r\n");
    m.ImpostaElencoComuni(&elenco);
    m.CaricaArchivio({Riga("MILANO", "F999"), Riga("ASTI", "")});
    // Each case reads what the code label shows after Combo2 receives the given text. Lowercase
    // "Bologna" still matches. "FRANCIA" gives no code although it is listed. An empty name gives
    // none.
    const struct {
        const char* testo;
        const char* codice;
    } casi[] = {
        {"MILANO", "F999"},  // the archive's code comes first
        {"ASTI", "A479"},    // archived without a code
        {"BOLOGNA", "A944"}, {"Bologna", "A944"}, {"FORL\xc3\x8c", "D704"},
        {"FORLI'", "D704"},  {"CASTRO", ""},  // two towns of that name
        {"FRANCIA", ""},     {"BOLOGNA 2", ""},   {"", ""},
    };
    for (const auto& c : casi) {
        // After a code another window wrote for another town.
        m.ImpostaTesto(C::Combo2, "ROMA");
        m.ImpostaTesto(C::lblCodCat, "H501");
        m.ImpostaTesto(C::Combo2, c.testo);
        EXPECT_EQ(m.Testo(C::lblCodCat), c.codice) << c.testo;
    }
    // ScegliComune also falls back to the program list when the archive has no code.
    m.ScegliComune("ASTI");
    EXPECT_EQ(m.Testo(C::lblCodCat), "A479");
}

// One key typed into one field and the action FiltraTasto must return.
struct Tasto {
    Controllo campo;
    char32_t carattere;
    AzioneTasto azione;
};

// Text2 takes digits and refuses letters. txtFigli takes 8 but refuses 9. '6' in Text1 returns
// ImportoIntero, while '7' in Text10 is refused. Text4 and Text9 turn '.' into Virgola. Text3 and
// Text7 return Importo. The combos refuse ',' and ';' and accept accented letters and the euro
// sign. The raw values 8 and 22 are accepted where listed.
TEST(FiltraTasto, EachFieldTakesItsKeys) {
    const Tasto tabella[] = {
        {C::Text2, U'7', AzioneTasto::Accetta},       {C::Text2, U'a', AzioneTasto::Rifiuta},
        {C::Text2, 8, AzioneTasto::Accetta},          {C::Text8, U',', AzioneTasto::Rifiuta},
        {C::txtNum, U'0', AzioneTasto::Accetta},      {C::txtFigli, U'8', AzioneTasto::Accetta},
        {C::txtFigli, U'9', AzioneTasto::Rifiuta},    {C::Text1, U'6', AzioneTasto::ImportoIntero},
        {C::Text10, U'7', AzioneTasto::Rifiuta},      {C::Text1, 8, AzioneTasto::Accetta},
        {C::Text4, U'.', AzioneTasto::Virgola},       {C::Text4, U',', AzioneTasto::Accetta},
        {C::Text4, U'x', AzioneTasto::Rifiuta},       {C::Text9, U'.', AzioneTasto::Virgola},
        {C::Text5, U'3', AzioneTasto::Accetta},       {C::Text3, U'x', AzioneTasto::Importo},
        {C::Text7, U'1', AzioneTasto::Importo},       {C::Combo1, U',', AzioneTasto::Rifiuta},
        {C::Combo2, U';', AzioneTasto::Rifiuta},      {C::Combo3, 22, AzioneTasto::Accetta},
        {C::Combo1, U'\u00e0', AzioneTasto::Accetta}, {C::Combo1, U'\u20ac', AzioneTasto::Accetta},
        {C::Combo1, U'\u4e2d', AzioneTasto::Rifiuta},
    };
    for (const Tasto& t : tabella) {
        SCOPED_TRACE(std::string(NomeControllo(t.campo)) + " " +
                     std::to_string(static_cast<unsigned>(t.carattere)));
        EXPECT_EQ(FiltraTasto(t.campo, t.carattere), t.azione);
    }
}

}  // namespace

namespace {

// Text is refused if it holds ';' or ',', which separate fields in the archive records and the
// municipality list, or a line break, which separates records. A character outside the accepted
// set is also refused. An empty text is accepted.
TEST(TestoAnagraficaAmmesso, RefusesWhatWouldBreakARecord) {
    EXPECT_TRUE(TestoAnagraficaAmmesso("ROSSI MARIO"));
    EXPECT_TRUE(TestoAnagraficaAmmesso("PERUGIA \u00e0 \u20ac"));
    EXPECT_TRUE(TestoAnagraficaAmmesso(""));
    EXPECT_FALSE(TestoAnagraficaAmmesso("ROSSI;MARIO"));
    EXPECT_FALSE(TestoAnagraficaAmmesso("ROSSI, MARIO"));
    EXPECT_FALSE(TestoAnagraficaAmmesso("VIA ROMA\r\n1"));
    EXPECT_FALSE(TestoAnagraficaAmmesso("\u4e2d"));
}

}  // namespace
