// The archive record: its line, its fields and the checks before archiving.
#include "Esempi.h"
#include "calculation/SchedaImu.h"

using namespace esempi;

namespace {

// Fills the four registry fields that ControllaAnagrafica refuses when empty. In the record line
// the first three open it in the order Combo1, Combo3, Combo2, and lblCodCat closes it.
DatiCalcolo Anagrafica(DatiCalcolo d) {
    d.Combo1 = "CONTRIBUENTE PROVA";
    d.Combo3 = "VIA ROMA 1";
    d.Combo2 = "MILANO";
    d.lblCodCat = "F205";
    return d;
}

TEST(SchedaImu, LineOfTheMainHomeExample) {
    const auto d = Anagrafica(AbitazionePrincipale("1.000,00", "4", 2012));
    const auto r = CalcolaIMU(d);
    ASSERT_TRUE(r);
    // The expected line holds 34 fields joined by ";" with none after the last. Name, address,
    // municipality and year come first and the cadastral code last. Amounts keep the window's
    // format, 672,00, while other fields are bare numbers such as 236 and 3912.
    EXPECT_EQ(ComponiScheda(d, *r).Riga(),
              "CONTRIBUENTE PROVA;VIA ROMA 1;MILANO;2012;1.000,00;4;5;0;200;12;6;6;100;0;1;672,00;"
              "672,00;200,00;236,00;100,00;236,00;100,00;1;0;0;236;0;236;0;3912;0;0;0;F205");
}

// A rate typed with a comma, 10,6, is stored with a point. The State and municipality quotas keep
// the comma and drop a trailing zero: 638,4 rather than 638,40.
TEST(SchedaImu, SecondHomeStoresPointRateAndNumberTexts) {
    const auto d = Anagrafica(Immobile(0, "1.000,00", "10,6", 2012));
    const auto s = ComponiScheda(d, *CalcolaIMU(d));
    EXPECT_EQ(s.AliquotaImu, "10.6");
    EXPECT_EQ(s.QuotaStatoAnno, "638,4");
    EXPECT_EQ(s.QuotaComuneAcconto, "571,4");
    EXPECT_EQ(s.QuotaStatoAcconto, "319,2");
    EXPECT_EQ(s.QuotaComuneSaldo, "571,4");
    EXPECT_EQ(s.QuotaStatoSaldo, "319,2");
    EXPECT_EQ(s.CodTributoComune, "3918");
    EXPECT_EQ(s.CodTributoStato, "3919");
}

TEST(SchedaImu, FieldsFromTheTextsAsShown) {
    // The padded rate " 10,6 " comes out trimmed as 10.6 and the share 33,33 as 33.33. With both
    // instalment texts of the result emptied, their fields hold 0.00 rather than nothing.
    auto d = Anagrafica(Immobile(0, "1.000,00", " 10,6 ", 2013));
    d.Text9 = "33,33";
    d.Text5 = "5";
    d.Text6 = "0";
    d.chkFisso = true;
    auto r = *CalcolaIMUaccontoFisso(d);
    r.RataAcconto.clear();
    r.RataSaldo.clear();
    const auto s = ComponiScheda(d, r);
    EXPECT_EQ(s.AliquotaImu, "10.6");
    EXPECT_EQ(s.QuotaPossesso, "33.33");
    EXPECT_EQ(s.AccontoFisso, "1");
    EXPECT_EQ(s.RataAcconto, "0.00");
    EXPECT_EQ(s.RataSaldo, "0.00");
    EXPECT_EQ(s.AbitazionePrincipale, "0");
    EXPECT_EQ(s.TipologiaImmobile, "0");
}

TEST(SchedaImu, OptionsCode) {
    struct Caso {
        bool unica, inagibile, concordato;
        const char* atteso;
    } casi[] = {
        {false, false, false, "0"}, {true, false, false, "1"}, {false, true, false, "2"},
        {false, true, true, "2"},   {true, true, false, "3"},  {true, true, true, "3"},
        {false, false, true, "4"},  {true, false, true, "5"},
    };
    // Single payment adds 1, unfit 2 and agreed 4, but agreed counts only without unfit. So unfit
    // with agreed gives 2, all three give 3, and single with agreed gives 5.
    for (const auto& c : casi)
        EXPECT_EQ(CodiceOpzioni(c.unica, c.inagibile, c.concordato), c.atteso)
            << c.unica << c.inagibile << c.concordato;
    auto d = Anagrafica(Immobile(0, "1.000,00", "10,6", 2013));
    d.chkUnica = true;
    d.chkConcordato = true;
    EXPECT_EQ(ComponiScheda(d, *CalcolaIMU(d)).CodiceOpzioni, "5");
}

TEST(SchedaImu, LineToRecordAndBack) {
    const auto d = Anagrafica(AbitazionePrincipale("1.000,00", "4", 2012));
    const auto s = ComponiScheda(d, *CalcolaIMU(d));
    // Reading back the composed line gives an equal record, and the key is the first four fields,
    // taxpayer to year.
    EXPECT_EQ(SchedaImu::DaRiga(s.Riga()), s);
    EXPECT_EQ(s.Chiave(), "CONTRIBUENTE PROVA;VIA ROMA 1;MILANO;2012");

    // Fields past the end of a short line are empty; a longer line keeps its first 34.
    const auto corta = SchedaImu::DaRiga("A;B;C;2013;1.000,00");
    // The income is the fifth field of the short line; every later field, the cadastral code among
    // them, is empty.
    EXPECT_EQ(corta.RenditaCatastale, "1.000,00");
    EXPECT_EQ(corta.AliquotaImu, "");
    EXPECT_EQ(corta.CodiceCatastale, "");
    std::string lunga;
    // Builds "1;2;...;35". The record takes 1 as the taxpayer and 34 as the cadastral code, and
    // field 35 has no place.
    for (int i = 1; i <= 35; ++i) lunga += (i > 1 ? ";" : "") + std::to_string(i);
    const auto s35 = SchedaImu::DaRiga(lunga);
    EXPECT_EQ(s35.Contribuente, "1");
    EXPECT_EQ(s35.CodiceCatastale, "34");
}

// Accented letters, the euro sign, a comma, a blank and an empty text pass. The separator, line
// breaks, tab, DEL, U+0085, CJK characters and a byte that is not valid UTF-8 do not.
TEST(SchedaImu, TextsThatCannotBecomeFields) {
    for (const char* t : {"ROSSI", "NICOLÒ È €", " ", "", "VIA XX SETTEMBRE, 3"})
        EXPECT_TRUE(TestoArchiviabile(t)) << t;
    for (const char* t : {"A;B", "A\nB", "A\rB", "A\tB", "A\x7F", "A\xC2\x85", "漢字", "A\xFF"})
        EXPECT_FALSE(TestoArchiviabile(t)) << t;
    SchedaImu s = SchedaImu::DaRiga("A;B;C;2013");
    // A record made from a short line has only archivable fields, so ControllaScheda is false; a
    // line break in the address makes it true.
    EXPECT_FALSE(ControllaScheda(s));
    s.IndirizzoImmobile = "VIA\r\nROMA";
    EXPECT_TRUE(ControllaScheda(s));
}

TEST(ControllaAnagrafica, QuestionAndRefusalsInOrder) {
    struct Caso {
        const char* nome;
        void (*modifica)(DatiCalcolo&);
        const char* testo;
        const char* controllo;
    } casi[] = {
        {"nome vuoto", [](DatiCalcolo& d) { d.Combo1 = ""; },
         "Devi immettere il nome del contribuente.", "Combo1"},
        {"indirizzo vuoto", [](DatiCalcolo& d) { d.Combo3 = ""; },
         "Devi immettere l'indirizzo dell'immobile.", "Combo3"},
        {"comune vuoto", [](DatiCalcolo& d) { d.Combo2 = ""; },
         "Devi immettere il comune di ubicazione dell'immobile.", "Combo2"},
        {"codice vuoto", [](DatiCalcolo& d) { d.lblCodCat = ""; },
         "Devi immettere il codice catastale del comune.", "cmdCodCat"},
        {"tutto vuoto", [](DatiCalcolo& d) { d.Combo1 = d.Combo2 = d.Combo3 = d.lblCodCat = ""; },
         "Devi immettere il nome del contribuente.", "Combo1"},
    };
    // Each case uses the current year 2026, so no year question is asked. Blanking all four
    // reports the name first, since the checks run name, address, municipality, code, and a
    // missing code puts the focus on cmdCodCat.
    for (const auto& c : casi) {
        auto d = Anagrafica(Immobile(0, "1.000,00", "4", 2026));
        c.modifica(d);
        const auto esito = ControllaAnagrafica(d, 2026);
        EXPECT_FALSE(esito.domandaAnno) << c.nome;
        ASSERT_TRUE(esito.rifiuto) << c.nome;
        EXPECT_EQ(esito.rifiuto->testo, c.testo) << c.nome;
        EXPECT_EQ(esito.rifiuto->controllo, c.controllo) << c.nome;
        EXPECT_EQ(esito.rifiuto->icona, IconaMessaggio::Informazione) << c.nome;
    }

    // Year 2012 against the current 2026 yields only the question, with the focus on the year box
    // Text2.
    auto d = Anagrafica(Immobile(0, "1.000,00", "4", 2012));
    d.Combo1 = " ";  // a blank is not empty
    auto esito = ControllaAnagrafica(d, 2026);
    ASSERT_TRUE(esito.domandaAnno);
    EXPECT_EQ(esito.domandaAnno->testo, "L'anno indicato non è quello corrente, proseguo?");
    EXPECT_EQ(esito.domandaAnno->icona, IconaMessaggio::Domanda);
    EXPECT_TRUE(esito.domandaAnno->domanda);
    EXPECT_EQ(esito.domandaAnno->controllo, "Text2");
    EXPECT_FALSE(esito.rifiuto);
}

TEST(ControllaAnagrafica, SeparatorsAndLineBreaksAreRefused) {
    struct Caso {
        void (*modifica)(DatiCalcolo&);
        const char* controllo;
    } casi[] = {
        {[](DatiCalcolo& d) { d.Combo1 = "ROSSI;MARIO"; }, "Combo1"},
        {[](DatiCalcolo& d) { d.Combo3 = "VIA ROMA\n1"; }, "Combo3"},
        {[](DatiCalcolo& d) { d.Combo2 = "MILANO\x01"; }, "Combo2"},
        {[](DatiCalcolo& d) { d.Combo1 = "王"; }, "Combo1"},
        {[](DatiCalcolo& d) { d.lblCodCat = "F2;5"; }, "cmdCodCat"},
    };
    // Texts that cannot be archived are refused with an exclamation icon, where empty fields get
    // an information one.
    for (const auto& c : casi) {
        auto d = Anagrafica(Immobile(0, "1.000,00", "4", 2026));
        c.modifica(d);
        const auto esito = ControllaAnagrafica(d, 2026);
        ASSERT_TRUE(esito.rifiuto) << c.controllo;
        EXPECT_EQ(esito.rifiuto->controllo, c.controllo);
        EXPECT_EQ(esito.rifiuto->icona, IconaMessaggio::Esclamazione);
    }
}

}  // namespace
