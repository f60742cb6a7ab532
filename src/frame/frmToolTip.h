#pragma once

#include <QWidget>

class QLabel;

// The tool bar's tip: a small light-yellow window without title bar that never takes the focus
// or the pointer. It exists only while a tip is shown.
class frmToolTip : public QWidget {
    Q_OBJECT
  public:
    frmToolTip();

    QLabel* lblToolTip;

    // The label's new caption with the window's wished top-left corner on the screen: a blank
    // caption removes the window, any other sizes it to the text, keeps it inside the screen and
    // shows it without activating it.
    static void CambiaDidascalia(const QString& testo, QPoint posizione);

  protected:
    void paintEvent(QPaintEvent* evento) override;
};
