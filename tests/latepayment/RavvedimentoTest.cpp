/*
 * Drives the Ravvedimento form through Qt key and mouse events and reads back its boxes, labels
 * and the messages it raises. The fixture gives each test fresh program and temp folders, fixes
 * today at 16/07/2014 through InterazioneFinta, shows the form and activates the main window so
 * focus and key events arrive; TearDown unloads the windows and clears the folders. Controls are
 * found by object name: Text1 to Text4 are the June due amount, paid amount, payment date and
 * correction date, Text5 to Text8 the December ones. Label15 to Label22 hold the two result
 * columns and Label23 the grand total.
 */
#include "InterazioneFinta.h"
#include "app/Avvio.h"
#include "app/Principale.h"
#include "frame/Cartelle.h"
#include "frame/FormAttiva.h"
#include "frame/IstanzaForm.h"
#include "latepayment/Ravvedimento.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Texts of the refusals for a date and for a paid amount above the due one, compared with the
// recorded messages.
const QString kData = QStringLiteral("Il valore immesso non è una data.");
const QString kVersata = QStringLiteral(
    "Ai fini del ravvedimento la cifra versata non può essere superiore a quella dovuta.");

}  // namespace

// Defined inside Qt's namespace so gtest finds it by argument-dependent lookup and prints QString
// values readably in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

class FinestraRavvedimento : public ::testing::Test {
  protected:
    void SetUp() override {
        // Stops the test if the temporary root could not be created, before folders are made under
        // it.
        ASSERT_TRUE(radice.isValid());
        const QString programma = radice.filePath(QStringLiteral("programma"));
        const QString temp = radice.filePath(QStringLiteral("temp"));
        ASSERT_TRUE(QDir().mkpath(programma));
        ASSERT_TRUE(QDir().mkpath(temp));
        // Points the program and temp folders at the new directories, so anything the form writes,
        // such as the report PDF ResultsGoWhenAnEntryChanges looks for, lands under radice.
        Modulo1::ImpostaCartelleDiProva(programma, temp);
        // Set before the form is shown, so the correction boxes open at 16/07/2014 and the years
        // label reads "2014 (acconto)  e 2013".
        finta.oggi = QDate(2014, 7, 16);
        R().Show();
        QWidget* principale = &Modulo1::Form<Principale>();
        // Key clicks and focus changes reach the form only once the window is active, so the test
        // waits for it.
        QApplication::setActiveWindow(principale);
        ASSERT_TRUE(QTest::qWaitForWindowActive(principale));
    }
    void TearDown() override {
        // Undoes SetUp: the windows are unloaded and the test folders cleared.
        Modulo1::ScaricaFinestre();
        Modulo1::ImpostaCartelleDiProva({}, {});
    }

    static Ravvedimento& R() { return Modulo1::Form<Ravvedimento>(); }
    template <class T>
    static T* Controllo(const char* nome) {
        auto* c = R().findChild<T*>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    static QLineEdit* Box(const char* nome) { return Controllo<QLineEdit>(nome); }
    static QString Testo(const char* nome) { return Controllo<QLabel>(nome)->text(); }

    // Enters the box as the user does, types over its selected text and leaves it with Tab.
    static void Scrivi(const char* nome, const QString& testo) {
        QLineEdit* box = Box(nome);
        // TabFocusReason makes the box act as when reached with Tab, selecting its text, so the
        // typed keys replace it.
        box->setFocus(Qt::TabFocusReason);
        // Lets the focus-in handling run before any key arrives.
        QApplication::processEvents();
        QTest::keyClicks(box, testo);
        QTest::keyClick(box, Qt::Key_Tab);
        // Lets the leave handling, such as formatting and opening a payment date, finish before
        // the caller checks.
        QApplication::processEvents();
    }
    static void Calcola() {
        // Presses Calcola with the mouse; Qt ignores the click while the button is disabled.
        QTest::mouseClick(Controllo<QPushButton>("cmdCalcola"), Qt::LeftButton);
    }
    // Reads the four result labels of one column: tax, sanction, interest and total.
    static QStringList Colonna(const char* a, const char* b, const char* c, const char* d) {
        return {Testo(a), Testo(b), Testo(c), Testo(d)};
    }

    QTemporaryDir radice;
    // Supplies today through oggi and records the messages and opened documents the form hands
    // over.
    InterazioneFinta finta;
};

TEST_F(FinestraRavvedimento, CaptionsAndOpeningState) {
    const struct {
        const char* nome;
        const char* testo;
    } didascalie[] = {
        {"Label1(0)", "Ravvedimento operoso - Calcolo"},
        {"Label1(1)", "Ravvedimento operoso - Calcolo"},
        {"Label3", "Guida alla compilazione:"},
        {"Label4", "IMU dovuta:"},
        {"Label7", "IMU eventualmente versata e data eventuale versamento:"},
        {"Label9", "Data del ravvedimento:"},
        {"Label8", "inserisci la data in cui effettuerai il pagamento."},
        {"Label10",
         "Attualmente è possibile calcolare e pagare il ravvedimento operoso solo per l'anno"},
        {"Label25", "2014 (acconto)  e 2013"},
        {"Label13(0)", "ACCONTO"},
        {"Label13(1)", "SALDO"},
        {"Label12(0)", "IMU dovuta:"},
        {"Label12(1)", "IMU eventualmente versata:"},
        {"Label12(2)", "Data eventuale versamento:"},
        {"Label12(3)", "Data del ravvedimento:"},
        {"Label14(0)", "Imposta:"},
        {"Label14(1)", "Sanzione:"},
        {"Label14(2)", "Interessi di mora:"},
        {"Label14(3)", "Totale:"},
        {"Label24", "TOTALE DA VERSARE:"},
    };
    for (const auto& d : didascalie) EXPECT_EQ(Testo(d.nome), QString::fromUtf8(d.testo)) << d.nome;
    EXPECT_EQ(Testo("Label2"),
              QStringLiteral("In caso di omesso pagamento sia dell’acconto che del saldo si "
                             "consiglia di effettuare il pagamento utilizzando due bollettini "
                             "distinti."));
    EXPECT_EQ(Testo("Label11"), QStringLiteral("Ti ricordiamo inoltre di barrare, sui bollettini "
                                               "di pagamento, la casella 'ravvedimento operoso'"));
    EXPECT_EQ(Testo("Label5"), QStringLiteral("inserire l’importo che avresti dovuto pagare. Se "
                                              "non ricordi l’importo puoi calcolarlo con 'Calcola "
                                              "IMU'"));
    EXPECT_EQ(Testo("Label6"), QStringLiteral("se hai già pagato una delle due rate IMU, inserisci "
                                              "la cifra pagata e la data in cui hai effettuato il "
                                              "pagamento."));
    EXPECT_EQ(Controllo<QPushButton>("cmdCalcola")->text(), "Calcola");
    EXPECT_EQ(Controllo<QPushButton>("cmdCancel")->text(), "Annulla");
    EXPECT_EQ(Controllo<QPushButton>("cmdHelp")->text(), "Informazioni");
    EXPECT_EQ(R().windowTitle(), "Ravvedimento operoso");

    // At opening the amounts show 0,00, the payment dates are empty and disabled, and the
    // correction dates show today.
    for (const char* n : {"Text1", "Text2", "Text5", "Text6"}) EXPECT_EQ(Box(n)->text(), "0,00");
    for (const char* n : {"Text3", "Text7"}) {
        EXPECT_EQ(Box(n)->text(), "");
        EXPECT_FALSE(Box(n)->isEnabled());
    }
    for (const char* n : {"Text4", "Text8"}) EXPECT_EQ(Box(n)->text(), "16/07/2014");
    for (const char* n : {"Label15", "Label16", "Label17", "Label18", "Label19", "Label20",
                          "Label21", "Label22", "Label23"})
        EXPECT_EQ(Testo(n), "") << n;
    // Calcola stays disabled until some due amount is non-zero.
    EXPECT_FALSE(Controllo<QPushButton>("cmdCalcola")->isEnabled());
    // The form's public Label23 member is the child named Label23, which the refusal test writes
    // through.
    EXPECT_EQ(R().Label23, Controllo<QLabel>("Label23"));
}

TEST_F(FinestraRavvedimento, CaptionsDoNotRunIntoTheTextAfterThem) {
    const std::pair<const char*, const char*> coppie[] = {
        {"Label4", "Label5"}, {"Label9", "Label8"}, {"Label10", "Label25"}};
    for (const auto& [prima, dopo] : coppie) {
        // Compares each caption's rectangle with that of the text after it.
        const QRect a = Controllo<QLabel>(prima)->geometry();
        const QRect b = Controllo<QLabel>(dopo)->geometry();
        EXPECT_FALSE(a.intersects(b)) << prima << " " << dopo;
    }
}

TEST_F(FinestraRavvedimento, WorkedExampleTypedIn) {
    // Leaving the box formats 500 as 500,00, enables Calcola and moves the focus to the paid
    // amount.
    Scrivi("Text1", QStringLiteral("500"));
    EXPECT_EQ(Box("Text1")->text(), "500,00");
    EXPECT_TRUE(Controllo<QPushButton>("cmdCalcola")->isEnabled());
    EXPECT_TRUE(Box("Text2")->hasFocus());
    // Leaving the paid amount opens the payment date with the deadline.
    QTest::keyClick(Box("Text2"), Qt::Key_Tab);
    EXPECT_TRUE(Box("Text3")->isEnabled());
    EXPECT_TRUE(Box("Text3")->hasFocus());
    // With today 16/07/2014 the June deadline reached is the one of 2014.
    EXPECT_EQ(Box("Text3")->text(), "16/06/2014");
    // Only digits are typed; the box shows them as 16/07/2014.
    Scrivi("Text4", QStringLiteral("16072014"));
    EXPECT_EQ(Box("Text4")->text(), "16/07/2014");
    Calcola();
    EXPECT_TRUE(finta.messaggi.empty());
    // The figures of the 30-day worked example, the grand total rounded to 520,00.
    EXPECT_EQ(Colonna("Label15", "Label16", "Label17", "Label18"),
              (QStringList{"500,00", "18,75", "1,03", "519,78"}));
    // The December column with nothing due shows empty labels, not 0,00.
    EXPECT_EQ(Colonna("Label19", "Label20", "Label21", "Label22"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(Testo("Label23"), "520,00");

    // The December instalment as well, then December dropped again.
    Scrivi("Text5", QStringLiteral("300"));
    QTest::keyClick(Box("Text6"), Qt::Key_Tab);
    // 16/12/2013, because on 16/07/2014 the December deadline of 2014 is not reached yet.
    EXPECT_EQ(Box("Text7")->text(), "16/12/2013");
    Scrivi("Text8", QStringLiteral("31122013"));
    Calcola();
    EXPECT_EQ(Colonna("Label19", "Label20", "Label21", "Label22"),
              (QStringList{"300,00", "9,00", "0,31", "309,31"}));
    EXPECT_EQ(Testo("Label23"), "829,00");
    // Setting December's due amount back to 0 empties that column and the total returns to 520,00.
    Scrivi("Text5", QStringLiteral("0"));
    Calcola();
    EXPECT_EQ(Colonna("Label19", "Label20", "Label21", "Label22"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(Testo("Label23"), "520,00");

    // "Annulla" restores the opening state and returns to the June due amount.
    QTest::mouseClick(Controllo<QPushButton>("cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(Box("Text1")->text(), "0,00");
    EXPECT_EQ(Box("Text3")->text(), "");
    EXPECT_FALSE(Box("Text3")->isEnabled());
    EXPECT_EQ(Box("Text4")->text(), "16/07/2014");
    EXPECT_EQ(Testo("Label18"), "");
    EXPECT_EQ(Testo("Label23"), "");
    EXPECT_FALSE(Controllo<QPushButton>("cmdCalcola")->isEnabled());
    EXPECT_TRUE(Box("Text1")->hasFocus());
}

// With nothing paid the window fills the payment date with the deadline: a correction date before
// it is told as before the deadline, nothing late, not as before a payment never typed. With a
// payment typed the refusal stays the one about the payment.
TEST_F(FinestraRavvedimento, ACorrectionBeforeTheDeadlineWithNothingPaidFindsNothingLate) {
    Scrivi("Text1", QStringLiteral("500"));
    QTest::keyClick(Box("Text2"), Qt::Key_Tab);
    ASSERT_EQ(Box("Text3")->text(), "16/06/2014");
    // Nothing paid, so the payment date holds the deadline 16/06/2014 and the correction on
    // 10/06/2014 falls before it.
    Scrivi("Text4", QStringLiteral("10062014"));
    Calcola();
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo,
              QStringLiteral("La data del ravvedimento è anteriore alla scadenza della rata "
                             "(16/06/2014): la rata non è ancora in ritardo e non c'è nulla da "
                             "ravvedere."));
    // Information icon, the focus back on the correction date and no results shown.
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Informazione);
    EXPECT_TRUE(Box("Text4")->hasFocus());
    EXPECT_EQ(Testo("Label18"), "");
    EXPECT_EQ(Testo("Label23"), "");

    // A partial payment typed by the user, then a correction before it.
    finta.messaggi.clear();
    // A payment of 100,00 on 20/06/2014 with a correction on 19/06/2014 turns the refusal into the
    // one about the payment date.
    Scrivi("Text2", QStringLiteral("100"));
    Scrivi("Text3", QStringLiteral("20062014"));
    Scrivi("Text4", QStringLiteral("19062014"));
    Calcola();
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo,
              QStringLiteral(
                  "La data del ravvedimento non può essere anteriore alla data di versamento."));
    EXPECT_TRUE(Box("Text4")->hasFocus());
}

// Results go as soon as an entry they were computed from changes, so the report can never print
// them beside other entries; moving through the boxes without changing a value keeps them.
TEST_F(FinestraRavvedimento, ResultsGoWhenAnEntryChanges) {
    const auto calcola = [] {
        Scrivi("Text1", QStringLiteral("500"));
        QTest::keyClick(Box("Text2"), Qt::Key_Tab);
        Scrivi("Text4", QStringLiteral("16072014"));
        Calcola();
        ASSERT_EQ(Testo("Label23"), "520,00");
    };
    const auto risultati = [] {
        return QStringList{Testo("Label15"), Testo("Label16"), Testo("Label17"),
                           Testo("Label18"), Testo("Label19"), Testo("Label20"),
                           Testo("Label21"), Testo("Label22"), Testo("Label23")};
    };
    calcola();
    const QStringList calcolati = risultati();
    // Each box is entered and left with Tab without typing, which must leave the results
    // untouched.
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text8"}) {
        Box(box)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(Box(box), Qt::Key_Tab);
    }
    EXPECT_EQ(risultati(), calcolati);

    // 31/02/2024 is no date, yet the box keeps it and the change alone clears all nine result
    // labels.
    Scrivi("Text4", QStringLiteral("31022024"));
    EXPECT_EQ(Box("Text4")->text(), "31/02/2024");
    EXPECT_EQ(risultati(), QStringList(9, QString()));
    // With the form set as active, the main window's Comando(5) finds no results: it only shows
    // the no-calculations message and writes no ravvedimentoimu.pdf in the temp folder.
    Modulo1::FormAttiva = 5;
    Modulo1::Form<Principale>().Comando(5);
    EXPECT_EQ(finta.UltimoMessaggio(), "Non ci sono calcoli da stampare!");
    EXPECT_FALSE(QFile::exists(Modulo1::CartellaTemp() + QStringLiteral("ravvedimentoimu.pdf")));

    calcola();
    // A change in the December paid amount clears the results too, though that column had nothing
    // due.
    Scrivi("Text6", QStringLiteral("1"));
    EXPECT_EQ(risultati(), QStringList(9, QString()));
}

TEST_F(FinestraRavvedimento, LeavingTheBoxes) {
    // Text that is no amount (pasted around the rules) becomes "0,00" on leaving.
    Box("Text1")->setFocus(Qt::TabFocusReason);
    // setText bypasses the typing rules, so only leaving the box cleans the text.
    Box("Text1")->setText(QStringLiteral("dieci"));
    QTest::keyClick(Box("Text1"), Qt::Key_Tab);
    EXPECT_EQ(Box("Text1")->text(), "0,00");
    EXPECT_FALSE(Controllo<QPushButton>("cmdCalcola")->isEnabled());

    // Nothing due: leaving a paid box empties and disables its payment date.
    Scrivi("Text1", QStringLiteral("0"));
    EXPECT_FALSE(Controllo<QPushButton>("cmdCalcola")->isEnabled());
    // Leaving the paid box at 0 with nothing due anywhere empties and disables the June payment
    // date.
    Scrivi("Text2", QStringLiteral("0"));
    EXPECT_EQ(Box("Text3")->text(), "");
    EXPECT_FALSE(Box("Text3")->isEnabled());
    // A paid amount alone opens the date.
    Scrivi("Text6", QStringLiteral("1234"));
    EXPECT_EQ(Box("Text6")->text(), "1.234,00");
    EXPECT_EQ(Box("Text6")->text(), "1.234,00");
    EXPECT_TRUE(Box("Text7")->isEnabled());
    EXPECT_TRUE(Box("Text7")->hasFocus());
    EXPECT_EQ(Box("Text7")->text(), "16/12/2013");
    // A due amount in either column enables "Calcola"; leaving a paid box then always puts the
    // deadline back over a date typed before.
    Scrivi("Text5", QStringLiteral("10"));
    EXPECT_TRUE(Controllo<QPushButton>("cmdCalcola")->isEnabled());
    Scrivi("Text3", QStringLiteral("01022014"));
    // The June payment date is still disabled from the zero payment above, so it is enabled
    // directly to take a date the next step can overwrite.
    Box("Text3")->setEnabled(true);
    Scrivi("Text3", QStringLiteral("01022014"));
    EXPECT_EQ(Box("Text3")->text(), "01/02/2014");
    Scrivi("Text2", QStringLiteral("0"));
    EXPECT_EQ(Box("Text3")->text(), "16/06/2014");

    // Entering a date box rewrites a short date in full and selects it.
    Box("Text8")->setText(QStringLiteral("1/2/15"));
    Box("Text8")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Box("Text8")->text(), "01/02/2015");
    EXPECT_EQ(Box("Text8")->selectedText(), "01/02/2015");
    // Amount boxes select their text on entering.
    Box("Text6")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Box("Text6")->selectedText(), "1.234,00");
}

// Leaving a paid amount opens its payment date; only Tab and Enter carry the focus into it, every
// other way out leaves the focus where the user sent it, and a date typed there stays there.
TEST_F(FinestraRavvedimento, LeavingThePaidAmountGoesWhereTheUserWent) {
    const struct {
        const char* caso;
        std::function<void(QLineEdit*)> esci;
        const char* arrivo;
    } casi[] = {
        {"Tab", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Tab); }, "Text3"},
        {"Invio", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Return); }, "Text3"},
        {"Maiusc+Tab", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Tab, Qt::ShiftModifier); },
         "Text1"},
        {"Esc", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Escape); }, "Text1"},
        {"clic", [](QLineEdit*) { QTest::mouseClick(Box("Text4"), Qt::LeftButton); }, "Text4"},
    };
    for (const auto& c : casi) {
        // Annulla resets the form before each way out is tried.
        QTest::mouseClick(Controllo<QPushButton>("cmdCancel"), Qt::LeftButton);
        Scrivi("Text1", QStringLiteral("500"));
        ASSERT_TRUE(Box("Text2")->hasFocus()) << c.caso;
        QApplication::processEvents();
        // The paid box was reached with Tab, so its 0,00 is selected and 100 replaces it.
        QTest::keyClicks(Box("Text2"), QStringLiteral("100"));
        c.esci(Box("Text2"));
        QApplication::processEvents();
        EXPECT_EQ(Box("Text2")->text(), "100,00") << c.caso;
        EXPECT_TRUE(Box("Text3")->isEnabled()) << c.caso;
        EXPECT_EQ(Box("Text3")->text(), "16/06/2014") << c.caso;
        // Each way out formats the amount and opens the date; only the focus differs by case.
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr) << c.caso;
        EXPECT_EQ(fuoco->objectName(), QString::fromLatin1(c.arrivo)) << c.caso;
    }
    // The date typed after the click lands in the correction date.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01082014"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Box("Text4")->text(), "01/08/2014");
    EXPECT_EQ(Box("Text3")->text(), "16/06/2014");
}

TEST_F(FinestraRavvedimento, PaymentDatesBefore2011) {
    Scrivi("Text1", QStringLiteral("500"));
    QTest::keyClick(Box("Text2"), Qt::Key_Tab);
    ASSERT_TRUE(Box("Text3")->hasFocus());
    QApplication::processEvents();
    // 31/12/2010 is refused on leaving the box, before any calculation.
    QTest::keyClicks(Box("Text3"), QStringLiteral("31122010"));
    QTest::keyClick(Box("Text3"), Qt::Key_Tab);
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo,
              QStringLiteral("Non è possibile eseguire calcoli anteriori al 2011."));
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Informazione);
    EXPECT_EQ(finta.messaggi[0].pulsanti, Pulsanti::Ok);
    EXPECT_EQ(finta.messaggi[0].titolo, "Fiscorama");
    // The refused date is replaced by the deadline.
    EXPECT_EQ(Box("Text3")->text(), "16/06/2014");

    // A 2011 date is kept and raises no further message.
    Scrivi("Text3", QStringLiteral("01012011"));
    EXPECT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(Box("Text3")->text(), "01/01/2011");
}

TEST_F(FinestraRavvedimento, RefusedCalculationsShowTheMessageAndReturnToTheBox) {
    const struct {
        const char* caso;
        std::vector<std::pair<const char*, const char*>> caselle;  // box, text set directly
        QString messaggio;
        Icona icona;
        const char* fuoco;
    } casi[] = {
        {"June payment date missing", {{"Text1", "0,50"}}, kData, Icona::Esclamazione, "Text3"},
        {"December payment date missing",
         {{"Text5", "10,00"}},
         kData,
         Icona::Esclamazione,
         "Text7"},
        {"June payment date half typed",
         {{"Text1", "10,00"}, {"Text3", "16/06/201 "}},
         kData,
         Icona::Esclamazione,
         "Text3"},
        {"December correction date not a date",
         {{"Text8", "32/12/2014"}},
         kData,
         Icona::Esclamazione,
         "Text8"},
        {"June correction date emptied",
         {{"Text1", "10,00"}, {"Text3", "16/06/2014"}, {"Text4", ""}},
         kData,
         Icona::Esclamazione,
         "Text4"},
        {"June paid above due",
         {{"Text1", "10,00"}, {"Text2", "11,00"}, {"Text3", "16/06/2014"}},
         kVersata,
         Icona::Informazione,
         "Text2"},
        {"December paid above due",
         {{"Text5", "10,00"}, {"Text6", "10,01"}, {"Text7", "16/12/2013"}},
         kVersata,
         Icona::Informazione,
         "Text6"},
        {"correction before a payment",
         {{"Text1", "10,00"}, {"Text2", "5,00"}, {"Text3", "20/07/2014"}},
         QStringLiteral("La data del ravvedimento non può essere anteriore alla data di "
                        "versamento."),
         Icona::Esclamazione,
         "Text4"},
        {"pasted text in an amount box",
         {{"Text5", "dieci"}},
         QStringLiteral("Il valore immesso non è un importo."),
         Icona::Esclamazione,
         "Text5"},
        {"an amount set with a point that groups no thousands",
         {{"Text1", "1000.50"}, {"Text3", "16/06/2014"}},
         QStringLiteral("Il valore immesso non è un importo."),
         Icona::Esclamazione,
         "Text1"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Annulla first, so unlisted boxes hold their opening values: disabled empty payment dates
        // and correction dates at 16/07/2014.
        QTest::mouseClick(Controllo<QPushButton>("cmdCancel"), Qt::LeftButton);
        // Results of an earlier calculation stay when a later one is refused.
        R().Label18->setText(QStringLiteral("1,00"));
        R().Label23->setText(QStringLiteral("1,00"));
        finta.messaggi.clear();
        // Texts are set directly, bypassing the leave handling, so a payment date stays disabled
        // and pasted text stays unformatted.
        for (const auto& [nome, testo] : c.caselle) Box(nome)->setText(QString::fromUtf8(testo));
        // The calculation is called directly because Calcola can be disabled, as when only a
        // correction date is set.
        R().CalcolaRavvedimento();
        ASSERT_EQ(finta.messaggi.size(), 1u);
        EXPECT_EQ(finta.messaggi[0].testo, c.messaggio);
        EXPECT_EQ(finta.messaggi[0].icona, c.icona);
        EXPECT_EQ(finta.messaggi[0].titolo, "Fiscorama");
        EXPECT_EQ(finta.messaggi[0].pulsanti, Pulsanti::Ok);
        // The refused box ends enabled and focused even when, like a payment date, it started
        // disabled.
        EXPECT_TRUE(Box(c.fuoco)->isEnabled());
        EXPECT_TRUE(Box(c.fuoco)->hasFocus());
        EXPECT_EQ(Testo("Label18"), "1,00");
        EXPECT_EQ(Testo("Label23"), "1,00");
    }
}

TEST_F(FinestraRavvedimento, YearsOpenFollowToday) {
    const struct {
        QDate oggi;
        const char* anni;
    } casi[] = {{{2016, 6, 30}, "2015"},
                {{2016, 7, 1}, "2016 (acconto)  e 2015"},
                {{2016, 12, 21}, "2016 e 2015"}};
    for (const auto& c : casi) {
        finta.oggi = c.oggi;
        // Annulla rewrites the years label from the new today.
        QTest::mouseClick(Controllo<QPushButton>("cmdCancel"), Qt::LeftButton);
        EXPECT_EQ(Testo("Label25"), c.anni);
    }
}

TEST_F(FinestraRavvedimento, InformazioniOpensTheRulesPage) {
    // The help page path goes to the interaction layer, which records it; the file must exist and
    // contain the title.
    QTest::mouseClick(Controllo<QPushButton>("cmdHelp"), Qt::LeftButton);
    ASSERT_EQ(finta.documentiAperti.size(), 1);
    EXPECT_TRUE(finta.documentiAperti[0].endsWith(QStringLiteral("Ravvedimento.htm")));
    QFile pagina(finta.documentiAperti[0]);
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pagina.readAll().contains("Ravvedimento operoso"));
}
