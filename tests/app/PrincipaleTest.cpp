/*
 * Drives the main window through the CorniceProva fixture. Avvia starts it and Clic presses a
 * coolbar button by index. The fake `finta` records message boxes, queued answers, opened
 * documents and today's date. The tests check which task window is in front, whether printing
 * (button 5) is enabled, tooltips, status panels, print questions and the reports written to the
 * temp folder. UscitaProva adds program files and other files to the temp folder, to check that
 * exiting removes only the program's own.
 */
#include "CorniceProva.h"
#include "FinestreAperte.h"

#include "app/About.h"
#include "app/Strumenti.h"
#include "archives/Archivio.h"
#include "archives/Immobili.h"
#include "calculation/MainForm.h"
#include "calculation/SchedaImu.h"
#include "frame/ErroreApplicazione.h"
#include "frame/frmToolTip.h"
#include "frame/modCloseBtn.h"
#include "latepayment/Ravvedimento.h"
#include "totals/Verifica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <sys/file.h>

using Modulo1::Form;

// Each row gives the button pressed, the window expected in front, the resulting FormAttiva and
// whether printing is enabled. Strumenti (7) leaves FormAttiva at the previous 3 from Archivio,
// while About (9) sets it to 0; both turn printing off.
TEST_F(CorniceProva, TabellaDeiComandi) {
    Avvia();
    const struct {
        int pulsante;
        const char* finestra;
        int formAttiva;
        bool stampa;
    } passi[] = {
        {2, "Verifica", 2, true},   {9, "About", 0, false},   {3, "Archivio", 3, true},
        {7, "Strumenti", 3, false}, {4, "Immobili", 4, true}, {6, "Ravvedimento", 5, true},
        {9, "About", 0, false},     {1, "MainForm", 1, true},
    };
    for (const auto& p : passi) {
        Clic(p.pulsante);
        EXPECT_EQ(InPrimoPiano(), p.finestra) << p.pulsante;
        EXPECT_EQ(Modulo1::FormAttiva, p.formAttiva) << p.pulsante;
        EXPECT_EQ(StampaAbilitata(), p.stampa) << p.pulsante;
    }
    // The whole sequence runs without a single message box.
    EXPECT_TRUE(finta.messaggi.empty());
}

// Opening a task window unloads the one before it: after 3 the calculation window is gone, and
// after 6 only Ravvedimento remains among these.
TEST_F(CorniceProva, UnaSolaFinestraDiCompitoAllaVolta) {
    Avvia();
    Clic(3);
    EXPECT_FALSE(Modulo1::Caricata<MainForm>());
    EXPECT_TRUE(Modulo1::Caricata<Archivio>());
    Clic(6);
    for (const bool caricata : {Modulo1::Caricata<MainForm>(), Modulo1::Caricata<Verifica>(),
                                Modulo1::Caricata<Archivio>(), Modulo1::Caricata<About>(),
                                Modulo1::Caricata<Immobili>(), Modulo1::Caricata<Strumenti>()}) {
        EXPECT_FALSE(caricata);
    }
    EXPECT_TRUE(Modulo1::Caricata<Ravvedimento>());
    EXPECT_TRUE(Form<Ravvedimento>().isVisible());
    EXPECT_EQ(Form<Ravvedimento>().windowTitle(), "Ravvedimento operoso");
}

TEST_F(CorniceProva, FiscoramaRicaricaLaFinestraDiCalcolo) {
    Avvia();
    // Tracks the object, not its address, which a new window may reuse.
    const QPointer<MainForm> prima = &Form<MainForm>();
    Form<MainForm>().Combo1->setEditText("ROSSI");
    Clic(8);  // the guide leaves the calculation in front, "Stampa" off
    EXPECT_EQ(InPrimoPiano(), "MainForm");
    EXPECT_EQ(Form<MainForm>().Combo1->currentText(), "ROSSI");
    EXPECT_FALSE(StampaAbilitata());
    EXPECT_EQ(Modulo1::FormAttiva, 1);
    // Pressing 1 while the calculation is already in front still destroys and rebuilds it: the
    // typed "ROSSI" is gone and the QPointer to the old object is null.
    Clic(1);
    EXPECT_TRUE(StampaAbilitata());
    EXPECT_EQ(Form<MainForm>().Combo1->currentText(), "");
    EXPECT_TRUE(prima.isNull());
}

TEST_F(CorniceProva, GuidaApreLaPagina) {
    Avvia();
    const QByteArray guida = Leggi(QStringLiteral(":/pagine/imuguida.htm"));
    // Guards against an empty resource, which would make the later equality checks pass trivially.
    ASSERT_FALSE(guida.isEmpty());
    Clic(8);
    EXPECT_TRUE(Leggi(Temp("imuguida.htm")) == guida);
    // Each request writes the page again, over whatever stands in its place, and opens it.
    Scrivi(Temp("imuguida.htm"), "pagina cambiata");
    Clic(8);
    EXPECT_TRUE(Leggi(Temp("imuguida.htm")) == guida);
    // Both requests ask the fake to open the same temp path, once each.
    EXPECT_EQ(finta.documentiAperti, QStringList({Temp("imuguida.htm"), Temp("imuguida.htm")}));
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(CorniceProva, StampaDisabilitataNonFaNulla) {
    Avvia();
    // About turns printing off, so the click on 5 below must show nothing and leave About in
    // front.
    Clic(9);
    ASSERT_FALSE(StampaAbilitata());
    Clic(5);
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_EQ(InPrimoPiano(), "About");
}

TEST_F(CorniceProva, SuggerimentiSpentiDopoTotali) {
    Principale& principale = Avvia();
    // Tooltips stay on at start and after Archivio, go off once the totals window (2) opens, and
    // stay off through later windows.
    EXPECT_TRUE(principale.Coolbar().ShowToolTips());
    Clic(3);
    EXPECT_TRUE(principale.Coolbar().ShowToolTips());
    Clic(2);
    EXPECT_FALSE(principale.Coolbar().ShowToolTips());
    Clic(1);
    Clic(4);
    EXPECT_FALSE(principale.Coolbar().ShowToolTips());
    QTest::mouseMove(principale.picCoolBar, CentroPulsante(3));
    // With tooltips off, hovering does not arm the timer at all.
    EXPECT_FALSE(principale.timerCoolBar->isActive());
}

TEST_F(CorniceProva, SuggerimentoDopoMezzoSecondo) {
    Principale& principale = Avvia();
    // Hovering button 6 arms a 500 ms timer; the tip appears only when it fires.
    QTest::mouseMove(principale.picCoolBar, CentroPulsante(6));
    EXPECT_TRUE(principale.timerCoolBar->isActive());
    EXPECT_EQ(principale.timerCoolBar->interval(), 500);
    const auto suggerimento = [] { return FinestraAperta<frmToolTip>("frmToolTip"); };
    EXPECT_EQ(suggerimento(), nullptr);
    // Waits for the timer however busy the machine, not for a time; a timer that never fires
    // still fails, after a minute.
    ASSERT_TRUE(QTest::qWaitFor([&] { return suggerimento() != nullptr; }, 60000));
    EXPECT_TRUE(suggerimento()->isVisible());
    // The tip text for button 6 carries one padding space on each side.
    EXPECT_EQ(suggerimento()->lblToolTip->text(), " Ravvedimento operoso ");
    EXPECT_FALSE(principale.timerCoolBar->isActive());
    // Moving to another button closes the open tip and arms the timer again for the new button.
    QTest::mouseMove(principale.picCoolBar, CentroPulsante(7));
    EXPECT_EQ(suggerimento(), nullptr);
    EXPECT_TRUE(principale.timerCoolBar->isActive());
}

TEST_F(CorniceProva, BarraAltaQuantoIPulsanti) {
    Principale& principale = Avvia();
    const clsCoolbar& barra = principale.Coolbar();
    // The bar is 4 pixels taller than a button on each side, and its picture is one pixel taller
    // still.
    EXPECT_EQ(barra.AltezzaBarra(), 2 * 4 + barra.AltezzaPulsante());
    EXPECT_EQ(principale.picCoolBar->height(), barra.AltezzaBarra() + 1);
    // The whole bar fits the window: "Esci" is not cut.
    EXPECT_LE(barra.SinistraPulsante(10) + barra.LarghezzaPulsante(),
              principale.picCoolBar->width());
    const int W = barra.LarghezzaPulsante();
    // Each earlier button adds exactly one width to the left edge of button 10: with W = 30 it
    // starts at 12 + 270 + 18 = 300.
    EXPECT_EQ(barra.SinistraPulsante(10), 12 + 9 * W + 18);
}

TEST_F(CorniceProva, PannelliDiStato) {
    // The fake date is fixed before start-up so the first panel text is predictable.
    finta.oggi = QDate(2016, 6, 9);
    Principale& principale = Avvia();
    principale.UpDateStat();
    // Both panel texts start with ten spaces, and the date uses Italian day and month names.
    EXPECT_EQ(principale.BarraDiStato().TestoPannello(0), "          Fiscorama");
    EXPECT_EQ(principale.BarraDiStato().TestoPannello(1),
              QString::fromUtf8("          Giovedì 9 Giugno 2016"));
    EXPECT_TRUE(principale.BarraDiStato().IconaPannello(0));
    EXPECT_TRUE(principale.BarraDiStato().IconaPannello(1));
    // Timer1 ticks every second, which is how a changed date reaches the panel without any other
    // trigger.
    EXPECT_TRUE(principale.Timer1->isActive());
    EXPECT_EQ(principale.Timer1->interval(), 1000);
    // Midnight: the date follows at the next tick.
    finta.oggi = QDate(2016, 6, 10);
    const QString domani = QString::fromUtf8("          Venerdì 10 Giugno 2016");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return principale.BarraDiStato().TestoPannello(1) == domani; }, 60000));
    EXPECT_EQ(principale.BarraDiStato().TestoPannello(1), domani);
    // The control covers the strip at any width.
    principale.resize(principale.width() + 200, principale.height());
    // Lets the resize and layout settle before the widths are measured.
    QCoreApplication::processEvents();
    EXPECT_GE(principale.BarraDiStato().GetStatBarHwnd()->width(), principale.StatBar->width());
}

// ---- print dispatch --------------------------------------------------------------------------

TEST_F(CorniceProva, StampaSenzaDatiRifiutata) {
    Avvia();
    const struct {
        int pulsante;
        const char* rifiuto;
    } casi[] = {
        {2, "Non ci sono dati selezionati da stampare!"},
        {3, "Non ci sono dati in archivio da stampare!"},
        {4, "Non ci sono dati catastali da stampare!"},
        {6, "Non ci sono calcoli da stampare!"},
    };
    // Each task window is opened empty, and messages are cleared after opening, so only the boxes
    // from the print click are counted: one exclamation box, OK only, titled "Fiscorama".
    for (const auto& c : casi) {
        Clic(c.pulsante);
        finta.messaggi.clear();
        Clic(5);
        ASSERT_EQ(finta.messaggi.size(), 1u) << c.pulsante;
        EXPECT_EQ(finta.messaggi[0].testo, c.rifiuto);
        EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
        EXPECT_EQ(finta.messaggi[0].pulsanti, Pulsanti::Ok);
        EXPECT_EQ(finta.messaggi[0].titolo, "Fiscorama");
    }
}

namespace {

// Whether the report drew a text beginning with `inizio` (plain ASCII) on one of its pages.
bool Disegnato(const QByteArray& pdf, const char* inizio) {
    // Matches only a text that stands as a literal string operand right after a CRLF in the raw
    // bytes; text split or encoded another way is not found.
    return pdf.contains(QByteArray("\r\n(") + inizio);
}

// A calculation archived as "Archivia dati" writes it.
QByteArray Scheda(const char* contribuente, const char* anno) {
    // One record built through SchedaImu::Riga and ended with CRLF, so several can be joined into
    // an imu.dat.
    SchedaImu s;
    s.Contribuente = contribuente;
    s.IndirizzoImmobile = "VIA ROMA 1";
    s.ComuneUbicazione = "ROMA";
    s.AnnoContributivo = anno;
    s.TotaleContribuente = "500,00";
    s.RataAcconto = "250,00";
    s.RataSaldo = "250,00";
    return QByteArray::fromStdString(s.Riga()) + "\r\n";
}

}  // namespace

// For each window, answering No must show only the question and write nothing; answering Yes must
// show no further box and must write and open the report. The inner loop makes cases that share a
// report file exclude each other's marks: both totals cases write comuneimu.pdf, so the "Soluzione
// Unica" report must not draw "Acconto", and the reverse.
TEST_F(CorniceProva, DomandaEStampaPerOgniFinestra) {
    Avvia();
    struct Caso {
        int pulsante;
        std::function<void()> riempi;  // after the window opens
        const char* domanda;
        const char* file;   // the report written and opened after Yes
        const char* segno;  // the start of a text that report draws, and no other of its file
        QByteArray archivio = {};  // imu.dat while the window opens, if any
    };
    const char* const domandaTotali =
        "Vuoi stampare il calcolo IMU per il contribuente ed il comune selezionato?";
    const Caso casi[] = {
        {2, [] { Form<Verifica>().List1->addItem("VIA ROMA 1"); }, domandaTotali, "comuneimu.pdf",
         "Acconto"},
        {2,
         [] {
             Form<Verifica>().List1->addItem("VIA ROMA 1");
             Form<Verifica>().chkUnico->setChecked(true);
         },
         domandaTotali, "comuneimu.pdf", "Soluzione Unica"},
        // Records in the archive, whatever the filters show.
        {3,
         [] {
             Form<Archivio>().Combo1->setCurrentText("ROSSI");
             Form<Archivio>().Combo3->setCurrentText("2014");
             // The archive holds ROSSI/2013 and BIANCHI/2014, so these two filters together match
             // no record; printing must still go ahead.
             EXPECT_EQ(Form<Archivio>().lblNum->text(), "0");
         },
         "Vuoi stampare l'archivio degli immobili selezionati?", "archivioimu.pdf", "Ubicazione",
         Scheda("ROSSI", "2013") + Scheda("BIANCHI", "2014")},
        {4,
         [] {
             // Typed in mixed case with an accented letter; the question shows "NICCOLÒ ROSSI", so
             // upper-casing covers non-ASCII letters too.
             Form<Immobili>().cboUtente->setEditText(QString::fromUtf8("Niccolò Rossi"));
             Form<Immobili>().lstCatasto->addItem("FOGLIO 1");
         },
         "Vuoi stampare i dati catastali degli immobili di NICCOLÒ ROSSI?", "catastoimu.pdf",
         "Archivio dati catastali immobili - "},
        {6, [] { Form<Ravvedimento>().Label23->setText("12,34"); },
         "Vuoi stampare il calcolo del ravvedimento?", "ravvedimentoimu.pdf", "Totale da versare:"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.segno);
        // Clears any archive left by a previous case; the archive case writes its own before the
        // window opens and reads it.
        QFile::remove(Prog("imu.dat"));
        if (!c.archivio.isEmpty()) Scrivi(Prog("imu.dat"), c.archivio);
        Clic(c.pulsante);
        c.riempi();
        // Cleared after opening and filling, so the counts below cover the print click only.
        finta.messaggi.clear();
        finta.risposte = {Risposta::No};
        Clic(5);
        ASSERT_EQ(finta.messaggi.size(), 1u);
        EXPECT_EQ(finta.messaggi[0].testo, QString::fromUtf8(c.domanda));
        EXPECT_EQ(finta.messaggi[0].icona, Icona::Domanda);
        EXPECT_EQ(finta.messaggi[0].pulsanti, Pulsanti::SiNo);
        EXPECT_TRUE(finta.documentiAperti.isEmpty());
        EXPECT_FALSE(QFile::exists(Temp(c.file)));

        // Yes: the report is written and opens in the viewer with nothing more said.
        finta.messaggi.clear();
        finta.risposte = {Risposta::Si};
        Clic(5);
        // The one box is the question itself; Yes adds no confirmation.
        EXPECT_EQ(finta.messaggi.size(), 1u);
        EXPECT_EQ(finta.documentiAperti, QStringList{Temp(c.file)});
        const QByteArray pdf = Leggi(Temp(c.file));
        EXPECT_TRUE(Disegnato(pdf, c.segno));
        for (const Caso& altro : casi) {
            if (&altro != &c && QByteArray(altro.file) == c.file) {
                EXPECT_FALSE(Disegnato(pdf, altro.segno)) << altro.segno;
            }
        }
        // Resets the fake and the file, so the next case's No check for a missing report stays
        // meaningful even when it shares the file.
        finta.documentiAperti.clear();
        QFile::remove(Temp(c.file));
    }
}

TEST_F(CorniceProva, ControlloDelCalcolo) {
    Avvia();
    MainForm& calcolo = Form<MainForm>();
    // Shown so that they can take focus; a hidden widget cannot become the focus widget.
    for (QWidget* w : std::initializer_list<QWidget*>{
             calcolo.Text2, calcolo.Command1, calcolo.Combo1, calcolo.Combo3, calcolo.Combo2}) {
        w->show();
    }
    const auto haFuoco = [](QWidget* w) {
        QWidget* fuoco = Form<Principale>().focusWidget();
        // Also accepts focus on a child, such as the line edit inside an editable combo.
        return fuoco == w || w->isAncestorOf(fuoco);
    };
    // 2015 differs from the fake's current year, so the year question comes first.
    calcolo.Text2->setText("2015");

    // Another year, answered No: nothing more, focus on the year.
    finta.risposte = {Risposta::No};
    Clic(5);
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo,
              QString::fromUtf8("L'anno indicato non è quello corrente, proseguo?"));
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Domanda);
    EXPECT_TRUE(haFuoco(calcolo.Text2));

    // Yes: on to the result, which is missing.
    finta.messaggi.clear();
    finta.risposte = {Risposta::Si};
    Clic(5);
    // With Yes the check goes on past the year: two boxes, the year question and then the
    // missing-result refusal, with focus on Command1.
    ASSERT_EQ(finta.messaggi.size(), 2u);
    EXPECT_EQ(finta.messaggi[1].testo, "Devi prima eseguire il calcolo per il contribuente.");
    EXPECT_EQ(finta.messaggi[1].icona, Icona::Informazione);
    EXPECT_TRUE(haFuoco(calcolo.Command1));

    // The current year asks nothing.
    calcolo.Text2->setText(QString::number(finta.oggi.year()));
    calcolo.Label8->setText("1.234,00");
    calcolo.Combo1->setEditText("ROSSI");
    finta.messaggi.clear();
    // With the current year no question is asked, so the only box is the first refusal, which here
    // is the missing address.
    Clic(5);
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo, "Devi immettere l'indirizzo dell'immobile.");
    EXPECT_TRUE(haFuoco(calcolo.Combo3));

    calcolo.Combo3->setEditText("VIA ROMA 1");
    calcolo.Combo2->setEditText("ROMA");
    finta.messaggi.clear();
    finta.risposte = {Risposta::Si};
    // With every field filled, the Yes answer goes to the print question and fiscorama.pdf is
    // opened.
    Clic(5);
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo, "Vuoi stampare il calcolo IMU eseguito?");
    EXPECT_EQ(finta.documentiAperti, QStringList{Temp("fiscorama.pdf")});
}

// ---- exit ------------------------------------------------------------------------------------

namespace {

// Temp files the program writes and must remove on exit. kFileAltrui below uses the same
// extensions, plus imu.dat, and must survive unchanged, so the removal cannot go by extension
// alone.
const char* const kFileDelProgramma[] = {
    "codfis.imu",         "fiscorama.pdf",          "comuneimu.pdf",        "archivioimu.pdf",
    "catastoimu.pdf",     "ravvedimentoimu.pdf",    "fiscoramarate.pdf",    "immobileimu.pdf",
    "f24imu.pdf",         "f24imusemplificato.pdf", "dichiarazioneIMU.pdf", "DL_201_art_13.htm",
    "Codici_tributi.htm", "Pagamenti_IMU.htm",      "Terreni.htm",          "Ravvedimento.htm",
    "imuguida.htm",       "IMU_2013.htm",           "catasto.csv"};
const char* const kFileAltrui[] = {"lettera.pdf", "appunti.txt", "pagina.htm", "imu.dat"};

}  // namespace

// Fills the temp folder before an exit and checks afterwards that exactly the program's files are
// gone.
class UscitaProva : public CorniceProva {
  protected:
    void PreparaFile() {
        for (const char* nome : kFileDelProgramma) Scrivi(Temp(nome), "x");
        for (const char* nome : kFileAltrui) Scrivi(Temp(nome), "altrui");
    }
    void VerificaFile() {
        for (const char* nome : kFileDelProgramma) EXPECT_FALSE(QFile::exists(Temp(nome))) << nome;
        for (const char* nome : kFileAltrui) EXPECT_EQ(Leggi(Temp(nome)), "altrui") << nome;
    }
};

TEST_F(UscitaProva, ChiusuraDellaFinestra) {
    Principale& principale = Avvia();
    PreparaFile();
    Form<MainForm>().Combo1->setEditText("ROSSI");
    // Closing the window while a calculation is typed asks nothing and still cleans the temp
    // folder.
    EXPECT_TRUE(principale.close());
    EXPECT_TRUE(finta.messaggi.empty());
    VerificaFile();
    // `fini` stays 0 on closing the window, while the Esci button (10) leaves it at 1, so the two
    // ways out differ in that step.
    EXPECT_EQ(fini, 0);
}

TEST_F(UscitaProva, Esci) {
    Avvia();
    PreparaFile();
    Clic(10);
    VerificaFile();
    EXPECT_EQ(fini, 1);
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(CorniceProva, PulsanteDiIngrandimento) {
    Principale& principale = Avvia();
    EXPECT_FALSE(principale.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    modCloseBtn::EnableMaxButton(&principale, true);
    EXPECT_TRUE(principale.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Changing window flags on a shown Qt widget hides it, so this checks that the window is still
    // visible afterwards.
    EXPECT_TRUE(principale.isVisible());
    modCloseBtn::EnableMaxButton(&principale, false);
    EXPECT_FALSE(principale.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // A null window must raise ErroreApplicazione carrying both this text and this number.
    try {
        modCloseBtn::EnableMaxButton(nullptr, false);
        FAIL() << "no error for a missing window";
    } catch (const ErroreApplicazione& errore) {
        EXPECT_STREQ(errore.what(), "modCloseBtn::EnableMaxButton() - Invalid Window Handle");
        EXPECT_EQ(errore.Numero(), -2147221504L);
    }
}

TEST_F(CorniceProva, FileDelReportInUso) {
    Avvia();
    // One record, so the archive print has data and reaches the question.
    Scrivi(Prog("imu.dat"), Scheda("ROSSI", "2013"));
    Clic(3);
    Scrivi(Temp("archivioimu.pdf"), "%PDF");
    // A viewer holding the earlier report.
    QFile visore(Temp("archivioimu.pdf"));
    ASSERT_TRUE(visore.open(QIODevice::ReadOnly));
    // An exclusive non-blocking flock on a second open of the file stands for a viewer holding the
    // report.
    ASSERT_EQ(::flock(visore.handle(), LOCK_EX | LOCK_NB), 0);
    finta.risposte = {Risposta::Si};
    Clic(5);
    // Yes brings a second box, the in-use message, whose two lines are joined by \r; no report is
    // opened.
    ASSERT_EQ(finta.messaggi.size(), 2u);
    EXPECT_EQ(
        finta.messaggi[1].testo,
        QString::fromUtf8(
            "Il file è già aperto e in uso.\rChiudere il file aperto e rilanciare la stampa."));
    // Released: the report runs.
    ::flock(visore.handle(), LOCK_UN);
    finta.messaggi.clear();
    finta.risposte = {Risposta::Si};
    Clic(5);
    EXPECT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.documentiAperti, QStringList{Temp("archivioimu.pdf")});
    // The report is written again over the old "%PDF" bytes, not left as it was.
    EXPECT_NE(Leggi(Temp("archivioimu.pdf")), QByteArray("%PDF"));
}
