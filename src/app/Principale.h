#pragma once

#include "frame/AmbienteCoolbarQt.h"
#include "frame/CStatusBar32x.h"
#include "frame/clsCoolbar.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class FinestraCompito;
class QStackedLayout;
class QStatusBar;
class QTimer;
class SuperficieBarra;

// The main window: the self-drawn tool bar at the top, one task window at a time in the middle,
// the status bar at the bottom. It turns tool-bar clicks into commands and prints the report of
// the task window in front. Reach it with Modulo1::Form<Principale>().
class Principale : public QMainWindow {
    Q_OBJECT
  public:
    Principale();
    ~Principale() override;

    // Closes and discards, in this order, MainForm, Verifica, Archivio, About, Immobili,
    // Strumenti, Ravvedimento; windows that are not open are skipped.
    void Chiudi();
    // Draws the two status panes: the program's name and today's date.
    void UpDateStat();
    // The command of tool-bar button numero (1 to 10), as a click on it runs it; 0 does nothing.
    void Comando(int numero);

    // Task windows: a new one joins the central area (FinestraCompito does it); MostraCompito
    // puts it in front and shows the main window.
    void OspitaCompito(FinestraCompito* finestra);
    void MostraCompito(FinestraCompito* finestra);

    clsCoolbar& Coolbar() { return coolbar_; }
    CStatusBar32x& BarraDiStato() { return barraStato_; }

    // What "Esci" does after the clean-up: ends the process at once. Tests replace it.
    static std::function<void()>& FineProcesso();

    SuperficieBarra* picCoolBar;
    QStatusBar* StatBar;
    QTimer* Timer1;
    QTimer* timerCoolBar;

  protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

  private:
    void CreaBarraComandi();
    void Stampa();
    bool ControllaDatiCalcolo();

    clsCoolbar coolbar_;
    std::unique_ptr<AmbienteCoolbarQt> ambienteCoolbar_;
    CStatusBar32x barraStato_;
    QStackedLayout* compiti_;
    bool giaMostrata_ = false;
};
