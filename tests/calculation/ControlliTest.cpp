// State rates, the choice of variant and the input checks of "&Calcola IMU".
#include "Esempi.h"
#include "calculation/Letture.h"

#include <clocale>

using namespace esempi;

namespace {

// ImpostaAliquoteStato takes the year text and the rates the window held before, and returns the
// new pair. 2012 sets the first rate to 3,8 and keeps the second as it came in. 2013 and 2016 give
// 7,6 and 2,0 whatever came before.
TEST(AliquoteStato, ByYear) {
    EXPECT_EQ(ImpostaAliquoteStato("2012", {7.6, 0.0}), (AliquoteStato{3.8, 0.0}));
    EXPECT_EQ(ImpostaAliquoteStato("2013", {3.8, 0.0}), (AliquoteStato{7.6, 2.0}));
    // The D/10 rate stays as the previous click left it up to 2012.
    EXPECT_EQ(ImpostaAliquoteStato("2012", {7.6, 2.0}), (AliquoteStato{3.8, 2.0}));
    EXPECT_EQ(ImpostaAliquoteStato("2016", {7.6, 0.0}), (AliquoteStato{7.6, 2.0}));
}

// Each case is a captureless lambda, stored as a plain function pointer, that ticks boxes on one
// base record. An empty optional among the expected values means the plan must carry no value for
// that item. The cases show two rules. chkTerreni counts only with Option1 == 3, so without it
// land stays Standard. chkManuale wins over chkTerreni, so manual land gives AccontoVersato with
// the checks on.
TEST(PianificaCalcolo, VariantChosenByTheCheckBoxes) {
    struct Caso {
        const char* nome;
        void (*imposta)(DatiCalcolo&);
        Variante variante;
        bool controlli;
        std::optional<bool> terreniVisibile;
        std::optional<int> larghezza;
    } casi[] = {
        {"standard", [](DatiCalcolo&) {}, Variante::Standard, true, false, 2310},
        {"fisso", [](DatiCalcolo& d) { d.chkFisso = true; }, Variante::AccontoFisso, true, false,
         2310},
        {"tre rate", [](DatiCalcolo& d) { d.chkTre = true; }, Variante::TreRate, true, {}, {}},
        {"manuale",
         [](DatiCalcolo& d) { d.chkManuale = true; },
         Variante::AccontoVersato,
         true,
         {},
         {}},
        {"terreni",
         [](DatiCalcolo& d) {
             d.Option1 = 3;
             d.chkTerreni = true;
         },
         Variante::Terreni, false, true, 1800},
        {"terreni fisso",
         [](DatiCalcolo& d) {
             d.Option1 = 3;
             d.chkTerreni = true;
             d.chkFisso = true;
         },
         Variante::TerreniAccontoFisso, false, true, 1800},
        {"terreni non condotti", [](DatiCalcolo& d) { d.Option1 = 3; }, Variante::Standard, true,
         false, 2310},
        {"terreni manuale",
         [](DatiCalcolo& d) {
             d.Option1 = 3;
             d.chkTerreni = true;
             d.chkManuale = true;
         },
         Variante::AccontoVersato,
         true,
         {},
         {}},
    };
    for (const auto& c : casi) {
        // Income and rate are "0" because planning does not refuse them. The year 2013 is what
        // gives the state rates 7,6 and 2,0 checked below.
        DatiCalcolo d = Immobile(0, "0", "0", 2013);
        c.imposta(d);
        const auto p = PianificaCalcolo(d);
        EXPECT_EQ(p.variante, c.variante) << c.nome;
        EXPECT_EQ(p.controlli, c.controlli) << c.nome;
        EXPECT_EQ(p.cmdTerreniVisibile, c.terreniVisibile) << c.nome;
        EXPECT_EQ(p.larghezzaLabel8, c.larghezza) << c.nome;
        EXPECT_EQ(p.aliquote, (AliquoteStato{7.6, 2.0})) << c.nome;
    }
}

// Land farmed directly (Option1 == 3 with chkTerreni) plans no input checks, so a zero income
// reaches the calculation and yields 0,00 instead of a refusal.
TEST(PianificaCalcolo, LandFarmedDirectlyWithIncomeZeroRunsWithoutChecks) {
    DatiCalcolo d = Immobile(3, "0", "7,6", 2012);
    d.chkTerreni = true;
    const auto p = PianificaCalcolo(d);
    EXPECT_FALSE(p.controlli);
    // The state rates planned for 2012 go into the data the variant is calculated from.
    d.aliquote = p.aliquote;
    const auto r = CalcolaVariante(p.variante, d);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Label8, "0,00");
}

// Every case starts from a valid main home (income 1.000,00, rate 4, 2012) and breaks one field.
// The refusal must name the field to focus, use the exclamation icon and the Fiscorama title, and
// ask nothing. A zero written as "0,00" or "00" and an unreadable text get the same message as an
// empty field.
TEST(ControllaDati, RefusalsInOrderWithMessageAndFocus) {
    struct Caso {
        const char* nome;
        void (*modifica)(DatiCalcolo&);
        const char* testo;
        const char* controllo;
    } casi[] = {
        {"anno vuoto", [](DatiCalcolo& d) { d.Text2 = ""; },
         "Devi immettere il valore della anno di imposta!", "Text2"},
        {"rendita 0", [](DatiCalcolo& d) { d.Text3 = "0"; },
         "Devi immettere il valore della rendita catastale!", "Text3"},
        {"rendita 0,00", [](DatiCalcolo& d) { d.Text3 = "0,00"; },
         "Devi immettere il valore della rendita catastale!", "Text3"},
        {"rendita vuota", [](DatiCalcolo& d) { d.Text3 = ""; },
         "Devi immettere il valore della rendita catastale!", "Text3"},
        {"aliquota 0", [](DatiCalcolo& d) { d.Text4 = "0"; },
         "Devi immettere il valore della aliquota IMU!", "Text4"},
        {"aliquota illeggibile", [](DatiCalcolo& d) { d.Text4 = "10,6,1"; },
         "Devi immettere il valore della aliquota IMU!", "Text4"},
        {"proprietari 0", [](DatiCalcolo& d) { d.txtNum = "0"; },
         "Devi immettere il valore della casella relativa al numero di proprietari che risiedono "
         "nella prima casa!",
         "txtNum"},
        {"proprietari 00", [](DatiCalcolo& d) { d.txtNum = "00"; },
         "Devi immettere il valore della casella relativa al numero di proprietari che risiedono "
         "nella prima casa!",
         "txtNum"},
        {"proprietari vuoto", [](DatiCalcolo& d) { d.txtNum = ""; },
         "Devi immettere il valore della casella relativa al numero di proprietari che risiedono "
         "nella prima casa!",
         "txtNum"},
        {"quota illeggibile", [](DatiCalcolo& d) { d.Text9 = "5,,0"; },
         "Devi immettere il valore della quota di possesso!", "Text9"},
        {"mesi 13", [](DatiCalcolo& d) { d.Text8 = "13"; },
         "Devi immettere il valore della casella del numero totale dei mesi!", "Text8"},
        {"semestre negativo",
         [](DatiCalcolo& d) {
             // The second-half months in Text10 are refused below zero here, and at 7 in the next
             // case.
             d.Text8 = "3";
             d.Text1 = "5";
             d.Text10 = "-2";
         },
         "Devi immettere il valore della casella dei mesi nel II semestre!", "Text10"},
        {"semestre oltre sei",
         [](DatiCalcolo& d) {
             d.Text8 = "9";
             d.Text1 = "2";
             d.Text10 = "7";
         },
         "Devi immettere il valore della casella dei mesi nel II semestre!", "Text10"},
        {"detrazione illeggibile", [](DatiCalcolo& d) { d.Text7 = "abc"; },
         "Devi immettere il valore della detrazione per l'abitazione principale!", "Text7"},
        // Beyond what the boxes take, from an archived record or a paste.
        {"rendita oltre il limite", [](DatiCalcolo& d) { d.Text3 = "10.000.000,00"; },
         "La rendita catastale non può superare 9.999.999,99 euro.", "Text3"},
        {"aliquota di tre cifre", [](DatiCalcolo& d) { d.Text4 = "100"; },
         "L'aliquota IMU deve essere inferiore a 100 per mille.", "Text4"},
        {"detrazione oltre il limite", [](DatiCalcolo& d) { d.Text7 = "1.000.000"; },
         "La detrazione non può superare 999.999,99 euro.", "Text7"},
    };
    // SetUp-free: each case copies the base record, so one case's change never leaks into the
    // next.
    for (const auto& c : casi) {
        DatiCalcolo d = AbitazionePrincipale("1.000,00", "4", 2012);
        c.modifica(d);
        const auto esito = ControllaDati(d);
        ASSERT_EQ(esito.tipo, EsitoControllo::Tipo::Rifiuto) << c.nome;
        EXPECT_EQ(esito.messaggio.testo, c.testo) << c.nome;
        EXPECT_EQ(esito.messaggio.controllo, c.controllo) << c.nome;
        EXPECT_EQ(esito.messaggio.icona, IconaMessaggio::Esclamazione) << c.nome;
        EXPECT_EQ(esito.messaggio.titolo, "Fiscorama") << c.nome;
        EXPECT_FALSE(esito.messaggio.domanda) << c.nome;
    }
}

// The order of the checks is year, then income, then rate, then owners. With income, rate and
// owners all zero, Text3 is reported; once the year is emptied too, Text2 comes first.
TEST(ControllaDati, TheFirstFailingCheckWins) {
    DatiCalcolo d = AbitazionePrincipale("0", "0", 2012);
    d.txtNum = "0";
    EXPECT_EQ(ControllaDati(d).messaggio.controllo, "Text3");
    d.Text2 = "";
    EXPECT_EQ(ControllaDati(d).messaggio.controllo, "Text2");
}

// A zero, "0,00" or empty deduction on a main home gives a Domanda, not a Rifiuto. 672,00 is 4 per
// mille of 168.000, the same base that 10,6 per mille turns into 1.780,80 in
// ResultsIgnoreTheProcessLocale.
TEST(ControllaDati, MainHomeWithoutDeductionAsks) {
    for (const char* detrazione : {"0", "0,00", ""}) {
        DatiCalcolo d = AbitazionePrincipale("1.000,00", "4", 2012);
        d.Text7 = detrazione;
        const auto esito = ControllaDati(d);
        ASSERT_EQ(esito.tipo, EsitoControllo::Tipo::Domanda) << detrazione;
        EXPECT_EQ(esito.messaggio.testo,
                  "Non hai immesso la detrazione per l'abitazione principale.\r\nVuoi contnuare "
                  "comunque?");
        EXPECT_EQ(esito.messaggio.icona, IconaMessaggio::Domanda);
        EXPECT_TRUE(esito.messaggio.domanda);
        // Yes: the calculation runs with no deduction.
        const auto r = CalcolaIMU(d);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Label11, "0,00");
        EXPECT_EQ(r->Label18, "672,00");
    }
}

// The second record splits 9 total months as 6 and 3.
TEST(ControllaDati, ValidInputsPass) {
    EXPECT_EQ(ControllaDati(AbitazionePrincipale("1.000,00", "4", 2012)).tipo,
              EsitoControllo::Tipo::Ok);
    EXPECT_EQ(ControllaDati(Mesi(Immobile(6, "10.400,00", "10,6", 2013), "9", "6", "3")).tipo,
              EsitoControllo::Tipo::Ok);
    // Owners are not asked for when the property is not a main home.
    DatiCalcolo d = Immobile(0, "1,00", "0,1", 2014);
    d.txtNum = "0";
    // An empty deduction passes too, since the missing-deduction question belongs only to a main
    // home.
    d.Text7 = "";
    EXPECT_EQ(ControllaDati(d).tipo, EsitoControllo::Tipo::Ok);
}

// The plan picks TreRate, the checks refuse the zero rate on its own message, and the
// three-instalment calculation returns no result either.
TEST(ControllaDati, ThreeInstalmentsWithRateZeroGiveOneMessage) {
    DatiCalcolo d = AbitazionePrincipale("1.000,00", "0", 2013);
    d.chkTre = true;
    ASSERT_EQ(PianificaCalcolo(d).variante, Variante::TreRate);
    const auto esito = ControllaDati(d);
    EXPECT_EQ(esito.tipo, EsitoControllo::Tipo::Rifiuto);
    EXPECT_EQ(esito.messaggio.testo, "Devi immettere il valore della aliquota IMU!");
    EXPECT_FALSE(CalcolaIMUtreRate(d));
}

// What a click on "&Calcola IMU" refuses, step by step as the window runs it: the input checks
// when the plan asks for them (a main home without deduction only asks), then the variant's own.
std::optional<Messaggio> RifiutoDelClic(const DatiCalcolo& d) {
    // When the plan skips the checks, as for land farmed directly, only the variant's own
    // calculation can refuse.
    const PianoCalcolo piano = PianificaCalcolo(d);
    if (piano.controlli) {
        const EsitoControllo esito = ControllaDati(d);
        // Only a Rifiuto stops here. A Domanda goes on as though answered yes, and Ok goes on as
        // well.
        if (esito.tipo == EsitoControllo::Tipo::Rifiuto) return esito.messaggio;
    }
    // This is a generic lambda, because each variant returns its own result type. A result that
    // tests true means nothing was refused; otherwise its rifiuto() supplies the message.
    const auto rifiuto = [](const auto& esito) -> std::optional<Messaggio> {
        if (esito) return std::nullopt;
        return esito.rifiuto();
    };
    switch (piano.variante) {
        case Variante::TreRate:
            return rifiuto(CalcolaIMUtreRate(d));
        case Variante::AccontoVersato:
            // Inside AccontoVersato, land farmed directly takes the land calculation and every
            // other record takes Fiscoramamanuale, each with an empty second argument.
            if (d.chkTerreni && d.Option1 == 3) return rifiuto(CalcolaIMUterreniManuale(d, {}));
            return rifiuto(Fiscoramamanuale(d, {}));
        default:
            return rifiuto(CalcolaVariante(piano.variante, d));
    }
}

// "&Archivia dati" refuses what the calculation of the variant chosen refuses, with the same
// message and focus, and nothing else: a share above 100 or a revaluation that is no number, as
// an older record brings them, never reaches the archive; land farmed directly, which runs without
// the zero checks, archives a zero income.
TEST(RifiutoDelCalcolo, WhatTheCalculationRefusesInEveryVariant) {
    // All eight records are valid as built. The immediately invoked lambdas tick the boxes that
    // select each variant.
    const struct {
        const char* nome;
        DatiCalcolo dati;
    } varianti[] = {
        {"standard", AbitazionePrincipale("1.000,00", "8", 2013)},
        {"acconto fisso",
         [] {
             auto d = Immobile(0, "1.000,00", "8", 2013);
             d.chkFisso = true;
             return d;
         }()},
        {"tre rate",
         [] {
             auto d = AbitazionePrincipale("1.000,00", "8", 2013);
             d.chkTre = true;
             return d;
         }()},
        {"acconto versato",
         [] {
             auto d = Immobile(0, "1.000,00", "8", 2013);
             d.chkManuale = true;
             return d;
         }()},
        {"terreni non condotti", Immobile(3, "1.000,00", "8", 2013)},
        {"terreni",
         [] {
             auto d = Immobile(3, "1.000,00", "8", 2013);
             d.chkTerreni = true;
             return d;
         }()},
        {"terreni acconto fisso",
         [] {
             auto d = Immobile(3, "1.000,00", "8", 2013);
             d.chkTerreni = true;
             d.chkFisso = true;
             return d;
         }()},
        {"terreni acconto versato",
         [] {
             auto d = Immobile(3, "1.000,00", "8", 2013);
             d.chkTerreni = true;
             d.chkManuale = true;
             return d;
         }()},
    };
    // The first entry changes nothing. The others each break one field, so both the accepting path
    // and each refusing path are compared.
    const struct {
        const char* nome;
        void (*modifica)(DatiCalcolo&);
    } modifiche[] = {
        {"nulla", [](DatiCalcolo&) {}},
        {"quota 250", [](DatiCalcolo& d) { d.Text9 = "250"; }},
        {"quota 33.5", [](DatiCalcolo& d) { d.Text9 = "33.5"; }},
        {"rivalutazioni ,5",
         [](DatiCalcolo& d) {
             d.Text5 = ",5";
             d.Text6 = ",5";
         }},
        {"rendita 0", [](DatiCalcolo& d) { d.Text3 = "0"; }},
        {"rendita vuota", [](DatiCalcolo& d) { d.Text3 = ""; }},
        {"aliquota 100", [](DatiCalcolo& d) { d.Text4 = "100"; }},
        {"mesi 13", [](DatiCalcolo& d) { d.Text8 = "13"; }},
        {"anno vuoto", [](DatiCalcolo& d) { d.Text2 = ""; }},
        {"proprietari 0", [](DatiCalcolo& d) { d.txtNum = "0"; }},
        {"detrazione 0", [](DatiCalcolo& d) { d.Text7 = "0"; }},
        {"tipologia 9", [](DatiCalcolo& d) { d.Option1 = 9; }},
    };
    // For each of the 8×13 pairs, RifiutoDelCalcolo must match the click exactly: the same message
    // and focus, or no refusal on either side.
    for (const auto& v : varianti) {
        for (const auto& m : modifiche) {
            SCOPED_TRACE(std::string(v.nome) + ", " + m.nome);
            DatiCalcolo d = v.dati;
            m.modifica(d);
            EXPECT_EQ(RifiutoDelCalcolo(d), RifiutoDelClic(d));
        }
        SCOPED_TRACE(v.nome);
        DatiCalcolo d = v.dati;
        d.Text9 = "250";
        const auto quota = RifiutoDelCalcolo(d);
        ASSERT_TRUE(quota);
        EXPECT_EQ(quota->testo, "Devi immettere il valore della quota di possesso!");
        EXPECT_EQ(quota->controllo, "Text9");
        d = v.dati;
        (d.Option1 == 3 ? d.Text6 : d.Text5) = ",5";
        const auto rivalutazione = RifiutoDelCalcolo(d);
        ASSERT_TRUE(rivalutazione);
        // The focus names the type option, for example "Option1(3)" for land and "Option1(0)" for
        // the others.
        EXPECT_EQ(rivalutazione->controllo, "Option1(" + std::to_string(d.Option1) + ")");
        EXPECT_FALSE(RifiutoDelCalcolo(v.dati));
    }
    // Index 5 is "terreni": land farmed directly runs without the zero checks, so a zero income is
    // not refused.
    DatiCalcolo zero = varianti[5].dati;
    zero.Text3 = "0";
    EXPECT_FALSE(RifiutoDelCalcolo(zero));
}

// "." only between groups of three before the ",": a text the lenient reading would take for

// A deduction with a point that groups no thousands is refused as unreadable, not read as 20.000
// nor told as too large.
TEST(ControllaDati, ADeductionWithAPointIsNoAmount) {
    // "200.00" has two digits after the point. "1000000.000" has seven digits before its group of
    // three. Neither groups thousands, so both fail to read, and CalcolaIMU gives no result
    // either.
    for (const char* detrazione : {"200.00", "1000000.000"}) {
        DatiCalcolo d = AbitazionePrincipale("1.000,00", "4", 2013);
        d.Text7 = detrazione;
        const auto esito = ControllaDati(d);
        EXPECT_EQ(esito.tipo, EsitoControllo::Tipo::Rifiuto) << detrazione;
        EXPECT_EQ(esito.messaggio.testo,
                  "Devi immettere il valore della detrazione per l'abitazione principale!");
        EXPECT_EQ(esito.messaggio.controllo, "Text7");
        EXPECT_FALSE(CalcolaIMU(d)) << detrazione;
    }
}

// another number (33.5 for 335) is no amount at all.
TEST(Letture, AmountTexts) {
    // The readable texts show the format: "." between groups of three, "," before decimals,
    // optional grouping ("1000"), surrounding blanks trimmed, a leading minus, and a "," with
    // nothing on one side ("12,", ",5").
    const struct {
        const char* testo;
        double valore;
    } leggibili[] = {
        {"1.234,56", 1234.56},
        {"1.000", 1000},
        {"100", 100},
        {"33,33", 33.33},
        {"0,5", 0.5},
        {"1.234.567,8", 1234567.8},
        {"0", 0},
        {"0,00", 0},
        {"12,5", 12.5},
        {" 7,6 ", 7.6},
        {"-5", -5},
        {"12,", 12},
        {",5", 0.5},
        {"999.999,99", 999999.99},
        {"1000", 1000},
        {"33,5", 33.5},
    };
    // The values are compared with exact equality, so each text must read to the very double its
    // literal denotes.
    for (const auto& c : leggibili) {
        EXPECT_TRUE(ImportoLeggibile(c.testo)) << c.testo;
        EXPECT_EQ(LeggiImporto(c.testo), c.valore) << c.testo;
    }
    // The refusals cover a point with other than three digits after it ("1.00", "1.0000", "33.5"),
    // a first group over three digits ("1000.000"), a leading point, a second "," and a point
    // after the ",".
    for (const char* t :
         {"",      " ",      ",",        "abc",     "1,2,3",    "12a",     "1 2",       "--1",
          "1,2.3", "33.5",   "8.6",      "1000.50", "1.2.3",    "1.00",    "1.0000",    ".5",
          "1.",    "1..000", "1000.000", ".000",    "1.000.00", "1,000.5", "1.234,5.6", "."})
        EXPECT_EQ(LeggiImporto(t), std::nullopt) << t;
}

// A deduction dialog's box: empty is 0, a malformed amount stays as typed on leaving.
TEST(Letture, DialogBoxes) {
    // An empty or blank box reads as 0, and a malformed one reads as no value. On leaving, a
    // readable amount is rewritten with grouping and two decimals, while a malformed one is given
    // back unchanged.
    EXPECT_EQ(LeggiCasella(""), 0.0);
    EXPECT_EQ(LeggiCasella("  "), 0.0);
    EXPECT_EQ(LeggiCasella("1.234,5"), 1234.5);
    EXPECT_EQ(LeggiCasella("33.5"), std::nullopt);
    EXPECT_EQ(ImportoLasciato("1000"), "1.000,00");
    EXPECT_EQ(ImportoLasciato(""), "0,00");
    EXPECT_EQ(ImportoLasciato("33.5"), "33.5");
    EXPECT_EQ(ImportoLasciato("abc"), "abc");
}

// NumeroIniziale takes the digits at the very start: "50,5" gives 50. Anything else gives 0,
// including a leading blank, which LeggiImporto would trim. ScriviIntero writes plain digits with
// no grouping.
TEST(Letture, LeadingNumberAndWholeNumbers) {
    EXPECT_EQ(NumeroIniziale("12"), 12);
    EXPECT_EQ(NumeroIniziale("50,5"), 50);
    EXPECT_EQ(NumeroIniziale(""), 0);
    EXPECT_EQ(NumeroIniziale(" 12"), 0);
    EXPECT_EQ(ScriviIntero(2), "2");
    EXPECT_EQ(ScriviIntero(-2), "-2");
    EXPECT_EQ(ScriviIntero(12345), "12345");
}

// The text uses "," for decimals, no grouping and no trailing zeros. -0.0 is written "0", 1e15 is
// written without an exponent, and the tail of 0.1 + 0.2 and of 571.4000000000001 is dropped,
// while 43,1775 and 283,005 keep every digit.
TEST(Letture, NumberTextOfTheStoredAmounts) {
    struct Caso {
        double valore;
        const char* atteso;
    } casi[] = {
        {638.4, "638,4"},
        {1260, "1260"},
        {0, "0"},
        {-0.0, "0"},
        {-100, "-100"},
        {43.1775, "43,1775"},
        {283.005, "283,005"},
        {0.1 + 0.2, "0,3"},
        {1e15, "1000000000000000"},
        {0.00001, "0,00001"},
        {1234567.891, "1234567,891"},
        {571.4000000000001, "571,4"},
    };
    for (const auto& c : casi) EXPECT_EQ(TestoNumero(c.valore), c.atteso) << c.valore;
}

}  // namespace

namespace {

// A locale the machine lacks is skipped. Each one present must leave the comma decimals and point
// grouping unchanged. 638,4 is 168.000 at the 3,8 per mille state rate that ByYear gives 2012.
TEST(Letture, ResultsIgnoreTheProcessLocale) {
    for (const char* locale : {"C", "it_IT.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        const auto r = CalcolaIMU(Immobile(0, "1.000,00", "10,6", 2012));
        EXPECT_EQ(r->Label8, "1.780,80") << locale;
        EXPECT_EQ(TestoNumero(r->QuotaStatoAnno), "638,4") << locale;
        EXPECT_EQ(CalcolaScaglioni("1.000,00", "7,6")->Label4[0], "7,6/1000") << locale;
    }
    // The last locale set would otherwise stay in force for every test run after this one.
    std::setlocale(LC_ALL, "C");
}

}  // namespace
