// Every window that has a frame of its own, closed by the window manager (its title-bar close,
// Alt+F4), must end exactly as its "Chiudi" does, and must open again afterwards.
#include "CorniceProva.h"
#include "FinestreAperte.h"

#include "app/About.h"
#include "app/Strumenti.h"
#include "archives/Catasto.h"
#include "archives/Immobili.h"
#include "calculation/MainForm.h"
#include "f24/ArchivioF24.h"
#include "f24/FinestreF24.h"
#include "f24/frmCFdati.h"
#include "f24/frmF24.h"
#include "f24/frmModelliF24.h"
#include "frame/FinestraPrincipale.h"
#include "frame/RigheF24.h"
#include "frame/frmCodComune.h"
#include "latepayment/Ravvedimento.h"
#include "totals/ApriF24.h"
#include "totals/Verifica.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <functional>

using Modulo1::Form;

// Readable lists of window names in the failure messages.
static void PrintTo(const QString& testo, std::ostream* os) {
    *os << testo.toStdString();
}

namespace {

// Each test runs once per value: BarraDelTitolo closes through the QWindow, as the window manager
// does, and CloseDelWidget through QWidget::close().
enum class Modo { BarraDelTitolo, CloseDelWidget };

// A close as the window manager asks it: a spontaneous close event through the window's QWindow.
// The other way is QWidget::close(), which a program would call.
void ChiudiCon(QWidget* finestra, Modo modo) {
    // An ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_NE(finestra, nullptr);
    if (modo == Modo::BarraDelTitolo) {
        ASSERT_NE(finestra->windowHandle(), nullptr);
        finestra->windowHandle()->close();
    } else {
        finestra->close();
    }
}

// processEvents outside an event loop does not run deleteLater requests, so DeferredDelete events
// are sent by hand. Three rounds let a close that posts further events and deletions settle.
void Assesta() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The object names of the top-level windows on screen.
QStringList Visibili() {
    // Sorted, so comparisons do not depend on stacking order; tooltips and unnamed windows are
    // left out.
    QStringList nomi;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->objectName().isEmpty() &&
            w->objectName() != QLatin1String("frmToolTip"))
            nomi << w->objectName();
    nomi.sort();
    return nomi;
}

// The top-level window of that name on screen, or nullptr.
QWidget* AVideo(const char* nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
    return nullptr;
}

// EXPECT rather than ASSERT, so it can be used inside expressions. A missing child records a
// failure naming it and gives nullptr.
template <class T>
T* Figlio(QWidget* w, const char* nome) {
    T* c = w->findChild<T*>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

class ChiusuraFinestre : public CorniceProva, public ::testing::WithParamInterface<Modo> {
  protected:
    // Windows that delete themselves on close are hidden and deleted, and the F24 globals are
    // reset. This way no test leaves rows or flags to the next before the base fixture ends.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != Modulo1::FinestraPrincipale() && w->isWindow() &&
                w->testAttribute(Qt::WA_DeleteOnClose) && w->isVisible())
                w->hide();
        Assesta();
        Modulo1::AzzeraRigheF24();
        Modulo1::NumeroRigheF24 = 0;
        Modulo1::F24PiuComuni = false;
        Modulo1::CFdaF24 = false;
        CorniceProva::TearDown();
    }

    // A modeless window: opened by `apri`, closed by the window manager, then opened again and
    // left through its own "Chiudi". After each way out only `ritorno` is on screen, and
    // `controlla` sees the state that "Chiudi" leaves.
    void Prova(const std::function<QWidget*()>& apri,
               const std::function<QPushButton*(QWidget*)>& chiudi, const QString& ritorno,
               const std::function<void()>& controlla = {}) {
        // A QPointer turns null if closing deleted the window, so both outcomes are accepted
        // below: deleted or hidden.
        QPointer<QWidget> finestra = apri();
        ASSERT_FALSE(finestra.isNull());
        const QString nome = finestra->objectName();
        SCOPED_TRACE(nome.toStdString());
        ASSERT_TRUE(finestra->isVisible());
        // First way out: the close chosen by the test's parameter.
        ChiudiCon(finestra, GetParam());
        Assesta();
        EXPECT_TRUE(finestra.isNull() || finestra->isHidden()) << "still on screen after the close";
        EXPECT_EQ(Visibili(), QStringList{ritorno});
        if (controlla) controlla();

        // Reopening proves that the close left the window able to come back.
        finestra = apri();
        ASSERT_FALSE(finestra.isNull());
        EXPECT_TRUE(finestra->isVisible()) << "opened again";
        EXPECT_EQ(Visibili(), QStringList{nome});
        // Second way out: the window's own button. Both ways must leave the same screen and pass
        // the same checks.
        chiudi(finestra)->click();
        Assesta();
        EXPECT_EQ(Visibili(), QStringList{ritorno});
        if (controlla) controlla();
    }

    // A modal window opened by `clic`: closed by the window manager while it waits, then again
    // through its "Chiudi"; each time the opener comes back on screen and can open it again.
    void ProvaModale(const QString& nome, const std::function<void()>& clic, const char* chiudi,
                     const QStringList& ritorno) {
        SCOPED_TRACE(nome.toStdString());
        // Two rounds: the window-manager close first, then the window's own button.
        for (const bool perTitolo : {true, false}) {
            bool vista = false;
            // The timer is set before clic because the modal dialog runs its own event loop inside
            // clic. The zero timer fires within that loop, while the dialog is the active modal
            // widget, and clic returns once it closes.
            QTimer::singleShot(0, qApp, [&] {
                QWidget* modale = QApplication::activeModalWidget();
                ASSERT_NE(modale, nullptr);
                EXPECT_EQ(modale->objectName(), nome);
                vista = true;
                if (perTitolo)
                    ChiudiCon(modale, GetParam());
                else
                    Figlio<QPushButton>(modale, chiudi)->click();
            });
            clic();
            Assesta();
            // If the timer never ran inside the modal loop, nothing was closed and the checks
            // after it would mean nothing.
            EXPECT_TRUE(vista);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(Visibili(), ritorno);
        }
    }

    MainForm& Calcolo() {
        Clic(1);
        return Form<MainForm>();
    }

    void ApriStrumenti() { Clic(7); }

    // Clears the F24 rows and loads two lines counted as one row. The F24 checks then expect them
    // cleared by closing the F24 window, or kept by closing a window opened from it.
    void RigheDiProva() {
        Modulo1::AzzeraRigheF24();
        Modulo1::RigheF24.push_back("H501;X;;1;3912;2013;10");
        Modulo1::RigheF24.push_back("1;10;650;");
        Modulo1::NumeroRigheF24 = 1;
    }
};

TEST_P(ChiusuraFinestre, CalcoloCodiceFiscaleDaStrumenti) {
    Avvia();
    ApriStrumenti();
    const auto apri = [] {
        Form<Strumenti>().cmdCodFis->click();
        return FinestraAperta<frmCFdati>("frmCFdati");
    };
    Prova(
        apri, [](QWidget* w) { return static_cast<frmCFdati*>(w)->cmdReturn; }, "Principale",
        [] {
            EXPECT_EQ(FinestraAperta<frmCFdati>("frmCFdati"), nullptr);
            EXPECT_EQ(InPrimoPiano(), "Strumenti");
        });
}

// Closing by the window manager copies the code to the clipboard, as Chiudi does.
TEST_P(ChiusuraFinestre, CalcoloCodiceFiscaleCopiaIlCodiceComeChiudi) {
    Avvia();
    ApriStrumenti();
    Form<Strumenti>().cmdCodFis->click();
    frmCFdati* c = FinestraAperta<frmCFdati>("frmCFdati");
    ASSERT_NE(c, nullptr);
    c->txtCF->setText(QStringLiteral("PRTGFR80A01H501G"));
    ChiudiCon(c, GetParam());
    Assesta();
    EXPECT_EQ(finta.appunti, QStringLiteral("PRTGFR80A01H501G"));
    EXPECT_EQ(Visibili(), QStringList{"Principale"});
}

TEST_P(ChiusuraFinestre, RicercaCodiceCatastale) {
    Avvia();
    ApriStrumenti();
    // Opened from Strumenti, and again from the calculation form with a search run. Closing the
    // second leaves the found code in lblCodCat and clears CodComuneDaMain.
    Prova(
        [] {
            Form<Strumenti>().cmdCodCat->click();
            return static_cast<QWidget*>(FinestraAperta<frmCodComune>("frmCodComune"));
        },
        [](QWidget* w) { return Figlio<QPushButton>(w, "Command3"); }, "Principale");

    MainForm& m = Calcolo();
    m.Combo2->setEditText(QStringLiteral("ROMA"));
    Prova(
        [&m] {
            m.cmdCodCat->click();
            auto* ricerca = FinestraAperta<frmCodComune>("frmCodComune");
            ricerca->txtComune->setText(QStringLiteral("ROMA"));
            Figlio<QPushButton>(ricerca, "Command1")->click();
            return static_cast<QWidget*>(ricerca);
        },
        [](QWidget* w) { return Figlio<QPushButton>(w, "Command3"); }, "Principale",
        [&m] {
            EXPECT_EQ(m.lblCodCat->text(), QStringLiteral("H501"));
            EXPECT_FALSE(Modulo1::CodComuneDaMain);
        });
}

TEST_P(ChiusuraFinestre, FinestraF24) {
    Avvia();
    Clic(2);
    const auto apri = [this] {
        RigheDiProva();
        Modulo1::NascondiPrincipale();
        ApriF24::ApriFinestraF24(false);
        return static_cast<QWidget*>(FinestraAperta<frmF24>("frmF24"));
    };
    // Closing the F24 window clears the rows and F24PiuComuni, and brings Verifica back in front.
    Prova(
        apri, [](QWidget* w) { return static_cast<frmF24*>(w)->cmdExit; }, "Principale",
        [] {
            EXPECT_EQ(FinestraAperta<frmF24>("frmF24"), nullptr);
            EXPECT_TRUE(Modulo1::RigheF24.empty());
            EXPECT_FALSE(Modulo1::F24PiuComuni);
            EXPECT_EQ(InPrimoPiano(), "Verifica");
        });
}

TEST_P(ChiusuraFinestre, CalcoloCodiceFiscaleDallaFinestraF24) {
    Avvia();
    Clic(2);
    RigheDiProva();
    Modulo1::NascondiPrincipale();
    ApriF24::ApriFinestraF24(false);
    frmF24* f = FinestraAperta<frmF24>("frmF24");
    ASSERT_NE(f, nullptr);
    f->txtCognome->setText(QStringLiteral("PORTA"));
    f->txtCodFis->setText(QStringLiteral("DIGITATO"));
    // Opened from the F24 window, its close returns to frmF24 alone on screen. The name typed goes
    // back to F24, the code typed by hand there stays, CFdaF24 is cleared and the rows are kept.
    Prova(
        [f] {
            f->cmdCodFis->click();
            frmCFdati* c = FinestraAperta<frmCFdati>("frmCFdati");
            if (c) c->txtNome->setText(QStringLiteral("GIANFRANCO"));
            return static_cast<QWidget*>(c);
        },
        [](QWidget* w) { return static_cast<frmCFdati*>(w)->cmdReturn; }, "frmF24",
        [f] {
            EXPECT_FALSE(Modulo1::CFdaF24);
            EXPECT_EQ(FinestraAperta<frmCFdati>("frmCFdati"), nullptr);
            EXPECT_EQ(FinestraAperta<frmF24>("frmF24"), f);
            EXPECT_EQ(f->txtNome->text(), QStringLiteral("GIANFRANCO"));
            EXPECT_EQ(f->txtCodFis->text(), QStringLiteral("DIGITATO"));
            EXPECT_EQ(Modulo1::RigheF24.size(), 2u);
        });
    // The F24 window is then left as usual, back to Principale.
    f->cmdExit->click();
    Assesta();
    EXPECT_EQ(Visibili(), QStringList{"Principale"});
}

TEST_P(ChiusuraFinestre, ArchivioDatiF24) {
    Avvia();
    Clic(2);
    RigheDiProva();
    Modulo1::NascondiPrincipale();
    ApriF24::ApriFinestraF24(false);
    // The archive window opens over frmF24 and returns to it; the rows survive.
    Prova(
        [] {
            FinestraAperta<frmF24>("frmF24")->cmdLoad->click();
            return AVideo("ArchivioF24");
        },
        [](QWidget* w) { return Figlio<QPushButton>(w, "cmdExit"); }, "frmF24",
        [] {
            ASSERT_NE(FinestraAperta<frmF24>("frmF24"), nullptr);
            EXPECT_EQ(Modulo1::RigheF24.size(), 2u);
        });
    FinestraAperta<frmF24>("frmF24")->cmdExit->click();
    Assesta();
    EXPECT_EQ(Visibili(), QStringList{"Principale"});
}

TEST_P(ChiusuraFinestre, ModelliF24) {
    Avvia();
    Clic(2);
    QDir(programma.path()).mkdir(QStringLiteral("datiF24"));
    // One saved model under datiF24 before the window opens.
    Scrivi(Prog("datiF24/f24imu_ROSSI_H501_acconto_2013.fdf"), "%FDF-1.2\r\n");
    Prova(
        [] {
            Modulo1::NascondiPrincipale();
            ApriF24::ApriModelliF24();
            return AVideo("frmModelliF24");
        },
        [](QWidget* w) { return Figlio<QPushButton>(w, "cmdExit"); }, "Principale",
        [] { EXPECT_EQ(InPrimoPiano(), "Verifica"); });
}

TEST_P(ChiusuraFinestre, DialoghiDelCalcolo) {
    Avvia();
    MainForm& m = Calcolo();
    m.Check1->setChecked(true);
    m.txtFigli->setText(QStringLiteral("2"));
    // With Check1 set and 2 in txtFigli, closing frmFigli either way leaves Text7 at "300,00".
    Prova(
        [&m] {
            m.cmdFigli->click();
            return AVideo("frmFigli");
        },
        [](QWidget* w) { return Figlio<QPushButton>(w, "Command1"); }, "Principale",
        [&m] { EXPECT_EQ(m.Text7->text(), QStringLiteral("300,00")); });
    Prova(
        [&m] {
            m.cmdPertinenze->click();
            return AVideo("frmPertinenze");
        },
        [](QWidget* w) { return Figlio<QPushButton>(w, "cmdClose"); }, "Principale");
}

TEST_P(ChiusuraFinestre, FinestreModali) {
    Avvia();
    ApriStrumenti();
    ProvaModale("frmTributi", [] { Form<Strumenti>().cmdCodiciTributi->click(); }, "Command2",
                {"Principale"});

    Clic(4);
    ProvaModale("Catasto", [] { Form<Immobili>().Command1[0]->click(); }, "Command1",
                {"Principale"});
}

// Task windows are children, not windows of their own, so the window manager has no frame of
// theirs to close.
TEST_P(ChiusuraFinestre, LeFinestreDiCompitoNonHannoCorniceDaChiudere) {
    Avvia();
    for (int pulsante : {1, 2, 3, 4, 6, 7, 9}) {
        Clic(pulsante);
        FinestraCompito* compito = CompitoInPrimoPiano();
        ASSERT_NE(compito, nullptr);
        EXPECT_FALSE(compito->isWindow()) << compito->objectName().toStdString();
    }
}

// Each instance is named after its mode, for example FinestraF24/BarraDelTitolo.
INSTANTIATE_TEST_SUITE_P(, ChiusuraFinestre,
                         ::testing::Values(Modo::BarraDelTitolo, Modo::CloseDelWidget),
                         [](const auto& info) {
                             return info.param == Modo::BarraDelTitolo ? "BarraDelTitolo"
                                                                       : "CloseDelWidget";
                         });

}  // namespace
