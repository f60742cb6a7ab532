#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The tax-code calculator window, opened from the tools window with the main window hidden.
// One shared instance; loading it fills the municipality table, "Chiudi" puts the code shown on
// the clipboard, unloads the window and shows the main window again.
class frmCFdati : public QWidget {
  public:
    // Loads the shared instance if needed and shows it (not modal).
    static frmCFdati* Mostra();
    static frmCFdati* Istanza();

    QLineEdit* txtCodiceFiscale;
    QPushButton* cmdChiudi;

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    frmCFdati();
};
