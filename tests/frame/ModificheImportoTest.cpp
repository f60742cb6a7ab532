#include "frame/ModificheImporto.h"

#include "InterazioneFinta.h"
#include "frame/RegoleInserimento.h"

#include <QLineEdit>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

using namespace Modulo1;

// An amount box bound by the entry rules tells a text the user changed from one the program set.
TEST(ModificheImporto, OnlyAnEditOfAWellFormedTextIsRead) {
    InterazioneFinta finta;
    QLineEdit box;
    CampoImporto(&box, 15, true);
    EXPECT_EQ(ImportoDaRiscrivere(&box), std::nullopt);

    // The program's text, well-formed or not, is left as it is.
    box.setText(QStringLiteral("1.000000,00"));
    EXPECT_EQ(ImportoDaRiscrivere(&box), std::nullopt);
    box.setText(QStringLiteral("1.000,00"));
    EXPECT_EQ(ImportoDaRiscrivere(&box), std::nullopt);

    // Digits typed before the ",", a digit deleted, a paste: each is the user's.
    box.setCursorPosition(5);
    QTest::keyClicks(&box, QStringLiteral("00"));
    EXPECT_EQ(box.text(), QStringLiteral("1.00000,00"));
    EXPECT_EQ(ImportoDaRiscrivere(&box), 100000.0);
    box.setText(QStringLiteral("1.234,56"));
    box.end(false);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("1.234,5"));
    EXPECT_EQ(ImportoDaRiscrivere(&box), 1234.5);
    box.selectAll();
    finta.appunti = QStringLiteral("9.876,5");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ImportoDaRiscrivere(&box), 9876.5);

    // The program setting the text again ends the user's edit.
    box.setText(QStringLiteral("7,00"));
    EXPECT_EQ(ImportoDaRiscrivere(&box), std::nullopt);

    // An edit of a malformed text the program set is never read as a number: its "." may be
    // no thousands mark.
    box.setText(QStringLiteral("1000.50"));
    box.setCursorPosition(3);
    QTest::keyClicks(&box, QStringLiteral("5"));
    EXPECT_EQ(box.text(), QStringLiteral("10050.50"));
    EXPECT_EQ(ImportoDaRiscrivere(&box), std::nullopt);
    // Emptied by the program, then typed: the user's again.
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("12"));
    EXPECT_EQ(ImportoDaRiscrivere(&box), 12.0);
    EXPECT_EQ(finta.beep, 0);
}

// A text the program writes while the user's edit is being reported is the program's, whichever
// of them hears of the edit first: a record's "1000.50" written there stays unread when typed into.
TEST(ModificheImporto, AProgramWriteWithinAnEditIsTheProgramsWhateverTheOrderOfTheSignals) {
    InterazioneFinta finta;
    for (const bool primaIlProgramma : {false, true}) {
        SCOPED_TRACE(primaIlProgramma);
        QLineEdit box;
        const auto scrivi = [&box](const QString& testo) {
            if (testo == QLatin1String("1")) box.setText(QStringLiteral("1000.50"));
        };
        if (primaIlProgramma) QObject::connect(&box, &QLineEdit::textChanged, scrivi);
        CampoImporto(&box, 15, true);
        if (!primaIlProgramma) QObject::connect(&box, &QLineEdit::textChanged, scrivi);
        QTest::keyClicks(&box, QStringLiteral("1"));
        EXPECT_EQ(box.text(), QStringLiteral("1000.50"));
        EXPECT_EQ(ImportoDaRiscrivere(&box), std::nullopt);
        box.setCursorPosition(3);
        QTest::keyClicks(&box, QStringLiteral("5"));
        EXPECT_EQ(box.text(), QStringLiteral("10050.50"));
        EXPECT_EQ(ImportoDaRiscrivere(&box), std::nullopt);
    }
}

// A box the entry rules do not bind as an amount is never read.
TEST(ModificheImporto, OtherBoxesAreNotFollowed) {
    QLineEdit box;
    CampoTesto(&box);
    QTest::keyClicks(&box, QStringLiteral("12"));
    EXPECT_EQ(ImportoDaRiscrivere(&box), std::nullopt);
    EXPECT_EQ(ImportoDaRiscrivere(nullptr), std::nullopt);
}
