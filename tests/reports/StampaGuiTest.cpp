/*
 * Checks the glue between reports and the desktop. OggiPerStampa reads the fake date from the
 * seam. ScriviEApri writes a report into the temporary folder and opens it, and it shows a message
 * when writing or opening fails. The CartelleDiProva fixture supplies the seam finta and the
 * folders.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "../frame/CartelleDiProva.h"
#include "reports/RavvedimentoPdf.h"
#include "reports/StampaGui.h"

using namespace Stampe;

namespace {

class StampaGuiTest : public CartelleDiProva {};

std::string Ravvedimento(const std::filesystem::path& file) {
    DatiStampaRavvedimento d;
    d.Label23 = "520,00";
    // Only the total is set; every other field stays empty.
    return ScriviRavvedimento(file, d, OggiPerStampa());
}

}  // namespace

TEST_F(StampaGuiTest, TodayComesFromTheSeamInTheItalianLongForm) {
    // 1 March 2027 falls on a Monday.
    finta.oggi = QDate(2027, 3, 1);
    const DatiOggi oggi = OggiPerStampa();
    EXPECT_EQ(oggi.dataLunga, "lunedì 1 marzo 2027");
    EXPECT_EQ(oggi.anno, 2027);
}

TEST_F(StampaGuiTest, AWrittenReportIsOpenedFromTheTemporaryFolder) {
    EXPECT_TRUE(ScriviEApri(QStringLiteral("ravvedimentoimu.pdf"), Ravvedimento));
    const QString percorso = InTemp(QStringLiteral("ravvedimentoimu.pdf"));
    EXPECT_TRUE(QFileInfo(percorso).isFile());
    EXPECT_EQ(finta.documentiAperti, QStringList{percorso});
    EXPECT_TRUE(finta.messaggi.empty());
    // Nothing but the report is left in the temporary folder.
    EXPECT_EQ(Contenuto(temp), QStringList{QStringLiteral("ravvedimentoimu.pdf")});
}

TEST_F(StampaGuiTest, AReportTheDesktopCannotOpenIsNamed) {
    finta.apreDocumenti = false;
    // The write succeeded, so true comes back even though opening failed.
    EXPECT_TRUE(ScriviEApri(QStringLiteral("ravvedimentoimu.pdf"), Ravvedimento));
    ASSERT_EQ(finta.messaggi.size(), 1U);
    EXPECT_EQ(finta.messaggi[0].testo, QStringLiteral("Impossibile aprire il file ") +
                                           InTemp(QStringLiteral("ravvedimentoimu.pdf")) + ".");
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
}

TEST_F(StampaGuiTest, AFailedWriteIsToldAndNothingIsOpened) {
    // Something the report cannot replace stands where it should go.
    ASSERT_TRUE(QDir(temp).mkdir(QStringLiteral("ravvedimentoimu.pdf")));
    EXPECT_FALSE(ScriviEApri(QStringLiteral("ravvedimentoimu.pdf"), Ravvedimento));
    EXPECT_TRUE(finta.documentiAperti.isEmpty());
    ASSERT_EQ(finta.messaggi.size(), 1U);
    EXPECT_TRUE(finta.messaggi[0].testo.startsWith(QStringLiteral("Impossibile scrivere il file")));
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
    EXPECT_EQ(finta.messaggi[0].titolo, QStringLiteral("Fiscorama"));
    // The blocking folder is still the only entry.
    EXPECT_EQ(Contenuto(temp), QStringList{QStringLiteral("ravvedimentoimu.pdf")});
}
