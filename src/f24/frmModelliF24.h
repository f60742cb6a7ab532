#pragma once

#include "frame/clsListBox.h"

#include <QWidget>

#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// "Archivio modelli F24 salvati": the forms made in datiF24, opened in the viewer or deleted one
// by one or all together. Every way out unloads it and shows the main window again.
class frmModelliF24 : public QWidget {
    Q_OBJECT
  public:
    static frmModelliF24* Carica();

    // Lists the FDF files of datiF24, no row selected.
    void CaricaModelli();
    void cmdLoad_Click();
    void cmdElimina_Click();
    void cmdDeleteAll_Click();
    void cmdExit_Click();

    // The FDF files listed, in list order.
    const std::vector<std::string>& File1() const { return file_; }

    QLabel* Label1;
    QGroupBox* Frame1;
    QListWidget* lstF24;
    QGroupBox* Frame2;
    QPushButton* cmdLoad;
    QPushButton* cmdElimina;
    QPushButton* cmdDeleteAll;
    QPushButton* cmdExit;

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    frmModelliF24();
    // Closes the window; its close unloads it, sets the totals window's button and shows the
    // main window.
    void Esci();
    int RigaSelezionata() const;

    std::vector<std::string> file_;
    clsListBox colonne_;
    bool chiusa_ = false;
};
