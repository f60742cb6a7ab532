// Templates and FDF files shaped to make the readers work far beyond their size. Each is refused,
// with the message the user gets for any unreadable file, or read, and either way after work
// bounded by the file's size and the readers' limits. The work is counted (objects parsed, bytes
// the parser went over, page-tree nodes and fields visited, bytes allocated), never timed: a
// count holds to the same bound on any machine, however busy.
#include "CartellaTemporanea.h"
#include "ContaMemoria.h"
#include "FormeOstili.h"
#include "ModelloProva.h"
#include "f24/LetturaFdf.h"
#include "f24/LimitiCampi.h"
#include "f24/ModelloPdf.h"
#include "f24/OggettiPdf.h"
#include "f24/RiempimentoF24.h"

#include <cstdio>
#include <variant>

namespace {

using FormeOstili::Casella;
using FormeOstili::Fdf;
using FormeOstili::Rif;
using FormeOstili::Scheletro;
using LimitiCampi::Limiti;
using OggettiPdf::Oggetto;

// What a reading may cost in memory: a few times the file, and a few hundred bytes for each
// object it parsed (objects are kept in vectors that grow by doubling).
std::size_t MemoriaAmmessa(std::size_t file, std::size_t oggetti) {
    return 4 * file + 256 * oggetti + 256 * 1024;
}

// A template with a parent field of `figli` children, each a box; `voce` goes into the parent.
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

// The answer of a reading and what it cost.
struct Lettura {
    bool letto = false;
    std::string motivo;
    LimitiCampi::Lavoro lavoro;
    ContaMemoria::Misura memoria;
};

Lettura LeggiModello(const std::string& byte, const Limiti& limiti = LimitiCampi::kModello) {
    Lettura l;
    l.memoria = ContaMemoria::Misurando([&] {
        const auto m = ModelloPdf::Leggi(byte, limiti, &l.lavoro);
        l.letto = std::holds_alternative<ModelloPdf::Modello>(m);
        if (!l.letto) l.motivo = std::get<std::string>(m);
    });
    return l;
}

Lettura LeggiFdf(const std::string& byte, const Limiti& limiti = LimitiCampi::kFdf) {
    Lettura l;
    l.memoria = ContaMemoria::Misurando(
        [&] { l.letto = LetturaFdf::Leggi(byte, limiti, &l.lavoro).has_value(); });
    return l;
}

// Every object parsed at most once (each takes at least two bytes of the file, and the parser
// goes over no byte twice) and memory in proportion.
void LavoroLineare(const std::string& file, const Lettura& l, const std::string& caso = {}) {
    EXPECT_LE(l.lavoro.oggetti, file.size() / 2) << caso;
    EXPECT_LE(l.lavoro.byte, file.size()) << caso;
    EXPECT_LE(l.memoria.picco, MemoriaAmmessa(file.size(), l.lavoro.oggetti)) << caso;
    EXPECT_LE(l.memoria.allocati, 2 * MemoriaAmmessa(file.size(), l.lavoro.oggetti)) << caso;
}

TEST(ModelliOstili, APageTreeThatNamesANodeTwiceIsRefusedAfterOneVisitANode) {
    // 15 levels, each listing the next node four times: a walk that revisits nodes would take 4^15
    // steps to reach the last one.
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
    // The page, the 15 nodes and the repeat that ends it.
    EXPECT_LE(l.lavoro.nodiPagine, 18u);
    LavoroLineare(file, l);

    // A node that names the root again, and the same tree without repeats, which is read.
    oggetti[115] = "<</Type/Pages/Kids[2 0 R]/Count 0>>";
    EXPECT_EQ(LeggiModello(FilePdf(oggetti)).motivo, "pagina ripetuta");
    for (long k = 100; k < 115; ++k)
        oggetti[k] = "<</Type/Pages/Parent 2 0 R/Kids[" + Rif(k + 1) + "]/Count 0>>";
    oggetti[115] = "<</Type/Pages/Kids[]/Count 0>>";
    const Lettura buono = LeggiModello(FilePdf(oggetti));
    EXPECT_TRUE(buono.letto) << buono.motivo;
    EXPECT_EQ(buono.lavoro.nodiPagine, 17u);
}

TEST(ModelliOstili, AnObjectManyReferToIsParsedOnce) {
    // Page-tree nodes, or fields, whose /Kids all name one empty array padded with 100,000
    // blanks: the template is read, and the array is parsed once for its 2,000 references, so the
    // bytes parsed stay within the file's size.
    using FormeOstili::Condivisore;
    for (const auto chi : {Condivisore::NodiPagine, Condivisore::Campi}) {
        const char* nome = chi == Condivisore::NodiPagine ? "page tree" : "fields";
        const std::string file = FormeOstili::ModelloKidsCondivisi(chi, 2000, 100'000);
        const Lettura l = LeggiModello(file);
        EXPECT_TRUE(l.letto) << nome << ": " << l.motivo;
        LavoroLineare(file, l, nome);
    }
}

TEST(ModelliOstili, NamesAndInheritedTextsAreBoundedBeforeChildrenCopyThem) {
    // Each child of a parent takes a copy of its name, appearance and value: a parent of 2,000
    // children carrying 64 KB of any of them is refused before the children copy it, its work and
    // memory in proportion to the file.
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
        const std::string file = GenitoreConFigli(c.voce, 2000);
        const Lettura l = LeggiModello(file);
        EXPECT_FALSE(l.letto) << c.nome;
        EXPECT_FALSE(l.motivo.empty()) << c.nome;
        LavoroLineare(file, l, c.nome);
    }

    // The bounds: the full name (parent, ".", child), and the value.
    const std::size_t massimo = LimitiCampi::kNomeMassimo;
    const std::string genitore(massimo - 2, 'p');
    const auto conNome = [&](const std::string& nomeGenitore, const std::string& valore = "") {
        auto oggetti = Scheletro(Rif(10));
        oggetti[10] = "<</FT/Tx/T(" + nomeGenitore + ")/V(" + valore + ")/Kids[11 0 R]>>";
        oggetti[11] = Casella("c", 10);
        return LeggiModello(FilePdf(oggetti));
    };
    const Lettura giusto = conNome(genitore);
    ASSERT_TRUE(giusto.letto) << giusto.motivo;
    EXPECT_FALSE(conNome(genitore + "p").letto);
    EXPECT_TRUE(conNome("p", std::string(LimitiCampi::kValoreMassimo, 'v')).letto);
    EXPECT_EQ(conNome("p", std::string(LimitiCampi::kValoreMassimo + 1, 'v')).motivo,
              "valore troppo lungo");
}

TEST(ModelliOstili, AChildListedOverAndOverIsReadOnce) {
    // A 128 KB child listed 4,000 times: the repeat is refused, the child read once.
    auto oggetti = Scheletro(Rif(10));
    std::string kids;
    for (int i = 0; i < 4000; ++i) kids += Rif(11);
    oggetti[10] = "<</FT/Tx/T(p)/Kids[" + kids + "]>>";
    oggetti[11] = "<</T(c)/Parent 10 0 R/Subtype/Widget/Rect[10 10 90 30]/P 6 0 R/Pad(" +
                  std::string(128 * 1024, 'x') + ")>>";
    const std::string file = FilePdf(oggetti);
    const Lettura l = LeggiModello(file);
    EXPECT_FALSE(l.letto);
    EXPECT_EQ(l.motivo, "campo ripetuto nell'albero");
    LavoroLineare(file, l);
}

TEST(ModelliOstili, ObjectsWrittenInsideOneAnotherAreReadOnlyToTheNext) {
    // Each field's dictionary holds, in a string, the objects that follow it: each object is read
    // only up to where the table places the next, so the 3,000 fields are parsed with no byte of
    // the file gone over twice, and the template is refused.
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
    LavoroLineare(file, l);
}

TEST(ModelliOstili, FieldsAndBoxesBeyondTheBoundAreRefused) {
    // Fields that are their own box.
    std::map<long, std::string> oggetti;
    std::string campi;
    for (long i = 0; i <= static_cast<long>(LimitiCampi::kCampiMassimi); ++i) {
        oggetti[10 + i] = Casella("c" + std::to_string(i));
        campi += Rif(10 + i);
    }
    oggetti.merge(Scheletro(campi));
    const std::string file = FilePdf(oggetti);
    const Lettura l = LeggiModello(file);
    EXPECT_FALSE(l.letto);
    EXPECT_EQ(l.motivo, "troppi campi");
    EXPECT_EQ(l.lavoro.campi, LimitiCampi::kCampiMassimi + 1);
    LavoroLineare(file, l);

    // One field whose value the filler would draw in each of its boxes: they count with it.
    const std::string troppe = FormeOstili::ModelloMolteCaselle(LimitiCampi::kCampiMassimi);
    const Lettura caselle = LeggiModello(troppe);
    EXPECT_EQ(caselle.motivo, "troppi campi");
    LavoroLineare(troppe, caselle);
    const Lettura giuste =
        LeggiModello(FormeOstili::ModelloMolteCaselle(LimitiCampi::kCampiMassimi - 1));
    EXPECT_TRUE(giuste.letto) << giuste.motivo;
    EXPECT_EQ(giuste.lavoro.campi, LimitiCampi::kCampiMassimi);
}

TEST(ModelliOstili, ATemplateBeyondItsBytesOrObjectsIsRefused) {
    // Arrays of tiny objects: two bytes each in the file, a hundred in memory. The reading stops
    // one object past the bound, its memory in proportion to the objects it parsed.
    const std::size_t oggetti = LimitiCampi::kOggettiMassimi;
    const std::string molti = FormeOstili::ModelloOggettiMinuti(oggetti);
    ASSERT_LT(molti.size(), LimitiCampi::kModelloMassimo);
    const Lettura l = LeggiModello(molti);
    EXPECT_FALSE(l.letto);
    EXPECT_EQ(l.motivo, "troppi oggetti");
    EXPECT_EQ(l.lavoro.oggetti, oggetti + 1);
    LavoroLineare(molti, l);
    // The same with a smaller bound stops as soon.
    Limiti stretti = LimitiCampi::kModello;
    stretti.oggetti = 1000;
    const Lettura presto = LeggiModello(molti, stretti);
    EXPECT_EQ(presto.motivo, "troppi oggetti");
    EXPECT_EQ(presto.lavoro.oggetti, 1001u);
    EXPECT_LE(presto.memoria.picco, MemoriaAmmessa(0, 1001));

    // A file larger than any template is not parsed at all.
    std::string grande = FormeOstili::ModelloOggettiMinuti(10);
    grande.insert(grande.find("\r\n") + 2, LimitiCampi::kModelloMassimo, ' ');
    const Lettura troppo = LeggiModello(grande);
    EXPECT_EQ(troppo.motivo, "file troppo grande");
    EXPECT_EQ(troppo.lavoro.oggetti, 0u);
    EXPECT_LE(troppo.memoria.allocati, 4096u);

    // The program's own templates stand far within every bound.
    for (const char* nome : {"f24imu.pdf", "f24imusemplificato.pdf"}) {
        std::string byte;
        std::FILE* f = std::fopen((std::string(CARTELLA_MODULI) + "/" + nome).c_str(), "rb");
        ASSERT_TRUE(f) << nome;
        char buf[65536];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) byte.append(buf, n);
        std::fclose(f);
        const Lettura proprio = LeggiModello(byte);
        ASSERT_TRUE(proprio.letto) << nome << ": " << proprio.motivo;
        EXPECT_LT(byte.size() * 5, LimitiCampi::kModelloMassimo) << nome;
        EXPECT_LT(proprio.lavoro.oggetti * 10, LimitiCampi::kOggettiMassimi) << nome;
        EXPECT_LT(proprio.lavoro.campi * 5, LimitiCampi::kCampiMassimi) << nome;
        LavoroLineare(byte, proprio, nome);
    }
}

TEST(ModelliOstili, GenerationNumbersAbove65535AreRefused) {
    // A generation is at most the five digits of a table entry: 3333333333, which no int holds,
    // 2^32 + 1, which wraps round to 1 in 32 bits, and 65536 are refused; 65535 is read.
    for (const char* generazione : {"3333333333", "4294967297", "65536"}) {
        auto oggetti = Scheletro(std::string("10 ") + generazione + " R");
        oggetti[10] = Casella("a");
        const auto l = LeggiModello(FilePdf(oggetti));
        EXPECT_FALSE(l.letto) << generazione;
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

TEST(OggettiPdf, EveryObjectCountsNestedOnesIncluded) {
    struct Caso {
        const char* byte;
        std::size_t oggetti;
    };
    // A dictionary counts itself, each key and each value; a reference is one object.
    const Caso casi[] = {{"0", 1},       {"[0 0 0]", 4},       {"<</A 1>>", 3},
                         {"[5 0 R]", 2}, {"<</K[1 [2]]>>", 6}, {"(a) ", 1}};
    for (const auto& c : casi) {
        std::size_t pos = 0;
        OggettiPdf::Conteggio conto;
        ASSERT_TRUE(OggettiPdf::LeggiOggetto(c.byte, pos, &conto)) << c.byte;
        EXPECT_EQ(conto.letti, c.oggetti) << c.byte;
        // One fewer allowed: refused.
        pos = 0;
        OggettiPdf::Conteggio stretto{0, c.oggetti - 1};
        EXPECT_FALSE(OggettiPdf::LeggiOggetto(c.byte, pos, &stretto)) << c.byte;
    }
}

TEST(FdfOstili, LongParentNamesAndTooManyFieldsAreRefused) {
    std::string figli;
    for (int i = 0; i < 2000; ++i) figli += "<</T(" + std::to_string(i) + ")/V(1)>>";
    std::string molti;
    for (std::size_t i = 0; i <= LimitiCampi::kCampiMassimi; ++i) molti += "<</T(a)/V(1)>>";
    const std::string ostili[] = {
        Fdf("<</T(" + std::string(64 * 1024, 'N') + ")/Kids[" + figli + "]>>"),
        Fdf(molti),
    };
    for (const auto& fdf : ostili) {
        const Lettura l = LeggiFdf(fdf);
        EXPECT_FALSE(l.letto);
        EXPECT_LE(l.lavoro.campi, LimitiCampi::kCampiMassimi + 1);
        LavoroLineare(fdf, l);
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

TEST(FdfOstili, AnFdfBeyondItsBytesObjectsOrValueLengthIsRefused) {
    // An FDF of tiny objects: the reading stops one object past the bound, its memory in
    // proportion; a file larger than any FDF is not parsed at all.
    const std::size_t oggetti = LimitiCampi::kOggettiMassimi;
    const std::string molti = FormeOstili::FdfOggettiMinuti(oggetti);
    ASSERT_LT(molti.size(), LimitiCampi::kFdfMassimo);
    const Lettura l = LeggiFdf(molti);
    EXPECT_FALSE(l.letto);
    EXPECT_EQ(l.lavoro.oggetti, oggetti + 1);
    LavoroLineare(molti, l);

    std::string grande = FormeOstili::FdfOggettiMinuti(10);
    grande.insert(grande.find("\r\n") + 2, LimitiCampi::kFdfMassimo, ' ');
    const Lettura troppo = LeggiFdf(grande);
    EXPECT_FALSE(troppo.letto);
    EXPECT_EQ(troppo.lavoro.oggetti, 0u);
    EXPECT_LE(troppo.memoria.allocati, 4096u);

    // The value, which the filler draws again in each box of its field: its characters count,
    // whether a byte each or in UTF-16, a surrogate pair (here U+1F600) one character.
    struct Carattere {
        const char* nome;
        std::string byte;
    };
    const Carattere caratteri[] = {
        {"Windows-1252", "v"},
        {"UTF-16 literal", std::string("\0\xC8", 2)},
        {"UTF-16 surrogate pair", std::string("\xD8\x3D\xDE\x00", 4)},
    };
    for (const auto& c : caratteri) {
        const bool utf16 = c.byte != "v";
        const auto conValore = [&](std::size_t n) {
            std::string valore = utf16 ? "\xFE\xFF" : "";
            for (std::size_t i = 0; i < n; ++i) valore += c.byte;
            return LetturaFdf::Leggi(
                Fdf("<</T(a)/V" + OggettiPdf::Scrivi(Oggetto::StringaLetterale(valore)) + ">>"));
        };
        const auto giusto = conValore(LimitiCampi::kValoreMassimo);
        ASSERT_TRUE(giusto) << c.nome;
        EXPECT_EQ(giusto->front().valore.size(), LimitiCampi::kValoreMassimo) << c.nome;
        EXPECT_FALSE(conValore(LimitiCampi::kValoreMassimo + 1)) << c.nome;
    }
    // In hexadecimal form as well.
    const auto esadecimale = [](std::size_t n) {
        std::string cifre = "FEFF";
        for (std::size_t i = 0; i < n; ++i) cifre += "20AC";
        return LetturaFdf::Leggi(Fdf("<</T(a)/V<" + cifre + ">>>"));
    };
    EXPECT_TRUE(esadecimale(LimitiCampi::kValoreMassimo));
    EXPECT_FALSE(esadecimale(LimitiCampi::kValoreMassimo + 1));
}

class FileOstili : public CartellaTemporanea {};

TEST_F(FileOstili, TheUserIsToldTheFileIsNotReadable) {
    const auto uscita = cartella / "uscita.pdf";
    Scrivi(cartella / "buono.pdf", ModelloDiProva().Byte());
    Scrivi(cartella / "buono.fdf", Fdf("<</T(cognome)/V(ROSSI)>>"));
    Scrivi(cartella / "ostile.pdf", GenitoreConFigli("/T(" + std::string(4096, 'N') + ")", 10));
    Scrivi(cartella / "ostile.fdf",
           Fdf("<</T(" + std::string(4096, 'N') + ")/Kids[<</T(a)/V(1)>>]>>"));
    // Larger than any template or FDF: refused without being read.
    for (const char* nome : {"enorme.pdf", "enorme.fdf"}) {
        Scrivi(cartella / nome, "");
        std::filesystem::resize_file(cartella / nome, 40'000'000);
    }
    const std::string nonModello =
        " non è un modello F24 di Fiscorama: il modello F24 compilato non è stato creato.";
    const std::string nonFdf =
        " non è un file FDF leggibile: il modello F24 compilato non è stato creato.";
    struct Caso {
        const char* modello;
        const char* fdf;
        std::string messaggio;
    };
    const Caso casi[] = {
        {"ostile.pdf", "buono.fdf", "Il file " + Percorso("ostile.pdf") + nonModello},
        {"buono.pdf", "ostile.fdf", "Il file " + Percorso("ostile.fdf") + nonFdf},
        {"enorme.pdf", "buono.fdf", "Il file " + Percorso("enorme.pdf") + nonModello},
        {"buono.pdf", "enorme.fdf", "Il file " + Percorso("enorme.fdf") + nonFdf},
    };
    for (const auto& c : casi) {
        std::string messaggio;
        const auto memoria = ContaMemoria::Misurando([&] {
            messaggio =
                RiempimentoF24::CompilaModello(cartella / c.modello, cartella / c.fdf, uscita);
        });
        EXPECT_EQ(messaggio, c.messaggio);
        EXPECT_LT(memoria.allocati, 1'000'000u) << c.modello << " " << c.fdf;
    }
    EXPECT_FALSE(std::filesystem::exists(uscita));
}

TEST_F(FileOstili, AFieldOfManyBoxesDrawsAValueNoLongerThanTheBound) {
    // A 192 KB template of 2,000 boxes and an FDF value of 1 MB: the value is refused before any
    // box draws it, and nothing is written.
    const std::string modello = FormeOstili::ModelloMolteCaselle(2000);
    ASSERT_LT(modello.size(), 250'000u);
    Scrivi(cartella / "molte.pdf", modello);
    Scrivi(cartella / "lungo.fdf", Fdf("<</T(a)/V(" + std::string(1'000'000, 'W') + ")>>"));
    const auto uscita = cartella / "uscita.pdf";
    EXPECT_EQ(
        RiempimentoF24::CompilaModello(cartella / "molte.pdf", cartella / "lungo.fdf", uscita),
        "Il file " + Percorso("lungo.fdf") +
            " non è un file FDF leggibile: il modello F24 compilato non è stato creato.");
    EXPECT_FALSE(std::filesystem::exists(uscita));

    // The longest value accepted, in every box, plain and comb: the filled file grows with the
    // boxes times the value, both bounded.
    constexpr std::size_t kCaselle = 500;
    for (const int celle : {0, static_cast<int>(LimitiCampi::kValoreMassimo)}) {
        const std::string m = FormeOstili::ModelloMolteCaselle(kCaselle, celle);
        Scrivi(cartella / "molte.pdf", m);
        Scrivi(cartella / "giusto.fdf",
               Fdf("<</T(a)/V(" + std::string(LimitiCampi::kValoreMassimo, 'W') + ")>>"));
        std::string messaggio;
        const auto memoria = ContaMemoria::Misurando([&] {
            messaggio = RiempimentoF24::CompilaModello(cartella / "molte.pdf",
                                                       cartella / "giusto.fdf", uscita);
        });
        ASSERT_EQ(messaggio, "") << celle;
        const std::size_t pieno = std::filesystem::file_size(uscita);
        // Each box: its widget written again, an appearance of at most 20 bytes a character.
        const std::size_t perCasella = 300 + 20 * LimitiCampi::kValoreMassimo;
        EXPECT_LE(pieno, m.size() + kCaselle * perCasella) << celle;
        EXPECT_LE(memoria.picco, 4 * pieno + MemoriaAmmessa(m.size(), m.size() / 2)) << celle;
    }
}

}  // namespace
