#pragma once

#include "frame/FinestraCompito.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

// The information window ("Informazioni"): name, version, description, the embedded law and help
// pages, the ministry's guide, and the maker's site, mail and donation page.
class About : public FinestraCompito {
    Q_OBJECT
  public:
    About();

    QLabel* Image1;                   // the program's icon
    QLabel* Label1;                   // "Versione 6.5.0"
    std::array<QLabel*, 8> Label2{};  // description lines; 5 mail and 6 site are links
    QLabel* Image2;                   // the user guide
    QGroupBox* Frame1;                // "Riferimenti di legge"
    QWidget* Picture1;
    std::array<QPushButton*, 5> Command1{};
    QGroupBox* Frame4;  // "Donazione"
    QLabel* Label6;
    QLabel* Image3;  // the donation button

  protected:
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void Command1_Click(int indice);
    void Label2_Click(int indice);
    void Disponi();
};
