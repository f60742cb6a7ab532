#include "frame/TabellaComuni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

using namespace modCodFis;

namespace {

// A few lines of the list, with its oddities: a duplicate name, a line of two fields, fields past
// the third, irregular codes and provinces kept as they stand, and the NUL tail.
const std::string kElenco = std::string(
                                "ABANO TERME,A001,PD\r\n"
                                "CASTRO,C330,BG\r\n"
                                "ROMA,H501,RM\r\n"
                                "SOLO DUE,X000\r\n"
                                "SANREMO,I138,IM\r\n"
                                "CASTRO,C336,LE\r\n"
                                "CAMPI,B000,XX,extra,extra\r\n"
                                "STRANO, 123,A\r\n"
                                "CODICE LUNGO,A1234,ABC\r\n"
                                "\r\n"
                                "FORLI',D704,FC\r\n"
                                "FRANCIA,Z110,EE\r\n") +
                            std::string(7, '\0');

std::string Trova(const TabellaComuni& t, std::string nome, std::string* prov = nullptr) {
    const auto k = t.Cerca(nome);
    if (!k) return "<nessuno>";
    if (prov) *prov = t.ComuniProv[*k];
    return t.ComuniCodice[*k];
}

}  // namespace

TEST(TabellaComuni, LoadsEveryLineOfThreeFieldsUnchanged) {
    TabellaComuni t;
    t.Carica(kElenco);
    ASSERT_EQ(t.Numero(), 10u);
    ASSERT_EQ(t.ComuniCodice.size(), 10u);
    ASSERT_EQ(t.ComuniProv.size(), 10u);
    EXPECT_EQ(t.ComuniNome[0], "ABANO TERME");
    EXPECT_EQ(t.ComuniNome[3], "SANREMO");  // "SOLO DUE" has two fields
    EXPECT_EQ(t.ComuniProv[5], "XX");       // fields after the third ignored
    EXPECT_EQ(t.ComuniCodice[6], " 123");   // not trimmed
    EXPECT_EQ(t.ComuniProv[6], "A");
    EXPECT_EQ(t.ComuniCodice[7], "A1234");
    EXPECT_EQ(t.ComuniNome.back(), "FRANCIA");
    EXPECT_EQ(t.ComuniProv.back(), "EE");  // the NUL tail is no entry
    for (const auto& nome : t.ComuniNome) EXPECT_EQ(nome.find('\0'), std::string::npos);
}

TEST(TabellaComuni, NulTailAfterALastLineWithoutLineEnd) {
    TabellaComuni t;
    t.Carica(std::string("ROMA,H501,RM\nZIMBABWE,Z337,EE") + std::string(3, '\0'));
    ASSERT_EQ(t.Numero(), 2u);
    EXPECT_EQ(t.ComuniProv[1], "EE");
    t.Carica(std::string("ROMA,H501,RM\r\n,,\0\0", 18));
    EXPECT_EQ(t.Numero(), 2u);  // ",," has three (empty) fields
    std::string vuoto;
    EXPECT_FALSE(t.Cerca(vuoto));
}

TEST(TabellaComuni, Lookup) {
    TabellaComuni t;
    t.Carica(kElenco);
    struct Caso {
        const char* cercato;
        const char* codice;
        const char* provincia;
    } casi[] = {
        {"roma", "H501", "RM"},        {"ROMA", "H501", "RM"},
        {"Roma", "H501", "RM"},        {"san remo", "I138", "IM"},
        {"SAN REMO", "I138", "IM"},    {"San Remo", "I138", "IM"},
        {"sAN rEMO", "I138", "IM"},    {"sanremo", "I138", "IM"},
        {"castro", "C330", "BG"},      {"forli'", "D704", "FC"},
        {"francia", "Z110", "EE"},     {"san  remo", "<nessuno>", ""},
        {" roma", "H501", "RM"},       {"roma ", "H501", "RM"},
        {" san remo ", "I138", "IM"},  {"\t roma\xc2\xa0", "H501", "RM"},  // tab and no-break space
        {"   ", "<nessuno>", ""},      {"", "<nessuno>", ""},
        {"solo due", "<nessuno>", ""}, {"ROM", "<nessuno>", ""},
        {"r oma", "<nessuno>", ""},
    };
    for (const auto& c : casi) {
        std::string prov;
        EXPECT_EQ(Trova(t, c.cercato, &prov), c.codice) << c.cercato;
        EXPECT_EQ(prov, c.provincia) << c.cercato;
    }
}

// What the calculation window takes a code from: one municipality of that name, whatever the
// case, with a final accented vowel read as the vowel and an apostrophe; the search window and
// the tax code find the same spellings, the first of two and foreign states included.
TEST(TabellaComuni, SpellingsAndTheOneMunicipalityOfAName) {
    TabellaComuni t;
    t.Carica(
        "CASTRO,C337,BG\r\n"
        "CHATILLON,C294,AO\r\n"
        "CHATILLON,C294,AO\r\n"
        "CITTA' DI CASTELLO,C745,PG\r\n"
        "FORLI',D704,FC\r\n"
        "FORLI' DEL SANNIO,D703,IS\r\n"
        "FORLIMPOPOLI,D705,FC\r\n"
        "ROMA,H501,RM\r\n"
        "SANREMO,I138,IM\r\n"
        "SANT'ANGELO IN VADO,I287,PU\r\n"
        "CASTRO,M261,LE\r\n"
        "CITT\xC0 VECCHIA,Z999,XX\r\n"
        "SAN MARINO,Z130,EE\r\n"
        "SAN MARINO,Z130,EE\r\n"
        "FRANCIA,Z110,EE\r\n");
    struct Caso {
        const char* nome;
        const char* unico;  // CercaUnico
        const char* primo;  // Cerca
    } casi[] = {
        {"roma", "H501", "H501"},
        {"Roma", "H501", "H501"},
        {"Forl\xc3\xac", "D704", "D704"},  // Forlì
        {"FORL\xc3\x8c", "D704", "D704"},  // FORLÌ
        {"forl\xc3\xad", "D704", "D704"},  // forlí, acute
        {"forli'", "D704", "D704"},
        {"Forl\xc3\xac del Sannio", "D703", "D703"},  // a word's final accent
        {"Citt\xc3\xa0 di Castello", "C745", "C745"},
        {"citta' vecchia", "Z999", "Z999"},  // the list's own accent
        {"forlimpopol\xc3\xac", "<nessuno>", "<nessuno>"},
        {"forl\xc3\xacmpopoli", "<nessuno>", "<nessuno>"},  // not at the end of a word
        {"forli", "<nessuno>", "<nessuno>"},
        {"san remo", "I138", "I138"},
        {"castro", "<nessuno>", "C337"},   // two towns: no choice
        {"francia", "<nessuno>", "Z110"},  // a foreign state
        {"FORL", "<nessuno>", "<nessuno>"},
        // The blanks around a name are no part of it.
        {" roma", "H501", "H501"},
        {"Forl\xc3\xac ", "D704", "D704"},
        {" forl\xc3\xac", "D704", "D704"},
        {"  Forl\xc3\xac del Sannio\t", "D703", "D703"},
        {"forl\xc3\xac  del sannio", "<nessuno>", "<nessuno>"},  // blanks inside stay
        {" ", "<nessuno>", "<nessuno>"},
        // A typographic apostrophe is "'".
        {"Sant\u2019Angelo in Vado", "I287", "I287"},   // right quotation mark
        {"Sant\u2018Angelo in Vado", "I287", "I287"},   // left quotation mark
        {"SANT\u00B4ANGELO IN VADO ", "I287", "I287"},  // acute accent
        {"forl\xc3\xac\xe2\x80\x99", "<nessuno>", "<nessuno>"},
        // One name and one code on two lines are one municipality.
        {"chatillon", "C294", "C294"},
        {"san marino", "<nessuno>", "Z130"},  // a foreign state still
        {"", "<nessuno>", "<nessuno>"},
    };
    for (const auto& c : casi) {
        const auto k = t.CercaUnico(c.nome);
        EXPECT_EQ(k ? t.ComuniCodice[*k] : "<nessuno>", c.unico) << c.nome;
        EXPECT_EQ(Trova(t, c.nome), c.primo) << c.nome;
    }
    EXPECT_EQ(NomeElenco("Forl\xc3\xac"), "FORLI'");
    EXPECT_EQ(NomeElenco("Nard\xc3\xb2-x"), "NARDO'-X");
    EXPECT_EQ(NomeElenco(" Forl\xc3\xac "), "FORLI'");
    EXPECT_EQ(NomeElenco("Sant\u2019Angelo"), "SANT'ANGELO");
    // The first of the identical lines is the one found.
    EXPECT_EQ(*t.CercaUnico("chatillon"), 1u);
}

// One form for every spelling of a listed name, the capitals of any other.
TEST(TabellaComuni, OneFormForEverySpelling) {
    TabellaComuni t;
    t.Carica(
        "ROMA,H501,RM\r\nFORLI',D704,FC\r\nSANREMO,I138,IM\r\nCASTRO,C337,BG\r\n"
        "CASTRO,M261,LE\r\nFRANCIA,Z110,EE\r\n");
    const struct {
        const char* nome;
        const char* forma;
    } casi[] = {
        {"Forl\xc3\xac", "FORLI'"},  // Forlì
        {"forli'", "FORLI'"},
        {"FORL\xc3\x8c", "FORLI'"},
        {"Roma", "ROMA"},
        {"san remo", "SANREMO"},
        {"castro", "CASTRO"},              // two towns of that name: still one name
        {"Borg\xc3\xb2", "BORG\xc3\x92"},  // not listed: capitals, accent kept
        {"forli", "FORLI"},
        {"FORLI' ", "FORLI'"},
        {" Forl\xc3\xac\xc2\xa0", "FORLI'"},
        {" Borgo Nuovo ", "BORGO NUOVO"},  // not listed: capitals without the blanks
        {"Borgo  Nuovo", "BORGO  NUOVO"},
        {"Sant\xe2\x80\x99Ilario d\xc2\xb4Ora", "SANT'ILARIO D'ORA"},
        {"  ", ""},
        {"", ""},
        {"SAN REMO", "SANREMO"},
        {"SANREMO", "SANREMO"},
        {"ROMA", "ROMA"},
        {"CASTRO ", "CASTRO"},
        {"\tROMA", "ROMA"},
        {"CITT\xc3\x80 DELLA VALLE", "CITT\xc3\x80 DELLA VALLE"},  // not listed
        {"citt\xc3\xa0 della valle 7", "CITT\xc3\x80 DELLA VALLE 7"},
        {"forl\xc3\xac", "FORLI'"},
        {"FORL\xc3\x8c\xc3\xac", "FORL\xc3\x8c\xc3\x8c"},  // not listed
        {"FORL\xc3\x8c\xc3\xb7", "FORL\xc3\x8c\xc3\xb7"},
        {"\xc5\xberoma", "\xc5\xbdROMA"},  // a letter of two bytes from outside Latin-1
        {"roma\xc3", "ROMA\xc3"},          // a byte of no character
        {"ROMA\xe2\x80\x99", "ROMA'"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(t.FormaNome(c.nome), c.forma) << c.nome;
        // The quick reading of a combo's entries gives the same form.
        EXPECT_EQ(t.FormaNomeSeDiversa(c.nome).value_or(Maiuscolo(c.nome)), c.forma) << c.nome;
    }
    EXPECT_EQ(TabellaComuni().FormaNome("Forl\xc3\xac"), "FORL\xc3\x8c");
}

TEST(TabellaComuni, SanRemoRewritesTheCallersName) {
    TabellaComuni t;
    for (std::string nome : {"san remo", "San Remo", "SAN REMO", " san remo "}) {
        t.Cerca(nome);
        EXPECT_EQ(nome, "SANREMO");
    }
    std::string altro = "roma";
    t.Cerca(altro);
    EXPECT_EQ(altro, "roma");
}

TEST(TabellaComuni, EmptyTablesFindNothing) {
    TabellaComuni t;
    t.Carica(kElenco);
    t.Svuota();
    EXPECT_EQ(t.Numero(), 0u);
    EXPECT_EQ(Trova(t, "roma"), "<nessuno>");
}

TEST(TabellaComuni, WindowsLineEndsOnlyAndLongNames) {
    TabellaComuni t;
    const std::string lungo(200, 'A');
    t.Carica("A,B,C\rD,E,F\n" + lungo + ",Z999,EE");
    ASSERT_EQ(t.Numero(), 3u);
    EXPECT_EQ(t.ComuniNome[1], "D");
    EXPECT_EQ(Trova(t, std::string(200, 'a')), "Z999");
}

TEST(TabellaComuni, FieldsAreReadAsWindows1252) {
    TabellaComuni t;
    t.Carica("CITT\xc0,A000,XX\r\n");
    ASSERT_EQ(t.Numero(), 1u);
    EXPECT_EQ(t.ComuniNome[0], "CITT\xc3\x80");
    EXPECT_EQ(Trova(t, "citt\xc3\xa0"), "A000");
}

TEST(Maiuscolo, AsciiAndLatinLetters) {
    EXPECT_EQ(Maiuscolo("san remo"), "SAN REMO");
    EXPECT_EQ(Maiuscolo("forl\xc3\xac d'\xc3\xa8"), "FORL\xc3\x8c D'\xc3\x88");
    EXPECT_EQ(Maiuscolo("\xc3\xb7"), "\xc3\xb7");
    EXPECT_EQ(Maiuscolo("1,a;\xc3"), "1,A;\xc3");
    // Every small letter of Windows-1252 has its capital there: ÿ š ž œ too. ß and µ have none,
    // and stay.
    EXPECT_EQ(Maiuscolo("\xc3\xbf\xc5\xa1\xc5\xbe\xc5\x93\xc3\xb1\xc3\x9f\xc2\xb5"),
              "\xc5\xb8\xc5\xa0\xc5\xbd\xc5\x92\xc3\x91\xc3\x9f\xc2\xb5");
}

// A text is its own capitals as Maiuscolo says, whatever the place of a small letter, of a
// character past ASCII or of the characters next to "a" and "z", in texts shorter and longer than
// the eight bytes read at a time.
TEST(Maiuscolo, ATextIsItsOwnCapitalsWhenMaiuscoloLeavesIt) {
    const char* const segni[] = {"a",        "z",        "`",        "{",        "@",
                                 "[",        "A",        "Z",        "\x7f",     "0",
                                 "\xc3\xa0", "\xc3\x80", "\xc3\x97", "\xc5\xa1", "\xc3"};
    for (std::size_t lunghezza = 0; lunghezza <= 19; ++lunghezza) {
        for (std::size_t posizione = 0; posizione <= lunghezza; ++posizione) {
            for (const char* segno : segni) {
                std::string testo(lunghezza, 'M');
                testo.insert(posizione, segno);
                const bool suoMaiuscolo = Maiuscolo(testo) == testo;
                EXPECT_EQ(Utf8::InMaiuscolo(testo), suoMaiuscolo) << testo;
                const bool ascii = std::all_of(testo.begin(), testo.end(), [](char c) {
                    return static_cast<unsigned char>(c) < 0x80;
                });
                EXPECT_EQ(Utf8::MaiuscoloAscii(testo), ascii && suoMaiuscolo) << testo;
            }
        }
    }
}

TEST(Maiuscolo, EveryWindows1252CharacterAsItsCapitalOnItsOwn) {
    // Each character of the repertoire, alone and between others, becomes what Maiuscola gives.
    std::u32string repertorio;
    for (char32_t c = 0x20; c <= 0xFF; ++c) repertorio += c;
    repertorio += U"\u0152\u0153\u0160\u0161\u0178\u017D\u017E";
    for (const char32_t c : repertorio) {
        const std::u32string testo{U'a', c, U'z'};
        const std::u32string atteso{U'A', Utf8::Maiuscola(c), U'Z'};
        EXPECT_EQ(Maiuscolo(Utf8::Codifica(testo)), Utf8::Codifica(atteso))
            << static_cast<unsigned>(c);
    }
}

TEST(TabellaComuni, TheEmbeddedListLoadsWhole) {
    std::ifstream file(FISCORAMA_ELENCO_COMUNI, std::ios::binary);
    ASSERT_TRUE(file) << FISCORAMA_ELENCO_COMUNI;
    std::stringstream dati;
    dati << file.rdbuf();
    const std::string testo = dati.str();
    std::size_t righe = 0;
    for (std::size_t i = 0; i < testo.size(); ++i) righe += testo[i] == '\n';

    TabellaComuni t;
    t.Carica(testo + std::string(7, '\0'));
    EXPECT_EQ(t.Numero(), righe);
    std::string prov;
    EXPECT_EQ(Trova(t, "roma", &prov), "H501");
    EXPECT_EQ(prov, "RM");
    EXPECT_EQ(Trova(t, "san remo", &prov), "I138");
    EXPECT_EQ(prov, "IM");
    EXPECT_EQ(Trova(t, "francia", &prov), "Z110");
    EXPECT_EQ(prov, "EE");
    // A name that occurs twice gives its first line.
    const auto primo =
        std::find(t.ComuniNome.begin(), t.ComuniNome.end(), "CASTRO") - t.ComuniNome.begin();
    EXPECT_EQ(Trova(t, "castro"), t.ComuniCodice[static_cast<std::size_t>(primo)]);
    EXPECT_EQ(std::count(t.ComuniNome.begin(), t.ComuniNome.end(), "CASTRO"), 2);
}

// The real list holds a few municipalities on two identical lines and a few names of two towns:
// the first are one municipality each, the second still no town from the name alone. Among the
// entries of one name, a lookup gives the first line, whatever the sort of the index does with
// equal names.
TEST(TabellaComuni, TheEmbeddedListsRepeatedLinesAndHomonyms) {
    std::ifstream file(FISCORAMA_ELENCO_COMUNI, std::ios::binary);
    ASSERT_TRUE(file) << FISCORAMA_ELENCO_COMUNI;
    std::stringstream dati;
    dati << file.rdbuf();
    TabellaComuni t;
    t.Carica(dati.str());

    const struct {
        const char* nome;
        const char* unico;   // CercaUnico
        const char* primo;   // Cerca
        const char* comuni;  // CercaComuni: each town's code and province
    } casi[] = {
        {"chatillon", "C294", "C294", "C294 AO"},
        {"Rhemes-Notre-Dame", "H262", "H262", "H262 AO"},
        {" rhemes-saint-georges ", "H263", "H263", "H263 AO"},
        {"castro", "<nessuno>", "C337", "C337 BG, M261 LE"},
        {"livo", "<nessuno>", "E623", "E623 CO, E624 TN"},
        {"peglio", "<nessuno>", "G415", "G415 CO, G416 PU"},
        {"samone", "<nessuno>", "H753", "H753 TO, H754 TN"},
        {"san teodoro", "<nessuno>", "I328", "I328 ME, I329 SS"},
        {"Sant\u2019Angelo in Vado", "I287", "I287", "I287 PU"},
        {"Ferrara ", "D548", "D548", "D548 FE"},
        {"francia", "<nessuno>", "Z110", ""},
        {"atlantide", "<nessuno>", "<nessuno>", ""},
    };
    for (const auto& c : casi) {
        const auto k = t.CercaUnico(c.nome);
        EXPECT_EQ(k ? t.ComuniCodice[*k] : "<nessuno>", c.unico) << c.nome;
        EXPECT_EQ(Trova(t, c.nome), c.primo) << c.nome;
        std::string comuni;
        for (const std::size_t j : t.CercaComuni(c.nome))
            comuni += (comuni.empty() ? "" : ", ") + t.ComuniCodice[j] + ' ' + t.ComuniProv[j];
        EXPECT_EQ(comuni, c.comuni) << c.nome;
    }

    // Every name of several lines gives its first line.
    std::map<std::string, std::size_t> primaRiga;
    std::map<std::string, int> righe;
    for (std::size_t k = 0; k < t.Numero(); ++k) {
        primaRiga.emplace(t.ComuniNome[k], k);
        ++righe[t.ComuniNome[k]];
    }
    int ripetuti = 0;
    for (const auto& [nome, n] : righe) {
        if (n < 2) continue;
        ++ripetuti;
        std::string cercato = nome;
        EXPECT_EQ(t.Cerca(cercato), primaRiga[nome]) << nome;
    }
    EXPECT_EQ(ripetuti, 8);
}
