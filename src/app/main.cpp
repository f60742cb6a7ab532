#include "app/Avvio.h"
#include "app/CollegaPiani.h"
#include "app/InvioSuiPulsanti.h"
#include "app/IstanzaUnica.h"
#include "app/Principale.h"
#include "app/Traduzione.h"
#include "frame/IstanzaForm.h"
#include "frame/TastiAlt.h"
#include "frame/Versione.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fiscorama"));
    QApplication::setApplicationVersion(QString::fromLatin1(Versione::Completa));
    // Dialogs hide the main window: only its own end ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    CaricaTraduzioneItaliana(app);
    Modulo1::InstallaInvioSuiPulsanti(app);
    Modulo1::InstallaTastiAlt(app);
    Modulo1::CollegaPiani();

    // Start-up returns with the main window on screen, or ends the program itself.
    if (const auto esito = Modulo1::Main(); !esito) return esito.stato;
    QObject::connect(&Modulo1::Form<Principale>(), &QObject::destroyed, &app,
                     [] { QCoreApplication::exit(0); });
    const int esito = QApplication::exec();
    Modulo1::ScaricaFinestre();
    // A clean end leaves the lock empty; the kernel frees its flock in any case.
    Modulo1::RilasciaIstanzaUnica();
    return esito;
}
