#pragma once

// The program's own main, run in a child process as the user launches it, on the offscreen
// platform, with a data folder and a temporary folder of the test's own.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QString>

#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

// The program's main, built into the test under this name.
int ProgrammaPrincipale(int argc, char** argv);

namespace ProgrammaInFiglio {

// A run that has not ended by then hangs: the alarm ends it, and the test fails.
constexpr unsigned kSecondi = 60;

// The program's main as its own process runs it: an exception that leaves it ends the process.
inline int Programma() noexcept {
    char nome[] = "fiscorama";
    char* argv[] = {nome, nullptr};
    return ProgrammaPrincipale(1, argv);
}

// The exit status of the program run with `dati` as the user's data home and `temp` as TMPDIR,
// `routine` run as the application is made (to act as the user); `prepara` runs first in the
// child, and its false ends the child with 99. -1 when the program did not end by itself.
template <typename Prepara>
int Esegui(const QString& dati, const QString& temp, QtStartUpFunction routine, Prepara prepara) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(kSecondi);
        ::setenv("XDG_DATA_HOME", QFile::encodeName(dati).constData(), 1);
        ::setenv("TMPDIR", QFile::encodeName(temp).constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!prepara()) ::_exit(99);
        qAddPreRoutine(routine);
        ::_exit(Programma());
    }
    int stato = 0;
    if (pid < 0 || ::waitpid(pid, &stato, 0) != pid || !WIFEXITED(stato)) return -1;
    return WEXITSTATUS(stato);
}

inline int Esegui(const QString& dati, const QString& temp, QtStartUpFunction routine) {
    return Esegui(dati, temp, routine, [] { return true; });
}

// In the child: notes the title and the text of the message box on screen, if any, in the file
// `diario`, a line each, and answers it as the user closing it; false when none is on screen.
inline bool AnnotaERispondi(const QString& diario) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    QFile file(diario);
    if (file.open(QIODevice::Append))
        file.write(
            (box->windowTitle() + QLatin1Char('\n') + box->text() + QLatin1Char('\n')).toUtf8());
    box->accept();
    return true;
}

}  // namespace ProgrammaInFiglio
