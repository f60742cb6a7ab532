// The program used from the keyboard alone: the first field ready at start-up, Enter on a button
// presses it.
#include "CorniceProva.h"
#include "FinestreAperte.h"

#include "app/Strumenti.h"
#include "archives/Archivio.h"
#include "archives/Immobili.h"
#include "calculation/MainForm.h"
#include "f24/frmCFdati.h"
#include "f24/frmF24.h"
#include "frame/InterazioneQt.h"
#include "frame/frmCodComune.h"
#include "latepayment/Ravvedimento.h"
#include "totals/Verifica.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <functional>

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

// A key held with Alt or Meta that no mnemonic takes types nothing in any box of any window: the
// text stays as it was, selected or not, and the key beeps as a refused key does.
TEST_F(CorniceProva, UnTastoConAltNonScriveInNessunaCasella) {
    const QByteArray riga =
        ";VIA ROMA 1;MILANO;2026;1.000,00;4;5;0;200;12;6;6;100;0;1;672,00;672,00;200,00;236,00;"
        "100,00;236,00;100,00;1;0;0;236;0;236;0;3912;0;0;0;F205\r\n";
    Scrivi(Prog(QStringLiteral("imu.dat")), "ROSSI MARIO" + riga + "ZANZI ZENO" + riga);
    Avvia();
    MainForm& m = Form<MainForm>();

    struct Battuta {
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
    };
    // None is a mnemonic of the windows tried ("&Calcola IMU" takes Alt+C in the calculation).
    const Battuta comuni[] = {{Qt::Key_X, Qt::AltModifier},
                              {Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier},
                              {Qt::Key_Q, Qt::MetaModifier},
                              {Qt::Key_5, Qt::AltModifier},
                              {Qt::Key_Backspace, Qt::AltModifier},
                              {Qt::Key_Period, Qt::ControlModifier | Qt::AltModifier},
                              {Qt::Key_1, Qt::ControlModifier | Qt::AltModifier}};
    const auto testo = [](QWidget* w) {
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
        return static_cast<QLineEdit*>(w)->text();
    };
    // Types `digitato` into the box as the user does, then the keys with Alt over the text as it
    // stands, whole selected when `selezionato`.
    const auto prova = [&](const char* nome, QWidget* casella, const QString& digitato,
                           bool selezionato, std::initializer_list<Battuta> altri = {}) {
        SCOPED_TRACE(nome);
        ASSERT_NE(casella, nullptr);
        Attiva(casella->window());
        casella->setFocus(Qt::TabFocusReason);
        Assesta();
        if (!digitato.isEmpty()) QTest::keyClicks(casella, digitato);
        QLineEdit* riga = qobject_cast<QLineEdit*>(casella);
        if (auto* combo = qobject_cast<QComboBox*>(casella)) riga = combo->lineEdit();
        if (riga && selezionato) riga->selectAll();
        const QString prima = testo(casella);
        const QString selezione = riga ? riga->selectedText() : QString();
        std::vector<Battuta> tasti(std::begin(comuni), std::end(comuni));
        tasti.insert(tasti.end(), altri);
        for (const Battuta& b : tasti) {
            const int beep = finta.beep;
            QTest::keyClick(casella, b.tasto, b.modificatori);
            SCOPED_TRACE(QKeySequence(b.tasto | b.modificatori).toString().toStdString());
            EXPECT_EQ(testo(casella), prima);
            EXPECT_EQ(finta.beep, beep + 1);
        }
        if (riga) {
            EXPECT_EQ(riga->selectedText(), selezione);
        }
        EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
    };

    // The calculation: "Anno d'imposta", the taxpayer, an amount.
    prova("year", m.Text2, QStringLiteral("2026"), false);
    EXPECT_EQ(m.Text2->text(), QStringLiteral("2026"));
    prova("taxpayer", m.Combo1, QStringLiteral("ROSSI MARIA"), false);
    EXPECT_EQ(m.Combo1->currentText(), QStringLiteral("ROSSI MARIA"));
    prova("income", m.Text3, QStringLiteral("1234"), false);
    EXPECT_EQ(m.Text3->text(), QStringLiteral("1.234"));
    prova("deduction, selected", m.Text7, {}, true);

    // The code search.
    Invio(m.cmdCodCat);
    auto* ricerca = FinestraAperta<frmCodComune>("frmCodComune");
    ASSERT_NE(ricerca, nullptr);
    prova("code search", ricerca->txtComune, QStringLiteral("mila"), false);
    Invio(ricerca->Command3);

    // Totals, archive filters and register: lists to choose from, and the owner's box.
    // Typed plainly, "z" would choose ZANZI ZENO in either list.
    Clic(2);
    EXPECT_GE(Form<Verifica>().Combo1->findText(QStringLiteral("ZANZI ZENO")), 0);
    prova("totals' taxpayer", Form<Verifica>().Combo1, {}, false);
    Clic(3);
    EXPECT_GE(Form<Archivio>().Combo1->findText(QStringLiteral("ZANZI ZENO")), 0);
    prova("archive's taxpayer filter", Form<Archivio>().Combo1, {}, false);
    Clic(4);
    prova("register's owner", Form<Immobili>().cboUtente, QStringLiteral("BIANCHI"), false);

    // Late payment: an amount and a date.
    Clic(6);
    Ravvedimento& r = Form<Ravvedimento>();
    prova("late payment's amount", r.Text1, QStringLiteral("250"), true);
    prova("late payment's date", r.Text4, {}, false);
    EXPECT_EQ(r.Text4->text(), QStringLiteral("14/12/2026"));

    // The tax code: Alt+C over the surname selected whole.
    Clic(7);
    Invio(Form<Strumenti>().cmdCodFis);
    frmCFdati* codice = FinestraAperta<frmCFdati>("frmCFdati");
    ASSERT_NE(codice, nullptr);
    prova("tax code's surname", codice->txtCognome, QStringLiteral("azzurri"), true,
          {{Qt::Key_C, Qt::AltModifier}, {Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier}});
    EXPECT_EQ(codice->txtCognome->text(), QStringLiteral("AZZURRI"));
    prova("tax code's date", codice->txtData, QStringLiteral("01021980"), false);
    Invio(codice->cmdReturn);

    // The F24 form.
    frmF24* f24 = frmF24::Apri(false);
    ASSERT_NE(f24, nullptr);
    prova("F24 surname", f24->txtCognome, QStringLiteral("verdi"), false);
    EXPECT_EQ(f24->txtCognome->text(), QStringLiteral("VERDI"));
    prova("F24 sex", f24->cboSesso, {}, false);
    Invio(f24->cmdExit);
    EXPECT_EQ(FinestraAperta<frmF24>("frmF24"), nullptr);
}

// The seam scripted as in the other tests, with the real file and folder choosers.
class InterazioneSceltaVera : public InterazioneFinta {
  public:
    QString ScegliCartella(const QString& titolo, const QString& iniziale) override {
        return InterazioneQt().ScegliCartella(titolo, iniziale);
    }
    QString ScegliFile(const QString& titolo, const QString& cartella,
                       const QString& filtro) override {
        return InterazioneQt().ScegliFile(titolo, cartella, filtro);
    }
};

class SceltaVera : public CorniceProva {
  protected:
    InterazioneSceltaVera vera;  // installed over the fixture's own
};

// The choosers of "Copie di sicurezza archivi", "Ripristino dati archivi" and "Importa dati
// catastali": with the list of completions open under the folder's box, the list has the keys and
// hands the box those it does not use. A key with Alt types nothing there and beeps; a plain key
// types, and the list follows it.
TEST_F(SceltaVera, NelleScelteDegliStrumentiLElencoDeiCompletamentiNonScriveConAlt) {
    for (const char* cartella : {"bianchi", "bx1", "bx2"})
        ASSERT_TRUE(QDir(temporanea.path()).mkdir(QString::fromLatin1(cartella)));
    Scrivi(Prog(QStringLiteral("imu.dat")), "ROSSI MARIO;VIA ROMA 1\r\n");
    Avvia();
    Clic(7);
    Strumenti& s = Form<Strumenti>();

    struct Battuta {
        Qt::Key tasto;
        const char* testo;
        Qt::KeyboardModifiers modificatori;
    };
    const Battuta conAlt[] = {{Qt::Key_X, "x", Qt::AltModifier},
                              {Qt::Key_Period, ".", Qt::ControlModifier | Qt::AltModifier}};
    // The chooser's box, typed into through its window as a keyboard does.
    const auto prova = [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        const auto chiudi = qScopeGuard([dialogo] { dialogo->reject(); });
        dialogo->setDirectory(temporanea.path());
        // The folder's entries are read in the background; the completions come from them.
        auto* modello = dialogo->findChild<QFileSystemModel*>();
        ASSERT_NE(modello, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return modello->rowCount(modello->index(temporanea.path())) == 3; }, 5000));
        auto* casella = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(casella, nullptr);
        ASSERT_NE(casella->completer(), nullptr);
        Attiva(dialogo);
        casella->setFocus(Qt::TabFocusReason);
        casella->clear();
        const auto premi = [dialogo](const Battuta& b) {
            QTest::sendKeyEvent(QTest::Click, dialogo->windowHandle(), b.tasto,
                                QString::fromLatin1(b.testo), b.modificatori);
        };
        premi({Qt::Key_B, "b", Qt::NoModifier});
        QAbstractItemView* elenco = casella->completer()->popup();
        ASSERT_TRUE(QTest::qWaitFor([elenco] { return elenco->isVisible(); }, 5000));
        for (const Battuta& b : conAlt) {
            SCOPED_TRACE(QKeySequence(b.tasto | b.modificatori).toString().toStdString());
            const int beep = vera.beep;
            premi(b);
            EXPECT_EQ(casella->text(), QStringLiteral("b"));
            EXPECT_EQ(vera.beep, beep + 1);
            EXPECT_TRUE(elenco->isVisible());
        }
        premi({Qt::Key_X, "x", Qt::NoModifier});
        EXPECT_EQ(casella->text(), QStringLiteral("bx"));
        EXPECT_TRUE(elenco->isVisible());
        EXPECT_EQ(casella->completer()->completionCount(), 2);
    };
    for (QPushButton* pulsante : {s.cmdBackup, s.cmdRestore, s.cmdImport}) {
        SCOPED_TRACE(pulsante->text().toStdString());
        vera.beep = 0;
        // "Ripristino dati archivi" asks first.
        vera.risposte = {Risposta::Si};
        bool provata = false;
        QTimer::singleShot(0, qApp, [&] {
            provata = true;
            prova();
        });
        pulsante->click();
        EXPECT_TRUE(provata);
        EXPECT_EQ(vera.beep, static_cast<int>(std::size(conAlt)));
        Assesta();
    }
}

}  // namespace
