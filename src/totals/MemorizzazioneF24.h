#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calculation/Messaggio.h"
#include "totals/EtichetteTotali.h"
#include "totals/RigheF24Totali.h"

namespace Totali {

// The rows of several municipalities of one taxpayer, year and payment type, collected for one F24
// form. They are kept apart from the hand-over, which each compilation builds afresh, so the F24
// window always receives exactly the rows counted and one summary.
class MemorizzazioneF24 {
  public:
    struct Selezione {
        std::string contribuente;     // Combo1
        std::string anno;             // Combo3
        std::string codiceCatastale;  // lblCodCat
        int tipo = 0;                 // TipoPagamento
    };

    // Adds the rows of the selected municipality; the refusal, when there is one, changes nothing
    // but the taxpayer, year and type remembered by the first press.
    std::optional<Calcolo::Messaggio> Memorizza(const Selezione& selezione,
                                                const EtichetteTotali& etichette);

    struct Compilazione {
        std::optional<Calcolo::Messaggio> messaggio;  // notice, or refusal when no hand-over
        std::optional<ConsegnaF24> consegna;
    };
    // The hand-over of every memorised row and the summary; refused above 10 rows.
    Compilazione Compila() const;

    // Forgets everything.
    void Azzera() { *this = MemorizzazioneF24(); }

    int NumeroComuni() const { return static_cast<int>(comuni_.size()); }
    int TotaleRighe() const { return static_cast<int>(righe_.size()); }
    const std::vector<std::string>& Righe() const { return righe_; }
    const std::string& RiepilogoMemo() const { return riepilogo_; }

  private:
    std::optional<Calcolo::Messaggio> ControllaMemorizzazione(const Selezione& s) const;

    std::vector<std::string> comuni_;  // cadastral codes memorised, in order
    std::vector<std::string> righe_;
    std::string riepilogo_;
    std::string detrazione_;
    std::string contribuente_;
    int anno_ = 0;
    int tipo_ = 0;
};

}  // namespace Totali
