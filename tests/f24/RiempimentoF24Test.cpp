#include "../support/DiscoPieno.h"
#include "CartellaTemporanea.h"
#include "LettoriPdf.h"
#include "ModelloProva.h"
#include "f24/CompilazioneF24.h"
#include "f24/LetturaFdf.h"
#include "f24/ModelloPdf.h"
#include "f24/RiempimentoF24.h"
#include "f24/ScritturaFdf.h"
#include "f24/ValoriF24.h"

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <variant>

namespace {

using Valori = std::vector<LetturaFdf::ValoreFdf>;

// The value of each field as qpdf reads the filled file (UTF-8), by full name.
std::map<std::string, std::string> ValoriQpdf(const std::filesystem::path& pdf) {
    std::string json;
    Comando("qpdf --json --json-key=acroform " + Virgolettato(pdf), &json);
    std::map<std::string, std::string> valori;
    const auto stringa = [&](std::size_t i) {
        std::string s;
        for (; i < json.size() && json[i] != '"'; ++i) {
            if (json[i] == '\\') ++i;
            s += json[i];
        }
        return s;
    };
    for (std::size_t i = json.find("\"fullname\": \""); i != std::string::npos;
         i = json.find("\"fullname\": \"", i + 1)) {
        const std::string nome = stringa(i + 13);
        const auto v = json.find("\"value\": ", i);
        if (v == std::string::npos) break;
        valori[nome] = json.compare(v + 9, 3, "\"u:") == 0 ? stringa(v + 12) : "";
    }
    return valori;
}

// qpdf's complaints; empty when the file is clean.
std::string ControlloQpdf(const std::filesystem::path& pdf) {
    std::string out;
    const int stato = Comando("qpdf --check " + Virgolettato(pdf) + " 2>&1", &out);
    if (stato == 0 && out.find("WARNING") == std::string::npos) return {};
    return out;
}

// An FDF of these field dictionaries, laid out as the program's writer lays it out.
std::string FdfDi(const std::string& campi) {
    return "%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<</FDF<</Fields[\r\n" + campi +
           "]/F(c:/x.pdf)>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n";
}

// A full payer and two municipalities' rows, as the compilation writes them into the FDF.
std::vector<LetturaFdf::ValoreFdf> ValoriCompilazione(bool semplificato) {
    SchedaF24 p;
    p.CodiceFiscale = "RSSMRA80A41H501W";
    p.Cognome = "ROSSI";
    p.Nome = "MARIA";
    p.DataNascita = "01/01/1980";
    p.Sesso = "M";
    p.ComuneNascita = "ROMA";
    p.ProvinciaNascita = "RM";
    p.ComuneDomicilio = "MODENA";
    p.ProvinciaDomicilio = "MO";
    p.Indirizzo = "VIA EMILIA 1";
    p.Iban = "IT60X0542811101000000123456";
    const std::vector<std::string> righe = {"D548;X;;1;3912;2013;1234", "G337;X;;2;3918;2013;650",
                                            "4;200;1;"};
    const auto fogli = CompilazioneF24::PianoCompilazione(righe, 2, semplificato, true, p);
    std::vector<LetturaFdf::ValoreFdf> valori;
    for (const auto& c : fogli.front().campi) valori.push_back({c.nome, c.valore});
    return valori;
}

// An FDF of these values (Windows-1252 bytes), one field dictionary each.
std::string FdfDiValori(const Valori& valori) {
    std::string campi;
    for (const auto& v : valori)
        campi += "<</T" + OggettiPdf::StringaPdf(v.nome) + "/V" + OggettiPdf::StringaPdf(v.valore) +
                 ">>\r\n";
    return FdfDi(campi);
}

// The template's trailer /Size, and the template with it set to `dimensione`.
long Dimensione(const std::string& modello) {
    return std::stol(modello.substr(modello.rfind("/Size ") + 6, 12));
}
std::string ConDimensione(std::string modello, long dimensione) {
    const std::size_t inizio = modello.rfind("/Size ") + 6;
    const std::size_t fine = modello.find_first_not_of("0123456789", inizio);
    return modello.replace(inizio, fine - inizio, std::to_string(dimensione));
}

// A small template whose one field is object 300, listed in a section of the table of its own
// after the section of objects 0 to 6; the trailer's /Size is `dimensione`.
std::string ModelloDueSezioni(long dimensione) {
    const std::string file = FilePdf({
        {1, "<</Type/Catalog/Pages 2 0 R/AcroForm 5 0 R>>"},
        {2, "<</Type/Pages/Kids[6 0 R]/Count 1>>"},
        {3, "<</Producer(Fiscorama)/FiscoramaModello(f24imu)>>"},
        {4, "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>"},
        {5, "<</Fields[300 0 R]/DR<</Font<</Helv 4 0 R>>>>/DA(/Helv 0 Tf 0 g)>>"},
        {6, "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Annots[300 0 R]>>"},
        {300, "<</FT/Tx/T(a)/DA(/Helv 9 Tf 0 g)/Subtype/Widget/Rect[10 10 90 30]/P 6 0 R>>"},
    });
    const std::size_t xref = file.rfind("\r\nxref\r\n") + 2;
    const std::size_t voci = file.find("\r\n", xref + 6) + 2;
    const std::size_t trailer = file.find("trailer", voci);
    return ConDimensione(file.substr(0, xref) + "xref\r\n0 7\r\n" + file.substr(voci, 7 * 20) +
                             "300 1\r\n" + file.substr(voci + 300 * 20, 20) + file.substr(trailer),
                         dimensione);
}

class Riempimento : public CartellaTemporanea {
  protected:
    // Fills the template from an FDF of the values, both files in the test's folder, as the
    // program does; the filled form stays there.
    std::filesystem::path Compila(const Valori& valori, const std::string& modello) {
        Scrivi(cartella / "modello.pdf", modello);
        Scrivi(cartella / "valori.fdf", FdfDiValori(valori));
        const auto p = cartella / "pieno.pdf";
        std::filesystem::remove(p);
        EXPECT_EQ(
            RiempimentoF24::CompilaModello(cartella / "modello.pdf", cartella / "valori.fdf", p),
            "");
        return p;
    }
    std::filesystem::path Compila(const Valori& valori, const ModelloProva& m = ModelloDiProva()) {
        return Compila(valori, m.Byte());
    }

    // The message for a template the filler refuses.
    std::string NonModello(const std::string& nome) const {
        return "Il file " + Percorso(nome) +
               " non è un modello F24 di Fiscorama: il modello F24 compilato non è stato creato.";
    }
};

TEST_F(Riempimento, EveryBoxShowsItsValueToBothReadersAndTheFileStaysAForm) {
    // Windows-1252 bytes, as the FDF holds them.
    const Valori valori = {{"cognome", "D'ACCORSO (PI\xC8) \\ N\xD2"},
                           {"anno1", "2013"},
                           {"imu1", "1234"},
                           {"imu2", "650"},
                           {"decdet1.1", "5"}};
    const auto pdf = Compila(valori);
    EXPECT_EQ(ControlloQpdf(pdf), "");

    struct Atteso {
        double x1, y1, x2, y2;
        std::string testo;  // UTF-8
    };
    const std::vector<Atteso> attesi = {
        {50, 700, 300, 716, "D'ACCORSO(PIÈ)\\NÒ"},
        {50, 650, 110, 666, "2013"},
        {300, 570, 400, 586, "1.234"},
        {300, 540, 400, 556, "650"},
        {300, 480, 400, 496, "1.884"},  // the total the form's script would show
        {300, 450, 400, 466, "1.884"},
        {300, 420, 400, 436, "1.884"},
        {64, 380, 76, 396, "5"},
        {402, 570, 414, 586, "0"},  // the template's own default, untouched
    };
    for (const auto& lettura : {LeggiConMupdf(pdf), LeggiConGhostscript(pdf)}) {
        ASSERT_EQ(lettura.errore, "");
        for (int pagina = 0; pagina < 2; ++pagina)
            for (const auto& a : attesi) {
                int fuori = 0;
                EXPECT_EQ(TestoNelRettangolo(lettura, pagina, a.x1, a.y1, a.x2, a.y2, &fuori),
                          a.testo)
                    << "page " << pagina << " box at " << a.x1 << "," << a.y1;
                EXPECT_EQ(fuori, 0) << a.testo;
            }
    }

    // The values themselves, as a form reader sees them: the amounts stay plain numbers.
    const auto v = ValoriQpdf(pdf);
    EXPECT_EQ(v.at("cognome"), "D'ACCORSO (PIÈ) \\ NÒ");
    EXPECT_EQ(v.at("imu1"), "1234");
    EXPECT_EQ(v.at("totimu"), "1884");
    EXPECT_EQ(v.at("saldo"), "1884");
    EXPECT_EQ(v.at("decdet1.1"), "5");
    EXPECT_EQ(v.at("decdet1.0"), "0");
    EXPECT_EQ(v.at("plusimu"), "+");

    // Flattened, the text is still there: the appearances carry it, not the viewer.
    const auto piatto = cartella / "piatto.pdf";
    ASSERT_EQ(
        Comando("qpdf --flatten-annotations=all " + Virgolettato(pdf) + " " + Virgolettato(piatto)),
        0);
    EXPECT_EQ(TestoNelRettangolo(LeggiConMupdf(piatto), 1, 300, 480, 400, 496), "1.884");
}

TEST_F(Riempimento, CombCellsAlignmentAndClipping) {
    ModelloProva m = ModelloDiProva();
    // The comb right-aligned, so two digits take the last two cells.
    m.campi[1].allineamento = 2;
    const std::string lungo(80, 'W');
    const auto pdf = Compila({{"anno1", "13"}, {"cognome", lungo}, {"imu1", "7"}}, m);
    EXPECT_EQ(ControlloQpdf(pdf), "");
    const auto letto = LeggiConMupdf(pdf);
    EXPECT_EQ(TestoNelRettangolo(letto, 0, 50, 650, 80, 666), "");
    EXPECT_EQ(TestoNelRettangolo(letto, 0, 80, 650, 95, 666), "1");
    EXPECT_EQ(TestoNelRettangolo(letto, 0, 95, 650, 110, 666), "3");
    // Right-aligned: the last digit ends two points before the box's right edge.
    for (const auto& c : letto.caratteri)
        if (c.pagina == 0 && c.c == "7") {
            EXPECT_NEAR(c.x1, 398, 0.01);
        }
    // A value far longer than its box is set at 6 points, narrowed, and kept whole inside it.
    int fuori = 0;
    EXPECT_EQ(TestoNelRettangolo(letto, 0, 50, 700, 300, 716, &fuori), lungo);
    EXPECT_EQ(fuori, 0);
    EXPECT_NE(Leggi(pdf).find("q 0.5 0.5 249 15 re W n\nBT\n/Helv 6 Tf 0 g\n"), std::string::npos);
}

TEST_F(Riempimento, TheUpdateLeavesTheTemplateBytesAndAddsOneRevision) {
    const std::string modello = ModelloDiProva().Byte();
    const std::string pdf =
        Leggi(Compila({{"cognome", "ROSSI"}, {"decimu11", "0"}, {"ignoto", "x"}}));
    ASSERT_GT(pdf.size(), modello.size());
    EXPECT_EQ(pdf.substr(0, modello.size()), modello);
    const std::string nuovo = pdf.substr(modello.size());
    EXPECT_NE(nuovo.find("/Prev " + std::to_string(modello.rfind("\r\nxref\r\n") + 2)),
              std::string::npos);
    EXPECT_TRUE(nuovo.ends_with("%%EOF\r\n"));
    // A value the template already has, and a name it lacks, add nothing.
    EXPECT_EQ(nuovo.find("decimu11"), std::string::npos);
    EXPECT_EQ(nuovo.find("ignoto"), std::string::npos);
    // Filling the same values twice gives the same bytes.
    EXPECT_EQ(pdf, Leggi(Compila({{"cognome", "ROSSI"}})));
}

TEST_F(Riempimento, ValuesThatChangeNoFieldLeaveTheTemplateAsItIs) {
    // Values that change no field add no update, whose cross-reference section without entries
    // qpdf would take for damage: the file written is the template, byte for byte.
    const std::string modello = ModelloDiProva().Byte();
    Scrivi(cartella / "modello.pdf", modello);
    struct Caso {
        const char* nome;
        std::string campi;
    };
    const Caso casi[] = {
        {"no values", ""},
        {"empty values", "<</T(cognome)/V()>><</T(imu1)/V()>><</T(anno1)/V()>>"},
        {"names the template lacks", "<</T(ignoto)/V(ROSSI)>><</T(coca91)/V(H501)>>"},
        {"the template's own values", "<</T(decimu11)/V(0)>><</T(plusimu)/V(+)>>"},
    };
    for (const auto& c : casi) {
        Scrivi(cartella / "valori.fdf", FdfDi(c.campi));
        const auto uscita = cartella / "uscita.pdf";
        ASSERT_EQ(RiempimentoF24::CompilaModello(cartella / "modello.pdf", cartella / "valori.fdf",
                                                 uscita),
                  "")
            << c.nome;
        EXPECT_EQ(ControlloQpdf(uscita), "") << c.nome;
        EXPECT_TRUE(Leggi(uscita) == modello) << c.nome;
    }
}

TEST_F(Riempimento, OnlyTheProgramsF24TemplatesAreFilled) {
    const auto conTipo = [](std::string tipo, std::string produttore = "Fiscorama") {
        ModelloProva m = ModelloDiProva();
        m.tipo = std::move(tipo);
        m.produttore = std::move(produttore);
        return m.Byte();
    };
    const std::string buono = conTipo("f24imu");
    const std::string giaPieno = Leggi(Compila({{"cognome", "X"}}, buono));
    std::string senzaXref = buono;
    senzaXref.replace(senzaXref.rfind("xref"), 4, "xrif");
    struct Caso {
        const char* nome;
        std::string byte;
    };
    const std::vector<Caso> rifiutati = {
        {"declaration", conTipo("dichiarazioneIMU")},
        {"no mark", conTipo("")},
        {"another producer", conTipo("f24imu", "Altro")},
        {"two revisions", giaPieno},
        {"no classic xref", senzaXref},
        {"cut short", buono.substr(0, buono.size() / 2)},
        {"not a PDF", "%FDF-1.2\r\n%%EOF\r\n"},
        {"empty", ""},
    };
    // The message names the file, and nothing is written; the reader says why.
    Scrivi(cartella / "valori.fdf", FdfDiValori({{"cognome", "X"}}));
    const auto uscita = cartella / "uscita.pdf";
    for (const auto& c : rifiutati) {
        Scrivi(cartella / "altro.pdf", c.byte);
        EXPECT_EQ(
            RiempimentoF24::CompilaModello(cartella / "altro.pdf", cartella / "valori.fdf", uscita),
            NonModello("altro.pdf"))
            << c.nome;
        EXPECT_FALSE(std::filesystem::exists(uscita)) << c.nome;
        const auto letto = ModelloPdf::Leggi(c.byte);
        const auto* motivo = std::get_if<std::string>(&letto);
        EXPECT_TRUE(motivo && !motivo->empty()) << c.nome;
    }
    Compila({}, conTipo("f24imusemplificato"));

    Scrivi(cartella / "buono.pdf", buono);
    Scrivi(cartella / "rotto.fdf", "%FDF-1.2\r\n1 0 obj<</FDF<</Fields[<</T(a)/V(");
    EXPECT_EQ(
        RiempimentoF24::CompilaModello(cartella / "buono.pdf", cartella / "rotto.fdf", uscita),
        "Il file " + Percorso("rotto.fdf") +
            " non è un file FDF leggibile: il modello F24 compilato non è stato creato.");
    EXPECT_EQ(
        RiempimentoF24::CompilaModello(cartella / "manca.pdf", cartella / "valori.fdf", uscita),
        "Impossibile leggere il file:\r\n" + Percorso("manca.pdf"));
    EXPECT_FALSE(std::filesystem::exists(uscita));
}

// A filled form that cannot be written says why after its name, in one sentence, and leaves the
// form made before as it was and no temporary file: a folder at its name, and a disk too small for
// it, a memory disk of a child process's own.
TEST_F(Riempimento, AFormThatCannotBeWrittenNamesTheCauseAndKeepsTheOldOne) {
    Scrivi(cartella / "modello.pdf", Leggi(std::filesystem::path(CARTELLA_MODULI) / "f24imu.pdf"));
    Scrivi(cartella / "valori.fdf", FdfDiValori({{"cognome", "ROSSI"}}));
    const auto compila = [&](const std::filesystem::path& uscita) {
        return RiempimentoF24::CompilaModello(cartella / "modello.pdf", cartella / "valori.fdf",
                                              uscita);
    };

    const auto occupato = cartella / "occupato.pdf";
    std::filesystem::create_directory(occupato);
    EXPECT_EQ(compila(occupato),
              "Impossibile creare il file:\r\n" + occupato.string() + ": è una cartella.");
    EXPECT_TRUE(std::filesystem::is_directory(occupato));
    std::vector<std::string> voci;
    for (const auto& voce : std::filesystem::directory_iterator(cartella))
        voci.push_back(voce.path().filename().string());
    std::ranges::sort(voci);
    EXPECT_EQ(voci, (std::vector<std::string>{"modello.pdf", "occupato.pdf", "valori.fdf"}));

    const auto piccolo = cartella / "piccolo";
    std::filesystem::create_directory(piccolo);
    const auto file = piccolo / "f24imu.pdf";
    // The message, then the names left in the folder and the old form's bytes.
    const auto risposta = SuDiscoPieno(file, [&] { return compila(file); });
    ASSERT_TRUE(risposta);
    if (risposta->starts_with('-'))
        GTEST_SKIP() << "no disk of the child's own: " << risposta->substr(1);
    EXPECT_EQ(*risposta, "Impossibile creare il file:\r\n" + file.string() +
                             ": disco pieno.\nf24imu.pdf\nvecchio");
}

// The filled file numbers its new objects from the template's /Size on: a /Size not above every
// object of the table would put them over the template's own (the form, its fonts, /Info) and
// leave a PDF without fields. Such a template is refused; one whose /Size is right is filled,
// whatever the sections of its table.
TEST_F(Riempimento, ATemplateWhoseSizeIsNotAboveEveryObjectIsRefused) {
    const auto reale = [](const char* nome) {
        return Leggi(std::filesystem::path(CARTELLA_MODULI) / nome);
    };
    const std::string normale = reale("f24imu.pdf");
    const std::string semplificato = reale("f24imusemplificato.pdf");
    const Valori piccolo = {{"a", "ROSSI"}};
    struct Caso {
        const char* nome;
        std::string modello;
        Valori valori;
        std::size_t campi;  // fields of the filled form; 0: refused
    };
    const Caso casi[] = {
        {"normal form, /Size 4", ConDimensione(normale, 4), ValoriCompilazione(false), 0},
        // As shipped, /Size is one above the highest object.
        {"simplified form, /Size its highest object",
         ConDimensione(semplificato, Dimensione(semplificato) - 1), ValoriCompilazione(true), 0},
        {"an object in a later section above /Size", ModelloDueSezioni(7), piccolo, 0},
        {"normal form as shipped", normale, ValoriCompilazione(false), 133},
        {"simplified form as shipped", semplificato, ValoriCompilazione(true), 261},
        {"an object in a later section below /Size", ModelloDueSezioni(301), piccolo, 1},
    };
    const auto uscita = cartella / "uscita.pdf";
    for (const auto& c : casi) {
        Scrivi(cartella / "modello.pdf", c.modello);
        Scrivi(cartella / "valori.fdf", FdfDiValori(c.valori));
        std::filesystem::remove(uscita);
        const std::string messaggio = RiempimentoF24::CompilaModello(
            cartella / "modello.pdf", cartella / "valori.fdf", uscita);
        const auto letto = ModelloPdf::Leggi(c.modello);
        if (c.campi == 0) {
            EXPECT_EQ(messaggio, NonModello("modello.pdf")) << c.nome;
            EXPECT_FALSE(std::filesystem::exists(uscita)) << c.nome;
            const auto* motivo = std::get_if<std::string>(&letto);
            EXPECT_EQ(motivo ? *motivo : "read", "/Size del trailer non valido") << c.nome;
            continue;
        }
        ASSERT_EQ(messaggio, "") << c.nome;
        EXPECT_EQ(ControlloQpdf(uscita), "") << c.nome;
        const auto valori = ValoriQpdf(uscita);
        EXPECT_EQ(valori.size(), c.campi) << c.nome;
        const auto cognome = valori.find(c.campi == 1 ? "a" : "cognome");
        ASSERT_NE(cognome, valori.end()) << c.nome;
        EXPECT_EQ(cognome->second, "ROSSI") << c.nome;
    }
}

TEST_F(Riempimento, TheFdfWritersFileFillsTheForm) {
    // The program's own FDF, accents and parentheses included.
    const auto modello = cartella / "modello.pdf";
    Scrivi(modello, ModelloDiProva().Byte());
    ScritturaFdf fdf;
    ASSERT_TRUE(fdf.LeggiNomiCampi(modello.string()));
    ASSERT_TRUE(fdf.OpenFdf(Percorso("valori")));
    ASSERT_TRUE(fdf.WriteField("cognome", "NICOLÒ (DETTO \"NICO\")"));
    ASSERT_TRUE(fdf.WriteField("imu1", "12345"));
    ASSERT_TRUE(fdf.CloseFdf(modello.string()));
    const auto uscita = cartella / "uscita.pdf";
    ASSERT_EQ(RiempimentoF24::CompilaModello(modello, cartella / "valori.fdf", uscita), "");
    const auto letto = LeggiConGhostscript(uscita);
    EXPECT_EQ(TestoNelRettangolo(letto, 1, 50, 700, 300, 716), "NICOLÒ(DETTO\"NICO\")");
    EXPECT_EQ(TestoNelRettangolo(letto, 1, 300, 570, 400, 586), "12.345");
    EXPECT_EQ(ControlloQpdf(uscita), "");
}

TEST_F(Riempimento, AValueWiderThanItsBoxIsSetSmallerAndNeverCut) {
    // Long addresses and bank names are common: each copy of the form must carry them whole.
    struct Caso {
        const char* modello;
        const char* campo;
        std::string valore;
    };
    const Caso casi[] = {
        {"f24imu", "indirizzo", "VIALE DELLA REPUBBLICA PARTIGIANA DELL'OSSOLA 128"},
        {"f24imu", "delega", "BANCA POPOLARE DELL'EMILIA ROMAGNA SOC. COOP. AG. 12"},
        {"f24imusemplificato", "delega", "BANCA POPOLARE DELL'EMILIA ROMAGNA SOC. COOP. AG. 12"},
        // Too long even at the smallest size: narrowed instead.
        {"f24imu", "indirizzo",
         "CONTRADA SAN GIOVANNI BATTISTA DELLE CASE SPARSE DI MONTE CALVARIO 1234 INTERNO 5"},
    };
    for (const auto& c : casi) {
        const std::string modello =
            Leggi(std::filesystem::path(CARTELLA_MODULI) / (std::string(c.modello) + ".pdf"));
        const auto letto = ModelloPdf::Leggi(modello);
        ASSERT_TRUE(std::holds_alternative<ModelloPdf::Modello>(letto)) << c.modello;
        const ModelloPdf::Campo* campo = std::get<ModelloPdf::Modello>(letto).Trova(c.campo);
        ASSERT_TRUE(campo) << c.campo;
        const auto file = Compila({{c.campo, c.valore}}, modello);

        std::string senzaSpazi = c.valore;
        std::erase(senzaSpazi, ' ');
        const auto lettura = LeggiConMupdf(file);
        for (const auto& k : campo->caselle) {
            int fuori = 0;
            EXPECT_EQ(TestoNelRettangolo(lettura, k.pagina, k.x1, k.y1, k.x2, k.y2, &fuori),
                      senzaSpazi)
                << c.campo << " page " << k.pagina;
            EXPECT_EQ(fuori, 0) << c.campo << " page " << k.pagina;
        }
        std::string testo;
        ASSERT_EQ(Comando("pdftotext -enc UTF-8 " + Virgolettato(file) + " -", &testo), 0);
        std::size_t copie = 0;
        for (auto i = testo.find(c.valore); i != std::string::npos; i = testo.find(c.valore, i + 1))
            ++copie;
        EXPECT_EQ(copie, campo->caselle.size()) << c.valore;
    }
}

TEST(LetturaFdf, NestedKidsAndDottedNamesGiveFullNames) {
    const auto valori = LetturaFdf::Leggi(
        "%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<</FDF<</Fields[\r\n"
        "<</T(cognome)/V(ROSSI \\(R\\))>>\r\n"
        "<</T(decdet1)/Kids[<</T(0)/V(1)>><</T(1)/V(2)>>]>>\r\n"
        "<</T(decimu41.3)/V<4142>>>\r\n"
        "<</T(spunta)/V/S#EC>>\r\n"
        "]/F(c:/x.pdf)>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n");
    ASSERT_TRUE(valori);
    std::vector<std::pair<std::string, std::string>> coppie;
    for (const auto& v : *valori) coppie.emplace_back(v.nome, v.valore);
    EXPECT_EQ(coppie, (std::vector<std::pair<std::string, std::string>>{{"cognome", "ROSSI (R)"},
                                                                        {"decdet1.0", "1"},
                                                                        {"decdet1.1", "2"},
                                                                        {"decimu41.3", "AB"},
                                                                        {"spunta", "S#EC"}}));
    for (const char* rotto : {"", "%PDF-1.4", "%FDF-1.2\r\n1 0 obj<</FDF 3>>",
                              "%FDF-1.2\r\n1 0 obj<</FDF<</Fields[<</V(x)>>]>>>>"})
        EXPECT_FALSE(LetturaFdf::Leggi(rotto)) << rotto;
}

TEST(LetturaFdf, TextStringsInUtf16AreDecoded) {
    // UTF-16 big-endian after the bytes FE FF, as literal or hexadecimal strings; the values come
    // out in Windows-1252, one byte a character, "?" where the code page has none.
    static constexpr char kGrezzo[] = "(\xFE\xFF\0N\0I\0C\0O\0L\0\xD2\x20\xAC)";
    struct Caso {
        const char* nome;
        std::string stringa;  // as written in the FDF
        std::string valore;   // Windows-1252
    };
    const Caso casi[] = {
        {"literal, raw bytes", std::string(kGrezzo, sizeof kGrezzo - 1), "NICOL\xD2\x80"},
        {"literal, escapes", R"((\376\377\000R\000\(\000\)\000\\\000\310\040\031))",
         "R()\\\xC8\x92"},
        {"hexadecimal", "<FEFF00480035003000310020201C0041201D>",
         "H501 \x93"
         "A\x94"},
        {"surrogate pair", "<FEFF0041D83DDE000042>", "A?B"},
        {"unpaired surrogate", "<FEFF0041D83D0042DC00>", "A?B?"},
        {"odd byte at the end", "<FEFF004100>", "A?"},
        {"only the mark", "<FEFF>", ""},
        {"Windows-1252 as it is",
         "(\xFE"
         "A)",
         "\xFE"
         "A"},
    };
    for (const auto& c : casi) {
        const auto valori = LetturaFdf::Leggi(FdfDi("<</T(cognome)/V" + c.stringa + ">>"));
        ASSERT_TRUE(valori) << c.nome;
        ASSERT_EQ(valori->size(), 1u) << c.nome;
        EXPECT_EQ(valori->front().valore, c.valore) << c.nome;
    }
    // Names too.
    const auto valori = LetturaFdf::Leggi(FdfDi("<</T<FEFF0069006D00750031>/V(12)>>"));
    ASSERT_TRUE(valori);
    EXPECT_EQ(valori->front().nome, "imu1");
}

}  // namespace

namespace {

// The amounts as the templates' scripts show them: digits only, no leading zeros, grouped.
TEST(ValoriF24, AmountsAndTotalsAsTheTemplatesScriptsShowThem) {
    struct Caso {
        const char* valore;
        const char* mostrato;
    };
    std::map<std::string, ValoriF24::Valore> valori;
    const Caso casi[] = {
        {"1234", "1.234"}, {"0", "0"},      {"007", "7"},  {"1234567", "1.234.567"},
        {"", ""},          {"12a3", "123"}, {"999", "999"}};
    for (std::size_t i = 0; i < std::size(casi); ++i)
        valori["imu" + std::to_string(i + 1)] = {casi[i].valore, casi[i].valore};
    valori["detrazione"] = {"1200", "1200"};
    ValoriF24::Completa(false, valori);
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        EXPECT_EQ(valori["imu" + std::to_string(i + 1)].mostrato, casi[i].mostrato);
        EXPECT_EQ(valori["imu" + std::to_string(i + 1)].valore, casi[i].valore);
    }
    // Only the amounts are formatted.
    EXPECT_EQ(valori["detrazione"].mostrato, "1200");
    const long long totale = 1234 + 0 + 7 + 1234567 + 123 + 999;
    for (const char* nome : {"totimu", "saldoimu", "saldo"}) {
        EXPECT_EQ(valori[nome].valore, std::to_string(totale)) << nome;
        EXPECT_EQ(valori[nome].mostrato, "1.236.930") << nome;
    }

    // The simplified form has no balance boxes; a total of nothing shows nothing.
    std::map<std::string, ValoriF24::Valore> semplice = {{"imu1", {"10", "10"}},
                                                         {"imu10", {"5", "5"}}};
    ValoriF24::Completa(true, semplice);
    EXPECT_EQ(semplice["totimu"].mostrato, "15");
    EXPECT_EQ(semplice.count("saldo"), 0u);
    std::map<std::string, ValoriF24::Valore> zero = {{"imu1", {"0", "0"}}};
    ValoriF24::Completa(false, zero);
    EXPECT_EQ(zero.count("totimu"), 0u);
}

}  // namespace

namespace {

// The template read and filled as the compilation does it, without its files: the filled bytes,
// or nothing when the template is refused.
std::optional<std::string> RiempiByte(const std::string& modello, const Valori& valori) {
    const auto letto = ModelloPdf::Leggi(modello);
    const auto* m = std::get_if<ModelloPdf::Modello>(&letto);
    if (!m) return std::nullopt;
    return RiempimentoF24::RiempiModello(*m, modello, valori);
}

// A template or FDF damaged on disk (cut short, bytes changed) is refused or filled, never more.
TEST(FileGuasti, AreRefusedOrFilledWithoutHarm) {
    const std::string modello = ModelloDiProva().Byte();
    const Valori valori = {{"cognome", "ROSSI"}, {"imu1", "10"}, {"decdet1.0", "1"}};
    std::mt19937 caso(7);
    for (std::size_t taglio = 0; taglio < modello.size(); taglio += 97) {
        const std::string tagliato = modello.substr(0, taglio);
        if (const auto pdf = RiempiByte(tagliato, valori)) {
            EXPECT_TRUE(pdf->starts_with(tagliato));
        }
    }
    for (int i = 0; i < 3000; ++i) {
        std::string guasto = modello;
        for (int j = 0; j < 1 + i % 4; ++j)
            guasto[caso() % guasto.size()] = "0 9()<>[]/\r\n%Rxf"[caso() % 17];
        if (const auto pdf = RiempiByte(guasto, valori)) {
            EXPECT_TRUE(pdf->starts_with(guasto));
        }
    }
    const std::string fdf =
        "%FDF-1.2\r\n1 0 obj<</FDF<</Fields[<</T(a)/Kids[<</T(b)/V(c)>>]>>"
        "<</T(d)/V<4142>>>]/F(x.pdf)>>>>\r\nendobj\r\n%%EOF\r\n";
    for (std::size_t taglio = 0; taglio < fdf.size(); ++taglio)
        (void)LetturaFdf::Leggi(fdf.substr(0, taglio));
    // Nesting without end is cut off rather than followed.
    EXPECT_FALSE(LetturaFdf::Leggi("%FDF-1.2\r\n1 0 obj" + std::string(100000, '[')));
}

}  // namespace

namespace {

TEST_F(Riempimento, AValueInCharacterBoxesHasOneSizeInEveryBox) {
    // A value spread over character boxes (tax code, date, codes, IBAN) is set in one size in
    // every box, wide capitals (M, W, D, G) as the digits beside them: each fits the box the form
    // draws.
    struct Valore {
        const char* descrizione;
        std::vector<std::string> campi;
    };
    std::vector<std::string> codiceFiscale, iban;
    for (int i = 1; i <= 16; ++i) codiceFiscale.push_back("cf" + std::to_string(i));
    for (int i = 1; i <= 25; ++i) iban.push_back("iban" + std::to_string(i));
    const std::vector<Valore> valori = {
        {"tax code", codiceFiscale},
        {"birth date and sex", {"g1", "g2", "m1", "m2", "a1", "a2", "a3", "a4", "sesso"}},
        {"row 1 code", {"coca11", "coca12", "coca13", "coca14"}},
        {"row 2 code", {"coca21", "coca22", "coca23", "coca24"}},
        {"IBAN", iban},
    };
    for (const bool semplificato : {false, true}) {
        const std::string modello = Leggi(std::filesystem::path(CARTELLA_MODULI) /
                                          (semplificato ? "f24imusemplificato.pdf" : "f24imu.pdf"));
        const auto letto = ModelloPdf::Leggi(modello);
        ASSERT_TRUE(std::holds_alternative<ModelloPdf::Modello>(letto));
        const auto& m = std::get<ModelloPdf::Modello>(letto);
        const auto file = Compila(ValoriCompilazione(semplificato), modello);
        const auto lettura = LeggiConMupdf(file);
        ASSERT_EQ(lettura.errore, "");
        for (const auto& v : valori) {
            // Copy by copy: each page or half page the form repeats.
            std::map<int, std::vector<const CarattereLetto*>> perCopia;
            for (const auto& nome : v.campi) {
                const ModelloPdf::Campo* campo = m.Trova(nome);
                ASSERT_TRUE(campo) << nome;
                for (std::size_t k = 0; k < campo->caselle.size(); ++k) {
                    const auto& c = campo->caselle[k];
                    for (const auto& g : lettura.caratteri)
                        if (g.c != " " && g.pagina == c.pagina && (g.x0 + g.x1) / 2 > c.x1 &&
                            (g.x0 + g.x1) / 2 < c.x2 && g.y > c.y1 && g.y < c.y2)
                            perCopia[c.pagina * 10 + static_cast<int>(k)].push_back(&g);
                }
            }
            ASSERT_FALSE(perCopia.empty()) << v.descrizione;
            for (const auto& [copia, glifi] : perCopia) {
                std::string testo;
                for (const auto* g : glifi) testo += g->c;
                ASSERT_EQ(glifi.size(), v.campi.size()) << v.descrizione << ": " << testo;
                for (const auto* g : glifi)
                    EXPECT_NEAR(g->altezza, glifi.front()->altezza, 0.01)
                        << (semplificato ? "simplified" : "normal") << " form, " << v.descrizione
                        << " " << testo << ": " << g->c << " against " << glifi.front()->c;
            }
        }
    }
}

}  // namespace
