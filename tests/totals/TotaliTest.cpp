/*
 * Checks ArchivioTotali on imu.dat lines built with Scheda: each case turns its records into
 * lines, asks for ROSSI MARIO's totals for a municipality and year, and compares the named
 * captions, looked up by name through VociEtichette. Further tests cover the reading of amounts
 * and years, the naming of homonymous towns against a TabellaComuni, and the rule that enables the
 * F24 buttons from the total and the number of memorised municipalities.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Schede.h"
#include "frame/TabellaComuni.h"
#include "totals/ArchivioTotali.h"
#include "totals/LetturaArchivio.h"
#include "totals/Totali.h"

using namespace Totali;

namespace {

// Finds the caption through the member pointer of the entry with that name; an unknown name fails
// the test and compares as empty.
std::string Etichetta(const EtichetteTotali& e, const std::string& nome) {
    for (const auto& v : VociEtichette()) {
        if (nome == v.nome) return e.*v.campo;
    }
    ADD_FAILURE() << "no label " << nome;
    return {};
}

// Land, kind 3, whose instalments are all municipality share, given as the texts of fields 26 and
// 28 of the record.
Scheda Terreno(std::string c26, std::string c28) {
    Scheda s;
    s.tipo = "3";
    s.rata1 = c26;
    s.rata2 = c28;
    s.comune1 = c26;
    s.comune2 = c28;
    return s;
}

// A building of the given kind and year with instalments all to the municipality and an optional
// State share of the advance, field 27.
Scheda GruppoD(std::string tipo, std::string anno, std::string c26, std::string c28,
               std::string s27 = "0") {
    Scheda s;
    s.tipo = tipo;
    s.anno = anno;
    s.rata1 = c26;
    s.rata2 = c28;
    s.comune1 = c26;
    s.comune2 = c28;
    s.stato1 = s27;
    return s;
}

// A building whose advance and balance are 100 each, 60 to the municipality and 40 to the State.
Scheda Fabbricato(std::string tipo, std::string principale, std::string anno = "2013") {
    Scheda s;
    s.tipo = tipo;
    s.principale = principale;
    s.anno = anno;
    s.rata1 = "100,00";
    s.rata2 = "100,00";
    s.comune1 = "60";
    s.stato1 = "40";
    s.comune2 = "60";
    s.stato2 = "40";
    return s;
}

// A kind 1 building with the given instalments; the municipality share is 1 where an instalment is
// given and 0 where it is "0.00".
Scheda Rate(std::string rata1, std::string rata2, std::string anno = "2013") {
    Scheda s = Fabbricato("1", "0", anno);
    s.rata1 = rata1;
    s.rata2 = rata2;
    s.comune1 = rata1 == "0.00" ? "0" : "1";
    s.comune2 = rata2 == "0.00" ? "0" : "1";
    return s;
}

struct Caso {
    const char* nome;
    std::vector<Scheda> schede;
    std::string anno;
    std::map<std::string, std::string> attese;
    int avviso = -1;  // -1: not checked
    std::string comune = "ROMA";
};

class Totali : public ::testing::TestWithParam<Caso> {};

TEST_P(Totali, Etichette) {
    const Caso& c = GetParam();
    std::vector<std::string> righe;
    for (const auto& s : c.schede) righe.push_back(s.Riga());
    // Only records of ROSSI MARIO for the case's municipality and year count; no town list is
    // given.
    const auto r = ArchivioTotali(righe, {}).Totali("ROSSI MARIO", c.comune, c.anno);
    for (const auto& [nome, testo] : c.attese)
        EXPECT_EQ(Etichetta(r.etichette, nome), testo) << nome;
    if (c.avviso >= 0) {
        // An avviso of 1 expects the minimum warning, 0 expects none.
        EXPECT_EQ(r.avvisoMinimo, c.avviso == 1);
    }
}

// Captions with no matching record: amounts 0,00, counts 0, lblStru1 and lblStru2 "---", every
// other caption "--".
std::map<std::string, std::string> Vuoto() {
    std::map<std::string, std::string> m;
    for (const char* n :
         {"Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label30", "Label29"})
        m[n] = "0,00";
    for (const char* n : {"lblNter", "lblNafa", "lblNpr", "lblNaltri", "lblNstru"}) m[n] = "0";
    for (const char* n : {"lblStru1", "lblStru2"}) m[n] = "---";
    for (const auto& v : VociEtichette()) {
        if (!m.count(v.nome)) m[v.nome] = "--";
    }
    return m;
}

// Its advance is unreadable and reads as zero, so beside Rate("20,00", ...) Label4 is 20 plus its
// balance of 100, that is 120.
Scheda Illeggibile() {
    Scheda s = Fabbricato("1", "0");
    s.rata1 = "cento";
    s.totale = "";
    return s;
}

// Land of 100,5 + 100,5 shows an advance of 101 and a balance of 100, the rounded total 201 less
// the advance, while group D of kind 7 shows 101 twice. Instalments of 100,49 and 100,49 give 100
// and 101 against a total of 201. A group D municipality share up to one euro shows "--", 1,01
// shows 1,00; kind 6 joins other buildings in 2012 and group D from 2013, and the minimum warning
// is raised at 12,00 but not at 12,01.
INSTANTIATE_TEST_SUITE_P(
    Esempi, Totali,
    ::testing::Values(
        Caso{"NessunaScheda", {}, "2013", Vuoto(), 1},
        Caso{"TerrenoArrotondato",
             {Terreno("100,5", "100,5")},
             "2013",
             {{"Label13", "101,00"}, {"Label18", "100,00"}, {"Label27", "201,00"},
              {"lblNter", "1"}, {"Label12", "--"}}},
        Caso{"GruppoDSenzaBilanciamento",
             {GruppoD("7", "2013", "100,5", "100,5")},
             "2013",
             {{"Label54", "101,00"}, {"Label56", "101,00"}, {"Label58", "201,00"},
              {"lblNstru", "1"}}},
        Caso{"RateDiGiugnoEDicembre",
             {Rate("100,49", "0.00"), Rate("0.00", "100,49")},
             "2013",
             {{"Label4", "200,98"}, {"Label6", "100,00"}, {"Label8", "101,00"},
              {"Label30", "201,00"}}},
        Caso{"GruppoDFinoAUnEuro",
             {GruppoD("8", "2013", "0,5", "0", "0,8"), GruppoD("8", "2013", "0,3", "0")},
             "2013",
             {{"Label54", "--"}, {"Label55", "1,00"}, {"Label58", "--"}}},
        Caso{"GruppoDUnEuroEsatto",
             {GruppoD("8", "2013", "1", "0")},
             "2013",
             {{"Label54", "--"}}},
        Caso{"GruppoDOltreUnEuro",
             {GruppoD("8", "2013", "1,01", "0")},
             "2013",
             {{"Label54", "1,00"}}},
        Caso{"GruppoDFinoAl2012",
             {GruppoD("7", "2012", "100,5", "100,5", "30")},
             "2012",
             {{"Label54", "101,00"}, {"Label55", "--"}, {"Label56", "101,00"},
              {"Label57", "--"}, {"Label59", "30,00"}}},
        Caso{"QuotaPiccolaNonETrattini",
             {Terreno("0,3", "0")},
             "2013",
             {{"Label13", "0,00"}, {"Label18", "--"}}},
        Caso{"Categoria6Nel2012",
             {Fabbricato("6", "0", "2012"), Fabbricato("7", "0", "2012")},
             "2012",
             {{"lblNaltri", "1"}, {"lblNstru", "1"}}},
        Caso{"Categoria6Nel2013",
             {Fabbricato("6", "0"), Fabbricato("8", "0")},
             "2013",
             {{"lblNaltri", "0"}, {"lblNstru", "2"}}},
        Caso{"AltriFabbricati",
             {Fabbricato("0", "0"), Fabbricato("2", "1"), Fabbricato("9", "0")},
             "2013",
             {{"lblNaltri", "3"}, {"lblNpr", "0"}, {"Label16", "180,00"}, {"Label38", "120,00"},
              {"Label21", "180,00"}, {"Label24", "360,00"}}},
        Caso{"AbitazionePrincipale",
             {Fabbricato("0", "1")},
             "2013",
             {{"lblNpr", "1"}, {"Label15", "100,00"}, {"Label20", "100,00"},
              {"Label25", "200,00"}, {"Label39", "--"}, {"Label12", "1"}, {"Label42", "--"}}},
        Caso{"ConteggiFinoAl2012",
             {Rate("10,00", "0.00", "2012"), Rate("0.00", "10,00", "2012"),
              Rate("0.00", "10,00", "2012")},
             "2012",
             {{"Label12", "1"}, {"Label42", "1"}, {"Label17", "2"}, {"Label47", "2"},
              {"Label28", "2"}, {"Label36", "2"}}},
        Caso{"ConteggiSoloDicembre2012",
             {Rate("0.00", "10,00", "2012")},
             "2012",
             {{"Label28", "1"}, {"Label36", "1"}}},
        Caso{"SoloDicembreDopo2012NonContato",
             {Rate("0.00", "50,00")},
             "2013",
             {{"Label12", "--"}, {"Label17", "--"}, {"Label21", "1,00"}}},
        Caso{"EtichetteNascoste",
             {Rate("1000,25", "10,00"), Rate("234,25", "0.00"), Terreno("0", "5")},
             "2013",
             {{"lblAltri1", "1234,5"}, {"lblAltri2", "10"}, {"lblAltriU", "1.244,50"},
              {"lblStru1", "---"}, {"lblTerre1", "--"}, {"lblTerre2", "5"}}},
        Caso{"DodiciEuroNonDovuti",
             {Rate("12,00", "0.00")},
             "2013",
             {{"Label4", "12,00"}},
             1},
        Caso{"DodiciEuroEUnCentesimo",
             {Rate("12,01", "0.00")},
             "2013",
             {{"Label4", "12,01"}},
             0},
        Caso{"ComuneSenzaRiguardoAlleMaiuscole",
             {Rate("10,00", "0.00"), [] {
                  // The record's municipality differs only in case from the "roma" asked for, yet
                  // its 5 adds to Label4, giving 15,00.
                  Scheda s = Rate("5,00", "0.00");
                  s.comune = "Roma";
                  return s;
              }()},
             "2013",
             {{"Label4", "15,00"}},
             -1,
             "roma"},
        Caso{"ContribuenteEAnnoEsatti",
             {Rate("10,00", "0.00"),
              [] {
                  // A name differing in case is not ROSSI MARIO's, so this 5 is left out.
                  Scheda s = Rate("5,00", "0.00");
                  s.contribuente = "Rossi Mario";
                  return s;
              }(),
              [] {
                  // A year with a trailing blank is not 2013, so Label4 stays 10,00.
                  Scheda s = Rate("7,00", "0.00");
                  s.anno = "2013 ";
                  return s;
              }()},
             "2013",
             {{"Label4", "10,00"}}},
        Caso{"ImportiIlleggibiliValgonoZero",
             {Rate("20,00", "0.00"), Illeggibile()},
             "2013",
             {{"Label4", "120,00"}, {"Label22", "--"}, {"lblNaltri", "2"}}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The broken 2013 record is counted unreadable once; its other-year copy, the empty line and the
// ";;;" line add nothing to the count, and its unreadable advance leaves Label4 at the good
// record's 20,00.
TEST(TotaliLetture, UnaRigaIlleggibileSiContaUnaVolta) {
    Scheda buona;
    buona.rata1 = "20,00";
    Scheda rotta;
    rotta.rata1 = "x";
    rotta.stato2 = "";
    Scheda altroAnno = rotta;
    altroAnno.anno = "2014";
    const std::vector<std::string> righe{buona.Riga(), rotta.Riga(), altroAnno.Riga(), "", ";;;"};
    const auto r = ArchivioTotali(righe, {}).Totali("ROSSI MARIO", "ROMA", "2013");
    EXPECT_EQ(r.righeIlleggibili, 1);
    EXPECT_EQ(r.etichette.Label4, "20,00");
}

// LeggiNumero takes a point as thousands separator, a comma as decimal, an exponent, a sign and
// surrounding blanks; empty text, letters, a lone comma, a bare exponent or two commas give no
// value.
TEST(TotaliLetture, TestiDeiNumeri) {
    const struct {
        const char* testo;
        std::optional<double> valore;
    } casi[] = {
        {"1.234,56", 1234.56}, {"0.00", 0.0},         {"123,456789", 123.456789},
        {"1,5E-05", 1.5e-05},  {" -3 ", -3.0},        {"+2,5", 2.5},
        {"", std::nullopt},    {"abc", std::nullopt}, {"12a", std::nullopt},
        {",", std::nullopt},   {"1E", std::nullopt},  {"1,2,3", std::nullopt},
    };
    for (const auto& c : casi) {
        const auto v = LeggiNumero(c.testo);
        ASSERT_EQ(v.has_value(), c.valore.has_value()) << c.testo;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.valore) << c.testo;
        }
    }
}

// Out-of-range years clamp to the int limits, and text that is no number reads 0.
TEST(TotaliLetture, AnniFuoriMisura) {
    // A year typed into the file by hand may hold any number of digits: a later year stays later.
    const struct {
        const char* anno;
        int valore;
    } casi[] = {
        {"2013", 2013},
        {"", 0},
        {"anno", 0},
        {"2147483647", std::numeric_limits<int>::max()},
        {"2147483648", std::numeric_limits<int>::max()},
        {"99999999999999999999", std::numeric_limits<int>::max()},
        {"-4294967296", std::numeric_limits<int>::min()},
    };
    for (const auto& c : casi) EXPECT_EQ(AnnoNumerico(c.anno), c.valore) << c.anno;
}

// Towns of one name are told apart by their provinces; where two would read the same, as in a list
// that gives one name two codes in one province, or where the list does not give the name one of
// the codes, every entry of the name is named by its code. A code is looked up in capitals
// without blanks.
TEST(TotaliComuni, OmonimiSenzaProvinceDistinteSonoDettiColCodice) {
    modCodFis::TabellaComuni elenco;
    // Lines of name, code and province: CASTRO has two codes in BG and one in LE.
    elenco.Carica("CASTRO,C337,BG\r\nCASTRO,C999,BG\r\nCASTRO,M261,LE\r\nROMA,H501,RM\r\n");
    const struct {
        std::vector<std::string> codici;  // of ROSSI MARIO's CASTRO records, in file order
        std::vector<std::string> comuni;
        std::vector<std::string> codiciComuni;
    } casi[] = {
        {{"C337", "M261"}, {"CASTRO (BG)", "CASTRO (LE)"}, {"C337", "M261"}},
        {{"C337", "C999"}, {"CASTRO (C337)", "CASTRO (C999)"}, {"C337", "C999"}},
        {{"M261", "C999", "C337"},
         {"CASTRO (M261)", "CASTRO (C999)", "CASTRO (C337)"},
         {"M261", "C999", "C337"}},
        {{"C337", "H501"}, {"CASTRO (C337)", "CASTRO (H501)"}, {"C337", "H501"}},
        {{" c337", "m261 "}, {"CASTRO (BG)", "CASTRO (LE)"}, {"C337", "M261"}},
    };
    // Each case builds a fresh archive of CASTRO records with the listed codes; Comuni must name
    // them in file order and Codice must map each name back to its code.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.comuni.front());
        std::vector<std::string> righe;
        for (const std::string& codice : c.codici) {
            Scheda s;
            s.comune = "CASTRO";
            s.codice = codice;
            righe.push_back(s.Riga());
        }
        // The list is handed over by a function returning a pointer to elenco, which lives for the
        // whole loop.
        ArchivioTotali archivio(righe, [&elenco] { return &elenco; });
        EXPECT_EQ(archivio.Comuni("ROSSI MARIO"), c.comuni);
        std::vector<std::string> codici;
        for (const std::string& comune : c.comuni)
            codici.push_back(archivio.Codice("ROSSI MARIO", comune));
        EXPECT_EQ(codici, c.codiciComuni);
    }
}

// An empty Label4 enables nothing; up to 12,00, including 0,00, only chkMulti; above it cmdF24 and
// cmdMemo too, and cmdAzzera only once a municipality is memorised; with 1.234,00 and two
// municipalities every flag is set.
TEST(TotaliAbilitazione, RegolaDeiDodiciEuro) {
    const struct {
        const char* label4;
        int comuni;
        AbilitazioneF24 attesa;
    } casi[] = {
        {"", 2, {}},
        {"12,00", 2, {.chkMulti = true}},
        {"0,00", 0, {.chkMulti = true}},
        {"12,01", 0, {.cmdF24 = true, .cmdMemo = true, .chkMulti = true}},
        {"12,01", 1, {.cmdF24 = true, .cmdMemo = true, .cmdAzzera = true, .chkMulti = true}},
        {"1.234,00", 2, {true, true, true, true, true}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(RegolaAbilitazione(c.label4, c.comuni), c.attesa) << c.label4 << " " << c.comuni;
}

}  // namespace
