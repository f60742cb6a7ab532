#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// The table of the IMU tax codes for the F24 form, shown modal.
class frmTributi : public QDialog {
  public:
    explicit frmTributi(QWidget* parent = nullptr);

    // Shows the table and returns when "Chiudi" closes it.
    static void MostraModale(QWidget* parent = nullptr);

    QListWidget* lstTributi;
    QPushButton* cmdChiudi;
};
