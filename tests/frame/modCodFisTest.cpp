/*
 * Tests the table of towns that maps a name to its cadastral code and province: the embedded list
 * is extracted to codfis.imu in the temporary folder, loaded, searched, emptied and deleted.
 * CodiceComune returns the code and sets the shared ProvinciaComune; on failure it raises
 * ErroreComune and shows one message. The fixture empties the tables and resets both globals, so
 * each test starts from nothing loaded.
 */
#include "CartelleDiProva.h"
#include "frame/Risorse.h"
#include "frame/modCodFis.h"

using namespace modCodFis;

namespace {

const QString kNonTrovato = QStringLiteral("Comune non trovato o non correttamente digitato.");

// Reads the embedded resource unchanged, so the tests can compare the extracted file byte for byte
// and count its lines by newlines; a resource that cannot be opened yields an empty array.
QByteArray Elenco() {
    QFile f(QStringLiteral(":/comuni/comuni.csv"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TabellaDeiComuni : public CartelleDiProva {
  protected:
    void SetUp() override {
        CartelleDiProva::SetUp();
        SvuotaComuni();
        ErroreComune = false;
        ProvinciaComune.clear();
    }
    void TearDown() override {
        SvuotaComuni();
        CartelleDiProva::TearDown();
    }
    // Path of the extracted list inside the temporary folder that CartelleDiProva prepares for
    // each test.
    QString File() const { return InTemp(QStringLiteral("codfis.imu")); }
};

TEST_F(TabellaDeiComuni, ExtractedListLoadsAndFindsCodes) {
    ASSERT_TRUE(EstraiFileComuni());
    EXPECT_EQ(Leggi(File()), Elenco());
    ASSERT_TRUE(CaricaComuni());
    // The test expects one table entry for each newline in the embedded list.
    EXPECT_EQ(static_cast<qsizetype>(modCodFis::Comuni.Numero()), Elenco().count('\n'));

    struct Caso {
        QString nome;
        QString codice;
        QString provincia;
        QString nomeDopo;
    } casi[] = {
        {QStringLiteral("roma"), QStringLiteral("H501"), QStringLiteral("RM"),
         QStringLiteral("roma")},
        {QStringLiteral("san remo"), QStringLiteral("I138"), QStringLiteral("IM"),
         QStringLiteral("SANREMO")},
        {QStringLiteral("San Remo"), QStringLiteral("I138"), QStringLiteral("IM"),
         QStringLiteral("SANREMO")},
        {QStringLiteral("SAN REMO"), QStringLiteral("I138"), QStringLiteral("IM"),
         QStringLiteral("SANREMO")},
        {QStringLiteral("Sanremo"), QStringLiteral("I138"), QStringLiteral("IM"),
         QStringLiteral("Sanremo")},
        {QStringLiteral("francia"), QStringLiteral("Z110"), QStringLiteral("EE"),
         QStringLiteral("francia")},
        // Blanks around a name are no part of it.
        {QStringLiteral(" roma "), QStringLiteral("H501"), QStringLiteral("RM"),
         QStringLiteral(" roma ")},
        {QStringLiteral(" san remo"), QStringLiteral("I138"), QStringLiteral("IM"),
         QStringLiteral("SANREMO")},
    };
    // Each case is taken by copy because CodiceComune takes the name by reference and may rewrite
    // it: "san remo" comes back as "SANREMO", while a name found as typed comes back unchanged,
    // blanks included.
    for (auto c : casi) {
        const QString prima = c.nome;
        EXPECT_EQ(CodiceComune(c.nome), c.codice) << prima.toStdString();
        EXPECT_EQ(ProvinciaComune, c.provincia) << prima.toStdString();
        EXPECT_EQ(c.nome, c.nomeDopo) << prima.toStdString();
    }
    EXPECT_FALSE(ErroreComune);
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(TabellaDeiComuni, NotFoundSaysSoAndEmptiesTheProvince) {
    ASSERT_TRUE(CaricaComuni());
    QString roma = QStringLiteral("roma");
    CodiceComune(roma);
    ASSERT_EQ(ProvinciaComune, QStringLiteral("RM"));

    // Each name fails in its own way (a double blank, a blank inside the name, empty, a lone
    // blank, an unknown town), and each must give an empty code and exactly one message.
    for (QString nome : {QStringLiteral("san  remo"), QStringLiteral("r oma"), QString(),
                         QStringLiteral(" "), QStringLiteral("ATLANTIDE")}) {
        finta.messaggi.clear();
        ErroreComune = false;
        EXPECT_EQ(CodiceComune(nome), QString()) << nome.toStdString();
        EXPECT_TRUE(ErroreComune);
        EXPECT_TRUE(ProvinciaComune.isEmpty());
        ASSERT_EQ(finta.messaggi.size(), 1u);
        EXPECT_EQ(finta.messaggi[0].testo, kNonTrovato);
        EXPECT_EQ(finta.messaggi[0].titolo, QStringLiteral("Fiscorama"));
        EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
    }
    // A success leaves the error flag as it was.
    CodiceComune(roma);
    EXPECT_TRUE(ErroreComune);
}

TEST_F(TabellaDeiComuni, TablesComeFromTheTemporaryFile) {
    // One line has only two fields and the file ends in NUL bytes; with three entries expected,
    // neither of these is counted, and of the two CASTRO lines the first one, C001, is found.
    Scrivi(File(),
           QByteArray("PROVA,A000,PR\r\nCASTRO,C001,AA\r\nCASTRO,C002,BB\r\nDUE,CAMPI\r\n") +
               QByteArray(7, '\0'));
    ASSERT_TRUE(CaricaComuni());
    EXPECT_EQ(modCodFis::Comuni.Numero(), 3u);
    QString nome = QStringLiteral("castro");
    EXPECT_EQ(CodiceComune(nome), QStringLiteral("C001"));
    EXPECT_EQ(ProvinciaComune, QStringLiteral("AA"));
    nome = QStringLiteral("roma");
    // Roma is missing here because the tables come from the written file, not from the embedded
    // list.
    EXPECT_EQ(CodiceComune(nome), QString());
}

TEST_F(TabellaDeiComuni, UnreadableFileFallsBackToTheEmbeddedList) {
    struct Caso {
        const char* come;
        std::function<void(const QString&)> prepara;
    } casi[] = {
        {"missing", [](const QString&) {}},
        {"a folder", [](const QString& f) { QDir().mkpath(f); }},
        {"empty", [](const QString& f) { Scrivi(f, {}); }},
        {"no line of three fields", [](const QString& f) { Scrivi(f, QByteArray(7, '\0')); }},
    };
    for (const auto& c : casi) {
        // The path is removed both as a folder and as a file, so whatever the previous case left
        // there is gone before this case prepares its own.
        QDir(File()).removeRecursively();
        QFile::remove(File());
        c.prepara(File());
        // The tables are emptied before each load, so finding Roma shows that this load fell back
        // to the embedded list.
        SvuotaComuni();
        EXPECT_TRUE(CaricaComuni()) << c.come;
        QString nome = QStringLiteral("roma");
        EXPECT_EQ(CodiceComune(nome), QStringLiteral("H501")) << c.come;
    }
    // No temporary folder at all.
    Modulo1::ImpostaCartelleDiProva(programma, radice.filePath(QStringLiteral("manca")));
    EXPECT_TRUE(CaricaComuni());
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(TabellaDeiComuni, EmptiedTablesAndDeletedFile) {
    ASSERT_TRUE(EstraiFileComuni());
    ASSERT_TRUE(CaricaComuni());
    SvuotaComuni();
    EXPECT_EQ(modCodFis::Comuni.Numero(), 0u);
    QString nome = QStringLiteral("roma");
    EXPECT_EQ(CodiceComune(nome), QString());
    EXPECT_TRUE(ErroreComune);

    Scrivi(InTemp(QStringLiteral("codfis.imu.bak")), "altro");
    // The second call finds the file already gone, and the .bak file beside it must survive both
    // calls.
    EliminaFileComuni();
    EXPECT_FALSE(QFile::exists(File()));
    EliminaFileComuni();
    EXPECT_TRUE(QFile::exists(InTemp(QStringLiteral("codfis.imu.bak"))));
}
