// The buttons each window's frame offers: the main window can be minimised and closed but not
// maximised; every dialog of its own has a plain title bar, closed only through its buttons, and
// the fixed-border ones cannot be resized.
#include "CorniceProva.h"
#include "FinestreAperte.h"

#include "app/Strumenti.h"
#include "archives/Immobili.h"
#include "calculation/MainForm.h"
#include "f24/frmCFdati.h"
#include "f24/frmF24.h"
#include "frame/FinestraPrincipale.h"
#include "frame/RigheF24.h"
#include "frame/frmCodComune.h"
#include "totals/ApriF24.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <map>

using Modulo1::Form;

namespace {

// A window's frame as the test reads it: its window flags, and whether its size is fixed.
struct Cornice {
    Qt::WindowFlags flag;
    bool fissa;
};

// A window counts as fixed only when its minimum size equals its maximum, e.g. 400x300 for both,
// so the frame cannot be dragged to another size.
Cornice LeggiCornice(const QWidget* w) {
    return {w->windowFlags(), w->minimumSize() == w->maximumSize()};
}

// Returns the first visible top-level widget with that object name, or nullptr; hidden widgets of
// the same name are skipped, so a window closed earlier but not yet deleted is not picked.
QWidget* AVideo(const char* nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
    return nullptr;
}

// Three rounds of events and deferred deletions, so a window closed by a click, and anything it
// posts or deletes later, is gone before the next window opens.
void Assesta() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class DecorazioniFinestre : public CorniceProva {
  protected:
    // Empties the F24 rows the test filled before it opened the F24 window, so they do not carry
    // into the next test.
    void TearDown() override {
        Modulo1::AzzeraRigheF24();
        Modulo1::NumeroRigheF24 = 0;
        CorniceProva::TearDown();
    }

    // Opens a modeless window, records its frame and leaves it through `chiudi`.
    void Modeless(const char* nome, const std::function<void()>& apri, const char* chiudi) {
        apri();
        QWidget* w = AVideo(nome);
        ASSERT_NE(w, nullptr) << nome;
        cornici[nome] = LeggiCornice(w);
        // The window is closed through its own named button, as the user would.
        w->findChild<QPushButton*>(QLatin1String(chiudi))->click();
        Assesta();
    }

    // Opens a modal window, records its frame while it waits and leaves it through `chiudi`.
    void Modale(const char* nome, const std::function<void()>& apri, const char* chiudi) {
        // The zero-delay timer fires inside the modal loop that `apri` starts, so the dialog is
        // read while it waits; clicking its button ends the loop and lets `apri` return, which
        // keeps the by-reference captures alive for the whole callback.
        QTimer::singleShot(0, qApp, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr) << nome;
            // Keyed by the modal widget's own object name rather than `nome`, so the check below
            // finds it under the name the window really has.
            cornici[w->objectName().toStdString()] = LeggiCornice(w);
            w->findChild<QPushButton*>(QLatin1String(chiudi))->click();
        });
        apri();
        Assesta();
    }

    std::map<std::string, Cornice> cornici;
};

TEST_F(DecorazioniFinestre, EachWindowHasTheButtonsOfItsFrame) {
    Principale& principale = Avvia();
    cornici["Principale"] = LeggiCornice(&principale);

    Clic(7);
    Modeless(
        "frmCFdati", [] { Form<Strumenti>().cmdCodFis->click(); }, "cmdReturn");
    Modeless(
        "frmCodComune", [] { Form<Strumenti>().cmdCodCat->click(); }, "Command2");
    Modale(
        "frmTributi", [] { Form<Strumenti>().cmdCodiciTributi->click(); }, "Command2");

    Clic(1);
    MainForm& m = Form<MainForm>();
    m.Check1->setChecked(true);
    m.txtFigli->setText(QStringLiteral("2"));
    Modeless(
        "frmFigli", [&m] { m.cmdFigli->click(); }, "Command1");
    Modeless(
        "frmPertinenze", [&m] { m.cmdPertinenze->click(); }, "cmdClose");

    // The advance actually paid, then the three instalments, each over the calculation.
    m.Text3->setText(QStringLiteral("1.000,00"));
    m.Text4->setText(QStringLiteral("4"));
    m.chkManuale->setChecked(true);
    Modeless(
        "frmAcconto", [&m] { m.Command1->click(); }, "cmdAnnulla");
    m.chkManuale->setChecked(false);
    m.chkTre->setChecked(true);
    Modeless(
        "frmTreRate", [&m] { m.Command1->click(); }, "cmdClose");

    // The land tiers, modal over the calculation of land farmed directly.
    Clic(1);
    MainForm& terreni = Form<MainForm>();
    terreni.Option1[3]->setChecked(true);
    terreni.chkTerreni->setChecked(true);
    terreni.Text3->setText(QStringLiteral("1.000,00"));
    terreni.Text4->setText(QStringLiteral("4"));
    terreni.Command1->click();
    Modale(
        "Terreni", [&terreni] { terreni.cmdTerreni->click(); }, "Command1");

    // The categories table, modal over the modal cadastral entry.
    Clic(4);
    // The cadastral entry opens modally from Command1[0], so this timer runs inside its loop: it
    // records the entry, opens the categories table through a nested Modale whose own timer fires
    // in the inner loop, then closes the entry with its Command1.
    QTimer::singleShot(0, qApp, [this] {
        QWidget* scheda = QApplication::activeModalWidget();
        ASSERT_NE(scheda, nullptr);
        cornici[scheda->objectName().toStdString()] = LeggiCornice(scheda);
        Modale(
            "frmCategorie",
            [scheda] { scheda->findChild<QPushButton*>(QStringLiteral("cmdCat"))->click(); },
            "Command2");
        scheda->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    Form<Immobili>().Command1[0]->click();
    Assesta();

    Clic(2);
    // The row list is emptied and refilled so the F24 window opens over exactly these rows.
    Modulo1::AzzeraRigheF24();
    Modulo1::RigheF24.push_back("H501;X;;1;3912;2013;10");
    Modulo1::RigheF24.push_back("1;10;650;");
    Modulo1::NumeroRigheF24 = 1;
    Modulo1::NascondiPrincipale();
    ApriF24::ApriFinestraF24(false);
    frmF24* f24 = FinestraAperta<frmF24>("frmF24");
    ASSERT_NE(f24, nullptr);
    cornici["frmF24"] = LeggiCornice(f24);
    Modeless(
        "ArchivioF24", [f24] { f24->cmdLoad->click(); }, "cmdExit");
    FinestraAperta<frmF24>("frmF24")->cmdExit->click();
    Assesta();
    // The datiF24 folder and a saved file in it exist before the models window is opened.
    QDir(programma.path()).mkdir(QStringLiteral("datiF24"));
    Scrivi(Prog("datiF24/f24imu_ROSSI_H501_acconto_2013.fdf"), "%FDF-1.2\r\n");
    Modeless(
        "frmModelliF24",
        [] {
            Modulo1::NascondiPrincipale();
            ApriF24::ApriModelliF24();
        },
        "cmdExit");

    using F = Qt::WindowType;
    // The bare title bar: no system menu, minimise, maximise or close button.
    const Qt::WindowFlags soloTitolo = F::CustomizeWindowHint | F::WindowTitleHint;
    const struct {
        const char* nome;
        Qt::WindowFlags bottoni;  // of title, system menu, minimise, maximise and close
        int fissa;                // 1 fixed size, 0 sizeable, -1 either
    } attese[] = {
        {"Principale",
         soloTitolo | F::WindowSystemMenuHint | F::WindowMinimizeButtonHint |
             F::WindowCloseButtonHint,
         -1},
        {"frmCFdati", soloTitolo, 1},
        {"frmCodComune", soloTitolo, -1},
        {"frmTributi", soloTitolo, 1},
        {"frmFigli", soloTitolo, 1},
        {"frmPertinenze", soloTitolo, 1},
        {"Catasto", soloTitolo, -1},
        {"frmCategorie", soloTitolo, -1},
        {"frmAcconto", soloTitolo, 1},
        {"frmTreRate", soloTitolo, 1},
        {"Terreni", soloTitolo, 1},
        {"frmF24", soloTitolo, 1},
        {"ArchivioF24", soloTitolo, 1},
        {"frmModelliF24", soloTitolo, 1},
    };
    // Only these flags are compared, so window-type and other hints do not matter; a window must
    // match exactly on these, e.g. the main window needs system menu, minimise and close but no
    // maximise, and a frameless window fails because FramelessWindowHint is in the mask.
    const Qt::WindowFlags bottoni = F::CustomizeWindowHint | F::WindowTitleHint |
                                    F::WindowSystemMenuHint | F::WindowMinimizeButtonHint |
                                    F::WindowMaximizeButtonHint | F::WindowCloseButtonHint |
                                    F::FramelessWindowHint;
    for (const auto& a : attese) {
        // Checked first and fatal, because operator[] below would otherwise insert a default entry
        // for a window never recorded.
        ASSERT_EQ(cornici.count(a.nome), 1U) << a.nome;
        const Cornice& c = cornici[a.nome];
        EXPECT_EQ(c.flag & bottoni, a.bottoni) << a.nome;
        // A value of -1 skips the size check, as for frmCodComune, Catasto and frmCategorie; 1
        // demands a fixed frame, 0 a sizeable one.
        if (a.fissa >= 0) {
            EXPECT_EQ(c.fissa, a.fissa == 1) << a.nome;
        }
    }
}

}  // namespace
