/*
 * Exercises the pure calculation behind the late-payment window. Calcola takes an Ingresso of two
 * Colonna values: the June instalment (acconto) and the December one (saldo). Each holds a due
 * amount, a paid amount, a payment date and a correction date, as the text the boxes show. It
 * returns an Esito carrying either a Rifiuto or a Risultato of formatted strings. The tests pin
 * the worked results, the penalty tiers, the half-to-even rounding of the grand total, which
 * refusal wins when several apply, and how amount text is normalised.
 */
#include "latepayment/CalcoloRavvedimento.h"

#include <gtest/gtest.h>

using namespace CalcoloRavvedimento;

namespace {

// A December column with nothing due; its empty payment date is accepted, so only the June column
// counts.
const Colonna kNulla{"0,00", "0,00", "", "16/12/2026"};

// Builds an input in which only the June column is computed, the December one being kNulla.
Ingresso Acconto(Colonna c) {
    return {std::move(c), kNulla};
}

// A refusal is recorded as a non-fatal failure showing its message, and the result is still
// returned so the case's comparisons still run.
Risultato Calcolato(const Ingresso& i) {
    const Esito e = Calcola(i);
    EXPECT_FALSE(e.rifiuto) << (e.rifiuto ? e.rifiuto->messaggio : "");
    return e.risultato;
}

}  // namespace

namespace CalcoloRavvedimento {
// Lets gtest print a Rifiuto when a comparison fails: the icon as its integer value and the focus
// box as "Text" followed by the enumerator value plus one.
void PrintTo(const Rifiuto& r, std::ostream* os) {
    *os << r.messaggio << " icon " << static_cast<int>(r.icona) << " focus Text"
        << static_cast<int>(r.fuoco) + 1 << (r.abilitaFuoco ? " enabled" : "");
}
}  // namespace CalcoloRavvedimento

// A column with nothing due yields an all-empty RisultatoColonna, while a fully paid one shows
// "0,00" throughout. In the first case 500,00 is 30 days late: the sanction 18,75 is 3,75% of
// 500,00, and the column total is 500,00 + 18,75 + 1,03 = 519,78. The grand total rounds to
// 520,00, while a 2006 payment date keeps 519,78.
TEST(CalcoloRavvedimento, WorkedExamples) {
    const struct {
        const char* caso;
        Ingresso ingresso;
        RisultatoColonna acconto;
        RisultatoColonna saldo;
        const char* totale;
    } casi[] = {
        {"30 days late, nothing paid",
         Acconto({"500,00", "0,00", "16/06/2014", "16/07/2014"}),
         {"500,00", "18,75", "1,03", "519,78"},
         {},
         "520,00"},
        {"19 days late after a partial payment",
         Acconto({"1.000,00", "400,00", "01/07/2014", "20/07/2014"}),
         {"600,00", "18,00", "0,78", "618,78"},
         {},
         "619,00"},
        {"paid in full",
         Acconto({"250,00", "250,00", "16/06/2014", "16/07/2014"}),
         {"0,00", "0,00", "0,00", "0,00"},
         {},
         "0,00"},
        {"corrected on the payment day",
         Acconto({"1.000,00", "0,00", "16/06/2014", "16/06/2014"}),
         {"1.000,00", "2,00", "0,00", "1.002,00"},
         {},
         "1.002,00"},
        {"December alone",
         {{"0,00", "0,00", "", "16/12/2026"}, {"500,00", "0,00", "16/12/2014", "15/01/2015"}},
         {},
         {"500,00", "18,75", "1,03", "519,78"},
         "520,00"},
        {"both instalments",
         {{"500,00", "0,00", "16/06/2014", "16/07/2014"},
          {"300,00", "0,00", "16/12/2013", "31/12/2013"}},
         {"500,00", "18,75", "1,03", "519,78"},
         {"300,00", "9,00", "0,31", "309,31"},
         "829,00"},
        {"payments up to 2006 keep the cents",
         Acconto({"500,00", "0,00", "16/06/2006", "16/07/2006"}),
         {"500,00", "18,75", "1,03", "519,78"},
         {},
         "519,78"},
        // The grand total adds the totals as shown: 2,505 shows 2,51 twice.
        {"shown totals are added",
         {{"2,50", "0,00", "16/06/2006", "16/06/2006"},
          {"2,50", "0,00", "16/12/2006", "16/12/2006"}},
         {"2,50", "0,01", "0,00", "2,51"},
         {"2,50", "0,01", "0,00", "2,51"},
         "5,02"},
        {"half a euro down to even",
         Acconto({"100,30", "0,00", "16/06/2014", "16/06/2014"}),
         {"100,30", "0,20", "0,00", "100,50"},
         {},
         "100,00"},
        {"half a euro up to even",
         Acconto({"101,30", "0,00", "16/06/2014", "16/06/2014"}),
         {"101,30", "0,20", "0,00", "101,50"},
         {},
         "102,00"},
        {"a 2006 payment with a rounded one: the mark of either column holds",
         {{"100,30", "0,00", "16/06/2006", "16/06/2006"},
          {"0,20", "0,00", "16/12/2014", "16/12/2014"}},
         {"100,30", "0,20", "0,00", "100,50"},
         {"0,20", "0,00", "0,00", "0,20"},
         "101,00"},
        // Beyond 16 bits: a delay of decades and a total above 32767 euro.
        {"large amounts and delays",
         Acconto({"100.000,00", "0,00", "16/06/2007", "16/06/2097"}),
         {"100.000,00", "3.750,00", "225.157,53", "328.907,53"},
         {},
         "328.908,00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const Risultato r = Calcolato(c.ingresso);
        EXPECT_EQ(r.acconto, c.acconto);
        EXPECT_EQ(r.saldo, c.saldo);
        EXPECT_EQ(r.totaleDaVersare, c.totale);
    }
}

// On a 1.000,00 debt the sanction is 2,00 (0,2%) under 15 days late, 30,00 (3%) from 15 to 29 days
// and 37,50 (3,75%) from 30 days on, a flat rate rather than one per day.
TEST(CalcoloRavvedimento, PenaltyTierByDaysLate) {
    const struct {
        const char* ravvedimento;
        const char* sanzione;
    } casi[] = {
        {"30/06/2014", "2,00"},   // 14 days
        {"01/07/2014", "30,00"},  // 15
        {"15/07/2014", "30,00"},  // 29
        {"16/07/2014", "37,50"},  // 30
        {"16/06/2015", "37,50"},  // a year: the rate applies once
    };
    for (const auto& c : casi) {
        const Risultato r = Calcolato(Acconto({"1.000,00", "0,00", "16/06/2014", c.ravvedimento}));
        EXPECT_EQ(r.acconto.sanzione, c.sanzione) << c.ravvedimento;
    }
    // Zero or negative days fall into the lowest tier, the same 0.2 a 14-day delay gets; the
    // double is compared exactly.
    EXPECT_EQ(AliquotaSanzione(-3), 0.2);
    EXPECT_EQ(AliquotaSanzione(0), 0.2);
}

// EuroArrotondatiPari takes cents and returns whole euros, ties going to the even euro: 10050
// gives 100, 10150 gives 102, 50 gives 0 and -150 gives -2, while 10049 and 10051 go to the nearer
// euro.
TEST(CalcoloRavvedimento, GrandTotalRoundsHalfToEven) {
    const struct {
        std::int64_t centesimi;
        std::int64_t euro;
    } casi[] = {{10050, 100}, {10150, 102}, {10049, 100}, {10051, 101},
                {0, 0},       {50, 0},      {150, 2},     {-150, -2}};
    for (const auto& c : casi) EXPECT_EQ(EuroArrotondatiPari(c.centesimi), c.euro) << c.centesimi;
}

// Each case starts from a valid pair and breaks one or more fields; where several breaks would
// each be refused, the expected Rifiuto shows which check runs first. The numbered checks are the
// four dates in box order, then a missing payment date where an amount is due, then a paid amount
// above the due one, June before December each time.
TEST(CalcoloRavvedimento, RefusalsInOrder) {
    const Colonna valida{"500,00", "0,00", "16/06/2014", "16/07/2014"};
    const Colonna validaSaldo{"500,00", "0,00", "16/12/2014", "15/01/2015"};
    const std::string data(MessaggioData);
    const std::string versata(MessaggioVersata);
    const std::string importo(MessaggioImporto);
    const std::string anteriore(MessaggioAnteriore);
    const auto E = IconaAvviso::Esclamazione;
    const auto I = IconaAvviso::Informazione;
    // Copies the valid pair, lets the lambda change either column and returns the altered input,
    // so each case lists only what it breaks.
    auto acc = [&](auto modifica) {
        Ingresso i{valida, validaSaldo};
        modifica(i.acconto, i.saldo);
        return i;
    };
    const struct {
        const char* caso;
        Ingresso ingresso;
        Rifiuto rifiuto;
    } casi[] = {
        {"1: June payment date not a date",
         acc([](Colonna& a, Colonna& s) {
             a.dataVersamento = "16/06/201 ";
             a.versata = "900,00";  // check 7 would fail too: the date comes first
             // A December correction date that is no date would be check 4; the June payment date
             // still wins.
             s.dataRavvedimento = "xx";
         }),
         {data, E, Casella::Text3, false}},
        {"1: even with nothing due in June",
         acc([](Colonna& a, Colonna&) {
             a.dovuta = "0,00";
             // The bare mask of an untouched date box is refused as no date even with nothing due,
             // unlike the empty text accepted in ColumnsWithNothingDueNeedNoDates.
             a.dataVersamento = "  /  /    ";
         }),
         {data, E, Casella::Text3, false}},
        {"2: June correction date",
         acc([](Colonna& a, Colonna& s) {
             a.dataRavvedimento = "31/06/2014";
             // Check 3 would refuse this December payment date, but the June correction date comes
             // first.
             s.dataVersamento = "xx";
         }),
         {data, E, Casella::Text4, false}},
        {"3: December payment date",
         acc([](Colonna&, Colonna& s) {
             s.dataVersamento = "1/1";
             s.dataRavvedimento = "xx";
         }),
         {data, E, Casella::Text7, false}},
        {"4: December correction date",
         acc([](Colonna&, Colonna& s) { s.dataRavvedimento = "16/12/2O14"; }),
         {data, E, Casella::Text8, false}},
        {"unreadable June due amount",
         acc([](Colonna& a, Colonna&) { a.dovuta = "abc"; }),
         {importo, E, Casella::Text1, false}},
        {"unreadable December paid amount",
         acc([](Colonna&, Colonna& s) { s.versata = "1,2,3"; }),
         {importo, E, Casella::Text6, false}},
        {"malformed June paid amount",
         acc([](Colonna& a, Colonna&) { a.versata = "100.50"; }),
         {importo, E, Casella::Text2, false}},
        {"5: June due without a payment date",
         acc([](Colonna& a, Colonna& s) {
             a.dovuta = "0,50";
             a.dataVersamento = "";
             // December also has an amount due and no payment date, which is check 6; June's check
             // 5 comes first, and abilitaFuoco is set because the window opens with the
             // payment-date boxes disabled.
             s.dataVersamento = "";
         }),
         {data, E, Casella::Text3, true}},
        {"6: December due without a payment date",
         acc([](Colonna&, Colonna& s) { s.dataVersamento = ""; }),
         {data, E, Casella::Text7, true}},
        {"June due without a correction date",
         acc([](Colonna& a, Colonna&) { a.dataRavvedimento = " "; }),
         {data, E, Casella::Text4, false}},
        {"December due without a correction date",
         acc([](Colonna&, Colonna& s) { s.dataRavvedimento = ""; }),
         {data, E, Casella::Text8, false}},
        {"7: June paid above due",
         acc([](Colonna& a, Colonna& s) {
             a.versata = "500,01";
             // 600,00 paid against 500,00 due in December is check 8; June's check 7 comes first.
             s.versata = "600,00";
         }),
         {versata, I, Casella::Text2, false}},
        {"7: paid with nothing due",
         acc([](Colonna& a, Colonna&) {
             a.dovuta = "0,00";
             // A payment with nothing due counts as paid above due, not as a column to skip.
             a.versata = "1,00";
         }),
         {versata, I, Casella::Text2, false}},
        {"8: December paid above due",
         acc([](Colonna&, Colonna& s) { s.versata = "1.000,00"; }),
         {versata, I, Casella::Text6, false}},
        {"June correction before the payment",
         acc([](Colonna& a, Colonna&) {
             a.versata = "100,00";
             a.dataVersamento = "20/06/2014";
             a.dataRavvedimento = "19/06/2014";
         }),
         {anteriore, E, Casella::Text4, false}},
        {"December correction before the payment",
         acc([](Colonna&, Colonna& s) {
             // One cent paid turns the early correction date into a refusal about the payment
             // rather than about the deadline.
             s.versata = "0,01";
             s.dataRavvedimento = "01/12/2014";
         }),
         {anteriore, E, Casella::Text8, false}},
        {"June correction before the deadline, nothing paid",
         acc([](Colonna& a, Colonna&) { a.dataRavvedimento = "15/06/2014"; }),
         {MessaggioPrimaDellaScadenza("16/06/2014"), I, Casella::Text4, false}},
        {"December correction before the deadline, nothing paid",
         acc([](Colonna&, Colonna& s) {
             // An empty paid amount counts as nothing paid, so the same dates give the
             // before-the-deadline message naming 16/12/2014, which is also this column's payment
             // date.
             s.versata = "";
             s.dataRavvedimento = "01/12/2014";
         }),
         {MessaggioPrimaDellaScadenza("16/12/2014"), I, Casella::Text8, false}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const Esito e = Calcola(c.ingresso);
        // ASSERT_TRUE leaves the test at the first accepted case, before the empty *e.rifiuto is
        // read.
        ASSERT_TRUE(e.rifiuto);
        EXPECT_EQ(*e.rifiuto, c.rifiuto);
    }
}

TEST(CalcoloRavvedimento, ColumnsWithNothingDueNeedNoDates) {
    // An empty December column, and dates the calculation would refuse for a computed one.
    const Risultato r =
        Calcolato({{"500,00", "0,00", "16/06/2014", "16/07/2014"}, {"0,00", "0,00", "", ""}});
    // A column with nothing due yields empty strings rather than "0,00".
    EXPECT_EQ(r.saldo, RisultatoColonna{});
    // A December correction date before its payment date is not refused when nothing is due there,
    // and the grand total is the June one alone.
    const Risultato r2 = Calcolato({{"500,00", "0,00", "16/06/2014", "16/07/2014"},
                                    {"0,00", "0,00", "20/12/2014", "01/12/2014"}});
    EXPECT_EQ(r2.totaleDaVersare, "520,00");
}

// ImportoUscita gives the text an amount box shows on leaving, ImportoNonZero whether it holds a
// non-zero amount. Readable amounts get "." thousand groups and two decimals; text with digits
// that is no amount comes back unchanged and counts as zero. "0,001" shows "0,00" yet counts as
// non-zero.
TEST(CalcoloRavvedimento, AmountBoxes) {
    const struct {
        const char* testo;
        const char* uscita;
        bool nonZero;
    } casi[] = {
        {"1.234", "1.234,00", true},
        {"1234,5", "1.234,50", true},
        {"0,00", "0,00", false},
        {"", "0,00", false},
        {"  7 ", "7,00", true},
        // "0,00" only for a text without a digit: a figure is never wiped.
        {"abc", "0,00", false},
        {",", "0,00", false},
        {"12,3,4", "12,3,4", false},
        {"0,001", "0,00", true},
        // "." only between groups of three: never another number, kept for "Calcola" to refuse.
        {"1000.50", "1000.50", false},
        {"33.5", "33.5", false},
        {"1.00", "1.00", false},
        {"1.234.567,8", "1.234.567,80", true},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(ImportoUscita(c.testo), c.uscita) << c.testo;
        EXPECT_EQ(ImportoNonZero(c.testo), c.nonZero) << c.testo;
    }
}
