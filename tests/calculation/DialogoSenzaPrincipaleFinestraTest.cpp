/*
 * Checks, inside a running Qt event loop, that a DialogoSenzaPrincipale hides the registered main
 * window while it is open and shows it again on each of three ways of closing, so the application
 * never sees its last window close. The fixture registers a plain shown widget as the main window
 * through Modulo1 before each test and clears it afterwards. The Dialogo subclass exposes Chiudi
 * and counts calls to AllaChiusuraEsterna.
 */
#include "calculation/DialogoSenzaPrincipale.h"
#include "frame/FinestraPrincipale.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Dialogo : public DialogoSenzaPrincipale {
  public:
    using DialogoSenzaPrincipale::Chiudi;
    using DialogoSenzaPrincipale::DialogoSenzaPrincipale;
    int chiusureEsterne = 0;

  protected:
    // Counts each close that does not come through Chiudi. The test expects one for close() and
    // one for Escape, and none for Chiudi.
    void AllaChiusuraEsterna() override { ++chiusureEsterne; }
};

class DialogoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        principale.resize(300, 200);
        principale.show();
        Modulo1::ImpostaFinestraPrincipale(&principale);
    }
    void TearDown() override { Modulo1::ImpostaFinestraPrincipale(nullptr); }
    void Prova();
    QWidget principale;
};

// Closing a dialog while the main window is hidden must not look like the last window closing,
// which the application notices only inside its event loop.
TEST_F(DialogoTest, EveryWayOutShowsTheMainWindowBeforeClosing) {
    QSignalSpy ultima(qApp, &QGuiApplication::lastWindowClosed);
    // A zero-delay timer runs the body inside exec(), where lastWindowClosed would be emitted, and
    // then ends the loop.
    QTimer::singleShot(0, qApp, [this] {
        Prova();
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    EXPECT_EQ(ultima.count(), 0);
}

void DialogoTest::Prova() {
    for (int modo = 0; modo < 3; ++modo) {
        SCOPED_TRACE(modo);
        // QPointer becomes null once the dialog is deleted, which the end of each round checks.
        QPointer<Dialogo> d = new Dialogo(&principale);
        d->Apri();
        EXPECT_TRUE(principale.isHidden());
        EXPECT_TRUE(d->isVisible());
        if (modo == 0) d->Chiudi();
        if (modo == 1) d->close();
        if (modo == 2) QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_FALSE(principale.isHidden());
        ASSERT_FALSE(d.isNull());
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->chiusureEsterne, modo == 0 ? 0 : 1);
        // Handling pending events and then the deferred deletions lets the deletion the dialog
        // posts on closing take effect before the next round.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(d.isNull()) << "the dialog is discarded when it closes";
    }
}

}  // namespace
