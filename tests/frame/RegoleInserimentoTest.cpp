/*
 * Drives real Qt widgets with QTest key clicks, input-method events, a context menu and window
 * activation to check the behaviour that CampoImporto, CampoData, CampoTesto, ComboAutoCompleta
 * and OrdinaCombo install on a box or combo. Each test creates an InterazioneFinta before any
 * widget. The tests read its beep counter to count refusals and write its appunti text to feed
 * Ctrl+V and menu pastes. The counter runs for the whole test, across every box in it, so the
 * expected beep counts are running totals. The installer is always called on a widget before it is
 * typed into.
 */
#include "frame/RegoleInserimento.h"

#include "DigitaTesto.h"
#include "InterazioneFinta.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Modulo1;

namespace {

// Sends the characters one key click at a time, so each one passes through the installed key
// handling as if typed.
void Batti(QWidget* w, const QString& testo) {
    QTest::keyClicks(w, testo);
}

}  // namespace

// After every digit the grouping is redone and the caret stays at the end of the new text, dots
// included.
TEST(CampoImporto, TypingRegroupsAsTheRulesSay) {
    InterazioneFinta finta;
    QLineEdit box;
    CampoImporto(&box, 15, false);
    const char* attesi[] = {"1", "12", "123", "1.234", "12.345", "123.456", "1.234.567"};
    const QString cifre = QStringLiteral("1234567");
    for (int i = 0; i < cifre.size(); ++i) {
        // toLatin1 picks the char overload of keyClick, which sends the key together with its
        // text.
        QTest::keyClick(&box, cifre.at(i).toLatin1());
        EXPECT_EQ(box.text(), QString::fromLatin1(attesi[i]));
        EXPECT_EQ(box.cursorPosition(), box.text().size());
    }
    EXPECT_EQ(finta.beep, 0);
}

TEST(CampoImporto, KeysAroundTheGrouping) {
    InterazioneFinta finta;
    QLineEdit box;
    CampoImporto(&box, 15, false);
    struct Caso {
        const char* testo;
        int cursore;
        Qt::Key tasto;
        const char* atteso;
        int cursoreAtteso;
    } casi[] = {
        {"1.234", 4, Qt::Key_Backspace, "1.204", 3}, {"1.234", 2, Qt::Key_Backspace, "234", 0},
        {"1.234", 5, Qt::Key_Backspace, "123", 3},   {"1.234", 2, Qt::Key_Delete, "134", 1},
        {"1.234", 0, Qt::Key_Right, "1.234", 2},     {"1.234", 2, Qt::Key_Left, "1.234", 0},
        {"12.345", 1, Qt::Key_9, "19.345", 3},
    };
    // Cursor positions count the dots. At 4 in "1.234", Backspace writes a zero over the "3"
    // ("1.204", caret 3). At 2 it removes the lone "1" before the dot ("234", caret 0). Key_9 at 1
    // in "12.345" overwrites the "2", and the caret jumps the dot to 3.
    for (const auto& c : casi) {
        // The same box is reused. setText comes from the program, so it is not refused, and the
        // caret is set after it.
        box.setText(QString::fromLatin1(c.testo));
        box.setCursorPosition(c.cursore);
        QTest::keyClick(&box, c.tasto);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.atteso)) << c.testo;
        EXPECT_EQ(box.cursorPosition(), c.cursoreAtteso) << c.testo;
    }
    // Deleting the whole selection leaves "0", not an empty box.
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("0"));
}

TEST(CampoImporto, DecimalsLimitsAndBeeps) {
    InterazioneFinta finta;
    QLineEdit decimali;
    CampoImporto(&decimali, 15, true);
    // In a box with decimals the typed "." acts as the comma. The later "," and "." each beep
    // because a comma is already there, giving a running total of 2.
    Batti(&decimali, QStringLiteral("1234.56"));
    EXPECT_EQ(decimali.text(), QStringLiteral("1.234,56"));
    Batti(&decimali, QStringLiteral(",."));
    EXPECT_EQ(finta.beep, 2);
    // Backspace keeps the decimals instead of folding them into the whole number.
    decimali.setText(QStringLiteral("1.234,67"));
    // Position 8 is the end of "1.234,67", so only the last decimal goes.
    decimali.setCursorPosition(8);
    QTest::keyClick(&decimali, Qt::Key_Backspace);
    EXPECT_EQ(decimali.text(), QStringLiteral("1.234,6"));

    QLineEdit interi;
    CampoImporto(&interi, 15, false);
    // The sixteenth digit is dropped without a beep. Only "a" and "." beep, which takes the
    // running total from 2 to 4.
    Batti(&interi, QStringLiteral("1234567890123456"));
    EXPECT_EQ(interi.text(), QStringLiteral("123.456.789.012"));
    Batti(&interi, QStringLiteral("a."));
    EXPECT_EQ(finta.beep, 4);
    // The limit binds typing only: the program may write a longer text.
    interi.setText(QStringLiteral("1.234.567.890.123.456"));
    EXPECT_EQ(interi.text(), QStringLiteral("1.234.567.890.123.456"));
}

TEST(CampoImporto, TypingReportsAnEditAndPasteFollowsTheRules) {
    InterazioneFinta finta;
    QLineEdit box;
    CampoImporto(&box, 15, true);
    // textEdited fires once for each accepted key: five digits give 5.
    QSignalSpy modifiche(&box, &QLineEdit::textEdited);
    Batti(&box, QStringLiteral("98765"));
    EXPECT_EQ(modifiche.count(), 5);

    // A paste over the whole text replaces it, where typing would overwrite digit by digit.
    box.selectAll();
    // With the whole text selected, the pasted amount replaces it. The surrounding space and
    // newline are dropped and the dot grouping is taken off before typing.
    finta.appunti = QStringLiteral(" 1.234,56\n");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("1.234,56"));

    // Line ends and tabs between pasted lines are left out, not refused.
    QLineEdit altra;
    CampoImporto(&altra, 15, true);
    // The line break and tab sit between the figures and are dropped with no beep, so "12" and
    // "34" join into 1.234.
    finta.appunti = QStringLiteral("12\r\n\t34");
    QTest::keyClick(&altra, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(altra.text(), QStringLiteral("1.234"));
    EXPECT_EQ(finta.beep, 0);

    // What typing refuses is left out, with one beep for all of it.
    finta.appunti = QStringLiteral("12abc");
    // Pasted at the end of "1.234,56", the digits become more decimals. The three letters are
    // refused with a single beep, so the total goes from 0 to 1.
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("1.234,5612"));
    EXPECT_EQ(finta.beep, 1);

    // The context menu pastes through the same rules and offers no cut around them.
    finta.appunti = QStringLiteral("99");
    box.clear();
    // The same point is passed in local and global coordinates. The menu is then found as a child
    // of the box and its actions are looked up by object name.
    QContextMenuEvent menuEvento(QContextMenuEvent::Mouse, QPoint(2, 2),
                                 box.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&box, &menuEvento);
    auto* menu = box.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("edit-cut")), nullptr);
    auto* incolla = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_NE(incolla, nullptr);
    incolla->trigger();
    // The triggered paste has already changed the text; the menu is closed so it does not stay
    // open for the rest of the test.
    menu->close();
    EXPECT_EQ(box.text(), QStringLiteral("99"));
}

// The empty mask "  /  /    " is written as soon as CampoData is called. Eight digits typed from
// position 0 fill it, and the caret ends at 10 past the slashes.
TEST(CampoData, TypingFillsTheMaskAndJumpsTheSlashes) {
    InterazioneFinta finta;
    QLineEdit box;
    CampoData(&box);
    EXPECT_EQ(box.text(), QStringLiteral("  /  /    "));
    box.setCursorPosition(0);
    Batti(&box, QStringLiteral("12052013"));
    EXPECT_EQ(box.text(), QStringLiteral("12/05/2013"));
    EXPECT_EQ(box.cursorPosition(), 10);

    // At 3, just after the first slash, Backspace jumps the slash back and writes "0" over the
    // "2", leaving the caret at 1.
    box.setCursorPosition(3);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("10/05/2013"));
    EXPECT_EQ(box.cursorPosition(), 1);

    box.setText(QStringLiteral("12/  /    "));
    box.setCursorPosition(3);
    // Right from position 3 stays put, because only blanks of the mask follow.
    QTest::keyClick(&box, Qt::Key_Right);
    EXPECT_EQ(box.cursorPosition(), 3);

    // Backspace on a whole selection restores the blank mask instead of emptying the box. A typed
    // "/" is refused with the test's first beep.
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("  /  /    "));
    QTest::keyClick(&box, Qt::Key_Slash);
    EXPECT_EQ(finta.beep, 1);
}

// Completion ignores case: "bi" picks the first matching item, selects it and leaves the completed
// tail selected, so the next character typed overwrites it.
TEST(ComboAutoCompleta, TypingCompletesFromTheList) {
    InterazioneFinta finta;
    QComboBox combo;
    combo.addItems({QStringLiteral("BIANCHI LUCA"), QStringLiteral("BIANCHI MARIO")});
    ComboAutoCompleta(&combo);
    combo.setCurrentIndex(-1);
    QSignalSpy scelte(&combo, &QComboBox::currentIndexChanged);

    Batti(&combo, QStringLiteral("bi"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("BIANCHI LUCA"));
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("ANCHI LUCA"));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_GE(scelte.count(), 1);

    // Backspace, Delete and a cut take the completion away, and it stays away until the next
    // character typed.
    for (const QKeyCombination tasto :
         {QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::Key_Delete),
          QKeyCombination(Qt::ControlModifier, Qt::Key_X)}) {
        SCOPED_TRACE(QKeySequence(tasto).toString().toStdString());
        // Each removal key takes away only the selected completion, leaving "BIA", index -1, no
        // selection and the caret at 3. The Backspace after it removes a typed character and does
        // not complete again. Every pass therefore ends at "BI", and the next "a" completes once
        // more.
        Batti(&combo, QStringLiteral("a"));
        EXPECT_EQ(combo.currentText(), QStringLiteral("BIANCHI LUCA"));
        EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("NCHI LUCA"));
        QTest::keyClick(&combo, tasto.key(), tasto.keyboardModifiers());
        EXPECT_EQ(combo.currentText(), QStringLiteral("BIA"));
        EXPECT_EQ(combo.currentIndex(), -1);
        EXPECT_FALSE(combo.lineEdit()->hasSelectedText());
        EXPECT_EQ(combo.lineEdit()->cursorPosition(), 3);
        QTest::keyClick(&combo, Qt::Key_Backspace);
        EXPECT_EQ(combo.currentText(), QStringLiteral("BI"));
    }
    // Only the cut (the third key) writes the removed completion tail to the clipboard.
    EXPECT_EQ(finta.appunti, QStringLiteral("NCHI LUCA"));

    Batti(&combo, QStringLiteral("anchi m"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("BIANCHI MARIO"));
    EXPECT_EQ(combo.currentIndex(), 1);

    // No item continues "BIANCHI Mx", so the text stays as typed and no item is current.
    Batti(&combo, QStringLiteral("x"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("BIANCHI Mx"));
    EXPECT_EQ(combo.currentIndex(), -1);

    // What the program writes is never completed.
    combo.setEditText(QStringLiteral("BI"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("BI"));
}

// A removal the box leaves undone (Ctrl+Shift+Delete) comes back up to the combo that handed it
// on, and ends there: the text stays, the program with it.
TEST(ComboAutoCompleta, ARemovalTheBoxLeavesEndsAtTheCombo) {
    InterazioneFinta finta;
    QComboBox combo;
    combo.addItems({QStringLiteral("ROSSI LUCA"), QStringLiteral("ROSSI MARIO")});
    ComboAutoCompleta(&combo);
    combo.setEditText(QStringLiteral("ROSSI"));
    combo.lineEdit()->setCursorPosition(2);
    // Ctrl+Shift+Delete leaves the text unchanged, and the plain Delete that follows still removes
    // the character at caret 2, giving "ROSI".
    QTest::keyClick(&combo, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(combo.currentText(), QStringLiteral("ROSSI"));
    QTest::keyClick(&combo, Qt::Key_Delete);
    EXPECT_EQ(combo.currentText(), QStringLiteral("ROSI"));
}

// The entries' forms are worked out at most once for each item as the list is filled, changed,
// sorted or emptied, never on a key; the completion follows every change of the list.
TEST(ComboAutoCompleta, TheEntriesFollowTheListAndAKeyWorksOutNoEntrysForm) {
    InterazioneFinta finta;
    QComboBox combo;
    QStringList molte;
    for (int i = 0; i < 500; ++i) molte << QStringLiteral("COMUNE %1").arg(i);
    combo.addItems(molte);
    // forme counts the calls to confronto.forma, so the limits below bound how often an entry's
    // form is worked out. Mapping "Ì" to "I'" makes the typed "forli'" match "FORLÌ".
    int forme = 0;
    Confronto confronto;
    // Accented final vowels read as the vowel and an apostrophe, as a town's form does.
    confronto.forma = [&forme](std::string_view nome) {
        ++forme;
        QString t = QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())).toUpper();
        t.replace(QStringLiteral("\u00CC"), QStringLiteral("I'"));
        return t.toStdString();
    };
    ComboAutoCompleta(&combo, {}, ComportamentoStandard, confronto);
    // Installing on a list of 500 items may work out each item's form at most once.
    EXPECT_LE(forme, 500);
    // Clears the box and the counter before typing, then allows at most one form for each key.
    const auto digita = [&](const QString& testo) {
        combo.lineEdit()->clear();
        forme = 0;
        DigitaTesto(&combo, testo);
        // The form of the text typed, at most once a key.
        EXPECT_LE(forme, testo.size()) << testo.toStdString();
    };

    combo.addItem(QStringLiteral("FORL\u00CC"));
    digita(QStringLiteral("forli'"));
    EXPECT_EQ(combo.currentIndex(), 500);
    EXPECT_EQ(combo.currentText(), QStringLiteral("FORL\u00CC"));

    forme = 0;
    // Renaming and inserting bring two new texts; removing brings none. At most two forms are
    // worked out.
    combo.setItemText(0, QStringLiteral("MILANO"));
    combo.removeItem(1);
    combo.insertItem(1, QStringLiteral("MILAZZO"));
    EXPECT_LE(forme, 2);
    digita(QStringLiteral("mila"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("MILANO"));
    digita(QStringLiteral("milaz"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("MILAZZO"));
    EXPECT_EQ(combo.currentIndex(), 1);
    digita(QStringLiteral("comune 1 "));
    EXPECT_EQ(combo.currentText(), QStringLiteral("COMUNE 1 "));
    digita(QStringLiteral("comune 2"));
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("COMUNE 2"));

    // After the sort the items have new indexes, so the check goes through itemText and not a
    // fixed index. It shows the completion follows the new order.
    OrdinaCombo(&combo, 0);
    digita(QStringLiteral("comune 2"));
    EXPECT_EQ(combo.itemText(combo.currentIndex()), QStringLiteral("COMUNE 2"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("COMUNE 2"));

    // After clear the old items no longer complete. "mila" matches nothing, keeps its lower case
    // and sets no current index.
    combo.clear();
    combo.addItems({QStringLiteral("ROMA"), QStringLiteral("FORL\u00CC DEL SANNIO")});
    digita(QStringLiteral("mila"));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("mila"));
    digita(QStringLiteral("forl\u00EC d"));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("FORL\u00CC DEL SANNIO"));
}

// A combo whose owner hands the completion the list its items are made of: the list is shared,
// never copied, and a list handed again takes its place.
TEST(ComboAutoCompleta, TakesTheListItsOwnerHands) {
    InterazioneFinta finta;
    QComboBox combo;
    ComboAutoCompleta(&combo);
    // use_count 2 shows that the combo keeps a reference to the handed list rather than a copy of
    // it. "milaz" completes to "Milazzo", the first match in list order, ahead of "MILAZZO DI
    // SOPRA".
    auto elenco = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"MILANO", "Milazzo", "MILAZZO DI SOPRA"});
    VociDaElenco(&combo, elenco);
    combo.addItems(
        {QStringLiteral("MILANO"), QStringLiteral("Milazzo"), QStringLiteral("MILAZZO DI SOPRA")});
    EXPECT_EQ(elenco.use_count(), 2);
    combo.setCurrentIndex(-1);
    DigitaTesto(&combo, QStringLiteral("milaz"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Milazzo"));
    EXPECT_EQ(combo.currentIndex(), 1);

    auto altro = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"ROMA"});
    // Handing a new list releases the old one, so elenco is left with its own reference only.
    VociDaElenco(&combo, altro);
    combo.clear();
    combo.addItem(QStringLiteral("ROMA"));
    EXPECT_EQ(elenco.use_count(), 1);
    combo.lineEdit()->clear();
    DigitaTesto(&combo, QStringLiteral("r"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("ROMA"));
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST(CampoTesto, RefusedCharactersCapitalsAndLength) {
    InterazioneFinta finta;
    QLineEdit box;
    // The box takes six characters at most, drops ",", "." and ";" without a beep, and upper-cases
    // letters. In "ro,m.a;xyz" the z falls past the limit.
    CampoTesto(&box, {6, QStringLiteral(",.;"), true});
    Batti(&box, QStringLiteral("ro,m.a;xyz"));
    EXPECT_EQ(box.text(), QStringLiteral("ROMAXY"));
    EXPECT_EQ(finta.beep, 0);

    // A character composed through the input method follows the same rules.
    box.clear();
    // A commit string from the input method goes through the same filter: ";" is dropped and "è"
    // becomes "È".
    QInputMethodEvent composto;
    composto.setCommitString(QStringLiteral("è;"));
    QApplication::sendEvent(&box, &composto);
    EXPECT_EQ(box.text(), QStringLiteral("È"));

    box.clear();
    // The paste is filtered the same way: ";" and the newline go, and "SANREMO" is cut to six
    // characters.
    finta.appunti = QStringLiteral("san;remo\n");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), QStringLiteral("SANREM"));
}

TEST(Comportamento, SelectOnEntryEnterForwardEscapeBack) {
    InterazioneFinta finta;
    QWidget finestra;
    auto* layout = new QVBoxLayout(&finestra);
    auto* primo = new QLineEdit(QStringLiteral("1.234"));
    auto* secondo = new QLineEdit(QStringLiteral("5"));
    auto* combo = new QComboBox;
    combo->addItem(QStringLiteral("ROMA"));
    layout->addWidget(primo);
    layout->addWidget(secondo);
    layout->addWidget(combo);
    CampoImporto(primo, 15, false);
    CampoImporto(secondo, 15, false);
    ComboAutoCompleta(combo);
    finestra.show();
    // Focus moves and selection on entry need an active window, so the test waits for the
    // activation before any key.
    QApplication::setActiveWindow(&finestra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));

    primo->setFocus();
    QTest::keyClick(primo, Qt::Key_Return);
    EXPECT_TRUE(secondo->hasFocus());
    // The text of the field entered is selected only after the event loop has run.
    QApplication::processEvents();
    EXPECT_EQ(secondo->selectedText(), QStringLiteral("5"));
    // Typing over the selected text overwrites from its first digit.
    QTest::keyClick(secondo, Qt::Key_7);
    EXPECT_EQ(secondo->text(), QStringLiteral("7"));

    QTest::keyClick(secondo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(combo->hasFocus());
    QApplication::processEvents();
    EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("ROMA"));
    // Escape moves the focus back one field, from the combo to secondo and then to primo, whose
    // text is selected again.
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_TRUE(secondo->hasFocus());
    QTest::keyClick(secondo, Qt::Key_Escape);
    EXPECT_TRUE(primo->hasFocus());
    QApplication::processEvents();
    EXPECT_EQ(primo->selectedText(), QStringLiteral("1.234"));
}

TEST(OrdinaCombo, SortsTheComboNewestFirst) {
    QComboBox combo;
    combo.addItems({QStringLiteral("2013"), QStringLiteral("2015"), QStringLiteral("2014")});
    // Column 0 sorts in descending order, so 2015 comes first.
    OrdinaCombo(&combo, 0);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("2015"));
    EXPECT_EQ(combo.itemText(2), QStringLiteral("2013"));
}

// A window puts the focus on a field while a message box has the activation (the field the
// message names): the field's text is selected when the window comes back, as entering it does.
// A user coming back to the window finds the caret where it was.
TEST(CampoData, FocusGivenWhileAnotherWindowIsActiveSelectsOnReturn) {
    InterazioneFinta finta;
    QWidget finestra;
    auto* layout = new QVBoxLayout(&finestra);
    auto* nome = new QLineEdit(QStringLiteral("ROSSI"));
    auto* data = new QLineEdit;
    layout->addWidget(nome);
    layout->addWidget(data);
    CampoTesto(nome);
    CampoData(data);
    data->setText(QStringLiteral("31/02/2024"));
    finestra.show();
    QWidget messaggio;
    messaggio.show();
    QApplication::processEvents();
    const auto attiva = [](QWidget* w) {
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), w);
    };

    attiva(&finestra);
    // Focus given by the mouse, with the caret moved afterwards. When the window is activated
    // again, the caret stays at 2 and nothing is selected.
    nome->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    nome->setCursorPosition(2);
    attiva(&messaggio);
    attiva(&finestra);
    EXPECT_TRUE(nome->hasFocus());
    EXPECT_EQ(nome->selectedText(), QString());
    EXPECT_EQ(nome->cursorPosition(), 2);

    attiva(&messaggio);
    // Focus is given while the message window is active. When the window returns the date is
    // selected whole, so typing rewrites it from the first digit.
    data->setFocus(Qt::OtherFocusReason);
    attiva(&finestra);
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(data->selectedText(), QStringLiteral("31/02/2024"));
    QTest::keyClicks(data, QStringLiteral("01011980"));
    EXPECT_EQ(data->text(), QStringLiteral("01/01/1980"));
}
