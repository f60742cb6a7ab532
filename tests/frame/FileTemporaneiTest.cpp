/*
 * Builds a temporary folder holding the program's own temporary files, other programs' files with
 * similar names, and a subfolder, then checks that the cleanup routines delete exactly the
 * program's files. SetUp fills the pdf and pagine name lists and writes every file with the same
 * content. The tests compare the folder's top-level entries, as a set, against what should
 * survive. The two cleanup halves are run in order, first PuliziaRichiestaChiusura and then
 * PuliziaDopoChiusura, and each single-file deleter is also given paths that point outside the
 * folder.
 */
#include "CartelleDiProva.h"
#include "frame/ElencoFileTemp.h"
#include "frame/FileTemporanei.h"

#include <QSet>

using namespace Modulo1;

namespace {

// Passes the view's length explicitly, so the text need not be null-terminated, and reads each
// byte as Latin-1.
QString Testo(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Files of other programs, some with names close to the program's own.
const QStringList kEstranei = {
    QStringLiteral("altro.pdf"),
    QStringLiteral("nota.txt"),
    QStringLiteral("FISCORAMA.PDF"),
    QStringLiteral("fiscorama.pdf.bak"),
    QStringLiteral("codfis.imu~"),
    QStringLiteral("IMUGUIDA.HTM"),
    QStringLiteral("catasto.csv.1"),
    QStringLiteral("imu.dat"),
    QStringLiteral("F24IMU_A_B_saldo_2013.PDF"),
    QStringLiteral("f24imu_A_B_saldo_2013.pdf.bak"),
};

}  // namespace

class Pulizia : public CartelleDiProva {
  protected:
    void SetUp() override {
        CartelleDiProva::SetUp();
        for (const auto n : PdfTemporanei) pdf << Testo(n);
        for (const auto n : PagineTemporanee) pagine << Testo(n);
        // Taken before the two F24 names are appended, so those names are added below through
        // pdf.mid(10), the entries past the ten program PDFs the other test asserts.
        QStringList tutti = pdf + pagine + kEstranei;
        // The F24 forms filled for viewing.
        pdf << QStringLiteral("f24imu_ROSSI MARIO_H501_acconto_2013.pdf")
            << QStringLiteral("f24imu_A_B_saldo_2013_s.pdf");
        // FileComuni and CsvCatasto are written but kept out of pdf and pagine, because the tests
        // expect them to go at different steps.
        tutti << pdf.mid(10) << Testo(FileComuni) << Testo(CsvCatasto);
        for (const QString& n : tutti) Scrivi(InTemp(n), "contenuto");
        // A folder bearing a program file's name is not a file of the program.
        ASSERT_TRUE(QDir().mkpath(InTemp(QStringLiteral("sub"))));
        Scrivi(InTemp(QStringLiteral("sub/fiscorama.pdf")), "in una sotto-cartella");
    }

    // A set makes the comparison ignore the order of Contenuto's entries; the folder sub counts as
    // one entry.
    QSet<QString> Presenti() const {
        const QStringList c = Contenuto(temp);
        return {c.begin(), c.end()};
    }

    QStringList pdf;
    QStringList pagine;
};

TEST_F(Pulizia, TheTwoHalvesDeleteExactlyTheProgramsFiles) {
    PuliziaRichiestaChiusura();
    // After the first half, only the pages and CsvCatasto remain of the program's files, while the
    // PDFs and FileComuni are already gone.
    QSet<QString> attesi{kEstranei.begin(), kEstranei.end()};
    attesi << QStringLiteral("sub") << Testo(CsvCatasto);
    for (const QString& p : pagine) attesi << p;
    EXPECT_EQ(Presenti(), attesi);

    // The second half removes the pages and CsvCatasto too.
    PuliziaDopoChiusura();
    attesi = {kEstranei.begin(), kEstranei.end()};
    attesi << QStringLiteral("sub");
    EXPECT_EQ(Presenti(), attesi);
    // The same-named file inside sub must survive with its own content.
    EXPECT_EQ(Leggi(InTemp(QStringLiteral("sub/fiscorama.pdf"))), "in una sotto-cartella");
    for (const QString& e : kEstranei) EXPECT_EQ(Leggi(InTemp(e)), "contenuto") << e.toStdString();

    // Nothing left to delete: no error, nothing else touched.
    PuliziaRichiestaChiusura();
    PuliziaDopoChiusura();
    EXPECT_EQ(Presenti(), attesi);
    // A second run over an already cleaned folder must raise no message.
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(Pulizia, CancellaPdfTempTakesOnlyTheTenPdfFiles) {
    ASSERT_EQ(pdf.size(), 12);
    CancellaPdfTemp();
    for (const QString& p : pdf.mid(0, 10))
        EXPECT_FALSE(QFile::exists(InTemp(p))) << p.toStdString();
    for (const QString& p : pdf.mid(10)) EXPECT_TRUE(QFile::exists(InTemp(p))) << p.toStdString();
    CancellaF24Compilati();
    for (const QString& p : pdf.mid(10)) EXPECT_FALSE(QFile::exists(InTemp(p))) << p.toStdString();
    EXPECT_TRUE(QFile::exists(InTemp(QStringLiteral("altro.pdf"))));
    EXPECT_TRUE(QFile::exists(InTemp(Testo(FileComuni))));
}

TEST_F(Pulizia, DeletersStayInsideTheTemporaryFolder) {
    const QString fuori = radice.filePath(QStringLiteral("fuori.txt"));
    Scrivi(fuori, "fuori");
    for (const QString& nome : {QStringLiteral("../fuori.txt"), fuori, QStringLiteral("sub"),
                                QStringLiteral("sub/fiscorama.pdf"), QString()}) {
        // Each of these names either leaves the folder, names a folder, reaches into a subfolder,
        // or is empty, and none may delete anything.
        CancellaFileTemp(nome);
        EliminaFileTemp(nome);
    }
    EXPECT_TRUE(QFile::exists(fuori));
    EXPECT_TRUE(QFile::exists(InTemp(QStringLiteral("sub/fiscorama.pdf"))));
    CancellaFileTemp(QStringLiteral("nota.txt"));
    EXPECT_FALSE(QFile::exists(InTemp(QStringLiteral("nota.txt"))));
}
