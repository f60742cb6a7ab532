/*
 * Tests the code that copies embedded Qt resources out to disk: SalvaRisorsaHtml writes a numbered
 * resource under a name in the temporary folder, ApriPaginaHtml writes it and then asks the
 * desktop to open it, the F24 creators copy blank forms into datiF24, and ScriviFileAtomico sits
 * beneath them. Each test runs on the CartelleDiProva fixture, whose folders (temp, radice,
 * programma) and fake interaction finta record the messages shown and the documents opened.
 * Written bytes are compared with the resource read back through Qt's resource system. Every
 * failure case also checks that no file or folder was left behind.
 */
#include "CartelleDiProva.h"
#include "frame/ElencoFileTemp.h"
#include "frame/Risorse.h"
#include "frame/ScritturaAtomica.h"

#include <QFileInfo>

#include <functional>
#include <vector>

using namespace Modulo1;

namespace {

// Reads a resource whole; an empty array stands for both a missing and an empty resource, so
// callers assert non-empty before relying on it.
QByteArray Risorsa(const QString& nome) {
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whatever name is passed with number 107, the tests expect the written file to equal this
// resource byte for byte.
const QString kElenco = QStringLiteral(":/comuni/comuni.csv");

}  // namespace

using Risorse = CartelleDiProva;

TEST_F(Risorse, ReplacesALongerOldFileByteForByte) {
    const QByteArray attesa = Risorsa(kElenco);
    ASSERT_FALSE(attesa.isEmpty());
    const QString file = InTemp(QStringLiteral("codfis.imu"));
    // The old file is 5000 bytes longer than the resource, so a writer that overwrote in place
    // without truncating would leave a tail of 'x' and fail the comparison.
    Scrivi(file, QByteArray(attesa.size() + 5000, 'x'));
    EXPECT_TRUE(modCodFis::SalvaRisorsaHtml(QStringLiteral("codfis.imu"), 107));
    EXPECT_EQ(Leggi(file), attesa);
    // Asked again, written again; no temporary file stays behind.
    Scrivi(file, "guasto");
    EXPECT_TRUE(modCodFis::SalvaRisorsaHtml(QStringLiteral("codfis.imu"), 107));
    EXPECT_EQ(Leggi(file), attesa);
    // A single entry in temp means no temporary file from either write is still lying there.
    EXPECT_EQ(Contenuto(temp), QStringList{QStringLiteral("codfis.imu")});
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(Risorse, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
    const QString vittima = radice.filePath(QStringLiteral("vittima.txt"));
    Scrivi(vittima, "da non toccare");
    // The target name is made a link to vittima; a writer that opened the path and wrote through
    // it would change vittima's text.
    ASSERT_TRUE(QFile::link(vittima, InTemp(QStringLiteral("codfis.imu"))));
    EXPECT_TRUE(modCodFis::SalvaRisorsaHtml(QStringLiteral("codfis.imu"), 107));
    EXPECT_EQ(Leggi(vittima), "da non toccare");
    EXPECT_FALSE(QFileInfo(InTemp(QStringLiteral("codfis.imu"))).isSymLink());
    EXPECT_EQ(Leggi(InTemp(QStringLiteral("codfis.imu"))), Risorsa(kElenco));
}

TEST_F(Risorse, WriterReportsAMissingResourceOrFolder) {
    // Numbers 999 and 0 have no resource here, "../fuori.imu" would land outside temp, and an
    // empty name names nothing; each must fail without creating a file.
    EXPECT_FALSE(modCodFis::SalvaRisorsaHtml(QStringLiteral("x.htm"), 999));
    EXPECT_FALSE(modCodFis::SalvaRisorsaHtml(QStringLiteral("x.htm"), 0));
    EXPECT_FALSE(modCodFis::SalvaRisorsaHtml(QStringLiteral("../fuori.imu"), 107));
    EXPECT_FALSE(modCodFis::SalvaRisorsaHtml(QString(), 107));
    EXPECT_TRUE(Contenuto(temp).isEmpty());
    EXPECT_FALSE(QFile::exists(radice.filePath(QStringLiteral("fuori.imu"))));

    ImpostaCartelleDiProva(programma, radice.filePath(QStringLiteral("manca")));
    EXPECT_FALSE(modCodFis::SalvaRisorsaHtml(QStringLiteral("codfis.imu"), 107));
    EXPECT_FALSE(QFile::exists(radice.filePath(QStringLiteral("manca"))));
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(Risorse, OpenerWritesAndOpensOnEveryRequest) {
    const QString file = InTemp(QStringLiteral("elenco.htm"));
    // Two rounds show that a second request rewrites the stale file and opens it again, so
    // documentiAperti grows by exactly one each time.
    for (int volta = 1; volta <= 2; ++volta) {
        Scrivi(file, "vecchio");
        EXPECT_TRUE(ApriPaginaHtml(QStringLiteral("elenco.htm"), 107));
        EXPECT_EQ(Leggi(file), Risorsa(kElenco));
        ASSERT_EQ(finta.documentiAperti.size(), volta);
        EXPECT_EQ(finta.documentiAperti.back(), file);
    }
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(Risorse, OpenerThatCannotWriteSaysSoAndOpensNothing) {
    struct Caso {
        QString cartellaTemp;
        QString nome;
        int numero;
    } casi[] = {
        {temp, QStringLiteral("x.htm"), 999},
        {temp, QStringLiteral("../x.htm"), 107},
        {radice.filePath(QStringLiteral("manca")), QStringLiteral("x.htm"), 107},
    };
    for (const auto& c : casi) {
        // Each case sets its own temp folder, and messages are cleared so that exactly one message
        // per failing request can be asserted.
        ImpostaCartelleDiProva(programma, c.cartellaTemp);
        finta.messaggi.clear();
        EXPECT_FALSE(ApriPaginaHtml(c.nome, c.numero)) << c.nome.toStdString();
        ASSERT_EQ(finta.messaggi.size(), 1u);
        EXPECT_TRUE(
            finta.messaggi[0].testo.startsWith(QStringLiteral("Impossibile creare il file")));
        EXPECT_EQ(finta.messaggi[0].titolo, QStringLiteral("Fiscorama"));
        EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
    }
    EXPECT_TRUE(finta.documentiAperti.isEmpty());
    EXPECT_TRUE(Contenuto(temp).isEmpty());
    // "../x.htm" from temp would resolve into radice, so this confirms no write escaped the
    // folder.
    EXPECT_FALSE(QFile::exists(radice.filePath(QStringLiteral("x.htm"))));
}

// Pages and forms that the program does not carry yet behave as a failed write; those it carries
// are written byte for byte and opened.
TEST_F(Risorse, PagesAndBlankFormsFollowWhatIsEmbedded) {
    struct Caso {
        std::function<bool()> apri;
        QString file;
        QString risorsa;
    };
    std::vector<Caso> casi;
    for (const auto& p : PagineHtml) {
        const QString nome =
            QString::fromLatin1(p.nomeFile.data(), static_cast<qsizetype>(p.nomeFile.size()));
        casi.push_back({[nome, n = p.numero] { return ApriPaginaHtml(nome, n); }, nome,
                        QStringLiteral(":/pagine/") + nome});
    }
    casi.push_back(
        {ApriF24Vuoto, QStringLiteral("f24imu.pdf"), QStringLiteral(":/moduli/f24imu.pdf")});
    casi.push_back({ApriF24SemplificatoVuoto, QStringLiteral("f24imusemplificato.pdf"),
                    QStringLiteral(":/moduli/f24imusemplificato.pdf")});
    casi.push_back({ApriDichiarazioneVuota, QStringLiteral("dichiarazioneIMU.pdf"),
                    QStringLiteral(":/moduli/dichiarazioneIMU.pdf")});

    for (const auto& c : casi) {
        finta.messaggi.clear();
        finta.documentiAperti.clear();
        // The expected outcome follows whether the resource is compiled in, so the test holds both
        // while a page or form is absent and once it is embedded.
        const bool presente = QFile::exists(c.risorsa);
        EXPECT_EQ(c.apri(), presente) << c.file.toStdString();
        if (presente) {
            EXPECT_EQ(Leggi(InTemp(c.file)), Risorsa(c.risorsa)) << c.file.toStdString();
            EXPECT_EQ(finta.documentiAperti, QStringList{InTemp(c.file)});
            EXPECT_TRUE(finta.messaggi.empty());
        } else {
            EXPECT_FALSE(QFile::exists(InTemp(c.file))) << c.file.toStdString();
            EXPECT_TRUE(finta.documentiAperti.isEmpty());
            EXPECT_EQ(finta.messaggi.size(), 1u) << c.file.toStdString();
        }
    }
}

TEST_F(Risorse, F24CopyNeedsDatiF24AndAPlainBaseName) {
    // datiF24 missing: nothing written, failure reported.
    EXPECT_FALSE(CreaF24Pdf(QStringLiteral("f24imu_ROSSI_H501_acconto_2013")));
    EXPECT_FALSE(CreaF24SemplificatoPdf(QStringLiteral("f24imu_ROSSI_H501_acconto_2013_s")));
    // With datiF24 missing, the creators must fail without creating it or anything else in
    // programma.
    EXPECT_TRUE(Contenuto(programma).isEmpty());

    const QString datiF24 = programma + QStringLiteral("/datiF24");
    ASSERT_TRUE(QDir().mkpath(datiF24));
    for (const QString& base : {QStringLiteral("../imu"), QStringLiteral("a/b"), QString()}) {
        EXPECT_FALSE(CreaF24Pdf(base)) << base.toStdString();
        EXPECT_FALSE(CreaF24SemplificatoPdf(base)) << base.toStdString();
    }
    EXPECT_EQ(Contenuto(programma), QStringList{QStringLiteral("datiF24")});
    EXPECT_TRUE(Contenuto(datiF24).isEmpty());

    struct Caso {
        std::function<bool(const QString&)> crea;
        QString risorsa;
    } casi[] = {
        {CreaF24Pdf, QStringLiteral(":/moduli/f24imu.pdf")},
        {CreaF24SemplificatoPdf, QStringLiteral(":/moduli/f24imusemplificato.pdf")},
    };
    for (const auto& c : casi) {
        // The base contains a space; the expected file keeps it and adds ".pdf".
        const QString file = datiF24 + QStringLiteral("/f24imu_ROSSI MARIO_H501_unico_2013.pdf");
        // Removed first so that the second case's existence check cannot be met by the file the
        // first case left.
        QFile::remove(file);
        const bool presente = QFile::exists(c.risorsa);
        EXPECT_EQ(c.crea(QStringLiteral("f24imu_ROSSI MARIO_H501_unico_2013")), presente);
        EXPECT_EQ(QFile::exists(file), presente);
        if (presente) {
            EXPECT_EQ(Leggi(file), Risorsa(c.risorsa));
        }
    }
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_TRUE(finta.documentiAperti.isEmpty());
}

TEST_F(Risorse, AtomicWriteFailsCleanly) {
    // A folder in the way, a missing folder: false, nothing left behind.
    ASSERT_TRUE(QDir().mkpath(InTemp(QStringLiteral("cartella"))));
    // The path is a directory, then a missing parent, then empty: all three writes fail, and only
    // the folder made above remains in temp.
    EXPECT_FALSE(ScriviFileAtomico(InTemp(QStringLiteral("cartella")), "dati"));
    EXPECT_FALSE(ScriviFileAtomico(InTemp(QStringLiteral("manca/file")), "dati"));
    EXPECT_FALSE(ScriviFileAtomico(QString(), "dati"));
    EXPECT_EQ(Contenuto(temp), QStringList{QStringLiteral("cartella")});

    // An empty payload still yields a zero-length file, which is a success, not a failure.
    EXPECT_TRUE(ScriviFileAtomico(InTemp(QStringLiteral("nuovo.dat")), QByteArray()));
    EXPECT_TRUE(QFile::exists(InTemp(QStringLiteral("nuovo.dat"))));
    EXPECT_EQ(QFileInfo(InTemp(QStringLiteral("nuovo.dat"))).size(), 0);
}

// When the desktop has no program for a page or a form (or cannot start it), the user is told
// which file it was.
TEST_F(Risorse, ADocumentTheDesktopCannotOpenIsNamed) {
    // The fake now refuses to open documents, so the write succeeds and only the opening fails.
    finta.apreDocumenti = false;
    struct Caso {
        std::function<bool()> apri;
        QString file;
        QString risorsa;
    };
    const std::vector<Caso> casi = {
        {[] { return ApriPaginaHtml(QStringLiteral("imuguida.htm"), 106); },
         QStringLiteral("imuguida.htm"), QStringLiteral(":/pagine/imuguida.htm")},
        {ApriF24Vuoto, QStringLiteral("f24imu.pdf"), QStringLiteral(":/moduli/f24imu.pdf")},
        {ApriF24SemplificatoVuoto, QStringLiteral("f24imusemplificato.pdf"),
         QStringLiteral(":/moduli/f24imusemplificato.pdf")},
        {ApriDichiarazioneVuota, QStringLiteral("dichiarazioneIMU.pdf"),
         QStringLiteral(":/moduli/dichiarazioneIMU.pdf")},
    };
    for (const auto& c : casi) {
        // Cases whose resource is not embedded are skipped, since they would fail at the write
        // with the "Impossibile creare" message instead.
        if (!QFile::exists(c.risorsa)) continue;
        finta.messaggi.clear();
        EXPECT_FALSE(c.apri()) << c.file.toStdString();
        ASSERT_EQ(finta.messaggi.size(), 1u) << c.file.toStdString();
        // The message names the full path in temp and ends with a period.
        EXPECT_EQ(finta.messaggi[0].testo,
                  QStringLiteral("Impossibile aprire il file ") + InTemp(c.file) + ".");
        EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
    }
}
