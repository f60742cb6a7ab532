/*
 * Tests CompilazioneF24 without files: NomeBaseF24 builds file names, and PianoCompilazione turns
 * rows, a row count, the form kind and the payer into sheets of FDF entries. Each FoglioF24 holds
 * a suffix and an ordered list of name and value entries, which Valore and Presente search by
 * name. The tests pin the exact writing order, the split across sheets, where the main-home
 * instalment and the deduction go, the simplified form's own boxes, and short or empty input.
 */
#include "f24/CompilazioneF24.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace CompilazioneF24;

// Three rows in Rome: municipality, X, empty, properties, tax code, year, amount. The summary's
// second field, 100, becomes the detrazione value.
const std::vector<std::string> kEsempio = {"H501;X;;1;3912;2013;150", "H501;X;;2;3918;2013;300",
                                           "H501;X;;2;3919;2013;200", "1;100;650;"};

SchedaF24 Pagatore() {
    SchedaF24 p;
    p.CodiceFiscale = "RSSMRA80A01H501U";
    p.Cognome = "ROSSI";
    p.Nome = "MARIO";
    p.DataNascita = "01/02/1980";
    p.Sesso = "M";
    p.ComuneNascita = "ROMA";
    p.ProvinciaNascita = "RM";
    p.ComuneDomicilio = "MILANO";
    p.ProvinciaDomicilio = "MI";
    p.Indirizzo = "VIA PO 1";
    p.Delega = "BANCA";
    p.Agenzia = "CENTRO";
    p.ProvinciaAgenzia = "MI";
    p.Iban = "IT60X0542811101000000123456";
    return p;
}

// Returns the first entry of that name, or the sentinel "<assente>" when the sheet has none;
// Presente tests for that sentinel.
std::string Valore(const FoglioF24& f, const std::string& nome) {
    const auto it = std::find_if(f.campi.begin(), f.campi.end(),
                                 [&](const CampoFdf& c) { return c.nome == nome; });
    return it == f.campi.end() ? "<assente>" : it->valore;
}

bool Presente(const FoglioF24& f, const std::string& nome) {
    return Valore(f, nome) != "<assente>";
}

// Each tax code becomes a row in Rome with one property and an amount of 10, followed by the given
// summary.
std::vector<std::string> Righe(const std::vector<std::string>& codici,
                               const std::string& riepilogo) {
    std::vector<std::string> r;
    for (const auto& c : codici) r.push_back("H501;X;;1;" + c + ";2013;10");
    r.push_back(riepilogo);
    return r;
}

// The kind 0, 1 or 2 selects acconto, saldo or unico, and any other value leaves the part empty.
// In the last case, slash, backslash, colon and the leading dot become '-'.
TEST(CompilazioneF24, BaseName) {
    EXPECT_EQ(NomeBaseF24("ROSSI MARIO", "H501", 0, "2013"),
              "f24imu_ROSSI MARIO_H501_acconto_2013");
    EXPECT_EQ(NomeBaseF24("A", "B", 1, "2012"), "f24imu_A_B_saldo_2012");
    EXPECT_EQ(NomeBaseF24("A", "B", 2, "2012"), "f24imu_A_B_unico_2012");
    EXPECT_EQ(NomeBaseF24("A", "B", 7, "2012"), "f24imu_A_B__2012");
    EXPECT_EQ(NomeBaseF24("../..\\X:Y", "H501", 0, "2013"), "f24imu_-.-..-X-Y_H501_acconto_2013");
}

// The exact order of the entries is checked. First come the bank, then the tax code one character
// a box, then the names and the birth date one digit a box (01/02/1980 gives g1..a4). Sex, places
// and provinces (split into two letters) follow, then the IBAN without "IT", then each row, and
// the deduction last.
TEST(CompilazioneF24, NormalFormOfOneSheetInWritingOrder) {
    const auto fogli = PianoCompilazione(kEsempio, 3, false, false, Pagatore());
    ASSERT_EQ(fogli.size(), 1u);
    const FoglioF24& f = fogli[0];
    EXPECT_EQ(f.suffisso, "");
    EXPECT_FALSE(f.semplificato);
    std::vector<CampoFdf> attesi = {{"delega", "BANCA"}, {"agenzia", "CENTRO"}, {"prov", "MI"}};
    const std::string cf = "RSSMRA80A01H501U";
    for (std::size_t i = 0; i < cf.size(); ++i)
        attesi.push_back({"cf" + std::to_string(i + 1), std::string(1, cf[i])});
    const std::vector<CampoFdf> resto = {
        {"cognome", "ROSSI"}, {"nome", "MARIO"}, {"g1", "0"},
        {"g2", "1"},          {"m1", "0"},       {"m2", "2"},
        {"a1", "1"},          {"a2", "9"},       {"a3", "8"},
        {"a4", "0"},          {"sesso", "M"},    {"comune", "ROMA"},
        {"prona1", "R"},      {"prona2", "M"},   {"comunedom", "MILANO"},
        {"prodom1", "M"},     {"prodom2", "I"},  {"indirizzo", "VIA PO 1"}};
    attesi.insert(attesi.end(), resto.begin(), resto.end());
    // The 25 characters left after "IT", one per box.
    const std::string iban = "60X0542811101000000123456";
    for (std::size_t i = 0; i < 25; ++i)
        attesi.push_back({"iban" + std::to_string(i + 1), std::string(1, iban[i])});
    // Each row writes its municipality code a letter a box (coca r1..r4), then the other boxes.
    // Only row 1, the one with tax code 3912, gets a rata entry, "0101".
    const std::vector<CampoFdf> righe = {
        {"coca11", "H"},    {"coca12", "5"},    {"coca13", "0"},    {"coca14", "1"},
        {"acc1", "X"},      {"sal1", ""},       {"immobili1", "1"}, {"cotri1", "3912"},
        {"anno1", "2013"},  {"imu1", "150"},    {"rata1", "0101"},  {"coca21", "H"},
        {"coca22", "5"},    {"coca23", "0"},    {"coca24", "1"},    {"acc2", "X"},
        {"sal2", ""},       {"immobili2", "2"}, {"cotri2", "3918"}, {"anno2", "2013"},
        {"imu2", "300"},    {"coca31", "H"},    {"coca32", "5"},    {"coca33", "0"},
        {"coca34", "1"},    {"acc3", "X"},      {"sal3", ""},       {"immobili3", "2"},
        {"cotri3", "3919"}, {"anno3", "2013"},  {"imu3", "200"},    {"detrazione", "100"}};
    attesi.insert(attesi.end(), righe.begin(), righe.end());
    EXPECT_EQ(f.campi, attesi);
}

TEST(CompilazioneF24, EmptyBoxes) {
    SchedaF24 vuoto;
    // The blank date mask; g1 then holds its blank, as the existing comment notes.
    vuoto.DataNascita = "  /  /    ";
    const auto f = PianoCompilazione(kEsempio, 3, false, false, vuoto)[0];
    // An empty tax code writes no cf box, while the IBAN boxes are written empty.
    EXPECT_FALSE(Presente(f, "cf1"));
    for (int i = 1; i <= 25; ++i) EXPECT_EQ(Valore(f, "iban" + std::to_string(i)), "");
    EXPECT_EQ(Valore(f, "g1"), " ");  // trimmed to empty by the writer
    EXPECT_EQ(Valore(f, "sesso"), "");
    // A legal entity's eleven digits fill cf1 to cf11.
    vuoto.CodiceFiscale = "01234567890";
    const auto e = PianoCompilazione(kEsempio, 3, false, false, vuoto)[0];
    EXPECT_EQ(Valore(e, "cf11"), "0");
    EXPECT_FALSE(Presente(e, "cf12"));
}

TEST(CompilazioneF24, FourRowsOneSheetFiveRowsTwo) {
    // Normal form: four rows fit one sheet, five take two. The simplified form keeps nine on one.
    EXPECT_FALSE(DueFogli(false, 4));
    EXPECT_TRUE(DueFogli(false, 5));
    EXPECT_FALSE(DueFogli(true, 9));
    const auto quattro = PianoCompilazione(Righe({"3912", "3918", "3919", "3914"}, "1;50;90;"), 4,
                                           false, false, Pagatore());
    ASSERT_EQ(quattro.size(), 1u);
    EXPECT_EQ(Valore(quattro[0], "cotri4"), "3914");

    // The summary "2;50" has no trailing field. Rows 1 to 4 fill the first sheet and row 5 starts
    // the second.
    const auto cinque = PianoCompilazione(Righe({"3912", "3930", "3925", "3918", "3919"}, "2;50"),
                                          5, false, false, Pagatore());
    ASSERT_EQ(cinque.size(), 2u);
    EXPECT_EQ(cinque[0].suffisso, "_1");
    EXPECT_EQ(cinque[1].suffisso, "_2");
    EXPECT_EQ(Valore(cinque[0], "cotri4"), "3918");
    EXPECT_EQ(Valore(cinque[1], "cotri1"), "3919");  // row 5 is row 1 of the second sheet
    EXPECT_FALSE(Presente(cinque[1], "cotri2"));
    EXPECT_EQ(Valore(cinque[0], "detrazione"), "50");
    EXPECT_FALSE(Presente(cinque[1], "detrazione"));
    EXPECT_EQ(Valore(cinque[1], "delega"), "BANCA");  // every sheet has the payer
}

TEST(CompilazioneF24, MainHomeRowsAndDeduction) {
    const auto f = PianoCompilazione(kEsempio, 3, false, false, Pagatore())[0];
    // Row 1 is the only 3912 row, so only it gets the instalment.
    EXPECT_EQ(Valore(f, "rata1"), "0101");
    EXPECT_FALSE(Presente(f, "rata2"));

    // Two sheets of several municipalities whose only main home is row 6.
    const auto due =
        PianoCompilazione(Righe({"3918", "3919", "3918", "3919", "3918", "3912"}, "2;80"), 6, false,
                          true, Pagatore());
    EXPECT_FALSE(Presente(due[0], "detrazione"));
    EXPECT_EQ(Valore(due[1], "detrazione"), "80");
    EXPECT_EQ(Valore(due[1], "rata2"), "0101");
}

TEST(CompilazioneF24, SimplifiedForm) {
    // Five simplified rows on several municipalities fit one sheet with suffix "_s". The deduction
    // is written by row: with 3912 on rows 2 and 5, only detrazione5 holds it.
    const auto piu = PianoCompilazione(Righe({"3918", "3912", "3919", "3918", "3912"}, "2;70"), 5,
                                       true, true, Pagatore());
    ASSERT_EQ(piu.size(), 1u);
    const FoglioF24& f = piu[0];
    EXPECT_EQ(f.suffisso, "_s");
    EXPECT_TRUE(f.semplificato);
    EXPECT_EQ(Valore(f, "detrazione5"), "70");
    EXPECT_FALSE(Presente(f, "detrazione2"));
    EXPECT_FALSE(Presente(f, "detrazione1"));
    // The simplified form writes no domicile or address entries.
    for (const char* assente : {"comunedom", "prodom1", "prodom2", "indirizzo"})
        EXPECT_FALSE(Presente(f, assente)) << assente;
    // Each row r gets el r1 "E" and el r2 "L" after its other entries; the position checks below
    // confirm the order.
    EXPECT_EQ(Valore(f, "el51"), "E");
    EXPECT_EQ(Valore(f, "el52"), "L");
    // The el entries follow the row's other entries.
    const auto pos = [&](const std::string& n) {
        return std::find_if(f.campi.begin(), f.campi.end(),
                            [&](const CampoFdf& c) { return c.nome == n; }) -
               f.campi.begin();
    };
    EXPECT_LT(pos("rata2"), pos("el21"));
    EXPECT_LT(pos("imu1"), pos("el11"));

    // No 3912 row among several municipalities: no detrazione entry is written at all.
    const auto senzaAbitazione =
        PianoCompilazione(Righe({"3918", "3919"}, "1;;40;"), 2, true, true, Pagatore());
    for (int k = 1; k <= 10; ++k)
        EXPECT_FALSE(Presente(senzaAbitazione[0], "detrazione" + std::to_string(k)));

    // The same rows on one municipality do write detrazione1, empty because the summary's
    // deduction field is empty.
    const auto uno =
        PianoCompilazione(Righe({"3918", "3919"}, "1;;40;"), 2, true, false, Pagatore());
    EXPECT_EQ(Valore(uno[0], "detrazione1"), "");
}

TEST(CompilazioneF24, ShortHandOverIsReadAsFarAsItGoes) {
    // The count says four rows but only the summary is there. No row is written, and the empty
    // second field gives an empty deduction.
    const std::vector<std::string> soloRiepilogo = {"1;;0;"};
    const auto f = PianoCompilazione(soloRiepilogo, 4, false, false, Pagatore());
    ASSERT_EQ(f.size(), 1u);
    EXPECT_FALSE(Presente(f[0], "cotri1"));
    EXPECT_EQ(Valore(f[0], "detrazione"), "");
    // No rows at all still give one sheet, here simplified with suffix "_s".
    EXPECT_EQ(PianoCompilazione({}, 0, true, false, Pagatore())[0].suffisso, "_s");
}

}  // namespace
