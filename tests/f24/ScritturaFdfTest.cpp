/*
 * Tests ScritturaFdf, which writes an FDF file that fills a PDF template's fields. The order is
 * OpenFdf, then WriteField or WriteCheckBox, then CloseFdf, which adds the trailer naming the PDF
 * and puts the file in place. kTesta and Coda hold the fixed head and tail, so every expected file
 * is the head, then one line per field, then the tail. LeggiNomiCampi reads the template's field
 * names; after it, WriteField drops unknown names and, with ShowMessage set, reports them through
 * Avviso. Failures return false and leave no file behind.
 */
#include "CartellaTemporanea.h"
#include "f24/ScritturaFdf.h"

#include <vector>

namespace {

const std::string kTesta = "%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<</FDF<</Fields[\r\n";
// The path must already be in the form it takes in the file: forward slashes and escaped
// parentheses.
std::string Coda(const std::string& pdf) {
    return "]/F(" + pdf + ")>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n";
}

class ScritturaFdfTest : public CartellaTemporanea {
  protected:
    // A template of one field dictionary a line, lines ending CR LF.
    std::string Modello(const std::string& corpo) {
        // The template is written as modello.pdf but its path is returned without the extension,
        // since the reader and CloseFdf accept both forms.
        const auto p = cartella / "modello.pdf";
        Scrivi(p, corpo);
        return (cartella / "modello").string();
    }
    std::vector<std::string> avvisi;
    void Collega(ScritturaFdf& w) {
        // Warnings are collected here so a test can compare them instead of showing them.
        w.Avviso = [this](const std::string& t) { avvisi.push_back(t); };
    }
};

TEST_F(ScritturaFdfTest, FdfWithoutFieldsIsEightLines) {
    ScritturaFdf w;
    ASSERT_TRUE(w.OpenFdf(Percorso("vuoto")));
    ASSERT_TRUE(w.CloseFdf("/dati/f24imu_ROSSI"));
    // OpenFdf adds .fdf to a bare name, and CloseFdf adds .pdf to the template path.
    EXPECT_EQ(Leggi(cartella / "vuoto.fdf"), kTesta + Coda("/dati/f24imu_ROSSI.pdf"));
}

TEST_F(ScritturaFdfTest, FieldLinesAreWrittenExactly) {
    struct Caso {
        std::string nome, valore, riga;
    };
    // Values are trimmed at both ends, so blanks become empty. Parentheses and backslashes get a
    // backslash in front, and a non-ASCII character is written as one byte.
    const std::vector<Caso> casi = {
        {"g1", "   ", "<</T(g1)/V()>>\r\n"},
        {"cognome", "  DE ROSSI  ", "<</T(cognome)/V(DE ROSSI)>>\r\n"},
        {"indirizzo", "VIA (ANGOLO) 3\\A", "<</T(indirizzo)/V(VIA \\(ANGOLO\\) 3\\\\A)>>\r\n"},
        {"comune", "FORLÌ", "<</T(comune)/V(FORL\xCC)>>\r\n"},
        {"delega", "€ 5", "<</T(delega)/V(\x80 5)>>\r\n"},
    };
    for (const auto& c : casi) {
        ScritturaFdf w;
        // A name already ending in .fdf is not given a second extension.
        ASSERT_TRUE(w.OpenFdf(Percorso("a.fdf")));
        ASSERT_TRUE(w.WriteField(c.nome, c.valore));
        ASSERT_TRUE(w.CloseFdf(Percorso("a")));
        EXPECT_EQ(Leggi(cartella / "a.fdf"), kTesta + c.riga + Coda(Percorso("a.pdf"))) << c.nome;
    }
}

TEST_F(ScritturaFdfTest, CheckBoxesAndCallOrder) {
    ScritturaFdf w;
    ASSERT_TRUE(w.OpenFdf(Percorso("c")));
    // A nonzero state gives the on value and zero gives /Off. Lines follow the call order, and a
    // repeated name is written again, not merged.
    w.WriteCheckBox("si", 1);
    w.WriteCheckBox("no", 0);
    w.WriteField("si", "x");
    ASSERT_TRUE(w.CloseFdf(Percorso("c.pdf")));
    EXPECT_EQ(Leggi(cartella / "c.fdf"), kTesta +
                                             "<</T(si)/V/S#EC>>\r\n<</T(no)/V/Off>>\r\n"
                                             "<</T(si)/V(x)>>\r\n" +
                                             Coda(Percorso("c.pdf")));
}

TEST_F(ScritturaFdfTest, ExtensionsAndTemplatePath) {
    ScritturaFdf w;
    // Only a trailing extension is removed; a name holding ".pdf" elsewhere stays whole.
    ASSERT_TRUE(w.OpenFdf(Percorso("x.pdf_y.fdf")));
    ASSERT_TRUE(w.CloseFdf("C:\\Program Files (x86)\\Fiscorama\\datiF24\\f24imu_A.pdf_B"));
    EXPECT_EQ(Leggi(cartella / "x.pdf_y.fdf"),
              kTesta + Coda("C:/Program Files \\(x86\\)/Fiscorama/datiF24/f24imu_A.pdf_B.pdf"));
    EXPECT_FALSE(std::filesystem::exists(cartella / "x.pdf_y.fdf.fdf"));
}

TEST_F(ScritturaFdfTest, ReadsFieldNamesOfTheTemplate) {
    // A line counts only with an object header and an uppercase /FT. CR alone ends a line as CR LF
    // does, and reading stops at %%EOF.
    const std::string modello = Modello(
        "%PDF-1.4\r\n"
        "1 0 obj<</FT/Tx/T(delega)/V()>>endobj\r\n"
        "2 0 obj<</FT/Btn/T(Agenzia)>>endobj\r"
        "3 0 obj<</FT/Ch/T(prov)>>endobj\r\n"
        "4 0 obj<</T(nontipo)>>endobj\r\n"          // no field type: skipped
        "<</FT/Tx/T(senzaoggetto)>>\r\n"            // no object header: skipped
        "5 0 obj<</ft/tx/T(minuscolo)>>endobj\r\n"  // the tests count letter case
        "6 0 obj<</FT/Tx/T(prona1)>>endobj\r\n"
        "%%EOF\r\n"
        "7 0 obj<</FT/Tx/T(aggiornamento)>>endobj\r\n");
    ScritturaFdf w;
    ASSERT_TRUE(w.LeggiNomiCampi(modello));
    // Each name is followed by a semicolon, the last one included.
    EXPECT_EQ(w.NomiCampi(), "delega;Agenzia;prov;prona1;");
}

TEST_F(ScritturaFdfTest, LineFeedAloneDoesNotEndALine) {
    const std::string modello =
        Modello("1 0 obj<</FT/Tx/T(uno)>>endobj\n2 0 obj<</FT/Tx/T(due)>>endobj\n");
    ScritturaFdf w;
    ASSERT_TRUE(w.LeggiNomiCampi(modello + ".pdf"));
    // With LF alone the two objects form one line, and only the first name on it is taken.
    EXPECT_EQ(w.NomiCampi(), "uno;");
}

TEST_F(ScritturaFdfTest, NamesAreCheckedWholeIgnoringCase) {
    const std::string modello = Modello(
        "1 0 obj<</FT/Tx/T(delega)>>endobj\r\n2 0 obj<</FT/Tx/T(prona1)>>endobj\r\n"
        "3 0 obj<</FT/Tx/T(cognome)>>endobj\r\n");
    ScritturaFdf w;
    Collega(w);
    ASSERT_TRUE(w.LeggiNomiCampi(modello));
    w.ShowMessage = true;
    ASSERT_TRUE(w.OpenFdf(Percorso("n")));
    // Names match without regard to case and are written with the template's spelling.
    EXPECT_TRUE(w.WriteField("DELEGA", "BANCA"));
    EXPECT_TRUE(w.WriteField("a1", "9"));    // the tail of "prona1" is no field
    EXPECT_TRUE(w.WriteField("nome", "X"));  // nor the tail of "cognome"
    w.ShowMessage = false;
    // With ShowMessage off an unknown name is dropped silently, yet the call still returns true.
    EXPECT_TRUE(w.WriteField("coca51", "H"));
    ASSERT_TRUE(w.CloseFdf(modello));
    EXPECT_EQ(Leggi(cartella / "n.fdf"),
              kTesta + "<</T(delega)/V(BANCA)>>\r\n" + Coda(modello + ".pdf"));
    EXPECT_EQ(avvisi, (std::vector<std::string>{"Scrittura FDF: Nome campo inesistente a1",
                                                "Scrittura FDF: Nome campo inesistente nome"}));
}

TEST_F(ScritturaFdfTest, TemplateThatCannotBeReadKeepsTheList) {
    ScritturaFdf w;
    // A failed read returns false and keeps whatever list was read before, as the second attempt
    // below shows.
    EXPECT_FALSE(w.LeggiNomiCampi(Percorso("manca")));
    EXPECT_EQ(w.NomiCampi(), "");
    ASSERT_TRUE(w.LeggiNomiCampi(Modello("1 0 obj<</FT/Tx/T(uno)>>endobj\r\n")));
    EXPECT_FALSE(w.LeggiNomiCampi(Percorso("manca")));
    EXPECT_EQ(w.NomiCampi(), "uno;");
}

TEST_F(ScritturaFdfTest, FailureIsReportedAndLeavesNoFile) {
    ScritturaFdf w;
    const std::string inCartellaMancante = (cartella / "manca" / "x").string();
    EXPECT_FALSE(w.OpenFdf(inCartellaMancante));
    EXPECT_FALSE(w.WriteField("a", "b"));
    // Once opening fails, the later calls fail too, and the missing folder is not created.
    EXPECT_FALSE(w.CloseFdf(inCartellaMancante));
    EXPECT_FALSE(std::filesystem::exists(cartella / "manca"));
}

TEST_F(ScritturaFdfTest, AFileLeftOpenIsNotPublished) {
    Scrivi(cartella / "vecchio.fdf", "prima");
    {
        ScritturaFdf w;
        ASSERT_TRUE(w.OpenFdf(Percorso("vecchio")));
        w.WriteField("a", "b");
    }
    // Without CloseFdf the old file stays as it was, and the directory count shows no other file
    // was left behind.
    EXPECT_EQ(Leggi(cartella / "vecchio.fdf"), "prima");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cartella),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
