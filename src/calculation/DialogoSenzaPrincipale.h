#pragma once

#include <QDialog>

// A dialog of the calculation window that hides the main window while it is open and shows it
// again when it closes. The main window comes back before the dialog goes, so the program never
// finds itself without a visible window and never ends because a dialog closed.
class DialogoSenzaPrincipale : public QDialog {
    Q_OBJECT
  public:
    explicit DialogoSenzaPrincipale(QWidget* genitore);

    // Hides the main window and shows the dialog, without waiting.
    void Apri();

  protected:
    // Shows the main window, then closes and discards the dialog.
    void Chiudi();
    // What the dialog's own way out does besides closing, for a close asked by the window system
    // or by Escape on a button.
    virtual void AllaChiusuraEsterna() {}

    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

  private:
    bool m_chiusura = false;
};
