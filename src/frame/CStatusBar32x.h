#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>

#include <array>

class QWidget;
class ControlloStato;

// The status bar: a strip of two panes inside its container (pane 0 up to x = 200, pane 1 to the
// right end), each painted by the program with a small icon at its left and one line of text.
// The control covers its container at any width.
class CStatusBar32x {
  public:
    CStatusBar32x() = default;
    CStatusBar32x(const CStatusBar32x&) = delete;
    CStatusBar32x& operator=(const CStatusBar32x&) = delete;
    ~CStatusBar32x();

    // The control, or nullptr before Create.
    QWidget* GetStatBarHwnd() const;
    // Keeps icon IconNum (0 the program's, 1 sheet and pencil, 2 window and hourglass) for
    // pane 0, 1 or 2; anything else changes nothing.
    void SetIcon(int Pane, int IconNum);
    void UpdateStatBar(int Pane);
    // Paints pane Pane with its icon and the text; IconNum is not used: the icon is the one
    // SetIcon kept. Any number that is not a pane, or no control, paints nothing.
    void DrawTextPic(int Pane, const QString& strText, int IconNum);
    void Create();
    QWidget* Parent() const { return genitore_; }
    void Parent(QWidget* contenitore) { genitore_ = contenitore; }
    void DestroyStatBar();
    void Resize();
    // Plain text through the control; what DrawTextPic painted in the pane goes.
    void SetStatBarText(int PaneNumber, const QString& StringToAdd);

    // What pane Pane shows, for the tests.
    QString TestoPannello(int Pane) const;
    bool IconaPannello(int Pane) const;

  private:
    QPointer<QWidget> genitore_;
    QPointer<ControlloStato> controllo_;
    std::array<QPixmap, 3> icone_;
};
