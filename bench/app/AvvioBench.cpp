// The program's start over an archive of distinct names (100,000 records by default: as many
// entries in each of the calculation window's completed boxes), up to the main window, and its
// clean end, as main runs them: the lock, the municipality list, the splash without its pause,
// the calculation window loaded and shown, the windows discarded and the lock given up. Prints
// the time of each half; for a machine-independent count of the whole run, and its peak memory:
//
//   valgrind --tool=callgrind avvio_bench 100000
//   /usr/bin/time -v avvio_bench 100000
//
// (bench/app/misura-avvio runs both and prints the figures.)
//
//   avvio_bench [records]
#include "../ArchivioBench.h"
#include "../InterazioneMuta.h"
#include "app/Avvio.h"
#include "app/IstanzaUnica.h"
#include "app/Principale.h"
#include "frame/Interazione.h"
#include "frame/IstanzaForm.h"

#include <QApplication>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Ms(std::chrono::steady_clock::time_point da) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - da).count();
}

// The start as main runs it, the main window closed as soon as the program waits for the user,
// and the clean end. Not inlined, so callgrind can collect it alone.
[[gnu::noinline]] int AvviaEChiudi() {
    Modulo1::OpzioniAvvio opzioni;
    opzioni.pausaSplash = 0;
    opzioni.dimensioneSchermo = [] { return QSize(1920, 1080); };
    if (!Modulo1::Main(opzioni)) {
        std::printf("the start did not reach the main window\n");
        return 1;
    }
    QObject::connect(&Modulo1::Form<Principale>(), &QObject::destroyed, qApp,
                     [] { QCoreApplication::exit(0); });
    QTimer::singleShot(0, [] { Modulo1::Form<Principale>().close(); });
    const int esito = QApplication::exec();
    Modulo1::ScaricaFinestre();
    Modulo1::RilasciaIstanzaUnica();
    return esito;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false;qt.qpa.*=false");
    const int record = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InterazioneMuta muta;
    ImpostaInterazione(&muta);
    QTemporaryDir cartella;
    if (!PreparaArchivio(cartella, record)) return 1;

    const auto avvio = std::chrono::steady_clock::now();
    const int esito = AvviaEChiudi();
    std::printf("%d records: started and ended in %.1f ms\n", record, Ms(avvio));
    ImpostaInterazione(nullptr);
    return esito;
}
