#pragma once

#include <QWidget>

#include <functional>

// A task window: lives in the main window's central area, fills it, has no frame or close box
// of its own, and only one is in front at a time. Subclasses are created through
// Modulo1::Form<T>() and discarded through Modulo1::Scarica<T>().
class FinestraCompito : public QWidget {
    Q_OBJECT
  public:
    // nomeClasse becomes the objectName, didascalia the window's caption.
    FinestraCompito(const QString& nomeClasse, const QString& didascalia);

    // Puts the window in front in the main window and shows the main window.
    void Show();

    // The main window's side of task windows. The main window belongs to the program's shell,
    // which stands above every window, so the shell sets both at start-up; until then a task
    // window stands alone, on top of the desktop.
    // Joins a new window to the main window's central area (the first call loads the main window).
    static std::function<void(FinestraCompito*)>& Ospita();
    // Puts the window in front there and shows the main window.
    static std::function<void(FinestraCompito*)>& Mostra();
};
