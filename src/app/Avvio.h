#pragma once

#include <QSize>

#include <functional>
#include <optional>

namespace Modulo1 {

// The steps of start-up, in their order.
enum class PassoAvvio {
    Istanza,        // the single-instance lock is taken
    Schermo,        // the screen size is judged
    Manutenzione,   // the data folder is tidied
    Aggiornamento,  // an old archive is upgraded
    Conferma,       // the lock is checked again after the questions
    Comuni,         // the municipality list is written
    Splash,         // the hourglass is on, the splash comes up
    Calcolo,        // the splash on show, the calculation window is loaded
    Finestre,       // the windows on show, the splash goes
};

// What start-up may be given in place of the real screen and clock (tests).
struct OpzioniAvvio {
    int pausaSplash = 2000;                    // milliseconds the splash stays alone on top
    std::function<QSize()> dimensioneSchermo;  // empty: the primary screen, in device pixels
    std::function<void()> primaDelCalcolo;     // runs inside the trapped steps, splash on show
    std::function<void(PassoAvvio)> passo;     // runs as each step begins, inside the trap
};

// How start-up ended: true when the main window is on screen and the event loop should run;
// otherwise the process ends now, with `stato` as its exit status.
struct EsitoAvvio {
    bool avviato = false;
    int stato = 0;
    explicit operator bool() const { return avviato; }
};

// The start-up: one instance only, no 640x480 screen, the archive upgrade, the municipality
// list, then the splash and the calculation window. Every step runs under one error trap: an
// error, out of memory included, is told in the start-up error message, the files of the start
// are removed, the lock is given up, and the process ends with status 1. A close of the main window
// handled while it is being shown ends the program as that close does later: status 0, the lock
// given up.
EsitoAvvio Main(const OpzioniAvvio& opzioni = {});

// The upgrade of an old "imu.dat"; nothing when start-up goes on, else how it ends: the user
// declined (status 0), the upgrade failed (status 1), or the lock was lost while the question was
// open and another start holds it (a second instance). Nothing is written after the question
// until the lock's path is known to name the file this instance holds.
std::optional<EsitoAvvio> AggiornaArchivio();

// Splash and first display of the calculation window. An error leaves neither the splash nor the
// hourglass on screen and goes on to the caller (Main's trap).
void AvvioApplicazione(const OpzioniAvvio& opzioni = {});

// Discards the windows still loaded without running their close events.
void ScaricaFinestre();

}  // namespace Modulo1
