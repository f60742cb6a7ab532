/*
 * Checks how one calculation-archive line, built by SchedaImu::Riga, becomes the ordered list of
 * writes that PianoCaricamento returns for the calculation window. It also checks how Quote and
 * NumeroCampo read the stored numbers. Base gives a complete record that each test changes field
 * by field. Testi and Spunte reduce the list to the final text or checkbox state of each control.
 * Tests read the raw vector directly only where the order of writes matters.
 */
#include "archives/CaricamentoCalcolo.h"
#include "calculation/SchedaImu.h"

#include <gtest/gtest.h>

#include <map>

using namespace Archivi;

namespace {

// A complete record. The rate and share are stored with a decimal point and the amounts with a
// comma, so one line of this record exercises both formats.
SchedaImu Base() {
    SchedaImu s;
    s.Contribuente = "ROSSI";
    s.IndirizzoImmobile = "VIA PO 1";
    s.ComuneUbicazione = "ROMA";
    s.AnnoContributivo = "2013";
    // Stored with a point; the test expects Text4 and Text9 to show them with a comma, unrounded.
    s.AliquotaImu = "7.6";
    s.QuotaPossesso = "50.5";
    s.TipologiaImmobile = "0";
    s.AbitazionePrincipale = "1";
    s.TotaleContribuente = "500,00";
    s.DetrazioneTotale = "200,00";
    // The two instalments are chosen so rounding shows: 100,40 is expected as 100,00 in Label12,
    // and the expected 101,00 in Label14 equals 100,40 + 100,40 − 100 = 100,80 rounded.
    s.RataAcconto = "100,40";
    s.RataSaldo = "100,40";
    // The yearly State quota is expected unrounded ("150,5"), while the quotas per instalment are
    // expected rounded to whole units with two zero decimals.
    s.QuotaStatoAnno = "150,5";
    s.QuotaComuneAcconto = "50,6";
    s.QuotaStatoAcconto = "75,25";
    s.QuotaComuneSaldo = "50,6";
    s.QuotaStatoSaldo = "75,25";
    s.CodiceOpzioni = "0";
    s.AccontoFisso = "0";
    s.CodiceCatastale = "H501";
    return s;
}

// The texts written, by control; the last write wins.
std::map<std::string, std::string> Testi(const std::vector<Scrittura>& piano) {
    std::map<std::string, std::string> t;
    for (const auto& s : piano)
        if (s.tipo == Scrittura::Tipo::Testo) t[s.controllo] = s.testo;
    return t;
}

// Same reduction as Testi, for checkbox writes only; a control missing from the map was neither
// ticked nor cleared by the plan.
std::map<std::string, bool> Spunte(const std::vector<Scrittura>& piano) {
    std::map<std::string, bool> t;
    for (const auto& s : piano)
        if (s.tipo == Scrittura::Tipo::Spunta) t[s.controllo] = s.spunta;
    return t;
}

}  // namespace

TEST(CaricamentoCalcolo, ValuesAsStoredDecimalCommaAndRoundedRemainders) {
    const auto piano = PianoCaricamento(Base().Riga());
    const auto t = Testi(piano);
    EXPECT_EQ(t.at("Combo1"), "ROSSI");
    EXPECT_EQ(t.at("Text4"), "7,6");
    EXPECT_EQ(t.at("Text9"), "50,5");
    // 100,40 rounded to whole units; Label18's expected 300,00 equals 500,00 − 200,00.
    EXPECT_EQ(t.at("Label12"), "100,00");
    EXPECT_EQ(t.at("Label14"), "101,00");
    EXPECT_EQ(t.at("Label18"), "300,00");
    EXPECT_EQ(t.at("lblF24Stato"), "150,5");
    // QuotaComuneAcconto 50,6 rounded up to 51.
    EXPECT_EQ(t.at("lblF24Com1"), "51,00");
    EXPECT_EQ(t.at("lblF24Stato1"), "75,00");
    EXPECT_EQ(t.at("lblF24Com2"), "50,00");    // 50,6 + 50,6 - 51
    EXPECT_EQ(t.at("lblF24Stato2"), "75,00");  // 150,5 - 75,25
    EXPECT_EQ(t.at("lblCodCat"), "H501");

    // The order the window's reactions rely on: the names with completion off, then the rest.
    ASSERT_GE(piano.size(), 6u);
    EXPECT_EQ(piano[0].tipo, Scrittura::Tipo::NoAutoCompleta);
    EXPECT_TRUE(piano[0].spunta);
    EXPECT_EQ(piano[1].tipo, Scrittura::Tipo::CaricaDaArchivio);
    EXPECT_TRUE(piano[1].spunta);
    EXPECT_EQ(piano[2].controllo, "Combo1");
    EXPECT_EQ(piano[3].controllo, "Combo3");
    EXPECT_EQ(piano[4].controllo, "Combo2");
    EXPECT_EQ(piano[5].tipo, Scrittura::Tipo::NoAutoCompleta);
    EXPECT_FALSE(piano[5].spunta);
    // The main-home flag is cleared right after the main-home box is written.
    const auto check1 = std::find_if(piano.begin(), piano.end(),
                                     [](const Scrittura& s) { return s.controllo == "Check1"; });
    ASSERT_NE(check1, piano.end());
    EXPECT_EQ(std::next(check1)->tipo, Scrittura::Tipo::CaricaDaArchivio);
    EXPECT_FALSE(std::next(check1)->spunta);
    // Ticked because Base sets AbitazionePrincipale to "1".
    EXPECT_EQ(Spunte(piano).at("Check1"), true);
    // CodiceOpzioni "0" and AccontoFisso "0" produce no write at all for these boxes, not a
    // cleared one.
    EXPECT_EQ(Spunte(piano).count("chkUnica"), 0u);
    EXPECT_EQ(Spunte(piano).count("chkFisso"), 0u);

    // Quote returns the five stored quotas unrounded, in field order: State year, municipality and
    // State advance, municipality and State balance.
    EXPECT_EQ(Quote(Base().Riga()), (QuoteArchiviate{150.5, 50.6, 75.25, 50.6, 75.25}));
}

TEST(CaricamentoCalcolo, OptionsCodeFixedAdvanceAndKind) {
    struct Caso {
        const char* opzioni;
        int unica, inagibile, concordato;  // -1: not written
    };
    // The accepted codes behave as sums of 1 (chkUnica), 2 (chkInagibile) and 4 (chkConcordato).
    // For "0", an empty code or "13", none of the three boxes is written.
    for (const Caso& c : {Caso{"1", 1, 0, 0}, Caso{"2", 0, 1, 0}, Caso{"3", 1, 1, 0},
                          Caso{"4", 0, 0, 1}, Caso{"5", 1, 0, 1}, Caso{"0", -1, -1, -1},
                          Caso{"", -1, -1, -1}, Caso{"13", -1, -1, -1}}) {
        SchedaImu s = Base();
        s.CodiceOpzioni = c.opzioni;
        const auto sp = Spunte(PianoCaricamento(s.Riga()));
        auto valore = [&](const char* nome) { return sp.count(nome) ? int(sp.at(nome)) : -1; };
        EXPECT_EQ(valore("chkUnica"), c.unica) << c.opzioni;
        EXPECT_EQ(valore("chkInagibile"), c.inagibile) << c.opzioni;
        EXPECT_EQ(valore("chkConcordato"), c.concordato) << c.opzioni;
    }
    SchedaImu s = Base();
    // A fixed advance of "1" writes chkFisso ticked.
    s.AccontoFisso = "1";
    EXPECT_TRUE(Spunte(PianoCaricamento(s.Riga())).at("chkFisso"));

    // Kinds 0 to 8 are written as their number and an empty field counts as 0. A value outside
    // that range produces no Tipologia write.
    for (const auto& [campo, kind] : std::vector<std::pair<const char*, int>>{
             {"3", 3}, {"8", 8}, {"", 0}, {"9", -1}, {"-1", -1}, {"99", -1}}) {
        s.TipologiaImmobile = campo;
        // -1 stands for "no Tipologia write". If there were several writes, the last one would be
        // kept.
        int scelto = -1;
        for (const auto& w : PianoCaricamento(s.Riga()))
            if (w.tipo == Scrittura::Tipo::Tipologia) scelto = w.numero;
        EXPECT_EQ(scelto, kind) << campo;
    }
}

TEST(CaricamentoCalcolo, UnreadableNumbersSkipOrCountZero) {
    // A raw line with empty fields and unreadable amounts ("x", "abc"), ending before the
    // cadastral code field.
    const auto t = Testi(PianoCaricamento("ROSSI;VIA;ROMA;2013;;;;;;;;;;0;0;;x;200,00;abc"));
    // A value copied from a single field gets no write when that field is empty or unreadable.
    EXPECT_EQ(t.count("Label12"), 0u);
    EXPECT_EQ(t.count("Label18"), 0u);
    EXPECT_EQ(t.count("lblF24Com1"), 0u);
    // A remainder computed from several fields counts each unreadable field as zero, so it is
    // still written, as 0,00.
    EXPECT_EQ(t.at("Label14"), "0,00");
    EXPECT_EQ(t.at("lblF24Com2"), "0,00");
    EXPECT_EQ(t.at("lblF24Stato2"), "0,00");
    // The code label is written even though the line has no code field, with an empty text.
    EXPECT_EQ(t.at("lblCodCat"), "");
}

TEST(CaricamentoCalcolo, NumbersOfTheArchive) {
    struct Caso {
        const char* testo;
        std::optional<double> valore;
    };
    // A point is taken as a thousands separator and a comma as the decimal mark. Blanks around the
    // number and an exponent after a comma mantissa are accepted. A second comma, a bare exponent
    // or a lone comma is refused.
    for (const Caso& c :
         {Caso{"1.234,56", 1234.56}, Caso{"0.00", 0.0}, Caso{" -2,5 ", -2.5},
          Caso{"5,55111512312578E-17", 5.55111512312578e-17}, Caso{"1,5E+03", 1500.0},
          Caso{"", std::nullopt}, Caso{"x", std::nullopt}, Caso{"1,2,3", std::nullopt},
          Caso{"1E", std::nullopt}, Caso{",", std::nullopt}}) {
        const auto v = NumeroCampo(c.testo);
        ASSERT_EQ(v.has_value(), c.valore.has_value()) << c.testo;
        if (v) {
            // The tolerance grows with the expected magnitude but is never below 1e-9.
            EXPECT_NEAR(*v, *c.valore, 1e-9 * std::max(1.0, std::abs(*c.valore))) << c.testo;
        }
    }
}
