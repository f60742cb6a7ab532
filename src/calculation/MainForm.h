#pragma once

#include "calculation/ArchivioImu.h"
#include "calculation/DatiCalcolo.h"
#include "calculation/Etichetta.h"
#include "calculation/Messaggio.h"
#include "calculation/ModelloMainForm.h"

#include "frame/FinestraCompito.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ListaRighe;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

// The calculation window: one property for one tax year. The widgets mirror ModelloMainForm;
// every change of a control, by the user or by another window, goes through the model, which
// runs the window's reactions, and the widgets are then brought in line with it.
// A task window of the main window; reach it with Modulo1::Form<MainForm>().
class MainForm : public FinestraCompito, private EffettiMainForm {
    Q_OBJECT
  public:
    // Loading: the window to print becomes this one, then the State rate, the reset and the
    // archive lists.
    MainForm();
    ~MainForm() override;

    // The reset of the window.
    void Azzera();

    ModelloMainForm& Modello() { return m_modello; }
    const ModelloMainForm& Modello() const { return m_modello; }

    // The window's inputs as the calculations read them.
    Calcolo::DatiCalcolo Dati() const;

    // A cadastral code that comes with the property (a record loaded back, the code search):
    // lblCodCat shows it, and keeps it while the municipality keeps its name.
    void ImpostaCodiceCatastale(const QString& codice);

    // The balance after the advance actually paid, with the amounts its dialog handed over:
    // the land variant for land farmed directly, the other one otherwise.
    void CalcolaAccontoVersato();
    void Fiscoramamanuale();
    void CalcolaIMUterreniManuale();

    // Dati anagrafici
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo2 = nullptr;
    Etichetta* lblCodCat = nullptr;
    QPushButton* cmdCodCat = nullptr;
    // Impostazioni generali; Label2 element 5 is the caption of the income box.
    std::array<QLabel*, 6> Label2{};
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QPushButton* cmdPertinenze = nullptr;
    // Tipologia immobile
    std::array<QRadioButton*, NumeroTipologie> Option1{};
    std::array<QLabel*, NumeroTipologie> Label6{};
    QCheckBox* chkTerreni = nullptr;
    QCheckBox* Check1 = nullptr;
    QLineEdit* txtNum = nullptr;
    QLineEdit* txtFigli = nullptr;
    QPushButton* cmdFigli = nullptr;
    QCheckBox* chkInagibile = nullptr;
    QCheckBox* chkConcordato = nullptr;
    // Periodo e quota di possesso
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text9 = nullptr;
    // Gestione dati
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QCheckBox* chkUnica = nullptr;
    QCheckBox* chkFisso = nullptr;
    QCheckBox* chkTre = nullptr;
    QCheckBox* chkManuale = nullptr;
    QPushButton* Command1 = nullptr;
    // Fiscorama: the results
    Etichetta* Label8 = nullptr;
    QPushButton* cmdTerreni = nullptr;
    Etichetta* Label10 = nullptr;
    Etichetta* Label11 = nullptr;
    Etichetta* Label18 = nullptr;
    Etichetta* Label12 = nullptr;
    Etichetta* lblF24Com1 = nullptr;
    Etichetta* lblF24Stato1 = nullptr;
    Etichetta* Label13 = nullptr;
    Etichetta* Label14 = nullptr;
    Etichetta* lblF24Com2 = nullptr;
    Etichetta* lblF24Stato2 = nullptr;
    Etichetta* Label15 = nullptr;
    // Hidden, for the archive writer and the reports.
    Etichetta* lblF24Stato = nullptr;
    Etichetta* lblCodCom = nullptr;
    Etichetta* lblCodSta = nullptr;
    ListaRighe* List1 = nullptr;  // hidden: the model's lines of imu.dat

    // The widget of a control of the model.
    QWidget* Widget(Controllo c) const { return m_widget[Indice(c)]; }

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

  private:
    void CostruisciDatiAnagrafici();
    void CostruisciImpostazioni();
    void CostruisciTipologia();
    void CostruisciPeriodo();
    void CostruisciGestione();
    void CostruisciRisultati();
    void ImpostaOrdineTab();
    void LegaRegole();
    void Collega();
    void Registra(Controllo c, QWidget* w);

    // Forwards a change to the model, then brings the widgets in line.
    template <typename F>
    void Inoltra(F&& cambio) {
        cambio();
        Sincronizza();
    }
    void Sincronizza();
    void SincronizzaUnaVolta();
    void SincronizzaElenco(Controllo c, QComboBox* combo);

    bool TastoPremuto(Controllo c, QLineEdit* casella, QKeyEvent* tasto);
    // The field's own rule once the user leaves it.
    void LasciaControllo(Controllo c);
    std::optional<Controllo> ControlloDi(QObject* oggetto) const;

    // EffettiMainForm
    bool ConfermaUnica2012() override;
    void SpostaFuoco(Controllo c) override;

    // Buttons.
    void NuovoCalcolo();
    void Calcola();
    void Archivia();
    void ApriFigli();
    void ApriPertinenze();
    void MostraTerreni();

    // Calculation.
    bool ControllaDati(const Calcolo::DatiCalcolo& dati);
    void CalcolaIMUtreRate(const Calcolo::DatiCalcolo& dati);
    static Calcolo::AccontoVersato AccontoVersato();
    void ScriviRisultato(const Calcolo::RisultatoCalcolo& risultato);
    Calcolo::RisultatoCalcolo RisultatoMostrato() const;
    // Shows a message of the logic and moves the focus as it says; true for OK or Yes.
    bool MostraMessaggio(const Calcolo::Messaggio& messaggio);
    void MostraEccedenza(const std::optional<Calcolo::AvvisoEccedenza>& eccedenza);

    // Archive.
    void CaricaArchivio();
    void SincronizzaList1();
    bool ControllaAnagrafica();
    bool ArchiviaDati();

    QWidget* m_contenuto = nullptr;
    QScrollArea* m_area = nullptr;
    bool m_dimensionata = false;
    int m_allargamentoLabel8 = 0;  // pixels beyond its design width, for the longest result
    ModelloMainForm m_modello;
    std::unique_ptr<Calcolo::ArchivioImu> m_archivio;
    std::array<QWidget*, NumeroControlli> m_widget{};
    // For each combo box, the version of its list that the box was last given.
    std::array<unsigned, NumeroControlli> m_versioniMostrate{};
    bool m_sincronizzando = false;
    bool m_daRisincronizzare = false;
    std::optional<Controllo> m_fuoco;
};
