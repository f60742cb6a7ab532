// A close that reaches the program's windows while the start-up can handle events: the program
// either ends cleanly, as a close of its main window ends it later, or comes up with the main
// window on screen. Never a process with no window and the lock held.
#include "CorniceProva.h"

#include "app/Splash.h"
#include "calculation/MainForm.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>

#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using Modulo1::PassoAvvio;

enum class Esito { Avviato, Finito };

// A close as the window manager asks it (the title-bar close, Alt+F4), sent to every window of the
// program on screen.
void ChiudiQuelleInVista() {
    std::vector<QPointer<QWindow>> finestre;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle()) finestre.emplace_back(w->windowHandle());
    for (const QPointer<QWindow>& f : finestre)
        if (f) f->close();
}

// Sends the window manager's close to the window named `nome` as soon as it or a control in it
// gets an event of type `tipo`; the close arrives among the events handled next, as one from
// outside does.
class ChiusuraAl : public QObject {
  public:
    ChiusuraAl(const char* nome, QEvent::Type tipo) : nome_(QLatin1String(nome)), tipo_(tipo) {
        qApp->installEventFilter(this);
    }
    ~ChiusuraAl() override { qApp->removeEventFilter(this); }

    int inviate = 0;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        auto* w = qobject_cast<QWidget*>(oggetto);
        if (inviate == 0 && w && w->window()->objectName() == nome_ && evento->type() == tipo_ &&
            w->window()->windowHandle()) {
            ++inviate;
            QWindow* finestra = w->window()->windowHandle();
            QMetaObject::invokeMethod(
                finestra, [finestra] { finestra->close(); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    QString nome_;
    QEvent::Type tipo_;
};

class AvvioChiusura : public CorniceProva {
  protected:
    bool BloccoLibero() {
        const int fd = ::open(QFile::encodeName(Prog("fiscorama.lock")).constData(), O_RDONLY);
        if (fd < 0) return false;
        const bool libero = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return libero;
    }

    // The names of the program's top-level windows still alive, on screen or not.
    static QStringList FinestreVive() {
        QStringList nomi;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Principale*>(w) || qobject_cast<Splash*>(w) ||
                qobject_cast<MainForm*>(w))
                nomi << w->objectName() + (w->isVisible() ? "" : " (nascosta)");
        return nomi;
    }

    // What the start-up left, as the process would go on from there: an ended start holds
    // nothing, a started one has its main window on screen with the calculation in front.
    void Controlla(const Modulo1::EsitoAvvio& esito, Esito atteso) {
        EXPECT_TRUE(finta.messaggi.empty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (atteso == Esito::Finito) {
            EXPECT_FALSE(esito.avviato);
            EXPECT_EQ(esito.stato, 0);
            EXPECT_EQ(FinestreVive(), QStringList());
            EXPECT_FALSE(Modulo1::Caricata<Principale>());
            EXPECT_FALSE(Modulo1::Caricata<MainForm>());
            EXPECT_FALSE(QFile::exists(Temp("codfis.imu")));
            EXPECT_TRUE(BloccoLibero());
            EXPECT_EQ(Leggi(Prog("fiscorama.lock")), QByteArray());
        } else {
            EXPECT_TRUE(esito.avviato);
            ASSERT_TRUE(Modulo1::Caricata<Principale>());
            EXPECT_TRUE(Modulo1::Form<Principale>().isVisible());
            EXPECT_EQ(InPrimoPiano(), "MainForm");
            EXPECT_EQ(FinestreVive(), QStringList{"Principale"});
            EXPECT_TRUE(QFile::exists(Temp("codfis.imu")));
            EXPECT_FALSE(BloccoLibero());
        }
    }

    // Back to no start at all, and the next start comes up.
    void Riavvia() {
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
        QFile::remove(Temp("codfis.imu"));
        const auto esito = Modulo1::Main(Opzioni());
        EXPECT_TRUE(esito.avviato);
        EXPECT_TRUE(Modulo1::Caricata<Principale>() && Modulo1::Form<Principale>().isVisible());
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
    }
};

}  // namespace

// The window manager closes what is on screen at a step of the start-up, through the step's hook:
// the main window once it is shown, the splash before. Closing the main window ends the program,
// whether the start-up handles events after the close or not; closing the splash does not.
TEST_F(AvvioChiusura, UnaChiusuraInOgniPassoFinisceOLasciaLaFinestraInVista) {
    struct Momento {
        const char* nome;
        std::optional<PassoAvvio> passo;  // none: the hook before the calculation window
    };
    const Momento momenti[] = {
        {"istanza", PassoAvvio::Istanza},
        {"schermo", PassoAvvio::Schermo},
        {"manutenzione", PassoAvvio::Manutenzione},
        {"aggiornamento", PassoAvvio::Aggiornamento},
        {"conferma", PassoAvvio::Conferma},
        {"comuni", PassoAvvio::Comuni},
        {"splash", PassoAvvio::Splash},
        {"prima del calcolo", std::nullopt},
        {"calcolo", PassoAvvio::Calcolo},
        {"finestre", PassoAvvio::Finestre},
    };
    for (const Momento& m : momenti) {
        for (const bool eventi : {false, true}) {
            SCOPED_TRACE(std::string(m.nome) + (eventi ? ", poi gli eventi" : ", e basta"));
            auto opzioni = Opzioni();
            const auto chiudi = [eventi] {
                ChiudiQuelleInVista();
                // A step that handles events now deletes what the close discarded.
                if (eventi) {
                    QCoreApplication::processEvents();
                    QCoreApplication::processEvents();
                }
            };
            if (m.passo) {
                opzioni.passo = [&](PassoAvvio passo) {
                    if (passo == *m.passo) chiudi();
                };
            } else {
                opzioni.primaDelCalcolo = chiudi;
            }
            const auto esito = Modulo1::Main(opzioni);
            Controlla(esito, m.passo == PassoAvvio::Finestre ? Esito::Finito : Esito::Avviato);
            Riavvia();
        }
    }
}

// A close that arrives while the start-up waits for a window to come up and be painted: closing
// the main window ends the program with the clean-up of its close; closing the splash lets the
// start go on to the main window.
TEST_F(AvvioChiusura, UnaChiusuraMentreUnaFinestraVieneMostrata) {
    const struct {
        const char* finestra;
        QEvent::Type evento;
        Esito atteso;
    } casi[] = {
        {"Splash", QEvent::Show, Esito::Avviato},
        {"Splash", QEvent::Paint, Esito::Avviato},
        {"Principale", QEvent::Show, Esito::Finito},
        {"Principale", QEvent::Paint, Esito::Finito},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.finestra) +
                     (caso.evento == QEvent::Show ? ", alla comparsa" : ", al disegno"));
        ChiusuraAl chiusura(caso.finestra, caso.evento);
        const auto esito = Modulo1::Main(Opzioni());
        EXPECT_EQ(chiusura.inviate, 1);
        Controlla(esito, caso.atteso);
        Riavvia();
    }
}
