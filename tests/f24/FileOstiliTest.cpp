// Templates and FDF files shaped to make the readers work far beyond their size: each must be
// refused at once, with the message the user gets for any unreadable file.
#include "CartellaTemporanea.h"
#include "ModelloProva.h"
#include "f24/LetturaFdf.h"
#include "f24/LimitiCampi.h"
#include "f24/ModelloPdf.h"
#include "f24/OggettiPdf.h"
#include "f24/RiempimentoF24.h"

#include <chrono>
#include <cstdio>
#include <variant>

namespace {

using OggettiPdf::Oggetto;

// What a hostile file may cost: the old readers took minutes or gigabytes on these shapes; a
// sanitizer build answers in a few milliseconds.
constexpr double kMillisecondiMassimi = 500;

template <class F>
double Millisecondi(F&& f) {
    const auto inizio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio)
        .count();
}

std::string Rif(long n) {
    return std::to_string(n) + " 0 R ";
}

// A box of one page that is its own field (or a child field, when it has a /Parent).
std::string Casella(const std::string& nome, long genitore = 0) {
    std::string d = "<</T(" + nome + ")";
    if (genitore)
        d += "/Parent " + Rif(genitore);
    else
        d += "/FT/Tx/DA(/Helv 9 Tf 0 g)";
    return d + "/Subtype/Widget/Rect[10 10 90 30]/P 6 0 R>>";
}

// The objects of a one-page template: 1 catalog, 2 page tree, 3 info, 4 font, 5 form, 6 page;
// `campi` are the form's /Fields, the fields' objects come from 10 on.
std::map<long, std::string> Scheletro(const std::string& campi) {
    return {
        {1, "<</Type/Catalog/Pages 2 0 R/AcroForm 5 0 R>>"},
        {2, "<</Type/Pages/Kids[6 0 R]/Count 1>>"},
        {3, "<</Producer(Fiscorama)/FiscoramaModello(f24imu)>>"},
        {4, "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>"},
        {5, "<</Fields[" + campi + "]/DR<</Font<</Helv 4 0 R>>>>/DA(/Helv 0 Tf 0 g)>>"},
        {6, "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>"},
    };
}

// A parent field with `figli` children, each a box; `voce` goes into the parent's dictionary.
std::string GenitoreConFigli(const std::string& voce, int figli) {
    auto oggetti = Scheletro(Rif(10));
    std::string kids;
    for (int i = 0; i < figli; ++i) {
        oggetti[11 + i] = Casella(std::to_string(i), 10);
        kids += Rif(11 + i);
    }
    oggetti[10] = "<</FT/Tx" + voce + "/Kids[" + kids + "]>>";
    return FilePdf(oggetti);
}

// The template, or why it was refused; and the time the answer took.
struct Lettura {
    bool letto = false;
    std::string motivo;
    double millisecondi = 0;
};

Lettura LeggiModello(const std::string& byte) {
    Lettura l;
    l.millisecondi = Millisecondi([&] {
        const auto m = ModelloPdf::Leggi(byte);
        l.letto = std::holds_alternative<ModelloPdf::Modello>(m);
        if (!l.letto) l.motivo = std::get<std::string>(m);
    });
    return l;
}

TEST(ModelliOstili, APageTreeThatNamesANodeTwiceIsRefusedAtOnce) {
    // 15 levels, each listing the next node four times: 4^15 walks of the last one before.
    auto oggetti = Scheletro(Rif(10));
    oggetti[10] = Casella("a");
    oggetti[2] = "<</Type/Pages/Kids[6 0 R 100 0 R]/Count 1>>";
    for (long k = 100; k < 115; ++k)
        oggetti[k] = "<</Type/Pages/Parent 2 0 R/Kids[" + Rif(k + 1) + Rif(k + 1) + Rif(k + 1) +
                     Rif(k + 1) + "]/Count 0>>";
    oggetti[115] = "<</Type/Pages/Kids[]/Count 0>>";
    const std::string file = FilePdf(oggetti);
    ASSERT_LT(file.size(), 5000u);
    const Lettura l = LeggiModello(file);
    EXPECT_FALSE(l.letto);
    EXPECT_EQ(l.motivo, "pagina ripetuta");
    EXPECT_LT(l.millisecondi, kMillisecondiMassimi);

    // A node that names the root again, and the same tree without repeats, which is read.
    oggetti[115] = "<</Type/Pages/Kids[2 0 R]/Count 0>>";
    EXPECT_EQ(LeggiModello(FilePdf(oggetti)).motivo, "pagina ripetuta");
    for (long k = 100; k < 115; ++k)
        oggetti[k] = "<</Type/Pages/Parent 2 0 R/Kids[" + Rif(k + 1) + "]/Count 0>>";
    oggetti[115] = "<</Type/Pages/Kids[]/Count 0>>";
    EXPECT_TRUE(LeggiModello(FilePdf(oggetti)).letto);
}

TEST(ModelliOstili, NamesAndInheritedTextsAreBoundedBeforeChildrenCopyThem) {
    // Each child of a parent takes a copy of its name, appearance and value: 2,000 children
    // under 64 KB took 128 MB each; a megabyte under 100,000 children ended in bad_alloc.
    const std::string lungo(64 * 1024, 'N');
    struct Caso {
        const char* nome;
        std::string voce;
    };
    const Caso ostili[] = {
        {"name", "/T(" + lungo + ")"},
        {"appearance", "/T(p)/DA(/Helv 9 Tf " + lungo + " g)"},
        {"value", "/T(p)/V(" + lungo + ")"},
    };
    for (const auto& c : ostili) {
        const Lettura l = LeggiModello(GenitoreConFigli(c.voce, 2000));
        EXPECT_FALSE(l.letto) << c.nome;
        EXPECT_FALSE(l.motivo.empty()) << c.nome;
        EXPECT_LT(l.millisecondi, kMillisecondiMassimi) << c.nome;
    }

    // The bound is on the full name: parent, ".", child.
    const std::size_t massimo = LimitiCampi::kNomeMassimo;
    const std::string genitore(massimo - 2, 'p');
    const auto conNome = [&](const std::string& nomeGenitore) {
        auto oggetti = Scheletro(Rif(10));
        oggetti[10] = "<</FT/Tx/T(" + nomeGenitore + ")/Kids[11 0 R]>>";
        oggetti[11] = Casella("c", 10);
        return LeggiModello(FilePdf(oggetti));
    };
    const Lettura giusto = conNome(genitore);
    ASSERT_TRUE(giusto.letto) << giusto.motivo;
    EXPECT_FALSE(conNome(genitore + "p").letto);
}

TEST(ModelliOstili, AChildListedOverAndOverIsReadOnce) {
    // A 128 KB child listed 4,000 times was read, and kept, 4,000 times before the repeat showed.
    auto oggetti = Scheletro(Rif(10));
    std::string kids;
    for (int i = 0; i < 4000; ++i) kids += Rif(11);
    oggetti[10] = "<</FT/Tx/T(p)/Kids[" + kids + "]>>";
    oggetti[11] = "<</T(c)/Parent 10 0 R/Subtype/Widget/Rect[10 10 90 30]/P 6 0 R/Pad(" +
                  std::string(128 * 1024, 'x') + ")>>";
    const Lettura l = LeggiModello(FilePdf(oggetti));
    EXPECT_FALSE(l.letto);
    EXPECT_EQ(l.motivo, "campo ripetuto nell'albero");
    EXPECT_LT(l.millisecondi, kMillisecondiMassimi);
}

TEST(ModelliOstili, ObjectsWrittenInsideOneAnotherAreReadOnlyToTheNext) {
    // Each field's dictionary holds, in a string, the objects that follow it: read to the end
    // of the outermost, 3,000 fields made 4.5 million object readings of 60 bytes.
    constexpr int kCampi = 3000;
    std::string campi, annidati, chiusura;
    std::vector<std::size_t> dentro(kCampi, 0);  // where each inner object begins in object 10
    for (int k = 0; k < kCampi; ++k) {
        campi += Rif(10 + k);
        dentro[static_cast<std::size_t>(k)] = annidati.size();
        annidati += (k ? std::to_string(10 + k) + " 0 obj" : std::string()) + "<</FT/Tx/T(c" +
                    std::to_string(k) + ")/Subtype/Widget/Rect[10 10 90 30]/P 6 0 R/X(";
        chiusura += ")>>";
    }
    auto oggetti = Scheletro(campi);
    oggetti[10] = annidati + chiusura;
    // A table that lists each inner object where it stands.
    std::string file = FilePdf(oggetti);
    file.erase(file.rfind("xref\r\n"));
    const std::size_t xref = file.size();
    file += "xref\r\n0 " + std::to_string(10 + kCampi) + "\r\n0000000000 65535 f\r\n";
    const std::size_t corpo = file.find("\n10 0 obj") + 9;
    for (int n = 1; n < 10 + kCampi; ++n) {
        std::size_t inizio = 0;
        if (n <= 6) inizio = file.find("\n" + std::to_string(n) + " 0 obj") + 1;
        if (n >= 10) inizio = corpo + dentro[static_cast<std::size_t>(n - 10)];
        if (n == 10) inizio = corpo - 8;
        char voce[24];
        std::snprintf(voce, sizeof voce, "%010zu 00000 %c\r\n", inizio, inizio ? 'n' : 'f');
        file += voce;
    }
    file += "trailer\r\n<</Size " + std::to_string(10 + kCampi) +
            "/Root 1 0 R/Info 3 0 R>>\r\nstartxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n";
    const Lettura l = LeggiModello(file);
    EXPECT_FALSE(l.letto);
    EXPECT_EQ(l.motivo, "oggetto 10 illeggibile");
    EXPECT_LT(l.millisecondi, kMillisecondiMassimi);
}

TEST(ModelliOstili, MoreFieldsThanAnyFormHoldsAreRefused) {
    std::map<long, std::string> oggetti;
    std::string campi;
    for (long i = 0; i <= static_cast<long>(LimitiCampi::kCampiMassimi); ++i) {
        oggetti[10 + i] = Casella("c" + std::to_string(i));
        campi += Rif(10 + i);
    }
    oggetti.merge(Scheletro(campi));
    // Linear work, but a bound all the same: each field costs memory.
    const Lettura l = LeggiModello(FilePdf(oggetti));
    EXPECT_FALSE(l.letto);
    EXPECT_EQ(l.motivo, "troppi campi");
}

TEST(ModelliOstili, GenerationNumbersAbove65535AreRefused) {
    // 3333333333 does not fit an int: written back it turned negative and read as no reference;
    // 2^32 + 1 was taken for 1.
    for (const char* generazione : {"3333333333", "4294967297", "65536"}) {
        auto oggetti = Scheletro(std::string("10 ") + generazione + " R");
        oggetti[10] = Casella("a");
        const auto l = LeggiModello(FilePdf(oggetti));
        EXPECT_FALSE(l.letto) << generazione;
        EXPECT_LT(l.millisecondi, kMillisecondiMassimi);
    }
    auto oggetti = Scheletro("10 65535 R");
    oggetti[10] = Casella("a");
    const auto l = LeggiModello(FilePdf(oggetti));
    EXPECT_TRUE(l.letto) << l.motivo;
}

TEST(OggettiPdf, ReferencesKeepGenerationsUpTo65535) {
    struct Caso {
        const char* byte;
        const char* scritto;  // empty: refused
    };
    const Caso casi[] = {
        {"5 0 R", "5 0 R"},       {"5 65535 R", "5 65535 R"},
        {"5 65536 R", ""},        {"5 4294967297 R", ""},
        {"5 3333333333 R", ""},   {"[1 5 3333333333 R]", ""},
        {"<</P 5 99999 R>>", ""}, {"[5 65535 R 7]", "[5 65535 R 7]"},
    };
    for (const auto& c : casi) {
        std::size_t pos = 0;
        const auto o = OggettiPdf::LeggiOggetto(c.byte, pos);
        EXPECT_EQ(o ? OggettiPdf::Scrivi(*o) : "", c.scritto) << c.byte;
    }
    EXPECT_TRUE(OggettiPdf::LeggiOggettoIndiretto("7 65535 obj 1 endobj", 0, 7));
    EXPECT_FALSE(OggettiPdf::LeggiOggettoIndiretto("7 65536 obj 1 endobj", 0, 7));
    EXPECT_FALSE(OggettiPdf::LeggiOggettoIndiretto("7 4294967303 obj 1 endobj", 0, 7));
}

// An FDF of the given fields, as the writer lays it out.
std::string Fdf(const std::string& campi) {
    return "%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<</FDF<</Fields[\r\n" + campi +
           "]/F(c:/x.pdf)>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n";
}

TEST(FdfOstili, LongParentNamesAndTooManyFieldsAreRefusedAtOnce) {
    std::string figli;
    for (int i = 0; i < 2000; ++i) figli += "<</T(" + std::to_string(i) + ")/V(1)>>";
    std::string molti;
    for (std::size_t i = 0; i <= LimitiCampi::kCampiMassimi; ++i) molti += "<</T(a)/V(1)>>";
    const std::string ostili[] = {
        Fdf("<</T(" + std::string(64 * 1024, 'N') + ")/Kids[" + figli + "]>>"),
        Fdf(molti),
    };
    for (const auto& fdf : ostili) {
        bool letto = true;
        const double ms = Millisecondi([&] { letto = LetturaFdf::Leggi(fdf).has_value(); });
        EXPECT_FALSE(letto);
        EXPECT_LT(ms, kMillisecondiMassimi);
    }

    // The bound is on the full name.
    const std::string genitore(LimitiCampi::kNomeMassimo - 2, 'p');
    const auto fdf = [&](const std::string& nome) {
        return Fdf("<</T(" + nome + ")/Kids[<</T(c)/V(1)>>]>>");
    };
    const auto giusto = LetturaFdf::Leggi(fdf(genitore));
    ASSERT_TRUE(giusto);
    ASSERT_EQ(giusto->size(), 1u);
    EXPECT_EQ(giusto->front().nome.size(), LimitiCampi::kNomeMassimo);
    EXPECT_FALSE(LetturaFdf::Leggi(fdf(genitore + "p")));
}

class FileOstili : public CartellaTemporanea {};

TEST_F(FileOstili, TheUserIsToldTheFileIsNotReadable) {
    const auto uscita = cartella / "uscita.pdf";
    Scrivi(cartella / "buono.pdf", ModelloDiProva().Byte());
    Scrivi(cartella / "buono.fdf", Fdf("<</T(cognome)/V(ROSSI)>>"));
    Scrivi(cartella / "ostile.pdf", GenitoreConFigli("/T(" + std::string(4096, 'N') + ")", 10));
    Scrivi(cartella / "ostile.fdf",
           Fdf("<</T(" + std::string(4096, 'N') + ")/Kids[<</T(a)/V(1)>>]>>"));
    EXPECT_EQ(
        RiempimentoF24::CompilaModello(cartella / "ostile.pdf", cartella / "buono.fdf", uscita),
        "Il file " + Percorso("ostile.pdf") +
            " non è un modello F24 di Fiscorama: il modello F24 compilato non è stato "
            "creato.");
    EXPECT_EQ(
        RiempimentoF24::CompilaModello(cartella / "buono.pdf", cartella / "ostile.fdf", uscita),
        "Il file " + Percorso("ostile.fdf") +
            " non è un file FDF leggibile: il modello F24 compilato non è stato creato.");
    EXPECT_FALSE(std::filesystem::exists(uscita));
}

}  // namespace
