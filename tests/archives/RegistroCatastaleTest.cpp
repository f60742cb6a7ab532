/*
 * Checks the cadastral register helpers against lines made by SchedaCatastale::Riga. The helpers
 * covered are the owner listing, the mapping from type and category to a kind, the fields taken
 * for the calculation, the CSV export and the category table. Because each record is written out
 * as a text line first, every function parses the same line format it reads from an archive.
 */
#include "archives/CelleCsv.h"
#include "archives/RegistroCatastale.h"
#include "archives/SchedaCatastale.h"

#include <gtest/gtest.h>

using namespace Catastale;

namespace {

// Leaves every field not passed at its default, and the two amounts default to empty so most rows
// carry no figure.
std::string Riga(const char* nome, const char* tipo, const char* comune, const char* ubicazione,
                 const char* rendita = "", const char* dominicale = "") {
    SchedaCatastale s;
    s.Nome = nome;
    s.Tipologia = tipo;
    s.Comune = comune;
    s.Ubicazione = ubicazione;
    s.RenditaCatastale = rendita;
    s.RedditoDominicale = dominicale;
    return s.Riga();
}

}  // namespace

TEST(RegistroCatastale, OwnerRowsByGroupThenListOrder) {
    const std::vector<std::string> righe = {
        Riga("ROSSI", "2", "ROMA", "Area"),
        Riga("ROSSI", "1", "ROMA", "Campo", "", "12,30"),
        Riga("Rossi", "0", "ROMA", "Altro"),
        Riga("ROSSI", "0", "CASTELNUOVO DI PORTO", "Appartamento al piano terzo con box",
             "1.234,56"),
        Riga("ROSSI", "9", "ROMA", "Non elencato"),
    };
    // Names match exactly and case-sensitively, and the type 9 row is left out. Rows come type 0
    // first, then 1, then 2, in list order within a type, and indice keeps the position in righe.
    const auto elenco = RigheProprietario(righe, "ROSSI");
    ASSERT_EQ(elenco.size(), 3u);
    // The municipality is cut or padded to 12 characters and the location to 25, so "CASTELNUOVO
    // DI PORTO" becomes "CASTELNUOVO " and the location ends at "ter". An empty amount shows as "
    // ---".
    EXPECT_EQ(elenco[0].testo, "CASTELNUOVO ;Appartamento al piano ter;1.234,56;    ---");
    EXPECT_EQ(elenco[0].indice, 3);
    EXPECT_EQ(elenco[1].testo, "ROMA        ;Campo                    ;    ---;12,30");
    EXPECT_EQ(elenco[1].indice, 1);
    EXPECT_EQ(elenco[2].indice, 0);
    EXPECT_EQ(RigheProprietario(righe, "Rossi").size(), 1u);
    // Gives one entry per distinct name, with case kept apart.
    EXPECT_EQ(Proprietari(righe), (std::vector<std::string>{"ROSSI", "Rossi"}));
}

TEST(RegistroCatastale, KindOfPropertyFromTypeAndCategory) {
    struct Caso {
        const char* tipo;
        const char* categoria;
        int k;
    };
    for (const Caso& c : {
             // Type 1 gives 3 and type 2 gives 4 whatever the category, and only type 0 reads the
             // category. Codes match whole, so D/110 is not D/10 and a/10 gives 0, and type 3
             // gives -1.
             Caso{"1", "A/2", 3},
             Caso{"2", "", 4},
             Caso{"0", "A/10", 1},
             Caso{"0", "B/1", 5},
             Caso{"0", "C/3", 5},
             Caso{"0", "C/5", 5},
             Caso{"0", "C/1", 2},
             Caso{"0", "D/5", 8},
             Caso{"0", "D/10", 7},
             Caso{"0", "D/7", 6},
             Caso{"0", "D/15", 0},
             Caso{"0", "D/110", 0},
             Caso{"0", "C/6", 0},
             Caso{"0", "E/1", 0},
             Caso{"0", "", 0},
             Caso{"0", "a/10", 0},
             Caso{"3", "A/2", -1},
         })
        EXPECT_EQ(TipoImmobileDaCatasto(c.tipo, c.categoria), c.k) << c.tipo << c.categoria;
}

TEST(RegistroCatastale, RecordForTheCalculation) {
    SchedaCatastale s;
    s.Nome = "ROSSI";
    s.Comune = "ROMA";
    s.Ubicazione = "Via Po";
    s.Tipologia = "1";
    s.Categoria = "A/2";
    s.RenditaCatastale = "1.000,00";
    s.RedditoDominicale = "12,30";
    s.Possesso = "50%";
    // Type 1 takes the dominical income and type 2 the cadastral rent. The share loses its percent
    // sign, and the kind comes from TipoImmobileDaCatasto.
    EXPECT_EQ(PerCalcolo(s.Riga()), (DatiPerCalcolo{"ROSSI", "Via Po", "ROMA", "12,30", "50", 3}));
    s.Tipologia = "2";
    s.Possesso = "";
    // An empty share becomes "100".
    EXPECT_EQ(PerCalcolo(s.Riga()),
              (DatiPerCalcolo{"ROSSI", "Via Po", "ROMA", "1.000,00", "100", 4}));
    // Only one trailing percent sign is removed, and a leading one stays.
    EXPECT_EQ(TogliPercento("50%%"), "50%");
    EXPECT_EQ(TogliPercento("%5"), "%5");
}

TEST(RegistroCatastale, CsvHeaderThenFileOrderWithFormulaGuard) {
    SchedaCatastale s;
    s.Nome = "=SOMMA(A1)";
    s.Ubicazione = "Via Po, 1";
    s.RenditaCatastale = "1.234,56";
    s.Annotazioni = "uno\\due";
    // The header comes first, then one row per line in input order, so csv has one entry more than
    // the input.
    const auto csv = RigheCsv({s.Riga(), "b", "c"});
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0],
              "Nome,Comune,Ubicazione,Tipologia,Partita,Sezione,Foglio,Numero,Subalterno,"
              "Categoria,Classe,Vani,Metri,Possesso,Rendita catastale,Renddito agrario,Reddito "
              "domenicale,Annotazioni");
    // The leading "=" gets an apostrophe, the location holding a comma is quoted, "1.234,56"
    // becomes 1234.56 and the backslash is written as is.
    EXPECT_EQ(csv[1], "'=SOMMA(A1),,\"Via Po, 1\",,,,,,,,,,,,1234.56,,,uno\\due");
    EXPECT_EQ(csv[2], "b");
    for (const char* pericolo : {"+1", "-1", "@x"})
        EXPECT_EQ(RigheCsv({pericolo})[1], std::string("'") + pericolo);
}

// A spreadsheet may run a cell as a formula also after a TAB or a CR; a line break inside a cell
// ends the row unless the cell is quoted, and the guarded text would then start a row of its own.
TEST(RegistroCatastale, CsvCellsThatASpreadsheetWouldRun) {
    const struct {
        const char* testo;
        const char* cella;
    } casi[] = {
        {"=1+1", "'=1+1"},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@SOMMA(A1)", "'@SOMMA(A1)"},
        {"\t=1+1", "'\t=1+1"},
        {"\t", "'\t"},
        {"\r=1+1", "\"'\r=1+1\""},
        {"\r\n=1+1", "\"'\r\n=1+1\""},
        {"uno\ndue", "\"uno\ndue\""},
        {"1=1", "1=1"},
        {"a\t=1", "a\t=1"},
        {"", ""},
    };
    // Only the first character triggers the apostrophe, so "1=1" and "a\t=1" stay as they are. A
    // CR or LF puts quotes around the guarded text.
    for (const auto& c : casi) EXPECT_EQ(CellaCsv(c.testo), c.cella) << c.testo;
}

// A spreadsheet opening the file reads "1.000.00" as text and splits "Via Roma, 5" in two.
TEST(RegistroCatastale, CsvCellsAsSpreadsheetsReadThem) {
    SchedaCatastale s;
    s.Nome = "Bianchi \"Pino\"";
    s.Comune = "ROMA";
    s.Ubicazione = "Via Roma, 5";
    s.Tipologia = "0";
    s.Partita = "12,3";
    s.Foglio = "4.5";
    s.Categoria = "A/2";
    s.Vani = "5,5";
    s.Metri = "1.200";
    s.Possesso = "33,33%";
    s.RenditaCatastale = "1.000,00";
    s.RedditoAgrario = "circa 1,5";
    s.RedditoDominicale = "1.234.567,89";
    s.Annotazioni = "=1+1, poi\\altro";
    // Inner quotes are doubled. Vani, Metri, Possesso and the amounts go through NumeroCsv, while
    // Partita, Foglio and the text amount stay as typed and are quoted only when they hold a
    // comma.
    EXPECT_EQ(RigheCsv({s.Riga()})[1],
              "\"Bianchi \"\"Pino\"\"\",ROMA,\"Via Roma, 5\",0,\"12,3\",,4.5,,,A/2,,5.5,1200,"
              "33.33%,1000.00,\"circa 1,5\",1234567.89,\"'=1+1, poi\\altro\"");

    const struct {
        const char* testo;
        std::optional<std::string> numero;
    } numeri[] = {
        {"1.000,00", "1000.00"},
        {"0,50", "0.50"},
        {"100", "100"},
        {"123.456.789", "123456789"},
        {"50%", "50%"},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"1234.567", std::nullopt},
        {"1.2345,00", std::nullopt},
        {"1,000.00", std::nullopt},
        {",5", std::nullopt},
        {"5,", std::nullopt},
        {"5,5,5", std::nullopt},
        {"-5,00", std::nullopt},
        {" 5", std::nullopt},
        {"%", std::nullopt},
    };
    // Accepts digits in dot-separated groups of exactly three, an optional comma decimal part and
    // a trailing percent, so "1.000,00" becomes "1000.00". A sign, a space, an empty side of the
    // comma or a wrong grouping gives nullopt.
    for (const auto& n : numeri) EXPECT_EQ(NumeroCsv(n.testo), n.numero) << n.testo;
}

TEST(Categorie, FiftyOneRowsAndCodes) {
    const auto& righe = RigheCategorie();
    ASSERT_EQ(righe.size(), 51u);
    // Blank rows separate the A, B, C, D and E groups of 11, 8, 7, 12 and 9 codes, which with the
    // 4 blanks make 51.
    for (int separatore : {11, 20, 28, 41})
        EXPECT_EQ(righe[static_cast<std::size_t>(separatore)], "");
    struct Caso {
        int riga;
        const char* codice;
    };
    for (const Caso& c : {Caso{0, "A/1"}, Caso{9, "A/10"}, Caso{10, "A/11"}, Caso{12, "B/1"},
                          Caso{19, "B/8"}, Caso{21, "C/1"}, Caso{29, "D/1"}, Caso{38, "D/10"},
                          Caso{40, "D/12"}, Caso{42, "E/1"}, Caso{50, "E/9"}, Caso{11, ""},
                          Caso{20, ""}, Caso{28, ""}, Caso{41, ""}, Caso{-1, ""}, Caso{51, ""}}) {
        // Separators and rows outside 0..50 give an empty code, and every other row starts with
        // its code and a TAB.
        EXPECT_EQ(CodiceSelezionato(c.riga), c.codice) << c.riga;
        if (*c.codice) {
            EXPECT_TRUE(
                righe[static_cast<std::size_t>(c.riga)].starts_with(std::string(c.codice) + "\t"));
        }
    }
    EXPECT_EQ(righe[38],
              "D/10\tFabbricati per funzioni produttivi connesse alle attività agricole");
}
