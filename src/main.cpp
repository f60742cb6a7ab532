/*
 * Starts the Qt application: it names the program and its version, loads the Italian translation,
 * shows an empty 1024 by 700 main window and runs the event loop until the last window closes.
 */
#include <QApplication>
#include <QMainWindow>

#include "frame/Traduzione.h"
#include "frame/Versione.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fiscorama"));
    QApplication::setApplicationVersion(QString::fromLatin1(Versione::Completa));
    QApplication::setQuitOnLastWindowClosed(false);
    CaricaTraduzioneItaliana(app);

    QMainWindow finestra;
    finestra.setWindowTitle(QStringLiteral("Fiscorama - Versione %1").arg(QLatin1String(Versione::Breve)));
    finestra.resize(1024, 700);
    finestra.show();
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    return app.exec();
}
