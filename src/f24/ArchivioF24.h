#pragma once

#include "f24/ArchivioDatiF24.h"
#include "frame/clsListBox.h"

#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// "Archivio dati F24": the payers saved from the F24 window, loaded back into it or deleted. It
// lives between the F24 window's "Carica dati" and its own "Chiudi" or load, while the F24
// window waits hidden: closing without a choice brings that window back as it was, a chosen record
// fills the F24 window loaded afresh.
class ArchivioF24 : public QWidget {
    Q_OBJECT
  public:
    static ArchivioF24* Carica();

    // Reads the archive and fills the list, no row selected.
    void CaricaF24();
    void cmdLoad_Click();
    void cmdElimina_Click();
    void cmdExit_Click();

    QLabel* Label1;
    QGroupBox* Frame1;
    QListWidget* lstF24;
    QGroupBox* Frame2;
    QPushButton* cmdExit;
    QPushButton* cmdLoad;
    QPushButton* cmdElimina;

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    ArchivioF24();
    // The line index of the selected row, or -1.
    int RigaSelezionata() const;

    std::unique_ptr<ArchivioDatiF24> archivio_;
    clsListBox colonne_;
    bool chiusa_ = false;
};
