#pragma once

#include "frame/FinestraCompito.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

// The tools window: backup and restore of the archives, import of the old cadastral archive,
// the blank forms, the tax-code table, the tax-code calculator and the code search.
class Strumenti : public FinestraCompito {
    Q_OBJECT
  public:
    Strumenti();

    void cmdBackup_Click();
    void cmdRestore_Click();
    void cmdImport_Click();
    void cmdDownloadF24_Click();
    void cmdEsempio_Click();
    void cmdDicIMU_Click();
    void cmdCodiciTributi_Click();
    void cmdCodFis_Click();
    void cmdCodCat_Click();

    // The shadowed title: index 1 green, index 2 its grey shadow (index 0 is not used).
    std::array<QLabel*, 3> Label1{};
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    std::array<QGroupBox*, 4> Frame1{};
    QPushButton* cmdBackup;
    QPushButton* cmdRestore;
    QPushButton* cmdImport;
    QPushButton* cmdDownloadF24;
    QPushButton* cmdEsempio;
    QPushButton* cmdDicIMU;
    QPushButton* cmdCodiciTributi;
    QPushButton* cmdCodFis;
    QPushButton* cmdCodCat;
};
