/*
 * Builds the main window: a stacked central area that holds task windows, a status bar redrawn by
 * a one-second timer and whenever the window is activated, and a tool bar that clsCoolbar draws on
 * a SuperficieBarra. Input on the bar surface is forwarded to the coolbar; only mouse-up yields a
 * button number, which Comando hands to AzioneDelComando and then carries out: exit, print, help,
 * closing task windows, showing one, setting FormAttiva, greying the Stampa button. Task windows
 * join the area hidden through OspitaCompito and enter the stack the first time MostraCompito
 * shows them. Esci and closing the window both run the two clean-up steps around the end of the
 * window.
 */
#include "app/Principale.h"

#include "app/About.h"
#include "app/ComandiPrincipale.h"
#include "app/Strumenti.h"
#include "archives/Archivio.h"
#include "archives/Immobili.h"
#include "calculation/MainForm.h"
#include "frame/DataLunga.h"
#include "frame/FileTemporanei.h"
#include "frame/FinestraCompito.h"
#include "frame/FinestraPrincipale.h"
#include "frame/FormAttiva.h"
#include "frame/ImmaginiProgramma.h"
#include "frame/Interazione.h"
#include "frame/IstanzaForm.h"
#include "frame/Risorse.h"
#include "frame/SuperficieBarra.h"
#include "frame/Versione.h"
#include "frame/frmToolTip.h"
#include "frame/modCloseBtn.h"
#include "latepayment/Ravvedimento.h"
#include "totals/Verifica.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTimer>

#include <array>

namespace {

// Caption and tip of the ten buttons, in the order they are added.
constexpr std::array<std::pair<const char*, const char*>, 10> kPulsanti = {{
    {"Fiscorama", "Calcola valore IMU"},
    {"Totali", "Totali per utente"},
    {"Archivio", "Archivio dati"},
    {"Catasto", "Dati catastali"},
    {"Stampa", "Stampa Fiscorama"},
    {"Ravvedimento", "Ravvedimento operoso"},
    {"Strumenti", "Strumenti di utilità e backup"},
    {"Guida", "Guida in linea del programma"},
    {"Info", "Informazioni sul programma"},
    {"Esci", "Uscita dal programma"},
}};

// Stampa is the fifth entry of kPulsanti; this is the number given to EnableButton to enable or
// grey it.
constexpr int kStampa = 5;
// 11385 x 9870 twips.
constexpr int kLarghezzaIniziale = 759;
// At 15 twips per pixel: 11385 / 15 = 759 and 9870 / 15 = 658.
constexpr int kAltezzaIniziale = 658;

}  // namespace

std::function<void()>& Principale::FineProcesso() {
    // One function object for the whole process; by default it leaves the event loop with code 0,
    // and a replacement stays in force for later calls.
    static std::function<void()> fine = [] { QCoreApplication::exit(0); };
    return fine;
}

Principale::Principale() {
    setObjectName(QStringLiteral("Principale"));
    // The window is deleted once closed, so the destructor runs and clears any tip still showing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(
        QStringLiteral("Fiscorama - Versione %1.%2").arg(Versione::Maggiore).arg(Versione::Minore));
    setWindowIcon(ImmaginiProgramma::IconaProgramma());
    Modulo1::ImpostaFinestraPrincipale(this);

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("AreaCompiti"));
    area->setAutoFillBackground(true);
    QPalette tavolozza = area->palette();
    tavolozza.setColor(QPalette::Window, tavolozza.color(QPalette::Dark));
    area->setPalette(tavolozza);
    // The layout belongs to the area and shows one task window at a time.
    compiti_ = new QStackedLayout(area);
    compiti_->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(area);

    // Status bar.
    StatBar = new QStatusBar(this);
    StatBar->setObjectName(QStringLiteral("StatBar"));
    StatBar->setSizeGripEnabled(false);
    StatBar->setFixedHeight(26);
    StatBar->setAutoFillBackground(true);
    QPalette grigio = StatBar->palette();
    grigio.setColor(QPalette::Window, QColor(192, 192, 192));
    StatBar->setPalette(grigio);
    setStatusBar(StatBar);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // Redrawing every second lets the date pane change soon after midnight without any other
    // trigger.
    connect(Timer1, &QTimer::timeout, this, &Principale::UpDateStat);
    // The status-bar drawer gets its parent before Create, and its icons only after it.
    barraStato_.Parent(StatBar);
    barraStato_.Create();
    barraStato_.SetIcon(0, 1);
    barraStato_.SetIcon(1, 2);
    Timer1->start();

    CreaBarraComandi();
    modCloseBtn::EnableMaxButton(this, false);
    // The width is the larger of 759 and what the coolbar gives as the left edge at its button
    // count plus one button width plus 12, so a bar wider than the default widens the window; the
    // height is always 658.
    resize(std::max(kLarghezzaIniziale, coolbar_.SinistraPulsante(coolbar_.NumeroPulsanti()) +
                                            coolbar_.LarghezzaPulsante() + 12),
           kAltezzaIniziale);
}

// A tip still showing goes with the window.
Principale::~Principale() {
    frmToolTip::CambiaDidascalia(QString(), QPoint());
}

void Principale::CreaBarraComandi() {
    picCoolBar = new SuperficieBarra(this);
    setMenuWidget(picCoolBar);
    timerCoolBar = new QTimer(this);
    timerCoolBar->setObjectName(QStringLiteral("timerCoolBar"));
    // The environment wraps the surface and the timer and must exist before coolbar_.Create, which
    // takes it.
    ambienteCoolbar_ = std::make_unique<AmbienteCoolbarQt>(picCoolBar, timerCoolBar);

    coolbar_.Create(*ambienteCoolbar_, *picCoolBar,
                    ImmaginiProgramma::InRgb(ImmaginiProgramma::StrisciaPulsanti()));
    // Buttons are added in kPulsanti order, and that order gives the numbers Comando receives.
    for (const auto& [didascalia, suggerimento] : kPulsanti)
        coolbar_.AddButton(didascalia, suggerimento);
    coolbar_.AddBar(3);
    coolbar_.AddBar(6);
    coolbar_.AddBar(10);
    coolbar_.ShowText(true);
    coolbar_.SetBitmapSize(25, 25);
    coolbar_.Refresh();

    // Every surface event is forwarded to the coolbar; only mouse-up returns a command.
    connect(timerCoolBar, &QTimer::timeout, this, [this] { coolbar_.TimerEvent(); });
    connect(picCoolBar, &SuperficieBarra::Ridimensionata, this, [this] { coolbar_.ResizeEvent(); });
    connect(picCoolBar, &SuperficieBarra::KeyDown, this, [this] { coolbar_.KeyDownEvent(); });
    connect(picCoolBar, &SuperficieBarra::KeyUp, this, [this] { coolbar_.KeyUpEvent(); });
    connect(picCoolBar, &SuperficieBarra::MouseDown, this,
            [this](int b, int s, double x, double y) { coolbar_.MouseDownEvent(b, s, x, y); });
    connect(picCoolBar, &SuperficieBarra::MouseMove, this,
            [this](int b, int s, double x, double y) { coolbar_.MouseMoveEvent(b, s, x, y); });
    connect(picCoolBar, &SuperficieBarra::MouseUp, this, [this](int b, int s, double x, double y) {
        // The button number released on, passed straight on; per the header, 0 does nothing in
        // Comando.
        Comando(coolbar_.MouseUpEvent(b, s, x, y));
    });
}

// ---- task windows ----------------------------------------------------------------------------

// A window joins the area hidden, and enters the stack when it is shown: so its controls, made
// after this, appear with it.
void Principale::OspitaCompito(FinestraCompito* finestra) {
    // Reparented as a plain child widget of the central area, not as a separate top-level window.
    finestra->setParent(centralWidget(), Qt::Widget);
    finestra->hide();
}

// The first control of the window's tab order that can take the focus, or nullptr.
static QWidget* PrimoControllo(QWidget* finestra) {
    // Walks the focus chain from the window until it comes back round or ends, taking only
    // descendants that accept Tab focus, are enabled and are visible inside the window, so
    // controls on hidden pages are skipped.
    for (QWidget* w = finestra->nextInFocusChain(); w && w != finestra; w = w->nextInFocusChain())
        if (finestra->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(finestra))
            return w;
    return nullptr;
}

void Principale::MostraCompito(FinestraCompito* finestra) {
    // Added to the stack only once, however many times it is shown.
    if (compiti_->indexOf(finestra) < 0) compiti_->addWidget(finestra);
    compiti_->setCurrentWidget(finestra);
    // Sized to the whole central area explicitly, before it is shown.
    finestra->setGeometry(centralWidget()->rect());
    finestra->show();
    // A window just put in front has its first field ready, so the first keys typed reach it.
    if (!finestra->isAncestorOf(focusWidget()))
        if (QWidget* primo = PrimoControllo(finestra)) primo->setFocus(Qt::OtherFocusReason);
    // Centred on the primary screen only at the first show, so a position the user picks later is
    // kept.
    if (!giaMostrata_) {
        giaMostrata_ = true;
        // With no primary screen the window is shown where it already is.
        if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
            QRect cornice = frameGeometry();
            cornice.moveCenter(schermo->availableGeometry().center());
            move(cornice.topLeft());
        }
    }
    // The main window is shown after the task window is in place, so it appears with the task
    // already in front.
    show();
}

void Principale::Chiudi() {
    Modulo1::Scarica<MainForm>();
    Modulo1::Scarica<Verifica>();
    Modulo1::Scarica<Archivio>();
    Modulo1::Scarica<About>();
    Modulo1::Scarica<Immobili>();
    Modulo1::Scarica<Strumenti>();
    Modulo1::Scarica<Ravvedimento>();
}

// ---- commands --------------------------------------------------------------------------------

void Principale::Comando(int numero) {
    using Modulo1::FinestraCompitoId;
    const Modulo1::AzioneComando azione = Modulo1::AzioneDelComando(numero);
    if (azione.esci) {
        // Esci runs the same two clean-up steps as closeEvent, but ends the process through
        // FineProcesso instead of closing the window.
        Modulo1::PuliziaRichiestaChiusura();
        Modulo1::PuliziaDopoChiusura();
        FineProcesso()();
        return;
    }
    if (azione.stampa) {
        // Printing returns at once: no other field of the action is applied.
        Stampa();
        return;
    }
    // Help does not return, so the rest of the action is still carried out.
    if (azione.guida) Modulo1::ApriPaginaHtml(QStringLiteral("imuguida.htm"), 106);
    // Task windows are discarded before the switch, so the one shown next is created afresh.
    if (azione.chiudiCompiti) Chiudi();
    switch (azione.mostra) {
        case FinestraCompitoId::MainForm:
            Modulo1::Form<MainForm>().Show();
            break;
        case FinestraCompitoId::Verifica:
            Modulo1::Form<Verifica>().Show();
            break;
        case FinestraCompitoId::Archivio:
            Modulo1::Form<Archivio>().Show();
            break;
        case FinestraCompitoId::Immobili:
            Modulo1::Form<Immobili>().Show();
            break;
        case FinestraCompitoId::Ravvedimento:
            Modulo1::Form<Ravvedimento>().Show();
            break;
        case FinestraCompitoId::Strumenti:
            Modulo1::Form<Strumenti>().Show();
            break;
        case FinestraCompitoId::About:
            Modulo1::Form<About>().Show();
            break;
        case FinestraCompitoId::Nessuna:
            break;
    }
    // Each optional field is applied only when the action sets it.
    if (azione.formAttiva) Modulo1::FormAttiva = static_cast<std::int16_t>(*azione.formAttiva);
    if (azione.stampaAbilitata) coolbar_.EnableButton(kStampa, *azione.stampaAbilitata);
    if (azione.spegniSuggerimenti) coolbar_.ShowToolTips(false);
}

// ---- status bar ------------------------------------------------------------------------------

void Principale::UpDateStat() {
    // Ten blanks indent each pane's text.
    const QString rientro(10, QLatin1Char(' '));
    barraStato_.DrawTextPic(0, rientro + QStringLiteral("Fiscorama"), 0);
    barraStato_.DrawTextPic(1, rientro + Modulo1::DataLungaMaiuscola(interazione().Oggi()), 1);
}

// ---- events ----------------------------------------------------------------------------------

bool Principale::event(QEvent* evento) {
    // Redrawn on activation as well, so the date is current without waiting for the next tick.
    if (evento->type() == QEvent::WindowActivate) UpDateStat();
    return QMainWindow::event(evento);
}

void Principale::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    // Base handling comes first, so the coolbar is redrawn at the new size.
    coolbar_.Refresh();
}

// Closing is never refused and asks nothing: what the task windows hold is dropped. The report
// files and the municipality list go first, the pages and the export once the window is closed.
void Principale::closeEvent(QCloseEvent* evento) {
    Modulo1::PuliziaRichiestaChiusura();
    evento->accept();
    QMainWindow::closeEvent(evento);
    Modulo1::PuliziaDopoChiusura();
}
