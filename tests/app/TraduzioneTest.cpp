// Qt's own windows and words in Italian, as the program sets them up at start.
#include "app/Traduzione.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Traduzione : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(CaricaTraduzioneItaliana(*qApp)); }
};

TEST_F(Traduzione, PulsantiEFinestraDeiFile) {
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sì"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));

    QFileDialog scelta;
    scelta.setOption(QFileDialog::DontUseNativeDialog);
    const auto etichetta = [&scelta](const char* nome) {
        const auto* l = scelta.findChild<QLabel*>(QLatin1String(nome));
        return l ? l->text() : QString();
    };
    EXPECT_EQ(etichetta("lookInLabel"), QStringLiteral("Cerca in:"));
    EXPECT_EQ(etichetta("fileNameLabel"), QStringLiteral("&Nome del file:"));
    EXPECT_EQ(etichetta("fileTypeLabel"), QStringLiteral("File di tipo:"));
}

// The kind of a folder in the file dialog's list, which Qt's Italian catalogue leaves in English.
TEST_F(Traduzione, TipoDiUnaCartella) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    QFileIconProvider icone;
    EXPECT_EQ(icone.type(QFileInfo(cartella.path())), QStringLiteral("Cartella"));
    EXPECT_EQ(icone.type(QFileInfo(QDir::rootPath())), QStringLiteral("Unità"));
}

}  // namespace
