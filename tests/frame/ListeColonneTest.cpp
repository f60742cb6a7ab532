/*
 * Tests two list helpers. clsListBox rewrites each item's separated text into aligned columns in
 * place. CMultiListbox drives several side-by-side lists and one shared scroll bar as a single
 * multi-column list. The clsListBox cases pin its layout rules to exact expected strings.
 * CMultiListboxTest builds four lists and a bar in a shown window before each test, so that
 * selection, scrolling and the bar's visibility can be checked across all of them.
 */
#include "frame/CMultiListbox.h"
#include "frame/clsListBox.h"

#include <QApplication>
#include <QFontInfo>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Adds an item owned by the list, with its id stored under Qt::UserRole.
QListWidgetItem* Voce(QListWidget& lista, const QString& testo, qint64 id) {
    auto* voce = new QListWidgetItem(testo, &lista);
    voce->setData(Qt::UserRole, id);
    return voce;
}

}  // namespace

TEST(clsListBox, RewritesIntoColumnsAndKeepsEveryId) {
    QListWidget lista;
    Voce(lista, QStringLiteral("ROSSI;12"), 7);
    Voce(lista, QStringLiteral("BIANCHI;1.234,50"), 40000);
    Voce(lista, QStringLiteral("VERDI;---"), 123456);
    lista.setCurrentRow(1);

    clsListBox colonne;
    EXPECT_EQ(colonne.ColumnSeparator(), QStringLiteral(";"));
    EXPECT_EQ(colonne.ColumnPaddingString(), QStringLiteral("     "));
    ASSERT_TRUE(colonne.FormatListBoxListItemsAsColumns(&lista));

    ASSERT_EQ(lista.count(), 3);
    // Column 0 is as wide as BIANCHI (7) and column 1 as 1.234,50 (8), and column 1 is numeric. So
    // ROSSI gets 2 fill spaces, 5 of padding and 6 before the right-aligned 12, which makes 13 in
    // all.
    EXPECT_EQ(lista.item(0)->text(),
              QStringLiteral("ROSSI") + QString(13, QLatin1Char(' ')) + QStringLiteral("12"));
    EXPECT_EQ(lista.item(1)->text(), QStringLiteral("BIANCHI     1.234,50"));
    EXPECT_EQ(lista.item(2)->text(),
              QStringLiteral("VERDI") + QString(12, QLatin1Char(' ')) + QStringLiteral("---"));
    // Ids beyond what five characters could carry survive, and so does the selection.
    EXPECT_EQ(lista.item(0)->data(Qt::UserRole).toLongLong(), 7);
    EXPECT_EQ(lista.item(1)->data(Qt::UserRole).toLongLong(), 40000);
    EXPECT_EQ(lista.item(2)->data(Qt::UserRole).toLongLong(), 123456);
    EXPECT_EQ(lista.currentRow(), 1);
    EXPECT_TRUE(QFontInfo(lista.font()).fixedPitch());
}

TEST(clsListBox, EmptyListAndEmptyPadding) {
    QListWidget vuota;
    clsListBox colonne;
    EXPECT_TRUE(colonne.FormatListBoxListItemsAsColumns(&vuota));
    // A null list is the only failing input here, while an empty list succeeds with nothing to do.
    EXPECT_FALSE(colonne.FormatListBoxListItemsAsColumns(nullptr));

    QListWidget lista;
    Voce(lista, QStringLiteral("AB|1"), 1);
    Voce(lista, QStringLiteral("C|22"), 2);
    colonne.setColumnSeparator(QStringLiteral("|"));
    colonne.setColumnPaddingString(QString());
    EXPECT_TRUE(colonne.FormatListBoxListItemsAsColumns(&lista));
    EXPECT_EQ(lista.item(0)->text(), QStringLiteral("AB1"));
    EXPECT_EQ(lista.item(1)->text(), QStringLiteral("C22"));
}

// Columns nobody declared are judged by their cells, as a window's list that holds more cells
// than it declares: number columns right, text columns left, each as wide as its longest cell.
TEST(clsListBox, UndeclaredColumnsAreJudgedByTheirCells) {
    const QString cinque(5, QLatin1Char(' '));
    const auto blank = [](int n) { return QString(n, QLatin1Char(' ')); };
    // The expected rows fix the rules: cells fill with the padding's first character and padding
    // follows every cell. Trailing spaces are trimmed, but other trailing fill is kept (AA|B|C|).
    // An empty padding neither pads nor fills, so C22 stays unaligned.
    const struct {
        const char* caso;
        QStringList voci;
        QString riempimento;
        QStringList righe;
    } casi[] = {
        {"numbers right, text left",
         {"ROSSI;12", "BIANCHI;1.234,50", "VERDI;---"},
         cinque,
         {"ROSSI" + blank(2) + cinque + blank(6) + "12", "BIANCHI" + cinque + "1.234,50",
          "VERDI" + blank(2) + cinque + blank(5) + "---"}},
        {"a text cell makes the column left",
         {"X;12", "Y;1.234,50", "Z;A/2"},
         " ",
         {"X 12", "Y 1.234,50", "Z A/2"}},
        {"an empty cell makes the column left",
         {"X;12", "Y;1.234,50", "Z;"},
         " ",
         {"X 12", "Y 1.234,50", "Z"}},
        {"items keep only their own cells", {"AA;B;C", "A"}, "|", {"AA|B|C|", "A||"}},
        {"first padding character, characters counted",
         {"CITTÀ;1", "X;22"},
         "._",
         {"CITTÀ._.1._", "X....._22._"}},
        {"empty padding pads nothing", {"AB;1", "C;22"}, "", {"AB1", "C22"}},
        {"an empty cell between separators widens the gap", {"A;;B"}, "  ", {"A" + blank(4) + "B"}},
    };
    // Each case uses a fresh list and formatter, so no widths or column kinds carry over between
    // cases.
    for (const auto& c : casi) {
        QListWidget lista;
        for (const QString& v : c.voci) new QListWidgetItem(v, &lista);
        clsListBox colonne;
        colonne.setColumnPaddingString(c.riempimento);
        ASSERT_TRUE(colonne.FormatListBoxListItemsAsColumns(&lista)) << c.caso;
        QStringList righe;
        for (int i = 0; i < lista.count(); ++i) righe << lista.item(i)->text();
        EXPECT_EQ(righe, c.righe) << c.caso;
    }

    // A row lacking a cell does not decide that column: B has no second cell, yet column 1 stays
    // numeric from 1 and -2,5. An empty cell, as in the cases above, would make the column text.
    QListWidget lista;
    new QListWidgetItem(QStringLiteral("A;1;x"), &lista);
    new QListWidgetItem(QStringLiteral("B"), &lista);
    new QListWidgetItem(QStringLiteral("C;-2,5"), &lista);
    ASSERT_TRUE(clsListBox().FormatListBoxListItemsAsColumns(&lista));
    // RuoloCelle keeps only the item's own cells, here just one.
    EXPECT_EQ(lista.item(1)->data(clsListBox::RuoloCelle).toStringList(), QStringList{"B"});
    EXPECT_EQ(lista.property(clsListBox::ProprietaNumeriche).toList(),
              (QVariantList{false, true, false}));
}

class CMultiListboxTest : public ::testing::Test {
  protected:
    // Four 100-pixel lists sit side by side. The bar starts tiny, and the first test checks that
    // it is moved over the last list and given that list's height.
    void SetUp() override {
        finestra.resize(440, 200);
        for (int k = 0; k < 4; ++k) {
            liste[k] = new QListWidget(&finestra);
            liste[k]->setGeometry(10 + 100 * k, 10, 100, 120);
        }
        barra = new QScrollBar(Qt::Vertical, &finestra);
        barra->resize(16, 10);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        multi.Create({liste[0], liste[1], liste[2], liste[3]}, barra);
    }

    // Row r puts Nr in the first list and Ir, Cr and Ar in lists 1 to 3, so Text and List join
    // them with tabs in that order.
    void Riempi(int righe) {
        for (int r = 0; r < righe; ++r)
            multi.AddItem(QStringLiteral("N%1").arg(r),
                          {QStringLiteral("I%1").arg(r), QStringLiteral("C%1").arg(r),
                           QStringLiteral("A%1").arg(r)});
    }

    QWidget finestra;
    QListWidget* liste[4] = {};
    QScrollBar* barra = nullptr;
    CMultiListbox multi;
};

TEST_F(CMultiListboxTest, TheBarAppearsWithTheFirstRowThatDoesNotFit) {
    const int visibili = multi.RigheVisibili();
    ASSERT_GT(visibili, 1);
    Riempi(visibili);
    EXPECT_FALSE(barra->isVisible());
    Riempi(1);
    EXPECT_TRUE(barra->isVisible());
    // One row past what fits gives the bar a range up to 1, and a page step of the visible rows.
    EXPECT_EQ(barra->maximum(), 1);
    EXPECT_EQ(barra->pageStep(), visibili);
    // Over the right edge of the last list.
    EXPECT_EQ(barra->geometry().right(), liste[3]->geometry().right());
    EXPECT_EQ(barra->height(), liste[3]->height());
    multi.Clear();
    EXPECT_EQ(multi.ListCount(), 0);
    EXPECT_FALSE(barra->isVisible());
}

TEST_F(CMultiListboxTest, AClickInAnyColumnSelectsTheRowEverywhere) {
    Riempi(30);
    liste[2]->scrollToItem(liste[2]->item(5), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    const QRect r = liste[2]->visualItemRect(liste[2]->item(7));
    // List 2 is first scrolled to row 5, so the click on row 7 must carry both the selection and
    // the scroll position to the other lists.
    QTest::mouseClick(liste[2]->viewport(), Qt::LeftButton, {}, r.center());
    for (QListWidget* lista : liste) {
        EXPECT_EQ(lista->currentRow(), 7);
        EXPECT_EQ(lista->verticalScrollBar()->value(), 5);
    }
    EXPECT_EQ(multi.ListIndex(), 7);
    EXPECT_EQ(multi.TopIndex(), 5);
    EXPECT_EQ(barra->value(), 5);
    EXPECT_EQ(multi.Text(), QStringLiteral("N7\tI7\tC7\tA7"));
}

TEST_F(CMultiListboxTest, CellsRowsAndTheSharedBar) {
    Riempi(30);
    EXPECT_EQ(multi.List(3), QStringLiteral("N3\tI3\tC3\tA3"));
    // Columns count from 0, so column 2 of row 3 is C3.
    EXPECT_EQ(multi.List(3, 2), QStringLiteral("C3"));
    EXPECT_EQ(multi.ListIndex(), -1);

    // Moving the shared bar scrolls every list, and setTopIndex below moves the bar as well as the
    // lists.
    barra->setValue(9);
    for (QListWidget* lista : liste) EXPECT_EQ(lista->verticalScrollBar()->value(), 9);

    multi.setTopIndex(4);
    EXPECT_EQ(barra->value(), 4);
    for (QListWidget* lista : liste) EXPECT_EQ(lista->verticalScrollBar()->value(), 4);

    multi.setListIndex(2);
    for (QListWidget* lista : liste) EXPECT_EQ(lista->currentRow(), 2);
    multi.RemoveItem(2);
    EXPECT_EQ(multi.ListCount(), 29);
    for (QListWidget* lista : liste) EXPECT_EQ(lista->count(), 29);
    // After row 2 is removed, the old row 3 moves up, so its column 3 reads A3.
    EXPECT_EQ(multi.List(2, 3), QStringLiteral("A3"));
}
