// The type-ahead completion of the calculation window's taxpayer, address and municipality boxes,
// typed into as the user does, over lists loaded from an archive in a temporary data folder.
#include "AiutiFinestra.h"
#include "DigitaTesto.h"
#include "InterazioneFinta.h"
#include "RigheEsempio.h"
#include "calculation/MainForm.h"
#include "calculation/ValoriCondivisi.h"
#include "frame/IstanzaForm.h"
#include "frame/modCodFis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace AiutiFinestra;
using RigheEsempio::Riga;

namespace {

class CompletamentoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Modulo1::CaricaDaArchivio = false;
        Modulo1::NoAutoCompleta = false;
        finto.oggi = QDate(2026, 5, 10);
        Apri();
    }
    void TearDown() override { Modulo1::Scarica<MainForm>(); }

    void Apri() {
        Modulo1::Scarica<MainForm>();
        f = &Modulo1::Form<MainForm>();
        f->Show();
        Attiva(*f);
    }

    QString Archivio() const {
        return QDir(cartelle.Programma()).filePath(QStringLiteral("imu.dat"));
    }
    QByteArray Contenuto() const {
        QFile file(Archivio());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The archive holds these records, and a window opened on it lists their names in its boxes
    // (the addresses and municipalities of an earlier archive stay in the lists of a window).
    void Archiviati(const QByteArray& righe) {
        QFile file(Archivio());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(righe), righe.size());
        file.close();
        Apri();
    }
    void Calcola() {
        Sostituisci(f->Text2, QStringLiteral("2012"));
        Sostituisci(f->Text3, QStringLiteral("1000"));
        Sostituisci(f->Text4, QStringLiteral("4"));
        Tasto(f->Text4, Qt::Key_Return);
        Clicca(f->Check1);
        QTest::mouseClick(f->Command1, Qt::LeftButton);
    }
    // Types into the box from empty, as after "Nuovo Calcolo".
    static void Scrivi(QComboBox* box, const QString& testo) {
        Entra(box);
        box->lineEdit()->selectAll();
        DigitaTesto(box, testo);
    }

    CartelleDiProva cartelle;
    InterazioneFinta finto;
    MainForm* f = nullptr;
};

// A name typed whole is the entry of that name, even where a longer one that begins with it was
// archived first: "Ferrara" is FERRARA (D548), not FERRARA DI MONTE BALDO (D549); a municipality
// typed in another spelling is the entry of that town. Typed on, the longer entry comes.
TEST_F(CompletamentoTest, ANameTypedWholeIsThatEntryNotALongerOneListedFirst) {
    const modCodFis::TabellaComuni& elenco = modCodFis::ElencoComuni();
    for (const auto& [nome, codice] : {std::pair{"FERRARA", "D548"},
                                       {"FERRARA DI MONTE BALDO", "D549"},
                                       {"FORLI'", "D704"},
                                       {"FORLI' DEL SANNIO", "D703"}}) {
        const auto k = elenco.CercaUnico(nome);
        ASSERT_TRUE(k) << nome;
        EXPECT_EQ(elenco.ComuniCodice[*k], codice) << nome;
    }
    Archiviati(Riga("ROSSI MARIOLINA", "VIA ROMA 10", "FERRARA DI MONTE BALDO", "D549") +
               Riga("ROSSI MARIO", "VIA ROMA 1", "FERRARA", "D548") +
               Riga("ROSSI MARIO", "VIA ROMA 1", "FORL\xCC DEL SANNIO", "D703") +
               Riga("ROSSI MARIO", "VIA ROMA 1", "FORLI'", "D704"));
    ASSERT_EQ(f->Combo2->count(), 4);

    const struct {
        const char* box;
        QString digitato;
        QString atteso;
        const char* codice;  // the municipality's, once the box is left
    } casi[] = {
        {"Combo2", QStringLiteral("Ferrara"), QStringLiteral("FERRARA"), "D548"},
        {"Combo2", QStringLiteral("ferrara d"), QStringLiteral("FERRARA DI MONTE BALDO"), "D549"},
        {"Combo2", QStringLiteral("forli'"), QStringLiteral("FORLI'"), "D704"},
        {"Combo2", QStringLiteral("forl\u00EC"), QStringLiteral("FORLI'"), "D704"},
        {"Combo1", QStringLiteral("rossi mario"), QStringLiteral("ROSSI MARIO"), nullptr},
        {"Combo3", QStringLiteral("via roma 1"), QStringLiteral("VIA ROMA 1"), nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato.toStdString());
        auto* box = Trova<QComboBox>(*f, QLatin1String(c.box));
        Scrivi(box, c.digitato);
        Tasto(box, Qt::Key_Return);
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(box->currentText(), c.atteso);
        EXPECT_EQ(box->itemText(box->currentIndex()), c.atteso);
        if (c.codice) {
            EXPECT_EQ(f->lblCodCat->text(), c.codice);
        }
    }
}

// A name of the municipality list typed whole is that town, though only longer names that begin
// with it are archived: it is complete in any spelling of it (accented, typographic apostrophe,
// any case), left with Tab or Enter, and takes the list's spelling and code. A further character
// (a blank too) completes the longer name again.
TEST_F(CompletamentoTest, ANameOfTheListTypedWholeIsThatTownWhenOnlyALongerOneIsArchived) {
    Archiviati(Riga("ROSSI MARIO", "VIA ROMA 1", "FERRARA DI MONTE BALDO", "D549") +
               Riga("ROSSI MARIO", "VIA ROMA 1", "FORL\xCC DEL SANNIO", "D703") +
               Riga("ROSSI MARIO", "VIA ROMA 1", "SANT'ELENA SANNITA", "B466") +
               Riga("ROSSI MARIO", "VIA ROMA 1", "PALU' DEL FERSINA", "G296"));
    ASSERT_EQ(f->Combo2->count(), 4);
    const struct {
        QString digitato;
        QString mostrato;  // as typing leaves it
        Qt::Key tasto;
        QString atteso;
        const char* codice;
    } casi[] = {
        {QStringLiteral("Ferrara"), QStringLiteral("FERRARA"), Qt::Key_Tab,
         QStringLiteral("FERRARA"), "D548"},
        {QStringLiteral("Ferrara"), QStringLiteral("FERRARA"), Qt::Key_Return,
         QStringLiteral("FERRARA"), "D548"},
        {QStringLiteral("forl\u00EC"), QStringLiteral("FORL\u00CC"), Qt::Key_Tab,
         QStringLiteral("FORLI'"), "D704"},
        {QStringLiteral("Sant'Elena"), QStringLiteral("SANT'ELENA"), Qt::Key_Tab,
         QStringLiteral("SANT'ELENA"), "I319"},
        {QStringLiteral("Sant\u2019Elena"), QStringLiteral("SANT\u2019ELENA"), Qt::Key_Return,
         QStringLiteral("SANT'ELENA"), "I319"},
        {QStringLiteral("pal\u00F9"), QStringLiteral("PAL\u00D9"), Qt::Key_Tab,
         QStringLiteral("PALU'"), "G297"},
        {QStringLiteral("Ferrara d"), QStringLiteral("FERRARA DI MONTE BALDO"), Qt::Key_Tab,
         QStringLiteral("FERRARA DI MONTE BALDO"), "D549"},
        {QStringLiteral("Ferrara "), QStringLiteral("FERRARA DI MONTE BALDO"), Qt::Key_Return,
         QStringLiteral("FERRARA DI MONTE BALDO"), "D549"},
        {QStringLiteral("forl\u00EC "), QStringLiteral("FORL\u00CC DEL SANNIO"), Qt::Key_Tab,
         QStringLiteral("FORLI' DEL SANNIO"), "D703"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato.toStdString() + (c.tasto == Qt::Key_Tab ? " Tab" : " Invio"));
        Scrivi(f->Combo2, c.digitato);
        EXPECT_EQ(f->Combo2->currentText(), c.mostrato);
        EXPECT_EQ(f->Combo2->lineEdit()->hasSelectedText(), c.mostrato.size() > c.digitato.size());
        Tasto(f->Combo2, c.tasto);
        EXPECT_FALSE(f->Combo2->hasFocus());
        EXPECT_EQ(f->Combo2->currentText(), c.atteso);
        EXPECT_EQ(f->lblCodCat->text(), QLatin1String(c.codice));
    }
}

// An entry equal to the typed text only by the town's form is taken at the top of the list as
// below it, over a longer entry that begins with what was typed.
TEST_F(CompletamentoTest, AnEntryEqualByTheTownsFormIsTakenAtTheTopOfTheList) {
    Archiviati(Riga("ROSSI MARIO", "VIA ROMA 1", "FORLI'", "D704") +
               Riga("ROSSI MARIO", "VIA ROMA 1", "FORL\xCC DEL SANNIO", "D703"));
    ASSERT_EQ(f->Combo2->itemText(0), QStringLiteral("FORLI'"));
    for (const QString& digitato :
         {QStringLiteral("forl\u00EC"), QStringLiteral("Forli\u2019"), QStringLiteral("FORLI'")}) {
        SCOPED_TRACE(digitato.toStdString());
        Scrivi(f->Combo2, digitato);
        EXPECT_EQ(f->Combo2->currentIndex(), 0);
        EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("FORLI'"));
        EXPECT_FALSE(f->Combo2->lineEdit()->hasSelectedText());
        EXPECT_EQ(f->lblCodCat->text(), QStringLiteral("D704"));
        Tasto(f->Combo2, Qt::Key_Return);
        EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("FORLI'"));
        EXPECT_EQ(f->lblCodCat->text(), QStringLiteral("D704"));
        // Typed anew after "Nuovo Calcolo", no entry chosen.
        QTest::mouseClick(f->Command2, Qt::LeftButton);
    }
}

// Names archived from the window are completed once "Nuovo Calcolo" has loaded the lists again,
// and the list's towns still compare by their form: the boxes' entries follow their lists.
TEST_F(CompletamentoTest, NamesArchivedAreCompletedAfterTheListsAreLoadedAgain) {
    Archiviati(Riga("ROSSI MARIOLINA", "VIA ROMA 10", "FERRARA DI MONTE BALDO", "D549"));
    Calcola();
    Scrivi(f->Combo1, QStringLiteral("Verdi Anna"));
    Scrivi(f->Combo3, QStringLiteral("Piazza Duomo 3"));
    Scrivi(f->Combo2, QStringLiteral("forl\u00EC del sannio"));
    Tasto(f->Combo2, Qt::Key_Tab);
    finto.risposte = {Risposta::Si, Risposta::Si};
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    ASSERT_EQ(finto.UltimoMessaggio(), "Dati archiviati!");

    QTest::mouseClick(f->Command2, Qt::LeftButton);
    ASSERT_EQ(f->Combo2->count(), 2);
    const struct {
        QComboBox* box;
        QString digitato;
        QString atteso;
        bool completato;  // the rest of the entry highlighted
    } casi[] = {
        {f->Combo1, QStringLiteral("ve"), QStringLiteral("Verdi Anna"), true},
        {f->Combo3, QStringLiteral("piazza"), QStringLiteral("Piazza Duomo 3"), true},
        {f->Combo2, QStringLiteral("forli' d"), QStringLiteral("FORLI' DEL SANNIO"), true},
        {f->Combo2, QStringLiteral("Forli\u2019 del Sannio"), QStringLiteral("FORLI' DEL SANNIO"),
         false},
        {f->Combo2, QStringLiteral("Ferrara"), QStringLiteral("FERRARA"), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato.toStdString());
        Scrivi(c.box, c.digitato);
        EXPECT_EQ(c.box->currentText(), c.atteso);
        EXPECT_EQ(c.box->lineEdit()->hasSelectedText(), c.completato);
    }
    EXPECT_EQ(f->Combo2->currentIndex(), -1);
    EXPECT_EQ(f->lblCodCat->text(), QStringLiteral("D548"));
}

// With only VIA ROMA 10 archived, VIA ROMA 1 can be typed: Backspace or Delete takes the
// highlighted completion away and the box keeps what was typed, which is archived as a record of
// its own. The same in the taxpayer's and the municipality's box, where the name typed is a town
// once the box is left without its blanks.
TEST_F(CompletamentoTest, BackspaceAndDeleteKeepWhatIsTypedAndItIsArchived) {
    const QByteArray archiviata =
        Riga("ROSSI MARIOLINA", "VIA ROMA 10", "FERRARA DI MONTE BALDO", "D549");
    const std::array<QString, 3> interi = {QStringLiteral("ROSSI MARIOLINA"),
                                           QStringLiteral("VIA ROMA 10"),
                                           QStringLiteral("FERRARA DI MONTE BALDO")};
    const struct {
        int campo;  // 0 taxpayer, 1 address, 2 municipality: the box typed short
        QString digitato;
        Qt::Key tasto;
        QByteArray riga;
        QString lasciato = {};  // the box's text once left, when not what was typed
    } casi[] = {
        {0, QStringLiteral("ROSSI MARIO"), Qt::Key_Backspace,
         Riga("ROSSI MARIO", "VIA ROMA 10", "FERRARA DI MONTE BALDO", "D549")},
        {0, QStringLiteral("ROSSI MARIO"), Qt::Key_Delete,
         Riga("ROSSI MARIO", "VIA ROMA 10", "FERRARA DI MONTE BALDO", "D549")},
        {1, QStringLiteral("VIA ROMA 1"), Qt::Key_Backspace,
         Riga("ROSSI MARIOLINA", "VIA ROMA 1", "FERRARA DI MONTE BALDO", "D549")},
        {1, QStringLiteral("VIA ROMA 1"), Qt::Key_Delete,
         Riga("ROSSI MARIOLINA", "VIA ROMA 1", "FERRARA DI MONTE BALDO", "D549")},
        {2, QStringLiteral("ferrara "), Qt::Key_Backspace,
         Riga("ROSSI MARIOLINA", "VIA ROMA 10", "FERRARA", "D548"), QStringLiteral("FERRARA")},
        {2, QStringLiteral("ferrara "), Qt::Key_Delete,
         Riga("ROSSI MARIOLINA", "VIA ROMA 10", "FERRARA", "D548"), QStringLiteral("FERRARA")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato.toStdString() +
                     (c.tasto == Qt::Key_Delete ? " Canc" : " Backspace"));
        Archiviati(archiviata);
        Calcola();
        const std::array<QComboBox*, 3> box = {f->Combo1, f->Combo3, f->Combo2};
        for (int i = 0; i < 3; ++i) {
            QComboBox* b = box[static_cast<std::size_t>(i)];
            if (i != c.campo) {
                Scrivi(b, interi[static_cast<std::size_t>(i)]);
                continue;
            }
            Scrivi(b, c.digitato);
            EXPECT_EQ(b->currentText(), interi[static_cast<std::size_t>(i)]);
            EXPECT_TRUE(b->lineEdit()->hasSelectedText());
            Tasto(b, c.tasto);
            const QString tenuto = c.digitato.toUpper();
            EXPECT_EQ(b->currentText(), tenuto);
            EXPECT_FALSE(b->lineEdit()->hasSelectedText());
            EXPECT_EQ(b->lineEdit()->cursorPosition(), tenuto.size());
            Tasto(b, Qt::Key_Return);
            EXPECT_EQ(b->currentText(), c.lasciato.isEmpty() ? tenuto : c.lasciato);
        }
        finto.messaggi.clear();
        finto.risposte = {Risposta::Si, Risposta::Si};
        QTest::mouseClick(f->Command3, Qt::LeftButton);
        EXPECT_EQ(finto.UltimoMessaggio(), "Dati archiviati!");
        // The question, the year's warning and the notice: no record to overwrite.
        EXPECT_EQ(finto.messaggi.size(), 3u);
        EXPECT_EQ(Contenuto(), archiviata + c.riga);
    }
}

// The context menu's "Delete" over the highlighted completion takes it away as the Delete key
// does: the box keeps what was typed, and the completion does not come back.
TEST_F(CompletamentoTest, TheContextMenusDeleteRemovesTheCompletionAndKeepsWhatIsTyped) {
    Archiviati(Riga("ROSSI MARIOLINA", "VIA ROMA 10", "FERRARA DI MONTE BALDO", "D549"));
    const struct {
        const char* box;
        QString digitato;
        QString completato;
        QString tenuto;
    } casi[] = {
        {"Combo1", QStringLiteral("rossi mario"), QStringLiteral("ROSSI MARIOLINA"),
         QStringLiteral("ROSSI MARIO")},
        {"Combo3", QStringLiteral("VIA ROMA 1"), QStringLiteral("VIA ROMA 10"),
         QStringLiteral("VIA ROMA 1")},
        {"Combo2", QStringLiteral("ferrara di"), QStringLiteral("FERRARA DI MONTE BALDO"),
         QStringLiteral("FERRARA DI")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.box);
        auto* box = Trova<QComboBox>(*f, QLatin1String(c.box));
        Scrivi(box, c.digitato);
        ASSERT_EQ(box->currentText(), c.completato);
        ASSERT_TRUE(box->lineEdit()->hasSelectedText());

        // A right click on the text, where the user makes it.
        QLineEdit* testo = box->lineEdit();
        const QPoint punto = testo->rect().center();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, testo->mapToGlobal(punto));
        QApplication::sendEvent(testo, &clic);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        auto* elimina = menu->findChild<QAction*>(QStringLiteral("edit-delete"));
        ASSERT_NE(elimina, nullptr);
        ASSERT_TRUE(elimina->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(elimina).center());

        EXPECT_EQ(box->currentText(), c.tenuto);
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_FALSE(testo->hasSelectedText());
        EXPECT_EQ(testo->cursorPosition(), c.tenuto.size());
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(box->currentText(), c.tenuto);
        // The menu took the activation with it; a desktop gives it back to the window below, the
        // offscreen platform does not, and the next window shown would never be active.
        Attiva(*f);
        EXPECT_TRUE(testo->hasFocus());
    }
}

}  // namespace
