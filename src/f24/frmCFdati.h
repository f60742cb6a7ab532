#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Calcolo Codice Fiscale": the tax code of a person from surname, first name, birth date, sex
// and birthplace. Opened from the tools window (main window hidden) or from the F24 window (that
// window hidden, CFdaF24 set); "Chiudi" puts the code on the clipboard and goes back to the
// window that opened it, handing the data back to the F24 window. Loading it fills the
// municipality table, unloading it empties the table.
class frmCFdati : public QWidget {
    Q_OBJECT
  public:
    // The shared instance, loaded when first asked for.
    static frmCFdati* Carica();
    // Loads the shared instance if needed and shows it (not modal).
    static frmCFdati* Mostra();

    // "Calcola Codice Fiscale": the checks, then the code and the province.
    void cmdCF_Click();
    // The return button: closes the window, which hands the data back (closeEvent).
    void cmdReturn_Click();

    QGroupBox* FrameCF;
    QLineEdit* txtCognome;
    QLineEdit* txtNome;
    QLineEdit* txtData;
    QLineEdit* txtSesso;
    QLineEdit* txtComuneNascita;
    QLabel* lblProv;
    QPushButton* cmdCF;
    QLineEdit* txtCF;
    QPushButton* cmdReturn;

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    frmCFdati();
    bool ControllaDati();

    bool chiusa_ = false;
};
