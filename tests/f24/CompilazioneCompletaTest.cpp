// The whole road on the shipped templates: the compilation's plan, the FDF written by the
// program's writer against the template copy, the form filled from that FDF, and what two readers
// other than poppler show in every box of every copy.
#include "CartellaTemporanea.h"
#include "LettoriPdf.h"
#include "f24/CompilazioneF24.h"
#include "f24/ModelloPdf.h"
#include "f24/RiempimentoF24.h"
#include "f24/ScritturaFdf.h"
#include "frame/Cp1252.h"

#include <map>

namespace {

// The text a reader draws in a box is compared with all blanks removed, so the expected text is
// stripped the same way.
std::string SenzaSpazi(std::string s) {
    std::erase(s, ' ');
    return s;
}

// Groups digits in threes from the right with dots: for 1234567, a dot goes in before i=1 and
// before i=4 (7-1=6 and 7-4=3 are multiples of three), giving "1.234.567"; 650 stays "650".
std::string Raggruppa(long long v) {
    std::string s = std::to_string(v), out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i > 0 && (s.size() - i) % 3 == 0) out += '.';
        out += s[i];
    }
    return out;
}

// Every text field holds apostrophes, parentheses or accented letters, which PDF strings must
// escape or which lie outside ASCII. The whole road must carry them through to the drawn boxes.
SchedaF24 Pagatore() {
    SchedaF24 p;
    p.CodiceFiscale = "DLLNCL80A01D704X";
    p.Cognome = "DELL'ACQUA (DETTA) NICOLÒ";
    p.Nome = "MARIA PIÈ";
    p.DataNascita = "01/01/1980";
    p.Sesso = "F";
    p.ComuneNascita = "FORLÌ";
    p.ProvinciaNascita = "FC";
    p.ComuneDomicilio = "SANT'AGATA (BO)";
    p.ProvinciaDomicilio = "BO";
    p.Indirizzo = "VIA DEI MILLE (SCALA B) 12";
    p.Delega = "BANCA DI CREDITO COOPERATIVO";
    p.Agenzia = "FILIALE N. 3";
    p.ProvinciaAgenzia = "BO";
    p.Iban = "IT60X0542811101000000123456";
    return p;
}

struct Scenario {
    const char* nome;
    bool semplificato;
    bool piuComuni;
    std::vector<std::string> righe;  // the rows, then the summary
};

// Rows of the municipalities given, cycling through the tax codes, amounts growing to thousands.
Scenario Righe(const char* nome, int quante, bool semplificato, std::vector<std::string> comuni) {
    // Eight tax codes, taken in turn by k % 8.
    const char* tributi[] = {"3912", "3914", "3916", "3918", "3925", "3930", "3913", "3923"};
    Scenario s{nome, semplificato, comuni.size() > 1, {}};
    // Row "municipality;X;;properties;tax code;2013;amount". Properties cycle 1..3, and the amount
    // is 650+1234k²: 650 for k=0, 61116 for k=7, 100604 for k=9, which needs two grouping dots.
    for (int k = 0; k < quante; ++k)
        s.righe.push_back(comuni[static_cast<std::size_t>(k) % comuni.size()] + ";X;;" +
                          std::to_string(1 + k % 3) + ";" + tributi[k % 8] + ";2013;" +
                          std::to_string(650 + 1234 * k * k));
    // The closing summary row; Verifica leaves it out of the row count and the amounts.
    s.righe.push_back(std::to_string(quante) + ";200;1;");
    return s;
}

class CompilazioneCompleta : public CartellaTemporanea {
  protected:
    // Compiles every sheet of the scenario as the F24 window does and checks what the filled
    // forms show.
    void Verifica(const Scenario& s) {
        SCOPED_TRACE(s.nome);
        // The number of rows, not counting the summary.
        const int numero = static_cast<int>(s.righe.size()) - 1;
        const auto fogli = CompilazioneF24::PianoCompilazione(s.righe, numero, s.semplificato,
                                                              s.piuComuni, Pagatore());
        // DueFogli decides between one and two sheets. In CompilazioneF24Test a normal form of
        // five rows takes two sheets, while a simplified one of nine still takes one.
        ASSERT_EQ(fogli.size(), CompilazioneF24::DueFogli(s.semplificato, numero) ? 2u : 1u);
        long long totaleRighe = 0;
        for (int k = 0; k < numero; ++k) {
            const std::string& r = s.righe[static_cast<std::size_t>(k)];
            // A row's amount is the text after its last semicolon.
            totaleRighe += std::stoll(r.substr(r.rfind(';') + 1));
        }
        long long totaleFogli = 0;
        // Each sheet returns the sum of its own imu boxes. Matching the rows' total shows that no
        // row was dropped or written on two sheets.
        for (const auto& foglio : fogli) totaleFogli += VerificaFoglio(s, foglio);
        // Every row is on a form, each sheet's total its own.
        EXPECT_EQ(totaleFogli, totaleRighe);
    }

    long long VerificaFoglio(const Scenario& s, const CompilazioneF24::FoglioF24& foglio) {
        SCOPED_TRACE("sheet " + foglio.suffisso);
        // The template copy takes the sheet's name and suffix ("", "_1", "_2" or "_s"). The writer
        // learns its field names from this copy.
        const auto modello = cartella / ("f24imu_X_H501_saldo_2013" + foglio.suffisso + ".pdf");
        std::filesystem::copy_file(std::string(CARTELLA_MODULI) +
                                       (s.semplificato ? "/f24imusemplificato.pdf" : "/f24imu.pdf"),
                                   modello, std::filesystem::copy_options::overwrite_existing);
        // The path without ".pdf", the form the writer's calls take; the filler below reads the
        // FDF from base + ".fdf".
        const std::string base = modello.string().substr(0, modello.string().size() - 4);

        // The FDF as the window writes it: every name is one the template has.
        std::vector<std::string> avvisi;
        ScritturaFdf fdf;
        // Warnings are collected instead of shown. An empty list at the end means every name
        // written was found among the template's fields.
        fdf.Avviso = [&avvisi](const std::string& t) { avvisi.push_back(t); };
        EXPECT_TRUE(fdf.LeggiNomiCampi(base));
        fdf.ShowMessage = true;
        EXPECT_TRUE(fdf.OpenFdf(base));
        for (const auto& c : foglio.campi) EXPECT_TRUE(fdf.WriteField(c.nome, c.valore));
        EXPECT_TRUE(fdf.CloseFdf(base));
        EXPECT_EQ(avvisi, std::vector<std::string>{});

        const auto pieno = cartella / ("pieno" + foglio.suffisso + ".pdf");
        // An empty string means the filled form was written; otherwise the string is the message
        // the user would get.
        EXPECT_EQ(RiempimentoF24::CompilaModello(modello, base + ".fdf", pieno), "");
        std::string controllo;
        // qpdf checks the structure of the filled file, with stderr captured too; it must exit 0
        // and print no WARNING.
        EXPECT_EQ(Comando("qpdf --check " + Virgolettato(pieno) + " 2>&1", &controllo), 0);
        EXPECT_EQ(controllo.find("WARNING"), std::string::npos) << controllo;

        // What each written field shows (the last write of a name counts), and the totals.
        std::map<std::string, std::string> attesi;
        long long totale = 0;
        for (const auto& c : foglio.campi) {
            // Values are trimmed at both ends before being compared with what the readers show.
            std::string v = c.valore;
            while (!v.empty() && v.back() == ' ') v.pop_back();
            while (!v.empty() && v.front() == ' ') v.erase(0, 1);
            // A prefix test: names that begin with "imu" are the amount boxes, summed and expected
            // in the dotted grouping.
            if (c.nome.rfind("imu", 0) == 0) {
                totale += std::stoll(v);
                v = Raggruppa(std::stoll(v));
            }
            attesi[c.nome] = v;
        }
        // The normal form shows the sheet's total in three boxes, the simplified one only in
        // totimu.
        for (const char* nome : {"totimu", "saldoimu", "saldo"})
            if (!s.semplificato || std::string(nome) == "totimu") attesi[nome] = Raggruppa(totale);

        // The template is read for each field's boxes, their page and rectangle, which the
        // readers' text is taken from.
        const auto lettoModello = ModelloPdf::Leggi(Leggi(modello));
        const auto* m = std::get_if<ModelloPdf::Modello>(&lettoModello);
        if (!m) {
            ADD_FAILURE() << std::get<std::string>(lettoModello);
            return totale;
        }
        // A field is drawn once on each copy of the form, so it needs at least this many boxes.
        const std::size_t copie = s.semplificato ? 2 : 3;
        const TestoLetto letture[] = {LeggiConMupdf(pieno), LeggiConGhostscript(pieno)};
        for (const auto& l : letture) EXPECT_EQ(l.errore, "");
        int caselle = 0;
        for (const auto& [nome, testo] : attesi) {
            const ModelloPdf::Campo* campo = m->Trova(nome);
            if (!campo) {
                ADD_FAILURE() << nome << " missing from the template";
                continue;
            }
            EXPECT_GE(campo->caselle.size(), copie) << nome;
            for (const auto& c : campo->caselle)
                for (std::size_t i = 0; i < 2; ++i) {
                    int fuori = 0;
                    EXPECT_EQ(
                        TestoNelRettangolo(letture[i], c.pagina, c.x1, c.y1, c.x2, c.y2, &fuori),
                        SenzaSpazi(testo))
                        << nome << " page " << c.pagina << (i == 0 ? " mutool" : " gs");
                    EXPECT_EQ(fuori, 0) << nome << " sticks out of its box";
                    ++caselle;
                }
        }
        // Guards against a run that checked no box at all.
        EXPECT_GT(caselle, 0);
        return totale;
    }
};

// One scenario a test, so that ctest runs them side by side: each fills its forms and has two
// readers draw them.
class ScenarioCompilazione : public CompilazioneCompleta,
                             public ::testing::WithParamInterface<Scenario> {};

// Gives gtest a readable description of the parameter in failure messages.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.nome << ", " << s.righe.size() - 1 << " rows";
}

// Builds names such as "3RowsOneMunicipality". The scenarios of each instantiation differ in rows
// or municipalities, so the names stay unique as gtest requires.
std::string NomeScenario(const ::testing::TestParamInfo<Scenario>& info) {
    const std::size_t righe = info.param.righe.size() - 1;
    return std::to_string(righe) + (righe == 1 ? "Row" : "Rows") +
           (info.param.piuComuni ? "SeveralMunicipalities" : "OneMunicipality");
}

TEST_P(ScenarioCompilazione, EveryBoxOfEverySheet) {
    Verifica(GetParam());
}

// Sixteen scenarios of 1 to 8 rows, on one municipality or cycling through three, crossing the
// five-row step from one sheet to two.
std::vector<Scenario> ScenariNormali() {
    std::vector<Scenario> scenari;
    for (int righe = 1; righe <= 8; ++righe) {
        scenari.push_back(Righe("one municipality", righe, false, {"H501"}));
        scenari.push_back(Righe("several municipalities", righe, false, {"H501", "D704", "A944"}));
    }
    return scenari;
}

INSTANTIATE_TEST_SUITE_P(NormalForm, ScenarioCompilazione, ::testing::ValuesIn(ScenariNormali()),
                         NomeScenario);

// The simplified form with 3 rows on one municipality and 10 rows spread over four.
INSTANTIATE_TEST_SUITE_P(SimplifiedForm, ScenarioCompilazione,
                         ::testing::Values(Righe("one municipality", 3, true, {"H501"}),
                                           Righe("ten rows, several municipalities", 10, true,
                                                 {"H501", "D704", "A944", "F205"})),
                         NomeScenario);

TEST_F(CompilazioneCompleta, TheFilledFormIsCompleteEvenWithEmptyBoxes) {
    // An empty payer: every box written empty stays empty, the row and its total show.
    Scenario s = Righe("empty payer", 1, false, {"H501"});
    // An empty payer with the same single row. VerificaFoglio uses the scenario only for its form
    // kind, and its returned total is not needed here.
    const auto fogli = CompilazioneF24::PianoCompilazione(s.righe, 1, false, false, SchedaF24{});
    ASSERT_EQ(fogli.size(), 1u);
    VerificaFoglio(s, fogli[0]);
}

}  // namespace
