#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// The table of the IMU tax codes for the F24 form ("Codici tributi IMU per il modello F24"),
// shown modal; built afresh at each opening.
class frmTributi : public QDialog {
  public:
    explicit frmTributi(QWidget* parent = nullptr);

    // Shows the table and returns when "Chiudi" closes it.
    static void MostraModale(QWidget* parent = nullptr);

    QListWidget* List1;     // code, tab, description; the code as item data
    QPushButton* Command2;  // "Chiudi"

  protected:
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    void CaricaCodiciTributo();
};
