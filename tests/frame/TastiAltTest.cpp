// Keys held with Alt or Meta in the boxes: nothing typed, a beep; shortcuts, mnemonics, Ctrl's
// editing keys and the characters of AltGr as they are.
#include "frame/RegoleInserimento.h"

#include "InterazioneFinta.h"
#include "TastieraWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Modulo1;

namespace {

// A key as a keyboard delivers it: the key, the character it types and the modifiers held.
struct Battuta {
    const char* nome;
    Qt::Key tasto;
    const char* testo;
    Qt::KeyboardModifiers modificatori;
};

void Premi(QWidget* w, const Battuta& b) {
    QTest::sendKeyEvent(QTest::Click, w, b.tasto, QString::fromUtf8(b.testo), b.modificatori);
}

// Keys held with Alt or Meta, Shift or not, letters, digits, signs and editing keys among them;
// Ctrl+Alt with its character, which is no AltGr where AltGr comes on its own, as here.
const Battuta TastiConAlt[] = {
    {"Alt+X", Qt::Key_X, "x", Qt::AltModifier},
    {"Alt+Shift+Z", Qt::Key_Z, "Z", Qt::AltModifier | Qt::ShiftModifier},
    {"Meta+X", Qt::Key_X, "x", Qt::MetaModifier},
    {"Meta+Shift+Q", Qt::Key_Q, "Q", Qt::MetaModifier | Qt::ShiftModifier},
    {"Alt+5", Qt::Key_5, "5", Qt::AltModifier},
    {"Alt+,", Qt::Key_Comma, ",", Qt::AltModifier},
    {"Alt+Space", Qt::Key_Space, " ", Qt::AltModifier},
    {"Alt+Backspace", Qt::Key_Backspace, "\b", Qt::AltModifier},
    {"Alt+Delete", Qt::Key_Delete, "", Qt::AltModifier},
    {"Alt+Up", Qt::Key_Up, "", Qt::AltModifier},
    {"Ctrl+Alt+X", Qt::Key_X, "\x18", Qt::ControlModifier | Qt::AltModifier},
    {"Ctrl+Alt+.", Qt::Key_Period, ".", Qt::ControlModifier | Qt::AltModifier},
    {"Ctrl+Alt+-", Qt::Key_Minus, "-", Qt::ControlModifier | Qt::AltModifier},
    {"Ctrl+Alt+1", Qt::Key_1, "1", Qt::ControlModifier | Qt::AltModifier},
    {"Ctrl+Alt+Shift+1", Qt::Key_Exclam, "!",
     Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier},
    {"Ctrl+Alt+=", Qt::Key_Equal, "=", Qt::ControlModifier | Qt::AltModifier},
    {"Ctrl+Alt+,", Qt::Key_Comma, ",", Qt::ControlModifier | Qt::AltModifier},
    {"Alt+keypad 7", Qt::Key_7, "7", Qt::AltModifier | Qt::KeypadModifier},
};

struct Casella {
    const char* nome;
    std::function<QWidget*(QWidget*)> crea;
    std::function<QString(QWidget*)> testo;
};

QString TestoRiga(QWidget* w) {
    return static_cast<QLineEdit*>(w)->text();
}
QString TestoCombo(QWidget* w) {
    return static_cast<QComboBox*>(w)->currentText();
}

QComboBox* Combo(QWidget* genitore, bool modificabile) {
    auto* c = new QComboBox(genitore);
    c->setEditable(modificabile);
    c->addItems(
        {QStringLiteral("ROSSI MARIO"), QStringLiteral("ROSSI LUCA"), QStringLiteral("XENO ZENO")});
    c->setCurrentIndex(1);
    return c;
}

// Boxes bound by the entry rules, and boxes that no rule binds.
const Casella Caselle[] = {
    {"amount",
     [](QWidget* g) {
         auto* b = new QLineEdit(QStringLiteral("1.234,5"), g);
         CampoImporto(b, 15, true);
         return b;
     },
     TestoRiga},
    {"date",
     [](QWidget* g) {
         auto* b = new QLineEdit(QStringLiteral("12/05/20  "), g);
         CampoData(b);
         return b;
     },
     TestoRiga},
    {"text in capitals",
     [](QWidget* g) {
         auto* b = new QLineEdit(QStringLiteral("ROSSI MARIO"), g);
         CampoTesto(b, {0, QStringLiteral(",.;"), true});
         return b;
     },
     TestoRiga},
    {"completing combo",
     [](QWidget* g) {
         QComboBox* c = Combo(g, true);
         ComboAutoCompleta(c);
         return c;
     },
     TestoCombo},
    {"combo of text",
     [](QWidget* g) {
         QComboBox* c = Combo(g, true);
         CampoTesto(c);
         return c;
     },
     TestoCombo},
    {"unbound line", [](QWidget* g) { return new QLineEdit(QStringLiteral("2026"), g); },
     TestoRiga},
    {"unbound combo", [](QWidget* g) { return Combo(g, true); }, TestoCombo},
    {"list to choose from", [](QWidget* g) { return Combo(g, false); }, TestoCombo},
    {"note", [](QWidget* g) { return new QPlainTextEdit(QStringLiteral("prima riga"), g); },
     [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
};

class TastiAltTest : public ::testing::Test {
  protected:
    void SetUp() override {
        finestra = std::make_unique<QWidget>();
        new QVBoxLayout(finestra.get());
    }
    QWidget* Aggiungi(QWidget* w) {
        finestra->layout()->addWidget(w);
        return w;
    }
    void Mostra() {
        finestra->show();
        QApplication::setActiveWindow(finestra.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    }

    InterazioneFinta finta;
    std::unique_ptr<QWidget> finestra;
};

TEST_F(TastiAltTest, AKeyWithAltOrMetaChangesNoBoxAndBeeps) {
    for (const Casella& c : Caselle) Aggiungi(c.crea(finestra.get()));
    Mostra();
    int i = 0;
    for (const Casella& c : Caselle) {
        QWidget* w = finestra->layout()->itemAt(i++)->widget();
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // With the whole text selected, as entering the box leaves it, and with the caret inside.
        for (const bool tuttoSelezionato : {true, false}) {
            if (auto* riga = qobject_cast<QLineEdit*>(w))
                tuttoSelezionato ? riga->selectAll() : riga->setCursorPosition(2);
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
                tuttoSelezionato ? combo->lineEdit()->selectAll()
                                 : combo->lineEdit()->setCursorPosition(2);
            const QString prima = c.testo(w);
            for (const Battuta& b : TastiConAlt) {
                SCOPED_TRACE(std::string(c.nome) + ", " + b.nome);
                const int beep = finta.beep;
                Premi(w, b);
                EXPECT_EQ(c.testo(w), prima);
                EXPECT_EQ(finta.beep, beep + 1);
            }
        }
    }
}

// Alt and Meta pressed alone, Alt+Enter and Alt+Escape moving between the fields, Alt+Down opening
// a combo's list: no beep, and the text as it was.
TEST_F(TastiAltTest, ModifiersAloneAndTheMovesBetweenFieldsDoNotBeep) {
    auto* primo = static_cast<QLineEdit*>(Aggiungi(new QLineEdit(QStringLiteral("1.234"))));
    auto* secondo = static_cast<QLineEdit*>(Aggiungi(new QLineEdit(QStringLiteral("ROMA"))));
    QComboBox* combo = Combo(finestra.get(), false);
    Aggiungi(combo);
    CampoImporto(primo, 15, false);
    CampoTesto(secondo);
    Mostra();

    primo->setFocus(Qt::TabFocusReason);
    for (const Qt::Key tasto : {Qt::Key_Alt, Qt::Key_Meta, Qt::Key_Shift}) {
        QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::AltModifier | Qt::MetaModifier);
        QApplication::sendEvent(primo, &premuto);
    }
    EXPECT_EQ(primo->text(), QStringLiteral("1.234"));
    QTest::keyClick(primo, Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(secondo->hasFocus());
    QTest::keyClick(secondo, Qt::Key_Escape, Qt::AltModifier);
    EXPECT_TRUE(primo->hasFocus());
    EXPECT_EQ(finta.beep, 0);

    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(combo->currentText(), QStringLiteral("ROSSI LUCA"));
    EXPECT_EQ(finta.beep, 0);
    combo->hidePopup();

    // A box the user cannot write in takes a key with Alt as silently as any other.
    secondo->setReadOnly(true);
    QTest::keyClick(secondo, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(secondo->text(), QStringLiteral("ROMA"));
    EXPECT_EQ(finta.beep, 0);
}

// A mnemonic takes its key before any box: the button is pressed, the box keeps its text.
TEST_F(TastiAltTest, AMnemonicPressesItsButton) {
    auto* box = static_cast<QLineEdit*>(Aggiungi(new QLineEdit(QStringLiteral("2026"))));
    CampoTesto(box, {4, {}, false});
    auto* pulsante = new QPushButton(QStringLiteral("&Calcola IMU"));
    Aggiungi(pulsante);
    QSignalSpy premuto(pulsante, &QPushButton::clicked);
    Mostra();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_C, Qt::AltModifier);
    // The button shows itself pressed a moment before it acts.
    EXPECT_TRUE(premuto.count() == 1 || premuto.wait(5000));
    EXPECT_EQ(box->text(), QStringLiteral("2026"));
    EXPECT_EQ(finta.beep, 0);
}

// Ctrl's editing keys: select all, copy, cut, paste (through the box's rules), undo.
TEST_F(TastiAltTest, CtrlsEditingKeysWorkInTheBoxes) {
    auto* box = static_cast<QLineEdit*>(Aggiungi(new QLineEdit));
    CampoTesto(box, {0, QStringLiteral(",.;"), true});
    Mostra();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, QStringLiteral("rossi"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("ROSSI"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(finta.appunti, QStringLiteral("ROSSI"));
    QTest::keyClick(box, Qt::Key_End);
    finta.appunti = QStringLiteral(" mario;");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("ROSSI MARIO"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("ROSSI"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(finta.appunti, QStringLiteral("ROSSI"));
    EXPECT_EQ(finta.beep, 0);
}

// The characters of AltGr, as X11 delivers them (no Alt; Group Switch or not) and as Windows does
// (Ctrl and Alt, read as AltGr there), are typed where the box's rules admit them and refused
// where they refuse them.
TEST_F(TastiAltTest, AltGrCharactersFollowTheBoxsRules) {
    const TastieraWindows windows;
    auto* testo = static_cast<QLineEdit*>(Aggiungi(new QLineEdit));
    auto* importo = static_cast<QLineEdit*>(Aggiungi(new QLineEdit(QStringLiteral("12"))));
    auto* libero = static_cast<QLineEdit*>(Aggiungi(new QLineEdit));
    CampoTesto(testo, {0, QStringLiteral(",.;"), true});
    CampoImporto(importo, 15, true);
    Mostra();
    const Battuta altGr[] = {
        {"@ (X11)", Qt::Key_At, "@", Qt::NoModifier},
        {"# (X11, Group Switch)", Qt::Key_NumberSign, "#", Qt::GroupSwitchModifier},
        {"[ (Windows)", Qt::Key_BracketLeft, "[", Qt::ControlModifier | Qt::AltModifier},
        {"{ (Windows, Shift)", Qt::Key_BraceLeft, "{",
         Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier},
        {"\u20ac (Windows)", Qt::Key_E, "\u20ac", Qt::ControlModifier | Qt::AltModifier},
        {"; (Windows), refused", Qt::Key_Semicolon, ";", Qt::ControlModifier | Qt::AltModifier},
        {"\u00e8 (Windows), in capitals", Qt::Key_Egrave, "\u00e8",
         Qt::ControlModifier | Qt::AltModifier},
    };
    testo->setFocus(Qt::TabFocusReason);
    for (const Battuta& b : altGr) Premi(testo, b);
    EXPECT_EQ(testo->text(), QStringLiteral("@#[{\u20ac\u00c8"));
    EXPECT_EQ(finta.beep, 0);

    // An amount takes digits only: each of them beeps, once.
    importo->setFocus(Qt::TabFocusReason);
    importo->setCursorPosition(2);
    for (const Battuta& b : altGr) Premi(importo, b);
    EXPECT_EQ(importo->text(), QStringLiteral("12"));
    EXPECT_EQ(finta.beep, static_cast<int>(std::size(altGr)));

    // A box no rule binds takes them as they come, each once.
    libero->setFocus(Qt::TabFocusReason);
    for (const Battuta& b : altGr) Premi(libero, b);
    EXPECT_EQ(libero->text(), QStringLiteral("@#[{\u20ac;\u00e8"));
}

// A completer's list, open over its box, has the keys and hands the box those it does not use,
// past the application's filters: a key with Alt is refused there as in the box, a plain key is
// typed, and the list still moves and chooses.
TEST_F(TastiAltTest, TheKeysACompletersListHandsToItsBoxFollowTheSameRules) {
    auto* box = static_cast<QLineEdit*>(Aggiungi(new QLineEdit));
    auto* completamento = new QCompleter(
        QStringList{QStringLiteral("bari"), QStringLiteral("bx1"), QStringLiteral("bx2")}, box);
    box->setCompleter(completamento);
    Mostra();
    box->setFocus(Qt::TabFocusReason);
    // Keys reach the window as a keyboard's do: the list, while open, takes them.
    const auto premi = [this](const Battuta& b) {
        QTest::sendKeyEvent(QTest::Click, finestra->windowHandle(), b.tasto,
                            QString::fromUtf8(b.testo), b.modificatori);
    };
    const auto tasto = [&premi](Qt::Key tasto, const char* testo = "") {
        premi({"", tasto, testo, Qt::NoModifier});
    };
    QAbstractItemView* elenco = completamento->popup();

    tasto(Qt::Key_B, "b");
    ASSERT_TRUE(elenco->isVisible());
    for (const Battuta& b : TastiConAlt) {
        SCOPED_TRACE(b.nome);
        const int beep = finta.beep;
        premi(b);
        EXPECT_EQ(box->text(), QStringLiteral("b"));
        EXPECT_EQ(finta.beep, beep + 1);
        EXPECT_TRUE(elenco->isVisible());
    }

    tasto(Qt::Key_X, "x");
    EXPECT_EQ(box->text(), QStringLiteral("bx"));
    ASSERT_TRUE(elenco->isVisible());
    EXPECT_EQ(completamento->completionCount(), 2);
    tasto(Qt::Key_Down);
    tasto(Qt::Key_Down);
    EXPECT_EQ(box->text(), QStringLiteral("bx2"));
    tasto(Qt::Key_Up);
    EXPECT_EQ(box->text(), QStringLiteral("bx1"));
    tasto(Qt::Key_Return, "\r");
    EXPECT_FALSE(elenco->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("bx1"));

    // Where AltGr comes as Ctrl and Alt, its character goes through the list to the box.
    const TastieraWindows windows;
    box->clear();
    tasto(Qt::Key_B, "b");
    ASSERT_TRUE(elenco->isVisible());
    premi({"[ (Windows)", Qt::Key_BracketLeft, "[", Qt::ControlModifier | Qt::AltModifier});
    EXPECT_EQ(box->text(), QStringLiteral("b["));
    EXPECT_EQ(finta.beep, static_cast<int>(std::size(TastiConAlt)));
}

}  // namespace
