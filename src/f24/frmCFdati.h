#pragma once

#include <QString>
#include <QWidget>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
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

    // "Calcola Codice Fiscale": the checks, then the code and the province. A birthplace that
    // several towns bear takes the town chosen in lstComuni, or the only one in the province
    // lblProv holds for it; otherwise nothing is computed and lstComuni lists them to choose from.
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
    // The towns of a birthplace that several bear, "NAME (PR) CODE", shown under the caption
    // lblOmonimi only while the user is to choose one.
    QLabel* lblOmonimi;
    QListWidget* lstComuni;

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    frmCFdati();
    bool ControllaDati();
    // The town of a birthplace that several bear: the one chosen in the list, else the only one
    // in the province lblProv holds for this birthplace.
    std::optional<std::size_t> ComuneDelLuogo(const std::vector<std::size_t>& comuni) const;
    void Componi(const QString& codiceLuogo);
    void LuogoCambiato(const QString& testo);

    bool chiusa_ = false;
    // The birthplace as the list spells it, so a change of case or of blanks is no new place.
    std::string luogo_;
    // What lblProv held when the birthplace last changed: that province is another place's.
    std::optional<QString> provinciaAltrui_;
};
