/*
 * Checks how the totals window's captions become F24 rows. ConsegnaComune turns one municipality's
 * EtichetteTotali into rows of the form code;advance mark;balance mark;count;tax code;year;whole
 * amount, followed by one summary line, and Consegna copies such a delivery into Modulo1's shared
 * rows. MemorizzazioneF24 gathers several municipalities of one taxpayer, year and payment kind,
 * refusing a mismatch, and Compila joins their rows into one delivery within a row limit. Every
 * case builds its captions with Etichette, so only the captions a case names differ from an empty
 * totals window.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/RigheF24.h"
#include "totals/MemorizzazioneF24.h"
#include "totals/RigheF24Totali.h"

using namespace Totali;
using Righe = std::vector<std::string>;

namespace {

// Captions as the totals leave them with nothing to pay, then the given ones.
EtichetteTotali Etichette(const std::map<std::string, std::string>& testi) {
    EtichetteTotali e;
    for (const auto& v : VociEtichette()) {
        const std::string nome = v.nome;
        // Count captions, whose names start with lblN, default to "0" and amounts to "--"; rfind
        // at position 0 is a prefix test. A caption left at "--" gives no row, as
        // SenzaAbitazionePrincipale shows.
        e.*v.campo = nome.rfind("lblN", 0) == 0 ? "0" : "--";
        if (const auto it = testi.find(nome); it != testi.end()) e.*v.campo = it->second;
    }
    return e;
}

// The advance of the worked example: a main home of 150, other buildings 300 + 200, deduction 100,
// instalment 650.
std::map<std::string, std::string> Esempio() {
    // The three columns repeat the same amounts, so advance, balance and single payment give the
    // same rows and differ only in the marks of fields 2 and 3.
    return {{"lblNpr", "1"},       {"lblNaltri", "2"},    {"Label15", "150,00"},
            {"Label16", "300,00"}, {"Label38", "200,00"}, {"Label7", "100,00"},
            {"Label6", "650,00"},  {"Label20", "150,00"}, {"Label21", "300,00"},
            {"Label43", "200,00"}, {"Label9", "100,00"},  {"Label8", "650,00"},
            {"Label25", "150,00"}, {"Label24", "300,00"}, {"Label32", "200,00"},
            {"Label29", "100,00"}, {"Label30", "650,00"}};
}

// Takes m by value so each case gets its own copy of the example, then overwrites or adds the
// captions in altre.
std::map<std::string, std::string> Con(std::map<std::string, std::string> m,
                                       const std::map<std::string, std::string>& altre) {
    for (const auto& [k, v] : altre) m[k] = v;
    return m;
}

struct Caso {
    const char* nome;
    std::map<std::string, std::string> testi;
    // 0 is the advance, 1 the balance and 2 the single payment; the rows mark field 2, field 3 or
    // both with X.
    int tipo;
    Righe voci;  // rows, then the summary
    std::string anno = "2013";
    std::string codice = "H501";
};

class UnComune : public ::testing::TestWithParam<Caso> {};

// Beyond the lines themselves, numeroRighe counts the rows without the summary, a single
// municipality never sets piuComuni, and soloSemplificato is expected exactly when there are more
// than eight rows.
TEST_P(UnComune, RigheERiepilogo) {
    const Caso& c = GetParam();
    const ConsegnaF24 consegna = ConsegnaComune(Etichette(c.testi), c.codice, c.anno, c.tipo);
    EXPECT_EQ(consegna.voci, c.voci);
    EXPECT_EQ(consegna.numeroRighe, static_cast<int>(c.voci.size()) - 1);
    EXPECT_EQ(consegna.tipo, c.tipo);
    EXPECT_FALSE(consegna.piuComuni);
    EXPECT_EQ(consegna.soloSemplificato, consegna.numeroRighe > 8);
}

// Nine amounts, one per tax code, with a different count for each group: the rows come out in the
// order 3912, 3930, 3925, 3918, 3919, 3914, 3915, 3916, 3917, not in the map's order, each with
// its group's count, and "1.234,00" becomes 1234.
const std::map<std::string, std::string> kNove = {
    {"Label15", "1,00"},     {"Label54", "2,00"}, {"Label55", "3,00"}, {"Label16", "4,00"},
    {"Label38", "5,00"},     {"Label13", "6,00"}, {"Label41", "7,00"}, {"Label14", "8,00"},
    {"Label40", "1.234,00"}, {"lblNpr", "1"},     {"lblNstru", "2"},   {"lblNaltri", "3"},
    {"lblNter", "4"},        {"lblNafa", "5"},    {"Label7", "0,00"},  {"Label6", "1.270,00"}};

// The summary starts with 1 and carries deduction and instalment while there are at most four
// rows, and starts with 2 and carries the deduction alone from five rows on; a zero deduction
// leaves its field empty. A zero amount still makes a row, "--" makes none. In
// CinqueRigheSenzaDetrazione lblNter stays 0, so the land rows carry count 0. The December areas
// give the balance a 3916 row that the advance lacks, and UnicaDaFrame3 reads only the single
// payment's column, ignoring the advance's 99s.
INSTANTIATE_TEST_SUITE_P(
    Esempi, UnComune,
    ::testing::Values(
        Caso{"Acconto2013",
             Esempio(),
             0,
             {"H501;X;;1;3912;2013;150", "H501;X;;2;3918;2013;300", "H501;X;;2;3919;2013;200",
              "1;100;650;"}},
        Caso{"Acconto2012",
             Esempio(),
             0,
             {"H501;X;;1;3912;2012;150", "H501;X;;2;3918;2012;300", "H501;X;;2;3919;2012;200",
              "1;100;650;"},
             "2012"},
        Caso{"Saldo",
             Esempio(),
             1,
             {"H501;;X;1;3912;2013;150", "H501;;X;2;3918;2013;300", "H501;;X;2;3919;2013;200",
              "1;100;650;"}},
        Caso{"SoluzioneUnica",
             Esempio(),
             2,
             {"H501;X;X;1;3912;2013;150", "H501;X;X;2;3918;2013;300", "H501;X;X;2;3919;2013;200",
              "1;100;650;"}},
        Caso{"DetrazioneZero",
             Con(Esempio(), {{"Label7", "0,00"}}),
             0,
             {"H501;X;;1;3912;2013;150", "H501;X;;2;3918;2013;300", "H501;X;;2;3919;2013;200",
              "1;;650;"}},
        Caso{"SenzaAbitazionePrincipale",
             Con(Esempio(), {{"Label15", "--"}}),
             0,
             {"H501;X;;2;3918;2013;300", "H501;X;;2;3919;2013;200", "1;;650;"}},
        Caso{"CinqueRighe",
             Con(Esempio(), {{"Label13", "10,00"}, {"Label41", "20,00"}, {"lblNter", "1"}}),
             0,
             {"H501;X;;1;3912;2013;150", "H501;X;;2;3918;2013;300", "H501;X;;2;3919;2013;200",
              "H501;X;;1;3914;2013;10", "H501;X;;1;3915;2013;20", "2;100"}},
        Caso{"CinqueRigheSenzaDetrazione",
             Con(Esempio(), {{"Label13", "10,00"}, {"Label41", "20,00"}, {"Label7", "0,00"}}),
             0,
             {"H501;X;;1;3912;2013;150", "H501;X;;2;3918;2013;300", "H501;X;;2;3919;2013;200",
              "H501;X;;0;3914;2013;10", "H501;X;;0;3915;2013;20", "2;"}},
        Caso{"NoveRigheNellOrdineDeiCodici",
             kNove,
             0,
             {"H501;X;;1;3912;2013;1", "H501;X;;2;3930;2013;2", "H501;X;;2;3925;2013;3",
              "H501;X;;3;3918;2013;4", "H501;X;;3;3919;2013;5", "H501;X;;4;3914;2013;6",
              "H501;X;;4;3915;2013;7", "H501;X;;5;3916;2013;8", "H501;X;;5;3917;2013;1234", "2;"}},
        Caso{"SaldoDelleSoleAreeDiDicembre",
             {{"Label14", "--"},
              {"Label19", "80,00"},
              {"lblNafa", "1"},
              {"Label8", "80,00"},
              {"Label9", "0,00"}},
             1,
             {"H501;;X;1;3916;2013;80", "1;;80;"}},
        Caso{"AccontoSenzaLeAreeDiDicembre",
             {{"Label14", "--"}, {"Label19", "80,00"}, {"lblNafa", "1"}, {"Label6", "0,00"}},
             0,
             {"1;;0;"}},
        Caso{"ImportoZeroFaUnaRiga",
             {{"Label16", "0,00"}, {"lblNaltri", "1"}, {"Label6", "0,00"}},
             0,
             {"H501;X;;1;3918;2013;0", "1;;0;"}},
        Caso{"SenzaCodiceCatastale",
             {{"Label16", "12,00"}, {"lblNaltri", "1"}, {"Label6", "12,00"}},
             0,
             {";X;;1;3918;2013;12", "1;;12;"},
             "2013",
             ""},
        Caso{"UnicaDaFrame3",
             {{"Label25", "1,00"},
              {"Label58", "2,00"},
              {"Label59", "3,00"},
              {"Label24", "4,00"},
              {"Label32", "5,00"},
              {"Label27", "6,00"},
              {"Label35", "7,00"},
              {"Label26", "8,00"},
              {"Label34", "9,00"},
              {"Label29", "50,00"},
              {"Label30", "45,00"},
              {"Label15", "99,00"},
              {"Label6", "99,00"},
              {"Label7", "99,00"}},
             2,
             {"H501;X;X;0;3912;2013;1", "H501;X;X;0;3930;2013;2", "H501;X;X;0;3925;2013;3",
              "H501;X;X;0;3918;2013;4", "H501;X;X;0;3919;2013;5", "H501;X;X;0;3914;2013;6",
              "H501;X;X;0;3915;2013;7", "H501;X;X;0;3916;2013;8", "H501;X;X;0;3917;2013;9",
              "2;50"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// TipoPagamento returns the index of the first true flag, and 0 when none is set: the advance wins
// over a single payment when both are checked.
TEST(TipoPagamento, IlPrimoSelezionato) {
    EXPECT_EQ(TipoPagamento(false, false, false), 0);
    EXPECT_EQ(TipoPagamento(false, true, false), 1);
    EXPECT_EQ(TipoPagamento(false, false, true), 2);
    EXPECT_EQ(TipoPagamento(true, false, true), 0);
}

// Consegna replaces whatever rows and flags an earlier delivery left: the two old lines become the
// three balance rows plus summary, the count excludes the summary, and F24PiuComuni is cleared.
TEST(Consegna, SostituisceLeRighePrecedenti) {
    Modulo1::RigheF24 = {"vecchia;riga", "1;;1;"};
    Modulo1::F24PiuComuni = true;
    Consegna(ConsegnaComune(Etichette(Esempio()), "H501", "2013", 1));
    EXPECT_EQ(Modulo1::RigheF24.size(), 4u);
    EXPECT_EQ(Modulo1::RigheF24.front(), "H501;;X;1;3912;2013;150");
    EXPECT_EQ(Modulo1::NumeroRigheF24, 3);
    EXPECT_EQ(Modulo1::TipoPagamentoF24, 1);
    EXPECT_FALSE(Modulo1::F24PiuComuni);
    Modulo1::AzzeraRigheF24();
}

// Municipalities of the same taxpayer and year with the given shown labels.
using Sel = MemorizzazioneF24::Selezione;

// Defaults to taxpayer ROSSI, year 2013 and the advance, so a case names only what it changes.
Sel Comune(std::string codice, int tipo = 0, std::string contribuente = "ROSSI",
           std::string anno = "2013") {
    return Sel{std::move(contribuente), std::move(anno), std::move(codice), tipo};
}

// Captions with n rows and an instalment of 500: with principale the first row is the main home at
// 70 with count 1, the rest take the listed captions in turn at 10 + k, where k counts rows
// already made. ConRighe(2, "0,00", true) gives Label15 70,00 and Label54 11,00. Without a main
// home at most eight rows fit the list.
EtichetteTotali ConRighe(int n, std::string detrazione = "0,00", bool principale = false) {
    static const char* importi[] = {"Label54", "Label55", "Label16", "Label38",
                                    "Label13", "Label41", "Label14", "Label40"};
    std::map<std::string, std::string> m{{"Label7", detrazione}, {"Label6", "500,00"}};
    int k = 0;
    if (principale && n > 0) {
        m["Label15"] = "70,00";
        m["lblNpr"] = "1";
        ++k;
    }
    for (int i = 0; k < n; ++i, ++k) m[importi[i]] = std::to_string(10 + k) + ",00";
    return Etichette(m);
}

TEST(PiuComuni, DueComuniInUnaConsegna) {
    MemorizzazioneF24 m;
    // Memorizza returns no refusal on acceptance. The compiled rows follow the order of
    // memorising, and A001's second row has count 0 because ConRighe sets no lblNstru.
    EXPECT_FALSE(m.Memorizza(Comune("A001"), ConRighe(2, "0,00", true)));
    EXPECT_FALSE(m.Memorizza(Comune("B002"), Etichette({{"Label16", "30,00"},
                                                        {"Label38", "20,00"},
                                                        {"lblNaltri", "1"},
                                                        {"Label6", "50,00"}})));
    EXPECT_EQ(m.NumeroComuni(), 2);
    EXPECT_EQ(m.TotaleRighe(), 4);
    const auto c = m.Compila();
    EXPECT_FALSE(c.messaggio);
    ASSERT_TRUE(c.consegna);
    EXPECT_EQ(c.consegna->voci,
              (Righe{"A001;X;;1;3912;2013;70", "A001;X;;0;3930;2013;11", "B002;X;;1;3918;2013;30",
                     "B002;X;;1;3919;2013;20", "1;;50;"}));
    EXPECT_EQ(c.consegna->numeroRighe, 4);
    EXPECT_TRUE(c.consegna->piuComuni);
    EXPECT_FALSE(c.consegna->soloSemplificato);
    // A second compilation hands over the same rows again.
    EXPECT_EQ(m.Compila().consegna, c.consegna);
}

// Each case memorises A001 afresh, then offers a conflicting municipality: the name is checked
// before the year (BIANCHI in 2014 gets the name message), the year before the payment kind, and
// all of these before a repeated code. A refusal leaves one municipality and its two rows.
TEST(PiuComuni, RifiutiNellOrdine) {
    const struct {
        Sel selezione;
        const char* messaggio;
    } casi[] = {
        {Comune("B002", 0, "BIANCHI"), "Non puoi cambiare nome del contribuente."},
        {Comune("B002", 0, "BIANCHI", "2014"), "Non puoi cambiare nome del contribuente."},
        {Comune("B002", 0, "ROSSI", "2014"), "Non puoi cambiare anno di contribuzione."},
        {Comune("B002", 1), "Non puoi cambiare tipo di pagamento."},
        {Comune("A001"), "Il comune in oggetto è già stato aggiunto."},
    };
    for (const auto& c : casi) {
        MemorizzazioneF24 m;
        ASSERT_FALSE(m.Memorizza(Comune("A001"), ConRighe(2)));
        const auto rifiuto = m.Memorizza(c.selezione, ConRighe(3));
        ASSERT_TRUE(rifiuto) << c.messaggio;
        EXPECT_EQ(rifiuto->testo, c.messaggio);
        EXPECT_EQ(rifiuto->icona, Calcolo::IconaMessaggio::Informazione);
        EXPECT_EQ(m.NumeroComuni(), 1);
        EXPECT_EQ(m.TotaleRighe(), 2);
    }
}

// An empty code is still a code, so a second one is refused as a repeat. A municipality with no
// rows still counts, so two municipalities hold one row.
TEST(PiuComuni, ComuniSenzaCodiceOSenzaRighe) {
    MemorizzazioneF24 m;
    ASSERT_FALSE(m.Memorizza(Comune(""), ConRighe(1)));
    EXPECT_TRUE(m.Memorizza(Comune(""), ConRighe(1)));
    // A municipality without rows is memorised once, like any other.
    ASSERT_FALSE(m.Memorizza(Comune("C003"), ConRighe(0)));
    EXPECT_TRUE(m.Memorizza(Comune("C003"), ConRighe(0)));
    EXPECT_EQ(m.NumeroComuni(), 2);
    EXPECT_EQ(m.TotaleRighe(), 1);
}

// While the total is at most four rows the summary carries the instalment with an empty deduction;
// past four it carries the deduction of the first municipality that has one, so C003's 50 does not
// replace B002's 100. Without any deduction that field stays empty.
TEST(PiuComuni, RiepilogoDelPrimoComuneConDetrazione) {
    MemorizzazioneF24 m;
    m.Memorizza(Comune("A001"), ConRighe(1));
    EXPECT_EQ(m.RiepilogoMemo(), "1;;500;");
    m.Memorizza(Comune("B002"), ConRighe(6, "100,00", true));
    EXPECT_EQ(m.RiepilogoMemo(), "2;100");
    m.Memorizza(Comune("C003"), ConRighe(1, "50,00", true));
    EXPECT_EQ(m.RiepilogoMemo(), "2;100");

    MemorizzazioneF24 senza;
    senza.Memorizza(Comune("A001"), ConRighe(1));
    senza.Memorizza(Comune("B002"), ConRighe(2, "0,00"));
    EXPECT_EQ(senza.RiepilogoMemo(), "1;;500;");
    senza.Memorizza(Comune("C003"), ConRighe(5, "0,00"));
    EXPECT_EQ(senza.RiepilogoMemo(), "2;");
}

// Totals of 8 rows compile quietly, 9 or 10 compile only for the simplified form with a warning
// about two F24 forms, and 11 give no delivery; a delivery holds every memorised row plus the
// summary, and messages are compared by their opening words.
TEST(PiuComuni, LimiteDelleRighe) {
    const struct {
        std::vector<int> righe;
        bool consegna;
        bool solo;
        const char* messaggio;
    } casi[] = {
        {{4, 4}, true, false, nullptr},
        {{4, 5}, true, true, "Il programma può compilare al massimo due modelli F24."},
        {{5, 5}, true, true, "Il programma può compilare al massimo due modelli F24."},
        {{5, 6}, false, false, "Se sono previste più di 10 righe"},
    };
    for (const auto& c : casi) {
        MemorizzazioneF24 m;
        int i = 0;
        for (const int n : c.righe) m.Memorizza(Comune("C00" + std::to_string(i++)), ConRighe(n));
        const auto esito = m.Compila();
        EXPECT_EQ(esito.consegna.has_value(), c.consegna);
        if (esito.consegna) {
            EXPECT_EQ(esito.consegna->soloSemplificato, c.solo);
            EXPECT_EQ(esito.consegna->voci.size(), static_cast<std::size_t>(m.TotaleRighe()) + 1);
        }
        if (c.messaggio) {
            ASSERT_TRUE(esito.messaggio);
            EXPECT_EQ(esito.messaggio->testo.rfind(c.messaggio, 0), 0u) << esito.messaggio->testo;
        } else {
            EXPECT_FALSE(esito.messaggio);
        }
    }
}

// Azzera also forgets the taxpayer, year and kind of the first municipality, so BIANCHI's balance
// is accepted afterwards.
TEST(PiuComuni, AzzeraDimenticaTutto) {
    MemorizzazioneF24 m;
    m.Memorizza(Comune("A001"), ConRighe(2, "10,00", true));
    m.Azzera();
    EXPECT_EQ(m.NumeroComuni(), 0);
    EXPECT_TRUE(m.Righe().empty());
    EXPECT_EQ(m.RiepilogoMemo(), "");
    // Another taxpayer is accepted after the reset.
    EXPECT_FALSE(m.Memorizza(Comune("A001", 1, "BIANCHI"), ConRighe(1)));
}

}  // namespace
