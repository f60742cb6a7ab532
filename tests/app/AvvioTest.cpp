/*
 * Tests the program's start through Modulo1::Main on the CorniceProva fixture: a normal start, the
 * splash and its hand-over to the main window, the single-instance lock, the screen-size check,
 * the archive upgrade and its recovery, and how start-up failures are told. Each test runs Main
 * with options from Opzioni. It reads the boxes the program would have shown from finta.messaggi,
 * then checks the files under Prog and Temp. The hooks primaDelCalcolo and passo run inside
 * start-up, so a test can inspect the screen or throw at a chosen point. A test that starts twice
 * releases the instance in between and unloads the windows when the first start brought them up.
 */
#include "CorniceProva.h"

#include "app/Splash.h"
#include "calculation/MainForm.h"
#include "frame/ErroreApplicazione.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Returns the first visible Splash among the top-level widgets, or nullptr; used inside a start-up
// hook to reach the splash's QWindow.
Splash* SplashVisibile() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<Splash*>(w); s && s->isVisible()) return s;
    return nullptr;
}

// What happened to the splash: shows, hides and paints, in order.
class DiarioSplash : public QObject {
  public:
    // One letter per event, in the order they arrived: "SP" means shown, then painted.
    QString eventi;

  protected:
    // Installed on qApp, it sees every object's events; the cast keeps only those of a Splash.
    // Returning false lets each event go on to its target, so recording does not change what is
    // recorded.
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (qobject_cast<Splash*>(oggetto)) {
            if (evento->type() == QEvent::Show) eventi += QLatin1Char('S');
            if (evento->type() == QEvent::Hide) eventi += QLatin1Char('H');
            if (evento->type() == QEvent::Paint) eventi += QLatin1Char('P');
        }
        return false;
    }
};

// Tests end with this false: start-up must take the splash down on success and on failure alike.
bool SplashAperto() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<Splash*>(w) && w->isVisible()) return true;
    }
    return false;
}

}  // namespace

TEST_F(CorniceProva, AvvioNormale) {
    Principale& principale = Avvia();
    EXPECT_TRUE(principale.isVisible());
    EXPECT_EQ(principale.windowTitle(), "Fiscorama - Versione 6.5");
    EXPECT_EQ(InPrimoPiano(), "MainForm");
    EXPECT_EQ(Modulo1::FormAttiva, 1);
    // The expected year comes from the fixture's finta.oggi, so the form must take today's date
    // from there.
    EXPECT_EQ(Modulo1::Form<MainForm>().Text2->text(), QString::number(finta.oggi.year()));
    EXPECT_TRUE(StampaAbilitata());
    EXPECT_TRUE(QFile::exists(Temp("codfis.imu")));
    EXPECT_FALSE(SplashAperto());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(finta.messaggi.empty());
    // The main window must not offer a maximize button.
    EXPECT_FALSE(principale.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// The pause processes no events: the splash must be on screen, painted and on top before it, as
// it stands, not hidden and shown again by the change to topmost.
TEST_F(CorniceProva, LoSplashEDisegnatoSopraTuttoPrimaDellaPausa) {
    DiarioSplash diario;
    // Installed before Main, so the splash's first Show is recorded too.
    qApp->installEventFilter(&diario);
    auto opzioni = Opzioni();
    // With a splash pause asked for, the hook below samples the splash before the calculation
    // step. Its findings are checked only after Main returns, because an ASSERT inside the lambda
    // leaves just the lambda, not the test.
    opzioni.pausaSplash = 1;
    bool esposto = false;
    bool sopra = false;
    QString primaDellaPausa;
    opzioni.primaDelCalcolo = [&] {
        Splash* splash = SplashVisibile();
        ASSERT_NE(splash, nullptr);
        ASSERT_NE(splash->windowHandle(), nullptr);
        // isExposed means the window system has mapped the window, which is more than Qt marking
        // it visible.
        esposto = splash->windowHandle()->isExposed();
        sopra = splash->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        // A snapshot: the hide at the end of start-up comes later and must not count here.
        primaDellaPausa = diario.eventi;
    };
    EXPECT_TRUE(Modulo1::Main(opzioni));
    qApp->removeEventFilter(&diario);
    EXPECT_TRUE(esposto);
    EXPECT_TRUE(sopra);
    // An 'H' before the pause would mean that making the splash topmost hid it and showed it
    // again.
    EXPECT_FALSE(primaDellaPausa.contains(QLatin1Char('H'))) << primaDellaPausa.toStdString();
    EXPECT_TRUE(primaDellaPausa.startsWith(QLatin1Char('S')));
    EXPECT_TRUE(primaDellaPausa.contains(QLatin1Char('P'))) << primaDellaPausa.toStdString();
    EXPECT_FALSE(SplashAperto());
}

// Between the splash and the main window the screen is never empty: the main window is on screen
// and painted before the splash goes.
TEST_F(CorniceProva, LaFinestraPrincipaleEDisegnataPrimaCheLoSplashSeNeVada) {
    // 'P' for a paint of the main window or of a control in it, 'H' for the splash hiding.
    class Diario : public QObject {
      public:
        QString eventi;
        // Taken at the moment the splash hides: whether the main window was then visible and
        // exposed on screen.
        bool principaleEsposta = false;

      protected:
        bool eventFilter(QObject* oggetto, QEvent* evento) override {
            auto* w = qobject_cast<QWidget*>(oggetto);
            if (!w) return false;
            if (w->objectName() == QLatin1String("Splash") && evento->type() == QEvent::Hide) {
                eventi += QLatin1Char('H');
                // Form<Principale>() is reached only when Caricata reports the form loaded. So the
                // check does not depend on what Form does for a form not yet loaded.
                const QWidget* principale =
                    Modulo1::Caricata<Principale>() ? &Modulo1::Form<Principale>() : nullptr;
                principaleEsposta = principale && principale->isVisible() &&
                                    principale->windowHandle() &&
                                    principale->windowHandle()->isExposed();
            } else if (evento->type() == QEvent::Paint &&
                       w->window()->objectName() == QLatin1String("Principale") &&
                       !eventi.endsWith(QLatin1Char('P'))) {
                eventi += QLatin1Char('P');
            }
            return false;
        }
    } diario;
    qApp->installEventFilter(&diario);
    EXPECT_TRUE(Modulo1::Main(Opzioni()));
    qApp->removeEventFilter(&diario);
    EXPECT_TRUE(diario.principaleEsposta);
    // Reading "PH": the main window painted first, then the splash hid. No hide may come before
    // any paint.
    EXPECT_TRUE(diario.eventi.startsWith(QStringLiteral("PH"))) << diario.eventi.toStdString();
    EXPECT_FALSE(SplashAperto());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The calculation window as it first comes up shows a long municipality name whole.
TEST_F(CorniceProva, IlComuneSiLeggeInteroAllAvvio) {
    Avvia();
    MainForm& m = Modulo1::Form<MainForm>();
    m.Combo2->setEditText(QStringLiteral("SAN GIOVANNI IN PERSICETO"));
    const QLineEdit* testo = m.Combo2->lineEdit();
    // The edit area must fit the whole name, plus a margin of 6 pixels.
    EXPECT_GE(testo->width(), testo->fontMetrics().horizontalAdvance(m.Combo2->currentText()) + 6);
}

TEST_F(CorniceProva, SecondaIstanzaFinisceInSilenzio) {
    // A running instance holds the flock of the lock.
    Scrivi(Prog("fiscorama.lock"), "");
    const int altra = ::open(QFile::encodeName(Prog("fiscorama.lock")).constData(), O_RDONLY);
    // flock locks held through different open file descriptions conflict even within one process.
    // So this descriptor stands for another running instance.
    ASSERT_EQ(::flock(altra, LOCK_EX | LOCK_NB), 0);
    Scrivi(Prog("imu.dat"), Righe({33}));
    // The start fails silently: no box, no window and no municipality list. The archive's
    // old-format line, which a first start would upgrade, is left as it was.
    EXPECT_FALSE(Modulo1::Main(Opzioni()));
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_FALSE(Modulo1::Caricata<Principale>());
    EXPECT_FALSE(QFile::exists(Temp("codfis.imu")));
    EXPECT_EQ(Leggi(Prog("imu.dat")), Righe({33}));
    ::close(altra);
}

TEST_F(CorniceProva, UnaSolaIstanzaAllaVolta) {
    Avvia();
    const int altra = ::open(QFile::encodeName(Prog("fiscorama.lock")).constData(), O_RDONLY);
    ASSERT_GE(altra, 0);
    // While an instance runs, it keeps the flock of the lock; a non-blocking attempt from
    // elsewhere fails with EWOULDBLOCK.
    EXPECT_NE(::flock(altra, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    ::close(altra);
}

TEST_F(CorniceProva, SchermoDa640x480Rifiutato) {
    // Only this screen size is refused, with a single information box and nothing loaded or
    // written.
    EXPECT_FALSE(Modulo1::Main(Opzioni({640, 480})));
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(
        finta.messaggi[0].testo,
        "Il programma richiede una risoluzione video minima di\r\n800x600 per essere visualizzato "
        "correttamente.");
    EXPECT_EQ(finta.messaggi[0].titolo, "Fiscorama");
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Informazione);
    EXPECT_EQ(finta.messaggi[0].pulsanti, Pulsanti::Ok);
    EXPECT_FALSE(Modulo1::Caricata<Principale>());
    EXPECT_FALSE(QFile::exists(Temp("codfis.imu")));
}

TEST_F(CorniceProva, AltriSchermiPassano) {
    // The refusal is not a minimum size: 320x200, smaller on both sides, starts.
    for (const QSize schermo :
         {QSize(800, 480), QSize(640, 400), QSize(480, 640), QSize(320, 200)}) {
        EXPECT_TRUE(Modulo1::Main(Opzioni(schermo))) << schermo.width() << "x" << schermo.height();
        EXPECT_TRUE(finta.messaggi.empty());
        // Each start is undone before the next. Otherwise the lock held by the previous start
        // would make this one a silent second instance.
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
    }
}

TEST_F(CorniceProva, ArchivioAggiornatoSeLUtenteAccetta) {
    const QByteArray vecchio = Righe({34, 33, 34});
    Scrivi(Prog("imu.dat"), vecchio);
    Avvia();
    // Two boxes in order: the Yes/No question, then the notice that the upgrade is done.
    ASSERT_EQ(finta.messaggi.size(), 2u);
    const auto& domanda = finta.messaggi[0];
    EXPECT_EQ(domanda.titolo, "Fiscorama 6.5.0");
    EXPECT_EQ(domanda.icona, Icona::Domanda);
    EXPECT_EQ(domanda.pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(
        domanda.testo,
        "Fiscorama 6.5.0\r\n\r\nI dati dell'archivio verranno aggiornati alla presente versione.\r"
        "Tali dati non saranno nè alterati nè modificati.\r\r"
        "Verrà creato un file di backup IMUOLD.DAT nella stessa\r"
        "cartella dell'applicazione, contenente i vecchi dati.\r\n\r\nBuon lavoro.");
    EXPECT_EQ(finta.messaggi[1].testo, "Aggiornamento dati archivio completato.");
    EXPECT_EQ(finta.messaggi[1].titolo, "Fiscorama 6.5.0");
    EXPECT_EQ(finta.messaggi[1].icona, Icona::Informazione);
    // The backup holds the old archive byte for byte.
    EXPECT_EQ(Leggi(Prog("imuold.dat")), vecchio);
    QByteArray atteso = vecchio;
    // The upgrade puts ';' before every CR LF: "x\r\n" becomes "x;\r\n".
    atteso.replace("\r\n", ";\r\n");
    EXPECT_EQ(Leggi(Prog("imu.dat")), atteso);
    EXPECT_TRUE(Modulo1::Form<Principale>().isVisible());
}

TEST_F(CorniceProva, AggiornamentoRifiutatoChiudeIlProgramma) {
    const QByteArray vecchio = Righe({33});
    Scrivi(Prog("imu.dat"), vecchio);
    finta.risposte = {Risposta::No};
    const auto esito = Modulo1::Main(Opzioni());
    EXPECT_FALSE(esito);
    // A refused upgrade is a normal end, status 0, unlike the start-up errors, which end with 1.
    EXPECT_EQ(esito.stato, 0);
    EXPECT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(Leggi(Prog("imu.dat")), vecchio);
    EXPECT_FALSE(QFile::exists(Prog("imuold.dat")));
    EXPECT_FALSE(QFile::exists(Temp("codfis.imu")));
    EXPECT_FALSE(Modulo1::Caricata<Principale>());
    // The next start asks again.
    Modulo1::RilasciaIstanzaUnica();
    finta.risposte = {Risposta::No};
    EXPECT_FALSE(Modulo1::Main(Opzioni()));
    EXPECT_EQ(finta.messaggi.size(), 2u);
}

TEST_F(CorniceProva, CopiaPrecedenteNonSovrascritta) {
    Scrivi(Prog("imuold.dat"), "copia precedente\r\n");
    Scrivi(Prog("imu.dat"), Righe({33}));
    Avvia();
    EXPECT_EQ(Leggi(Prog("imuold.dat")), "copia precedente\r\n");
    // An existing imuold.dat is kept, and the backup goes to imuold1.dat instead.
    EXPECT_EQ(Leggi(Prog("imuold1.dat")), Righe({33}));
    EXPECT_EQ(finta.UltimoMessaggio(), "Aggiornamento dati archivio completato.");
}

TEST_F(CorniceProva, NessunaDomandaSenzaRigheVecchie) {
    // Lines of this kind alone do not count as old: no question, no backup, no change.
    Scrivi(Prog("imu.dat"), Righe({34, 34}));
    Avvia();
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_EQ(Leggi(Prog("imu.dat")), Righe({34, 34}));
    EXPECT_FALSE(QFile::exists(Prog("imuold.dat")));
}

TEST_F(CorniceProva, ArchivioMancanteNessunFile) {
    Avvia();
    EXPECT_TRUE(finta.messaggi.empty());
    // A missing archive is not created by the start.
    EXPECT_FALSE(QFile::exists(Prog("imu.dat")));
}

TEST_F(CorniceProva, ErroreDuranteIlCaricamento) {
    auto opzioni = Opzioni();
    bool splashDuranteErrore = false;
    opzioni.primaDelCalcolo = [&] {
        splashDuranteErrore = SplashAperto();
        // An error of the program's own kind thrown while the splash is up; its text and number
        // make up the box, as "Risorsa non trovata - 326".
        throw ErroreApplicazione("Risorsa non trovata", 326);
    };
    EXPECT_FALSE(Modulo1::Main(opzioni));
    EXPECT_TRUE(splashDuranteErrore);
    EXPECT_FALSE(SplashAperto());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo, "Risorsa non trovata - 326");
    EXPECT_EQ(finta.messaggi[0].titolo, "Errore durante il caricamento dell'applicazione");
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
    EXPECT_EQ(finta.messaggi[0].pulsanti, Pulsanti::Ok);
    EXPECT_FALSE(Modulo1::Caricata<MainForm>());
    // The process ends: the municipality list it wrote goes with it.
    EXPECT_FALSE(QFile::exists(Temp("codfis.imu")));
}

// A failed upgrade says so and ends the program with an error.
// An error that is not the program's own is told in Italian, never in the library's English
// words; a system error keeps its number.
TEST_F(CorniceProva, UnErroreEstraneoDuranteIlCaricamentoSiDiceInItaliano) {
    struct Caso {
        const char* nome;
        std::function<void()> lancia;
        QString testo;
        const char* inglese;
    };
    // Each case gives the throw, the expected Italian text and an English fragment that must not
    // appear. Only the system error keeps its code, so ENOSPC gives "Disco pieno - " followed by
    // that number; the other cases show 0.
    const Caso casi[] = {
        {"memoria", [] { throw std::bad_alloc(); }, "Memoria insufficiente - 0", "bad_alloc"},
        {"errore di sistema",
         [] { throw std::system_error(ENOSPC, std::generic_category(), "write failed"); },
         QStringLiteral("Disco pieno - %1").arg(ENOSPC), "write failed"},
        {"errore della libreria", [] { throw std::out_of_range("vector::_M_range_check"); },
         "Errore interno del programma - 0", "vector"},
        {"non un'eccezione della libreria", [] { throw 42; }, "Errore interno del programma - 0",
         "42"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // No instance is released between cases. A failed start must leave the lock free, or the
        // next case would end as a silent second instance with no box.
        finta.messaggi.clear();
        auto opzioni = Opzioni();
        opzioni.primaDelCalcolo = caso.lancia;
        const auto esito = Modulo1::Main(opzioni);
        EXPECT_FALSE(esito);
        EXPECT_FALSE(SplashAperto());
        ASSERT_EQ(finta.messaggi.size(), 1u);
        EXPECT_EQ(finta.messaggi[0].testo, caso.testo);
        EXPECT_FALSE(finta.messaggi[0].testo.contains(QLatin1String(caso.inglese)));
        EXPECT_EQ(finta.messaggi[0].titolo, "Errore durante il caricamento dell'applicazione");
        EXPECT_FALSE(Modulo1::Caricata<MainForm>());
    }
}

// A failure in any step, from the lock to the first window, out of memory or of a kind the program
// does not know, is told in the start-up error message and ends with status 1. Nothing of the
// start stays: no window, splash or hourglass, no municipality list, the lock empty and free, and
// the next start comes up.
TEST_F(CorniceProva, UnErroreInOgniPassoDellAvvioSiDiceEFinisceConStato1) {
    using Modulo1::PassoAvvio;
    const struct Passo {
        const char* nome;
        PassoAvvio passo;
        bool altraIstanza = false;  // another instance runs, its lock held, its files written
    } passi[] = {
        {"istanza", PassoAvvio::Istanza},
        {"istanza, con un'altra istanza aperta", PassoAvvio::Istanza, true},
        {"schermo", PassoAvvio::Schermo},
        {"manutenzione", PassoAvvio::Manutenzione},
        {"aggiornamento", PassoAvvio::Aggiornamento},
        {"conferma", PassoAvvio::Conferma},
        {"comuni", PassoAvvio::Comuni},
        {"splash", PassoAvvio::Splash},
        {"calcolo", PassoAvvio::Calcolo},
        {"finestre", PassoAvvio::Finestre},
    };
    const struct Guasto {
        const char* nome;
        std::function<void()> lancia;
        QString testo;
    } guasti[] = {
        {"memoria", [] { throw std::bad_alloc(); }, "Memoria insufficiente - 0"},
        {"errore della libreria", [] { throw std::runtime_error("basic_string::_M_create"); },
         "Errore interno del programma - 0"},
        {"non un'eccezione della libreria", [] { throw 42; }, "Errore interno del programma - 0"},
    };
    const QByteArray blocco = QFile::encodeName(Prog("fiscorama.lock"));
    // What another instance wrote into the lock: its pid, then two more lines. After a failed
    // start it must still read the same.
    const QByteArray titolare = QByteArray::number(::getpid()) + "\nfiscorama\naltro\n";
    // Files in the temporary folder that belong to the other instance; a failing start must
    // neither remove nor rewrite them.
    const char* const suoiFile[] = {"codfis.imu", "fiscorama.pdf", "imuguida.htm", "catasto.csv"};
    // Each of the 10 steps is paired with each of the 3 faults: 30 failing starts, each followed
    // by a good one.
    for (const Passo& p : passi) {
        for (const Guasto& g : guasti) {
            SCOPED_TRACE(std::string(p.nome) + ", " + g.nome);
            finta.messaggi.clear();
            int altra = -1;
            if (p.altraIstanza) {
                Scrivi(Prog("fiscorama.lock"), titolare);
                altra = ::open(blocco.constData(), O_RDONLY | O_CLOEXEC);
                ASSERT_EQ(::flock(altra, LOCK_EX | LOCK_NB), 0);
                for (const char* nome : suoiFile) Scrivi(Temp(nome), "dell'altra istanza");
            }
            auto opzioni = Opzioni();
            // Called by Main at each step, this throws only at the step under test; the earlier
            // steps run normally.
            opzioni.passo = [&](PassoAvvio passo) {
                if (passo == p.passo) g.lancia();
            };
            const auto esito = Modulo1::Main(opzioni);
            EXPECT_FALSE(esito.avviato);
            EXPECT_EQ(esito.stato, 1);
            ASSERT_EQ(finta.messaggi.size(), 1u);
            EXPECT_EQ(finta.messaggi[0].testo, g.testo);
            EXPECT_EQ(finta.messaggi[0].titolo, "Errore durante il caricamento dell'applicazione");
            EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
            EXPECT_EQ(finta.messaggi[0].pulsanti, Pulsanti::Ok);
            EXPECT_FALSE(Modulo1::Caricata<Principale>());
            EXPECT_FALSE(Modulo1::Caricata<MainForm>());
            EXPECT_FALSE(SplashAperto());
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            if (p.altraIstanza) {
                // The other instance's files, lock and flock are as it left them.
                for (const char* nome : suoiFile)
                    EXPECT_EQ(Leggi(Temp(nome)), "dell'altra istanza") << nome;
                EXPECT_EQ(Leggi(Prog("fiscorama.lock")), titolare);
                const int fd = ::open(blocco.constData(), O_RDONLY | O_CLOEXEC);
                EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
                EXPECT_EQ(errno, EWOULDBLOCK);
                ::close(fd);
                // It ends as an instance does.
                for (const char* nome : suoiFile) QFile::remove(Temp(nome));
                Scrivi(Prog("fiscorama.lock"), "");
                ::close(altra);
            } else {
                EXPECT_FALSE(QFile::exists(Temp("codfis.imu")));
                const int fd = ::open(blocco.constData(), O_RDONLY | O_CLOEXEC);
                // A failure at the Istanza step with no other instance may come before the lock
                // file exists, so it is checked only when it can be opened. Any lock that exists
                // must be empty (its end at offset 0) and lockable.
                if (p.passo != PassoAvvio::Istanza || fd >= 0) {
                    ASSERT_GE(fd, 0);
                    EXPECT_EQ(::lseek(fd, 0, SEEK_END), 0);
                    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
                    ::close(fd);
                }
            }

            EXPECT_TRUE(Modulo1::Main(Opzioni()));
            // Still one box, the one from the failed start: the good start adds none.
            EXPECT_EQ(finta.messaggi.size(), 1u);
            // The good start is undone so that the next pairing starts from nothing. The list is
            // removed because the next failure checks that it is absent.
            Modulo1::ScaricaFinestre();
            Modulo1::RilasciaIstanzaUnica();
            QFile::remove(Temp("codfis.imu"));
        }
    }
}

TEST_F(CorniceProva, DueIstanzeConCartelleTemporaneeDiverseNonConvivono) {
    Avvia();
    // The second instance of the same user, started with another TMPDIR.
    QTemporaryDir altra;
    // Same program folder, another temporary folder: the lock lives in the program folder, so the
    // second start still sees the first.
    Modulo1::ImpostaCartelleDiProva(programma.path(), altra.path());
    EXPECT_FALSE(Modulo1::Main(Opzioni()));
    EXPECT_FALSE(QFile::exists(altra.filePath("codfis.imu")));
}

TEST_F(CorniceProva, UnLimiteDiDimensioneNonChiudeIlProgramma) {
    // SIGXFSZ is first set back to its default, which ends the process. The start must leave it
    // ignored, so that writing past a file-size limit fails the write instead of killing the
    // program.
    std::signal(SIGXFSZ, SIG_DFL);
    Avvia();
    struct sigaction azione {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &azione), 0);
    EXPECT_EQ(azione.sa_handler, SIG_IGN);
}

TEST_F(CorniceProva, UnaRigaInterrottaEMessaDaParteEAnnunciataUnaVolta) {
    const QByteArray intere = Righe({34, 34});
    // The last line lacks its CR LF, as a write cut short would leave it.
    Scrivi(Prog("imu.dat"), intere + "ROSSI MARIO;1;2;3");
    Avvia();
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
    EXPECT_TRUE(finta.messaggi[0].testo.contains("imu.dat.scarto"))
        << finta.UltimoMessaggio().toStdString();
    EXPECT_EQ(Leggi(Prog("imu.dat")), intere);
    // The cut line goes to imu.dat.scarto with its CR LF added, and the archive keeps only the
    // whole lines. One warning box names the file.
    EXPECT_EQ(Leggi(Prog("imu.dat.scarto")), "ROSSI MARIO;1;2;3\r\n");
    EXPECT_EQ(Modulo1::Form<MainForm>().Combo1->count(), 1);

    Modulo1::ScaricaFinestre();
    Modulo1::RilasciaIstanzaUnica();
    Avvia();
    // The second start finds nothing to set aside, so the total stays at one box.
    EXPECT_EQ(finta.messaggi.size(), 1u);
}

TEST_F(CorniceProva, UnAggiornamentoInterrottoTraLeDueRinominazioniVieneCompletato) {
    // An upgrade interrupted between its two renames: the old archive has its backup name, the
    // new one is still under its temporary name.
    const QByteArray vecchio = Righe({33, 34});
    QByteArray nuovo = vecchio;
    nuovo.replace("\r\n", ";\r\n");
    Scrivi(Prog("imuold.dat"), vecchio);
    Scrivi(Prog("imu.dat.aggiornamento"), nuovo);
    Avvia();
    // The start completes the interrupted upgrade without asking or telling.
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_EQ(Leggi(Prog("imu.dat")), nuovo);
    EXPECT_EQ(Leggi(Prog("imuold.dat")), vecchio);
    EXPECT_FALSE(QFile::exists(Prog("imu.dat.aggiornamento")));
    EXPECT_EQ(Modulo1::Form<MainForm>().Combo1->count(), 1);
}
