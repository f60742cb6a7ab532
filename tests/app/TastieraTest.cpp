// The program used from the keyboard alone: the first field ready at start-up, Enter on a button
// presses it.
#include "CorniceProva.h"
#include "FinestreAperte.h"

#include "app/Strumenti.h"
#include "calculation/MainForm.h"
#include "f24/frmCFdati.h"
#include "frame/frmCodComune.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Modulo1::Form;

namespace {

void Assesta() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Attiva(QWidget* finestra) {
    QApplication::setActiveWindow(finestra);
    EXPECT_TRUE(QTest::qWaitForWindowActive(finestra));
}

// Enter on the button as a user gives it: the button has the focus, the key goes to it.
void Invio(QPushButton* pulsante, Qt::Key tasto = Qt::Key_Return) {
    Attiva(pulsante->window());
    pulsante->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pulsante, tasto, tasto == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    Assesta();
}

TEST_F(CorniceProva, AllAvvioIlPrimoCampoDelCalcoloAspettaIlTesto) {
    Principale& principale = Avvia();
    MainForm& m = Form<MainForm>();
    EXPECT_EQ(principale.focusWidget(), m.Combo1);
    Attiva(&principale);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ROSSI"));
    EXPECT_EQ(m.Combo1->currentText(), QStringLiteral("ROSSI"));
}

TEST_F(CorniceProva, InvioPremeIlPulsanteCheHaIlFuoco) {
    Principale& principale = Avvia();
    MainForm& m = Form<MainForm>();

    // "Calcola IMU" runs its checks: a taxpayer's income of 0 is refused with a message.
    Invio(m.Command1);
    EXPECT_FALSE(finta.messaggi.empty());

    // "Cod.Cat" opens the code search, whose "Chiudi" brings the calculation back.
    Invio(m.cmdCodCat, Qt::Key_Enter);
    frmCodComune* ricerca = FinestraAperta<frmCodComune>("frmCodComune");
    ASSERT_NE(ricerca, nullptr);
    EXPECT_TRUE(ricerca->isVisible());
    EXPECT_FALSE(principale.isVisible());
    Invio(ricerca->Command3);
    EXPECT_EQ(FinestraAperta<frmCodComune>("frmCodComune"), nullptr);
    EXPECT_TRUE(principale.isVisible());

    // A disabled button stays as it is.
    ASSERT_FALSE(m.Command3->isEnabled());
    QTest::keyClick(m.Command3, Qt::Key_Return);
    EXPECT_TRUE(principale.isVisible());

    Clic(7);
    Invio(Form<Strumenti>().cmdCodFis);
    frmCFdati* codice = FinestraAperta<frmCFdati>("frmCFdati");
    ASSERT_NE(codice, nullptr);
    EXPECT_TRUE(codice->isVisible());
    Invio(codice->cmdCF);
    EXPECT_EQ(finta.UltimoMessaggio(), QStringLiteral("Devi inserire il cognome"));
    Invio(codice->cmdReturn);
    EXPECT_EQ(FinestraAperta<frmCFdati>("frmCFdati"), nullptr);
    EXPECT_TRUE(principale.isVisible());
}

}  // namespace
