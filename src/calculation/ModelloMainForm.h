#pragma once

#include "calculation/ControlliMainForm.h"
#include "calculation/DatiCalcolo.h"
#include "frame/TabellaComuni.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the model asks of its window while it reacts: a question and focus moves.
class EffettiMainForm {
  public:
    virtual ~EffettiMainForm() = default;
    // The 2012 single-payment warning; true keeps the box checked.
    virtual bool ConfermaUnica2012() = 0;
    virtual void SpostaFuoco(Controllo c) = 0;
};

// The state of the calculation window (texts, check marks, enabled and shown flags, kind of
// property, the values it holds for the calculations) with the window's reactions. Every setter
// runs the reactions of a real change and does nothing when the value is already held, so the
// widgets can forward both the user's changes and those made by other windows.
class ModelloMainForm {
  public:
    ModelloMainForm();

    void ImpostaEffetti(EffettiMainForm* effetti) { m_effetti = effetti; }
    // The program's list of municipalities, which gives the code of a municipality the archive
    // does not; without it such a municipality has no code.
    void ImpostaElencoComuni(const modCodFis::TabellaComuni* elenco) { m_elencoItaliano = elenco; }

    // --- reading ---
    const std::string& Testo(Controllo c) const { return m_testo[Indice(c)]; }
    bool Spuntato(Controllo c) const { return m_spuntato[Indice(c)]; }
    bool Abilitato(Controllo c) const { return m_abilitato[Indice(c)]; }
    bool Visibile(Controllo c) const { return m_visibile[Indice(c)]; }
    int Tipologia() const { return m_tipologia; }
    const std::string& Moltiplicatore(int tipologia) const { return m_moltiplicatore[tipologia]; }
    // Width of Label8 in twips (2400 after a reset, 2310 or 1800 after a calculation).
    int LarghezzaLabel8() const { return m_larghezzaLabel8; }
    // The inputs as the calculations read them.
    Calcolo::DatiCalcolo Dati() const;
    // The lists of the three combo boxes and the archive lines (the hidden List1).
    const std::vector<std::string>& Elenco(Controllo combo) const;
    // The same list, to share: a list that changes is replaced, never changed in place.
    const std::shared_ptr<const std::vector<std::string>>& ElencoCondiviso(Controllo combo) const;
    // Goes up each time the list of that combo box changes; 0 while it was never changed.
    unsigned VersioneElenco(Controllo combo) const;
    const std::vector<std::string>& List1() const { return m_list1; }

    // --- changes (each runs its reactions) ---
    // A code written into lblCodCat came with the property (a record loaded back, the code
    // search): it is the property's own, also when the label held it already, and stays while
    // the municipality keeps its name; an empty one gives the property none.
    void ImpostaTesto(Controllo c, std::string testo);
    void ImpostaSpunta(Controllo c, bool spuntato);
    void ScegliTipologia(int tipologia);
    // The user's choice of a kind, also of the one already chosen: that writes the kind's
    // revaluations again, over those a record brought.
    void RiscegliTipologia(int tipologia);
    // An item of the municipality list chosen, by the user or by the auto-completion.
    void ScegliComune(const std::string& comune);

    // What the dispatch of "&Calcola IMU" changes besides the results.
    void ImpostaLarghezzaLabel8(int twip) { m_larghezzaLabel8 = twip; }
    void MostraControllo(Controllo c, bool visibile) { m_visibile[Indice(c)] = visibile; }

    // --- the user's own moves ---
    // The rules of leaving a field.
    void Lascia(Controllo c, int annoCorrente);
    // After a key released in the share box: true when the text was put back to "100" and is
    // to be selected whole.
    bool RilascioTastoQuota();

    // --- procedures ---
    // The reset of the window.
    void Azzera(int annoCorrente);
    // Fills the lists from the lines of the archive; an empty vector when there is none.
    void CaricaArchivio(const std::vector<std::string>& righe);
    // The archive lines after a write, so that List1 stays equal to the file.
    void ImpostaList1(std::vector<std::string> righe) { m_list1 = std::move(righe); }
    // The results shown stand for the inputs as they are now: a calculation has just written
    // them, or another window has loaded them with their inputs.
    void FissaRisultati();
    // True when an input the calculation reads no longer holds what the results shown were
    // computed from (a value typed back as it was counts as unchanged): archiving and printing
    // must wait for a new calculation.
    bool RisultatiSuperati() const;

    // --- values the window holds for the calculations ---
    double DetrazioneBase = 200.0;
    double AliquotaStato = 7.6;
    double AliquotaStatoD10 = 0.0;
    double QuotaStatoAnno = 0.0;
    double QuotaComuneAcconto = 0.0;
    double QuotaStatoAcconto = 0.0;
    double QuotaComuneSaldo = 0.0;
    double QuotaStatoSaldo = 0.0;
    int CodiceComune = 0;
    int CodiceStato = 0;

  private:
    void ReazioneTesto(Controllo c);
    void ReazioneSpunta(Controllo c);
    void ApplicaTipologia(int tipologia);
    void ScriviRivalutazioni(int tipologia);
    void Abilita(Controllo c, bool abilitato) { m_abilitato[Indice(c)] = abilitato; }
    void Mostra(Controllo c, bool visibile) { m_visibile[Indice(c)] = visibile; }
    void Fuoco(Controllo c);
    void RiequilibraSemestri();
    void CorreggiSemestre(Controllo cambiato, Controllo altro);
    bool AbilitabileFisso() const;
    // The code of the municipality's text: the property's own while the text names its town,
    // otherwise the one the name gives.
    void AggiornaCodice();
    void CodiceProprio(std::string codice);
    std::string CodiceDelComune(const std::string& comune) const;
    bool NomeDiPiuComuni(const std::string& comune) const;
    std::string FormaComune(std::string_view comune) const;

    std::array<std::string, NumeroControlli> m_testo{};
    std::array<bool, NumeroControlli> m_spuntato{};
    std::array<bool, NumeroControlli> m_abilitato{};
    std::array<bool, NumeroControlli> m_visibile{};
    std::array<std::string, NumeroTipologie> m_moltiplicatore{};
    int m_tipologia = 0;
    int m_larghezzaLabel8 = 2400;
    using ElencoVoci = std::shared_ptr<const std::vector<std::string>>;
    ElencoVoci m_elencoNomi = std::make_shared<const std::vector<std::string>>();
    ElencoVoci m_elencoIndirizzi = std::make_shared<const std::vector<std::string>>();
    ElencoVoci m_elencoComuni = std::make_shared<const std::vector<std::string>>();
    unsigned m_versioneNomi = 0;
    unsigned m_versioneIndirizzi = 0;
    unsigned m_versioneComuni = 0;
    std::vector<std::string> m_list1;
    EffettiMainForm* m_effetti = nullptr;
    const modCodFis::TabellaComuni* m_elencoItaliano = nullptr;
    // The code that came with the property, and the form of the municipality's name it came
    // with (TabellaComuni::FormaNome).
    struct CodiceDellaProprieta {
        std::string comune;
        std::string codice;
    };
    std::optional<CodiceDellaProprieta> m_codiceProprio;
    // The inputs, as the calculations read them, that the results shown were computed from.
    std::optional<Calcolo::DatiCalcolo> m_calcolatoDa;
};
