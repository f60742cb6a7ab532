/*
 * Collects the F24 rows of several municipalities for one taxpayer, year and payment type. The
 * first municipality stored fixes those three, and each later one must match them and bring a new
 * cadastral code. Compila then hands over the rows followed by one summary row. It refuses more
 * than ten rows and allows only the simplified form above eight.
 */
#include "totals/MemorizzazioneF24.h"

#include <algorithm>

#include "totals/Totali.h"

namespace Totali {

namespace {

Calcolo::Messaggio Informazione(std::string testo) {
    Calcolo::Messaggio m;
    m.testo = std::move(testo);
    m.icona = Calcolo::IconaMessaggio::Informazione;
    return m;
}

}  // namespace

std::optional<Calcolo::Messaggio> MemorizzazioneF24::ControllaMemorizzazione(
    const Selezione& s) const {
    // Each refusal is an information message, and the selection is then not stored.
    if (s.contribuente != contribuente_)
        return Informazione("Non puoi cambiare nome del contribuente.");
    // The year is compared through AnnoNumerico, not as text.
    if (AnnoNumerico(s.anno) != anno_)
        return Informazione("Non puoi cambiare anno di contribuzione.");
    if (s.tipo != tipo_) return Informazione("Non puoi cambiare tipo di pagamento.");
    return std::nullopt;
}

std::optional<Calcolo::Messaggio> MemorizzazioneF24::Memorizza(const Selezione& selezione,
                                                               const EtichetteTotali& etichette) {
    // With nothing stored, the selection fixes taxpayer, year and type, so the first municipality
    // always passes the checks.
    if (comuni_.empty()) {
        contribuente_ = selezione.contribuente;
        anno_ = AnnoNumerico(selezione.anno);
        tipo_ = selezione.tipo;
    }
    if (auto rifiuto = ControllaMemorizzazione(selezione)) return rifiuto;
    // Duplicates are found by exact text of the cadastral code.
    if (std::find(comuni_.begin(), comuni_.end(), selezione.codiceCatastale) != comuni_.end())
        return Informazione("Il comune in oggetto è già stato aggiunto.");

    RigheComune comune =
        CreaRigheComune(etichette, selezione.codiceCatastale, selezione.anno, selezione.tipo);
    comuni_.push_back(selezione.codiceCatastale);
    // The summary is that of the first municipality with a deduction; until one comes, the last.
    if (detrazione_.empty()) {
        detrazione_ = comune.detrazione;
        riepilogo_ = Riepilogo(static_cast<int>(comune.righe.size()), detrazione_, comune.rata);
    }
    righe_.insert(righe_.end(), std::make_move_iterator(comune.righe.begin()),
                  std::make_move_iterator(comune.righe.end()));
    return std::nullopt;
}

MemorizzazioneF24::Compilazione MemorizzazioneF24::Compila() const {
    Compilazione esito;
    // More than ten rows are refused, and nothing is delivered.
    if (righe_.size() > 10) {
        esito.messaggio = RifiutoTroppeRighe();
        return esito;
    }
    ConsegnaF24 c;
    c.voci = righe_;
    // The summary row follows the rows but is not counted in numeroRighe.
    c.voci.push_back(riepilogo_);
    c.numeroRighe = static_cast<int>(righe_.size());
    c.tipo = tipo_;
    c.piuComuni = true;
    // Nine or ten rows allow only the simplified form, and a warning goes with the delivery.
    c.soloSemplificato = c.numeroRighe > 8;
    if (c.soloSemplificato) esito.messaggio = AvvisoSoloSemplificato();
    esito.consegna = std::move(c);
    return esito;
}

}  // namespace Totali
