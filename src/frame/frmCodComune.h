#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The search of a municipality's cadastral code. One shared instance: loading it fills the
// municipality table, unloading it empties the table. Its callers hide the main window before
// they show it; "Chiudi" shows the main window again.
class frmCodComune : public QWidget {
  public:
    // The shared instance, created (and the table loaded) when first asked for.
    static frmCodComune* Carica();

    // "Cerca codice catastale". A name of several towns lists them in lstComuni, and the town
    // chosen there gives the code and the province.
    void Cerca();
    // "Inserisci codice catastale manualmente".
    void InserisciManuale();
    // "Chiudi": hands the code to the calculation window when that window opened the search,
    // unloads the window and shows the main window.
    void Chiudi();

    std::array<QLabel*, 1> Label1{};
    QLineEdit* txtComune;
    QLabel* lblProv;
    QPushButton* Command1;
    QLabel* lblCatasto;
    QPushButton* Command2;
    QPushButton* Command3;
    // The towns of a name that several bear, "NAME (PR) CODE", shown under the caption
    // lblOmonimi only while they are listed.
    QLabel* lblOmonimi;
    QListWidget* lstComuni;

  protected:
    void closeEvent(QCloseEvent* evento) override;

  private:
    frmCodComune();
    void MostraOmonimi(const std::vector<std::size_t>& comuni);
    void NascondiOmonimi();
    void ScegliComune();
};

namespace Modulo1 {

// True from the calculation window's "Cod.Cat" to the search window's "Chiudi".
inline bool CodComuneDaMain = false;

// Where "Chiudi" delivers the code while CodComuneDaMain is True: the calculation window
// installs a receiver that writes it into MainForm.lblCodCat. An empty receiver uninstalls it.
void ImpostaRicevitoreCodComune(std::function<void(const QString& codice)> ricevitore);

// What the calculation window's "Cod.Cat" does: sets CodComuneDaMain, loads the search window,
// copies the municipality into it, hides the main window and shows the search window.
frmCodComune* ApriCodComuneDaMain(const QString& comune);

}  // namespace Modulo1
