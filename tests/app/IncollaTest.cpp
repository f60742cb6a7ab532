// A paste into an entry box, however it is made, leaves there what typing the same characters
// would: each box of the program is pasted into through its real window, and typed into in a
// fresh one from the same state.
#include "AiutiFinestra.h"
#include "DigitaTesto.h"
#include "FinestreDiProva.h"
#include "app/Avvio.h"
#include "app/Principale.h"
#include "archives/Catasto.h"
#include "archives/ModoCatasto.h"
#include "calculation/MainForm.h"
#include "frame/IstanzaForm.h"
#include "frame/RegoleData.h"
#include "frame/RegoleInserimento.h"
#include "latepayment/Ravvedimento.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using AiutiFinestra::Attiva;
using AiutiFinestra::Clicca;
using AiutiFinestra::Entra;
using AiutiFinestra::Sostituisci;

class Incolla : public FinestreDiProva {
  protected:
    Incolla() : FinestreDiProva(QDate(2026, 5, 10)) {}

    static MainForm& Calcolo() {
        MainForm& f = Modulo1::Form<MainForm>();
        f.Show();
        Attiva(f);
        return f;
    }

    // The opening of each window, as far as the box to paste into.
    using Apertura = std::function<QLineEdit*(Incolla&, const QString&)>;

    static QLineEdit* InCalcolo(Incolla&, const QString& nome) {
        MainForm& f = Calcolo();
        // The halves of the year take keys only while the months are not 12.
        if (nome == QLatin1String("Text1") || nome == QLatin1String("Text10"))
            Sostituisci(f.Text8, QStringLiteral("5"));
        // The deduction, the owners and the children belong to a main home.
        if (nome == QLatin1String("Text7") || nome == QLatin1String("txtNum") ||
            nome == QLatin1String("txtFigli"))
            Clicca(f.Check1);
        // The window's own boxes: its dialogs, children of it, have boxes of the same names.
        for (QLineEdit* box : {f.Text2, f.Text3, f.Text4, f.Text7, f.Text8, f.Text1, f.Text10,
                               f.Text9, f.txtNum, f.txtFigli})
            if (box->objectName() == nome) return box;
        ADD_FAILURE() << nome.toStdString();
        return nullptr;
    }
    // The calculation window with a total of `mesi` months, which splits the half-years on
    // leaving its box.
    static Apertura InSemestri(const char* mesi) {
        return [mesi](Incolla&, const QString& nome) -> QLineEdit* {
            MainForm& f = Calcolo();
            Sostituisci(f.Text8, QLatin1String(mesi));
            QTest::keyClick(f.Text8, Qt::Key_Tab);
            for (QLineEdit* box : {f.Text1, f.Text10})
                if (box->objectName() == nome) return box;
            ADD_FAILURE() << nome.toStdString();
            return nullptr;
        };
    }
    static QLineEdit* InPertinenze(Incolla&, const QString& nome) {
        MainForm& f = Calcolo();
        Clicca(f.Check1);
        QTest::mouseClick(f.cmdPertinenze, Qt::LeftButton);
        return Casella(Dialogo("frmPertinenze"), nome);
    }
    static QLineEdit* InFigli(Incolla&, const QString& nome) {
        MainForm& f = Calcolo();
        Clicca(f.Check1);
        Sostituisci(f.txtFigli, QStringLiteral("2"));
        QTest::mouseClick(f.cmdFigli, Qt::LeftButton);
        return Casella(Dialogo("frmFigli"), nome);
    }
    static QLineEdit* InAcconto(Incolla&, const QString& nome) {
        MainForm& f = Calcolo();
        Sostituisci(f.Text2, QStringLiteral("2012"));
        Sostituisci(f.Text3, QStringLiteral("1000"));
        Sostituisci(f.Text4, QStringLiteral("10,6"));
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        Clicca(f.chkManuale);
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        return Casella(Dialogo("frmAcconto"), nome);
    }
    static QLineEdit* InCatasto(Incolla& prova, const QString& nome) {
        Modulo1::ModoCatasto = 1;
        prova.catasto = std::make_unique<Catasto>();
        Attiva(*prova.catasto);
        return Casella(prova.catasto.get(), nome);
    }
    static QLineEdit* InRavvedimento(Incolla&, const QString& nome) {
        Modulo1::Form<Ravvedimento>().Show();
        Attiva(Modulo1::Form<Principale>());
        Ravvedimento& r = Modulo1::Form<Ravvedimento>();
        // A payment date is taken once an amount paid has been left.
        const auto versata = [&](const char* importo) {
            QLineEdit* box = Casella(&r, QLatin1String(importo));
            Sostituisci(box, QStringLiteral("100"));
            QTest::keyClick(box, Qt::Key_Tab);
        };
        if (nome == QLatin1String("Text3")) versata("Text2");
        if (nome == QLatin1String("Text7")) versata("Text6");
        return Casella(&r, nome);
    }

    // Enters the box and leaves it empty (a date box with its mask), the caret at its start.
    static void Prepara(QLineEdit* box) {
        Entra(box);
        const bool data = box->text().size() == 10 && box->text().at(2) == QLatin1Char('/');
        box->setText(data
                         ? QString::fromLatin1(Modulo1::MascheraData.data(),
                                               static_cast<qsizetype>(Modulo1::MascheraData.size()))
                         : QString());
        box->setCursorPosition(0);
    }

    struct Esito {
        QString testo;
        int beep = 0;
        QString altra;  // the text of the box a rule fills from this one
        int cursore = 0;
    };

    // Opens the window afresh, prepares the box (or, when `selezionato`, enters it, which selects
    // the text the window gave it) and runs `azione` on it.
    Esito Prova(const Apertura& apri, const QString& nome,
                const std::function<void(QLineEdit*)>& azione, bool selezionato = false,
                const char* altra = nullptr) {
        QLineEdit* box = apri(*this, nome);
        if (!box) return {};
        EXPECT_TRUE(box->isEnabled()) << nome.toStdString();
        if (selezionato) {
            Entra(box);
            EXPECT_FALSE(box->text().isEmpty());
            EXPECT_EQ(box->selectedText(), box->text());
        } else {
            Prepara(box);
        }
        finta.beep = 0;
        azione(box);
        Esito esito{box->text(), finta.beep, {}, box->cursorPosition()};
        if (altra) esito.altra = Casella(box->parentWidget(), QLatin1String(altra))->text();
        Chiudi();
        return esito;
    }
};

const QString kMisto = QStringLiteral("9;9,9.9x");
// An amount box refuses a paste with more than one separator in no Italian amount.
const QString kImporto = QStringLiteral("9;9.9x9");
const QString kData = QStringLiteral("1x2/0.5/2013");

TEST_F(Incolla, EveryBoxTakesAPasteAsTyping) {
    const struct Caso {
        Apertura apri;
        const char* nome;
        QString incollato;
        const char* atteso;
        // What typing must match, when not the pasted text: an amount's grouping "." left out,
        // and for a paste refused whole a key refused.
        QString digitato = {};
        // Pasted over the text the window gave the box, selected as entering the box selects it.
        bool selezionato = false;
        // The box a rule fills from this one, and its text after the paste.
        const char* altra = nullptr;
        const char* altraAttesa = nullptr;
    } casi[] = {
        {InCalcolo, "Text2", kMisto, "9999"},
        {InCalcolo, "Text3", kImporto, "99,99"},
        {InCalcolo, "Text4", kMisto, "99,9,9"},
        // The rate stays below 100 per thousand.
        {InCalcolo, "Text4", QStringLiteral("123.4"), "12,4"},
        {InCalcolo, "Text7", kImporto, "99,99"},
        {InCalcolo, "Text8", kMisto, "99"},
        // Digits 0 to 6 only (the "9" below), which the amount rules alone would not hold; what
        // the window refuses it refuses without a sound.
        {InCalcolo, "Text1", QStringLiteral("x;.5"), "5"},
        {InCalcolo, "Text10", QStringLiteral("x;.5"), "5"},
        // A half-year pasted over is the number pasted; the other half makes up the total.
        {InSemestri("7"), "Text1", QStringLiteral("3"), "3", {}, true, "Text10", "4"},
        {InSemestri("7"), "Text10", QStringLiteral("3"), "3", {}, true, "Text1", "4"},
        {InSemestri("9"), "Text1", QStringLiteral("4"), "4", {}, true, "Text10", "5"},
        {InSemestri("9"), "Text10", QStringLiteral("4"), "4", {}, true, "Text1", "5"},
        {InSemestri("5"), "Text1", QStringLiteral("3"), "3", {}, true, "Text10", "2"},
        {InSemestri("7"), "Text1", QStringLiteral("x3"), "3", {}, true, "Text10", "4"},
        // Every character refused: the halves stay as they were.
        {InSemestri("7"), "Text1", QStringLiteral("9"), "6", {}, true, "Text10", "1"},
        // An amount among other characters: its grouping is found among the figures, the rest
        // typed and refused.
        {InCalcolo, "Text3", QStringLiteral("Euro 1.234,56"), "1.234,56",
         QStringLiteral("Euro 1234,56")},
        {InCalcolo, "Text3", QStringLiteral("1.234,56 \u20AC"), "1.234,56",
         QStringLiteral("1234,56 \u20AC")},
        {InCalcolo, "Text3", QStringLiteral("\u20AC\u00A01.234,56"), "1.234,56",
         QStringLiteral("\u20AC\u00A01234,56")},
        {InCalcolo, "Text7", QStringLiteral("EUR 1.000,00"), "1.000,00",
         QStringLiteral("EUR 1000,00")},
        {InPertinenze, "txtPert1", QStringLiteral("\u20AC 1.234,56"), "1.234,56",
         QStringLiteral("\u20AC 1234,56")},
        {InAcconto, "txtComune", QStringLiteral("Euro 1.234,56"), "1.234,56",
         QStringLiteral("Euro 1234,56")},
        {InCatasto, "txtRendita", QStringLiteral("EUR 1.234,56"), "1.234,56",
         QStringLiteral("EUR 1234,56")},
        {InRavvedimento, "Text1", QStringLiteral("1.234,56 \u20AC"), "1.234,56",
         QStringLiteral("1234,56 \u20AC")},
        // Separators of no Italian amount: the paste is refused whole, as one key refused.
        {InCalcolo, "Text3", QStringLiteral("1,234.56"), "", QStringLiteral("x")},
        {InCalcolo, "Text3", QStringLiteral("1.234.56"), "", QStringLiteral("x")},
        {InCalcolo, "Text7", QStringLiteral("12,34,5"), "", QStringLiteral("x")},
        {InPertinenze, "txtPrinc", QStringLiteral("USD 1,234.56"), "", QStringLiteral("x")},
        {InCatasto, "txtRD", QStringLiteral("1.234.56"), "", QStringLiteral("x")},
        {InRavvedimento, "Text5", QStringLiteral("1,234.56"), "", QStringLiteral("x")},
        // A single "." or "," among digits goes in as typed.
        {InCalcolo, "Text3", QStringLiteral("33.5"), "33,5"},
        {InCalcolo, "Text3", QStringLiteral("1000.50"), "1.000,50"},
        {InCalcolo, "Text3", QStringLiteral("1.000"), "1.000", QStringLiteral("1000")},
        {InCatasto, "txtRA", QStringLiteral("1000.50"), "1.000,50"},
        {InRavvedimento, "Text2", QStringLiteral("33.5"), "33,5"},
        {InCalcolo, "Text9", kMisto, "99,9,9"},
        // After each key a share above 100 becomes "100", selected: the next key replaces it.
        {InCalcolo, "Text9", QStringLiteral("250.5"), ",5"},
        {InCalcolo, "txtNum", kMisto, "99"},
        {InCalcolo, "txtFigli", QStringLiteral("9;8,7.x"), "8"},
        {InPertinenze, "txtPrinc", kImporto, "99,99"},
        {InPertinenze, "txtPert1", kImporto, "99,99"},
        {InPertinenze, "txtPert2", kImporto, "99,99"},
        {InPertinenze, "txtPert3", kImporto, "99,99"},
        {InFigli, "txtMesi(0)", QStringLiteral("1;x.1"), "11"},
        {InAcconto, "txtComune", kImporto, "99,99"},
        {InAcconto, "txtStato", kImporto, "99,99"},
        {InCatasto, "Text1(0)", kMisto, "99,9,9"},
        {InCatasto, "Text1(1)", kMisto, "99,9,9X"},
        {InCatasto, "Text1(2)", kMisto, "99,9,9X"},
        {InCatasto, "Text1(3)", kMisto, "99,9,9X"},
        {InCatasto, "Text1(4)", kMisto, "99,9,9"},
        {InCatasto, "Text1(5)", kMisto, "99,9,9X"},
        {InCatasto, "Text1(6)", kMisto, "99,9,9X"},
        {InCatasto, "Text1(7)", kMisto, "99,9,9"},
        {InCatasto, "Text1(8)", kMisto, "99,9,9"},
        {InCatasto, "Text1(9)", kMisto, "99,9,9"},
        {InCatasto, "txtRendita", kImporto, "99,99"},
        {InCatasto, "txtRA", kImporto, "99,99"},
        {InCatasto, "txtRD", kImporto, "99,99"},
        {InRavvedimento, "Text1", kImporto, "99,99"},
        {InRavvedimento, "Text2", kImporto, "99,99"},
        {InRavvedimento, "Text5", kImporto, "99,99"},
        {InRavvedimento, "Text6", kImporto, "99,99"},
        {InRavvedimento, "Text3", kData, "12/05/2013"},
        {InRavvedimento, "Text4", kData, "12/05/2013"},
        {InRavvedimento, "Text7", kData, "12/05/2013"},
        {InRavvedimento, "Text8", kData, "12/05/2013"},
    };
    for (const Caso& c : casi) {
        const QString nome = QLatin1String(c.nome);
        SCOPED_TRACE(std::string(c.nome) + " " + c.incollato.toStdString());
        const QString tasti = c.digitato.isNull() ? c.incollato : c.digitato;
        const Esito digitato = Prova(
            c.apri, nome, [&](QLineEdit* box) { DigitaTesto(box, tasti); }, c.selezionato, c.altra);
        finta.appunti = c.incollato;
        const Esito incollato = Prova(
            c.apri, nome,
            [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); },
            c.selezionato, c.altra);
        EXPECT_EQ(incollato.testo, digitato.testo);
        EXPECT_EQ(incollato.testo, QLatin1String(c.atteso));
        EXPECT_EQ(incollato.altra, digitato.altra);
        if (c.altra) {
            EXPECT_EQ(incollato.altra, QLatin1String(c.altraAttesa));
        }
        // What typing refuses with a beep, a paste refuses with one beep for all of it.
        EXPECT_EQ(incollato.beep, digitato.beep > 0 ? 1 : 0);
    }
}

// Shift+Insert, the box's own menu, the middle button and a drop paste the same way: the keys and
// the menu at the caret, the middle button and a drop where they point, the caret elsewhere.
TEST_F(Incolla, EveryWayOfPastingTypes) {
    const auto tasti = [](QLineEdit* box, const QString&, QPoint) {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    };
    const auto menu = [](QLineEdit* box, const QString&, QPoint) {
        QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(2, 2),
                                 box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &evento);
        auto* m = box->findChild<QMenu*>();
        ASSERT_NE(m, nullptr);
        auto* incolla = m->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(incolla, nullptr);
        incolla->trigger();
        m->close();
    };
    const auto centrale = [this](QLineEdit* box, const QString& testo, QPoint punto) {
        finta.selezione = testo;
        QTest::mouseClick(box, Qt::MiddleButton, {}, punto);
        finta.selezione.clear();
    };
    // Dragged with Shift, which proposes a move.
    const auto lascia = [](QLineEdit* box, const QString& testo, QPoint punto) {
        QMimeData dati;
        dati.setText(testo);
        const auto azioni = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent entra(punto, azioni, &dati, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(box, &entra);
        EXPECT_TRUE(entra.isAccepted());
        EXPECT_EQ(entra.dropAction(), Qt::CopyAction);
        // Moving over the box, the drag is still offered a copy: what the source shows, and does.
        QDragMoveEvent sopra(punto, azioni, &dati, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(box, &sopra);
        EXPECT_TRUE(sopra.isAccepted());
        EXPECT_EQ(sopra.dropAction(), Qt::CopyAction);
        QDropEvent rilascio(QPointF(punto), azioni, &dati, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(box, &rilascio);
        EXPECT_TRUE(rilascio.isAccepted());
        // Copied: the place the text came from keeps it.
        EXPECT_EQ(rilascio.dropAction(), Qt::CopyAction);
    };
    const struct Modo {
        const char* nome;
        std::function<void(QLineEdit*, const QString&, QPoint)> incolla;
        bool puntatore;  // pastes where it points, not at the caret
    } modi[] = {{"Shift+Insert", tasti, false},
                {"menu", menu, false},
                {"middle", centrale, true},
                {"drop", lascia, true}};
    const struct Caso {
        Apertura apri;
        const char* nome;
        const char* prima;
        int posizione;  // where the paste goes, inside the text
        const char* incollato;
        const char* atteso;
    } casi[] = {
        {InCalcolo, "Text9", "50", 1, ".5x", "5,50"},
        {InCalcolo, "Text3", "1.000", 2, "25x", "1.250"},
        {InRavvedimento, "Text3", "12/05/2013", 3, "06", "12/06/2013"},
    };
    // The caret each case leaves, pasted at the caret by the keys.
    std::vector<int> cursori;
    for (const Modo& m : modi) {
        for (std::size_t k = 0; k < std::size(casi); ++k) {
            const Caso& c = casi[k];
            SCOPED_TRACE(std::string(m.nome) + " " + c.nome);
            const QString testo = QLatin1String(c.incollato);
            finta.appunti = testo;
            const Esito e = Prova(c.apri, QLatin1String(c.nome), [&](QLineEdit* box) {
                box->setText(QLatin1String(c.prima));
                box->setCursorPosition(c.posizione);
                const QPoint punto = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
                ASSERT_EQ(box->cursorPositionAt(punto), c.posizione);
                // The pointer finds the caret at the end of the text.
                if (m.puntatore) box->end(false);
                m.incolla(box, testo, punto);
            });
            EXPECT_EQ(e.testo, QLatin1String(c.atteso));
            // Pasted where it points, the text leaves the caret after it there.
            if (cursori.size() < std::size(casi))
                cursori.push_back(e.cursore);
            else
                EXPECT_EQ(e.cursore, cursori[k]);
        }
    }
}

// A paste whose figures do not all fit the box, its length or its largest amount, is refused
// whole with one beep, the box as it was: typed, it would leave a smaller number without a word.
// Up to the limit it goes in.
TEST_F(Incolla, APasteThatDoesNotFitIsRefusedWhole) {
    const struct Caso {
        Apertura apri;
        const char* nome;
        const char* prima;  // the caret at its end
        const char* incollato;
        bool entra;
    } casi[] = {
        // The income: up to 9.999.999,99.
        {InCalcolo, "Text3", "", "9.999.999,99", true},
        {InCalcolo, "Text3", "", "10.000.000,00", false},
        {InCalcolo, "Text3", "", "12.345.678,00", false},
        {InCalcolo, "Text3", "9.999.999,9", "9", true},
        {InCalcolo, "Text3", "9.999.999,9", "91", false},
        // The deduction: up to 999.999,99.
        {InCalcolo, "Text7", "", "999.999,99", true},
        {InCalcolo, "Text7", "", "1.000.000,00", false},
        {InCalcolo, "Text7", "", "1.234.567,00", false},
        // The register's income: up to 9.999.999,99.
        {InCatasto, "txtRendita", "", "9.999.999,99", true},
        {InCatasto, "txtRendita", "", "10.000.000,00", false},
        // Boxes of 15 characters.
        {InRavvedimento, "Text1", "", "2.345.678.901,2", true},
        {InRavvedimento, "Text1", "", "2.345.678.901,23", false},
        {InRavvedimento, "Text1", "", "123.456.789.012", true},
        {InRavvedimento, "Text1", "", "1.234.567.890.123", false},
        {InRavvedimento, "Text1", "", "1.234.567.890.123,45", false},
        {InPertinenze, "txtPrinc", "", "123.456.789.012", true},
        {InPertinenze, "txtPrinc", "", "1.234.567.890.123", false},
        // The halves of the year: one figure.
        {InCalcolo, "Text1", "", "5", true},
        {InCalcolo, "Text1", "", "56", false},
        {InCalcolo, "Text10", "", "4", true},
        {InCalcolo, "Text10", "", "45", false},
        // More figures than the box takes, whichever of them the window refuses.
        {InCalcolo, "Text1", "", "9;3.5x", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.prima + " + " + c.incollato);
        const QString prima = QString::fromUtf8(c.prima);
        finta.appunti = QString::fromUtf8(c.incollato);
        const Esito e = Prova(c.apri, QLatin1String(c.nome), [&](QLineEdit* box) {
            box->setText(prima);
            box->end(false);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        });
        EXPECT_EQ(e.testo, c.entra ? prima + finta.appunti : prima);
        EXPECT_EQ(e.beep, c.entra ? 0 : 1);
    }
}

// Pasted over the whole text of its box and calculated: income 1000, rate 10, 12 months. An
// amount with its currency is that amount; one whose separators have no Italian reading leaves
// the box as it was.
TEST_F(Incolla, PastedAmountsCalculateAsTyped) {
    const struct Caso {
        const char* nome;
        QString incollato;
        const char* casella;
        const char* immobile;
        const char* contribuente;
        int beep = 0;
    } casi[] = {
        {"Text9", QStringLiteral("33.5"), "33,5", "1.680,00", "562,80"},
        {"Text4", QStringLiteral("8.6"), "8,6", "1.444,80", "1.444,80"},
        {"Text3", QStringLiteral("1000.50"), "1.000,50", "1.680,84", "1.680,84"},
        {"Text3", QStringLiteral("1.000"), "1.000", "1.680,00", "1.680,00"},
        {"Text3", QStringLiteral("25"), "25", "42,00", "42,00"},
        {"Text3", QStringLiteral("Euro 1.234,56"), "1.234,56", "2.074,06", "2.074,06", 1},
        {"Text3", QStringLiteral("\u20AC 1.234,56"), "1.234,56", "2.074,06", "2.074,06", 1},
        {"Text3", QStringLiteral("1.234,56\u00A0\u20AC"), "1.234,56", "2.074,06", "2.074,06", 1},
        {"Text3", QStringLiteral("EUR 1.234,56"), "1.234,56", "2.074,06", "2.074,06", 1},
        {"Text3", QStringLiteral("1,234.56"), "1.000,00", "1.680,00", "1.680,00", 1},
        {"Text3", QStringLiteral("1.234.56"), "1.000,00", "1.680,00", "1.680,00", 1},
        {"Text3", QStringLiteral("12,34,5"), "1.000,00", "1.680,00", "1.680,00", 1},
        {"Text3", QStringLiteral("abc"), "1.000,00", "1.680,00", "1.680,00", 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.incollato.toStdString());
        MainForm& f = Calcolo();
        Sostituisci(f.Text2, QStringLiteral("2013"));
        Sostituisci(f.Text3, QStringLiteral("1000"));
        Sostituisci(f.Text4, QStringLiteral("10"));
        QLineEdit* box = InCalcolo(*this, QLatin1String(c.nome));
        ASSERT_NE(box, nullptr);
        Entra(box);
        box->selectAll();
        finta.appunti = c.incollato;
        finta.beep = 0;
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QLatin1String(c.casella));
        EXPECT_EQ(finta.beep, c.beep);
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
        EXPECT_EQ(f.Label8->text(), QLatin1String(c.immobile));
        EXPECT_EQ(f.Label10->text(), QLatin1String(c.contribuente));
        Chiudi();
    }
}

TEST_F(Incolla, TheCadastralShareTakesAPasteAsTyping) {
    QLineEdit* quota = InCatasto(*this, QStringLiteral("Text1(9)"));
    ASSERT_NE(quota, nullptr);
    Entra(quota);
    finta.appunti = QStringLiteral("33.5");
    QTest::keyClick(quota, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(quota->text(), QStringLiteral("33,5"));
}

// A paste looks at and converts no more of the clipboard than its box can use: a clipboard a
// hundred times longer costs it no more work.
TEST_F(Incolla, APasteWorksOnWhatItCanUseOnly) {
    // Characters a paste hands over at most, to a box without a maximum length.
    constexpr long long kUsati = 1000;
    const struct Caso {
        Apertura apri;
        const char* nome;
    } casi[] = {
        {InCalcolo, "Text3"},       // an amount
        {InCalcolo, "Text9"},       // a plain text
        {InRavvedimento, "Text3"},  // a date
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<long long> lavoro;
        for (const qsizetype lunghezza : {5'000, 500'000}) {
            finta.appunti = QString(lunghezza, QLatin1Char('1'));
            const long long prima = Modulo1::CaratteriEsaminatiIncollando();
            Prova(c.apri, QLatin1String(c.nome),
                  [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); });
            lavoro.push_back(Modulo1::CaratteriEsaminatiIncollando() - prima);
        }
        // Looked at once to be cut, converted once.
        EXPECT_GE(lavoro[0], kUsati);
        EXPECT_LE(lavoro[0], 2 * kUsati);
        EXPECT_EQ(lavoro[1], lavoro[0]);
    }
}

// A huge clipboard is handed over no further than the box's maximum length, and never more than
// a thousand characters.
TEST_F(Incolla, AHugeClipboardIsCutShort) {
    class Conta : public QObject {
      public:
        int tasti = 0;

      protected:
        bool eventFilter(QObject*, QEvent* e) override {
            const bool virgola = e->type() == QEvent::KeyPress &&
                                 static_cast<QKeyEvent*>(e)->text() == QLatin1String(",");
            tasti += virgola ? 1 : 0;
            return false;
        }
    };
    MainForm& f = Calcolo();
    for (const int massimo : {10, f.Text9->maxLength()}) {
        Conta conta;
        Entra(f.Text9);
        f.Text9->clear();
        f.Text9->setMaxLength(massimo);
        f.Text9->installEventFilter(&conta);
        finta.appunti = QString(5000, QLatin1Char(','));
        QTest::keyClick(f.Text9, Qt::Key_V, Qt::ControlModifier);
        f.Text9->removeEventFilter(&conta);
        const int attesi = std::min(massimo, 1000);
        EXPECT_EQ(conta.tasti, attesi);
        EXPECT_EQ(f.Text9->text(), QString(attesi, QLatin1Char(',')));
    }
    // Line ends, and the blanks before an amount, count for none of the characters handed over.
    Entra(f.Text3);
    f.Text3->clear();
    finta.appunti = QString(5000, QLatin1Char('\n')) + QString(5000, QLatin1Char(' ')) +
                    QStringLiteral("1.234") + QStringLiteral("\r\n").repeated(5000) +
                    QStringLiteral(",56") + QString(5000, QLatin1Char(' '));
    finta.beep = 0;
    QTest::keyClick(f.Text3, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Text3->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(finta.beep, 0);
}

}  // namespace
