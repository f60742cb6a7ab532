// A command pressed while the user is still in an amount box they corrected reads the box as
// leaving it would leave it, however the command is pressed.
#include "frame/UscitaImporto.h"

#include "InterazioneFinta.h"
#include "frame/RegoleInserimento.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Modulo1;

// A dialog with an amount box, a button with a mnemonic, one that takes no focus (as the tool
// bar), the default button and a shortcut: each records the box's text when it runs.
class Finestra : public QDialog {
  public:
    explicit Finestra(unsigned comportamento) {
        setObjectName(QStringLiteral("Finestra"));
        auto* l = new QVBoxLayout(this);
        importo = new QLineEdit(this);
        altra = new QLineEdit(this);
        mnemonico = new QPushButton(QStringLiteral("&Calcola"), this);
        senzaFuoco = new QPushButton(QStringLiteral("Stampa"), this);
        senzaFuoco->setFocusPolicy(Qt::NoFocus);
        predefinito = new QPushButton(QStringLiteral("OK"), this);
        predefinito->setDefault(true);
        for (QWidget* w :
             std::initializer_list<QWidget*>{importo, altra, mnemonico, senzaFuoco, predefinito})
            l->addWidget(w);
        scorciatoia = new QAction(this);
        scorciatoia->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        addAction(scorciatoia);
        CampoImporto(importo, 15, true, comportamento);
        UscitaImporto(
            importo, [](std::string_view t) { return "[" + std::string(t) + "]"; },
            [this](Qt::FocusReason motivo) { uscite.push_back(motivo); });
        for (QPushButton* b : {mnemonico, senzaFuoco, predefinito})
            connect(b, &QPushButton::clicked, this, [this] { Letto(); });
        connect(scorciatoia, &QAction::triggered, this, [this] { Letto(); });
    }

    void Letto() { letti.push_back(importo->text()); }

    QLineEdit* importo;
    QLineEdit* altra;
    QPushButton* mnemonico;
    QPushButton* senzaFuoco;
    QPushButton* predefinito;
    QAction* scorciatoia;
    std::vector<QString> letti;
    std::vector<Qt::FocusReason> uscite;
};

void Attiva(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// The program's "1.000,00" corrected to "1.000000,00" with the caret before the ",".
void Correggi(Finestra& f) {
    f.importo->setText(QStringLiteral("1.000,00"));
    f.importo->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    f.importo->setCursorPosition(5);
    QTest::keyClicks(f.importo, QStringLiteral("000"));
    ASSERT_EQ(f.importo->text(), QStringLiteral("1.000000,00"));
}

// A mnemonic clicks after a short animation: the events run until the command has.
void AttendiComando(Finestra& f) {
    for (int i = 0; i < 200 && f.letti.empty(); ++i) QTest::qWait(10);
}

TEST(UscitaImporto, EveryWayOfPressingACommandReadsTheBoxAsLeavingIt) {
    InterazioneFinta finta;
    const struct Modo {
        const char* nome;
        unsigned comportamento;
        std::function<void(Finestra&)> premi;
        bool fuocoResta;  // the command leaves the focus in the box
        // How the box was left: the mouse moves the focus before anything sees its press.
        Qt::FocusReason motivo = Qt::OtherFocusReason;
    } modi[] = {
        {"mouse", ComportamentoStandard,
         [](Finestra& f) { QTest::mouseClick(f.mnemonico, Qt::LeftButton); }, false,
         Qt::MouseFocusReason},
        {"mouse on a control that takes no focus", ComportamentoStandard,
         [](Finestra& f) { QTest::mouseClick(f.senzaFuoco, Qt::LeftButton); }, true},
        {"mnemonic", ComportamentoStandard,
         [](Finestra& f) { QTest::keyClick(f.importo, Qt::Key_C, Qt::AltModifier); }, true},
        {"shortcut", ComportamentoStandard,
         [](Finestra& f) { QTest::keyClick(f.importo, Qt::Key_K, Qt::ControlModifier); }, true},
        {"Enter on the default button", SelezionaEntrando | EscIndietro,
         [](Finestra& f) { QTest::keyClick(f.importo, Qt::Key_Return); }, true},
    };
    for (const Modo& m : modi) {
        SCOPED_TRACE(m.nome);
        Finestra f(m.comportamento);
        Attiva(f);
        Correggi(f);
        m.premi(f);
        AttendiComando(f);
        ASSERT_EQ(f.letti.size(), 1u);
        EXPECT_EQ(f.letti[0], QStringLiteral("1.000.000,00"));
        // The window's own rule ran once, before the command, as on leaving.
        EXPECT_EQ(f.uscite, std::vector<Qt::FocusReason>{m.motivo});
        EXPECT_EQ(f.importo->hasFocus(), m.fuocoResta);
        EXPECT_EQ(finta.beep, 0);
        finta.beep = 0;
    }
}

// Leaving by Tab and by a click elsewhere writes the same, with the reason the focus left.
TEST(UscitaImporto, LeavingWritesTheAmountAndTellsTheWindowHow) {
    InterazioneFinta finta;
    Finestra f(ComportamentoStandard);
    Attiva(f);
    Correggi(f);
    QTest::keyClick(f.importo, Qt::Key_Tab);
    EXPECT_EQ(f.importo->text(), QStringLiteral("1.000.000,00"));
    EXPECT_EQ(f.uscite, std::vector<Qt::FocusReason>{Qt::TabFocusReason});

    // A text the user did not edit takes the window's form.
    f.uscite.clear();
    f.importo->setText(QStringLiteral("1000.50"));
    f.importo->setFocus(Qt::MouseFocusReason);
    f.altra->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(f.importo->text(), QStringLiteral("[1000.50]"));
    EXPECT_EQ(f.uscite, std::vector<Qt::FocusReason>{Qt::MouseFocusReason});

    // Another window coming up is not leaving the box.
    f.uscite.clear();
    Correggi(f);
    QFocusEvent via(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(f.importo, &via);
    EXPECT_EQ(f.importo->text(), QStringLiteral("1.000000,00"));
    EXPECT_TRUE(f.uscite.empty());
}

// A press on a disabled button leaves nothing: the window's rule on leaving enables the button,
// which the press would then click, its command running with the rest of the form not yet left.
TEST(UscitaImporto, APressOnADisabledButtonLeavesNothing) {
    InterazioneFinta finta;
    Finestra f(ComportamentoStandard);
    f.senzaFuoco->setEnabled(false);
    UscitaImporto(f.importo, {}, [&f](Qt::FocusReason motivo) {
        f.uscite.push_back(motivo);
        f.senzaFuoco->setEnabled(true);
    });
    Attiva(f);
    Correggi(f);
    QTest::mouseClick(f.senzaFuoco, Qt::LeftButton);
    EXPECT_TRUE(f.letti.empty());
    EXPECT_TRUE(f.uscite.empty());
    EXPECT_EQ(f.importo->text(), QStringLiteral("1.000000,00"));
}

// A command from a box the user has not changed, or from another box, leaves nothing.
TEST(UscitaImporto, ACommandFromAnUneditedBoxLeavesItAsItIs) {
    InterazioneFinta finta;
    Finestra f(ComportamentoStandard);
    Attiva(f);
    f.importo->setText(QStringLiteral("1000.50"));
    f.importo->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(f.importo, Qt::Key_C, Qt::AltModifier);
    AttendiComando(f);
    ASSERT_EQ(f.letti.size(), 1u);
    EXPECT_EQ(f.letti[0], QStringLiteral("1000.50"));
    EXPECT_TRUE(f.uscite.empty());
}

}  // namespace
