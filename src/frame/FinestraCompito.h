#pragma once

#include <QWidget>

// A task window: lives in the main window's central area, fills it, has no frame or close box
// of its own, and only one is in front at a time. Creating one loads the main window first.
// Subclasses are created through Modulo1::Form<T>() and discarded through Modulo1::Scarica<T>().
class FinestraCompito : public QWidget {
    Q_OBJECT
  public:
    // nomeClasse becomes the objectName, didascalia the window's caption.
    FinestraCompito(const QString& nomeClasse, const QString& didascalia);

    // Puts the window in front in the main window and shows the main window.
    void Show();
};

// The main window's side of a task window, provided by the program's shell, which stands above
// every window: the first call loads the main window.
namespace Modulo1 {

// Joins the window to the main window's central area.
void OspitaNellaPrincipale(FinestraCompito* finestra);
// Puts the window in front there and shows the main window.
void MostraNellaPrincipale(FinestraCompito* finestra);

}  // namespace Modulo1
