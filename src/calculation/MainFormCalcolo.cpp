// The calculation window's side of "&Calcola IMU": its controls read into the engine's input, the
// variant chosen by the check boxes, and the results written back.
#include "calculation/Etichetta.h"
#include "calculation/MainForm.h"
#include "calculation/MostraMessaggio.h"
#include "calculation/TerreniFinestra.h"
#include "calculation/ValoriCondivisi.h"
#include "calculation/frmAcconto.h"
#include "calculation/frmTreRate.h"
#include "frame/Interazione.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using C = Controllo;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

Calcolo::DatiCalcolo MainForm::Dati() const {
    return m_modello.Dati();
}

// Rebuilds the result from what the window shows now: label texts from the model, shares and
// tribute codes from the model's fields, and the two instalment texts from the shared Modulo1
// values. The excess notice is never set here, so a record built from this carries none.
Calcolo::RisultatoCalcolo MainForm::RisultatoMostrato() const {
    const ModelloMainForm& m = m_modello;
    Calcolo::RisultatoCalcolo r;
    r.Label8 = m.Testo(C::Label8);
    r.Label10 = m.Testo(C::Label10);
    r.Label11 = m.Testo(C::Label11);
    r.Label18 = m.Testo(C::Label18);
    r.Label12 = m.Testo(C::Label12);
    r.Label13 = m.Testo(C::Label13);
    r.Label14 = m.Testo(C::Label14);
    r.Label15 = m.Testo(C::Label15);
    r.lblCodCom = m.Testo(C::lblCodCom);
    r.lblCodSta = m.Testo(C::lblCodSta);
    r.lblF24Stato = m.Testo(C::lblF24Stato);
    r.lblF24Com1 = m.Testo(C::lblF24Com1);
    r.lblF24Stato1 = m.Testo(C::lblF24Stato1);
    r.lblF24Com2 = m.Testo(C::lblF24Com2);
    r.lblF24Stato2 = m.Testo(C::lblF24Stato2);
    r.RataAcconto = Modulo1::RataAcconto;
    r.RataSaldo = Modulo1::RataSaldo;
    r.QuotaStatoAnno = m.QuotaStatoAnno;
    r.QuotaComuneAcconto = m.QuotaComuneAcconto;
    r.QuotaStatoAcconto = m.QuotaStatoAcconto;
    r.QuotaComuneSaldo = m.QuotaComuneSaldo;
    r.QuotaStatoSaldo = m.QuotaStatoSaldo;
    r.CodTributoComune = m.CodiceComune;
    r.CodTributoStato = m.CodiceStato;
    return r;
}

// Only a Yes or an OK counts as agreement, so a No or any other answer returns false; callers that
// only show a refusal ignore the value.
bool MainForm::MostraMessaggio(const Calcolo::Messaggio& messaggio) {
    const Risposta risposta = Calcolo::MostraMessaggio(messaggio, this);
    return risposta == Risposta::Si || risposta == Risposta::Ok;
}

// The clipboard is filled before the box opens, so the text can be pasted while the notice is
// still on screen; with no excess nothing happens.
void MainForm::MostraEccedenza(const std::optional<Calcolo::AvvisoEccedenza>& eccedenza) {
    if (!eccedenza) return;
    interazione().ImpostaAppunti(Q(eccedenza->appunti));
    MsgBox(Q(eccedenza->testo), Icona::Informazione, Pulsanti::Ok, Q(eccedenza->titolo));
}

// Labels, shares and codes are written inside one Inoltra, while the instalment texts go to the
// shared values afterwards, where RisultatoMostrato reads them back.
void MainForm::ScriviRisultato(const Calcolo::RisultatoCalcolo& r) {
    Inoltra([&] {
        ModelloMainForm& m = m_modello;
        const std::pair<Controllo, const std::string*> etichette[] = {
            {C::Label8, &r.Label8},
            {C::Label10, &r.Label10},
            {C::Label11, &r.Label11},
            {C::Label18, &r.Label18},
            {C::Label12, &r.Label12},
            {C::Label13, &r.Label13},
            {C::Label14, &r.Label14},
            {C::Label15, &r.Label15},
            {C::lblCodCom, &r.lblCodCom},
            {C::lblCodSta, &r.lblCodSta},
            {C::lblF24Stato, &r.lblF24Stato},
            {C::lblF24Com1, &r.lblF24Com1},
            {C::lblF24Stato1, &r.lblF24Stato1},
            {C::lblF24Com2, &r.lblF24Com2},
            {C::lblF24Stato2, &r.lblF24Stato2},
        };
        for (const auto& [c, testo] : etichette) m.ImpostaTesto(c, *testo);
        m.QuotaStatoAnno = r.QuotaStatoAnno;
        m.QuotaComuneAcconto = r.QuotaComuneAcconto;
        m.QuotaStatoAcconto = r.QuotaStatoAcconto;
        m.QuotaComuneSaldo = r.QuotaComuneSaldo;
        m.QuotaStatoSaldo = r.QuotaStatoSaldo;
        m.CodiceComune = r.CodTributoComune;
        m.CodiceStato = r.CodTributoStato;
        // Must come after the labels: it keeps a snapshot of the inputs only when Label8 is
        // non-empty, and Archivia refuses to archive once the inputs drift from that snapshot.
        m.FissaRisultati();
    });
    Modulo1::RataAcconto = r.RataAcconto;
    Modulo1::RataSaldo = r.RataSaldo;
    MostraEccedenza(r.eccedenza);
}

void MainForm::Calcola() {
    Calcolo::DatiCalcolo dati = Dati();
    const Calcolo::PianoCalcolo piano = Calcolo::PianificaCalcolo(dati);
    // The State rates go into the model as well as into dati, so a later Dati(), as the manual
    // advance paths call it, carries the rates of the last Calcola.
    m_modello.AliquotaStato = piano.aliquote.AliquotaStato;
    m_modello.AliquotaStatoD10 = piano.aliquote.AliquotaStatoD10;
    dati.aliquote = piano.aliquote;
    // The button and width changes are applied before the checks, so they hold even when the
    // checks then stop the calculation.
    Inoltra([&] {
        if (piano.cmdTerreniVisibile)
            m_modello.MostraControllo(C::cmdTerreni, *piano.cmdTerreniVisibile);
        if (piano.larghezzaLabel8) m_modello.ImpostaLarghezzaLabel8(*piano.larghezzaLabel8);
    });
    // Checks run only when the plan asks for them; a refusal, or a question answered No, ends the
    // calculation before any variant runs.
    if (piano.controlli && !ControllaDati(dati)) return;

    using V = Calcolo::Variante;
    // Two variants leave here: TreRate shows its results in its own window, and AccontoVersato
    // only opens frmAcconto and computes nothing itself. Every other variant goes through
    // CalcolaVariante.
    switch (piano.variante) {
        case V::TreRate:
            CalcolaIMUtreRate(dati);
            return;
        case V::AccontoVersato: {
            auto* dialogo = new frmAcconto(*this);
            dialogo->Apri();
            return;
        }
        default:
            break;
    }
    const auto esito = Calcolo::CalcolaVariante(piano.variante, dati);
    if (!esito) {
        MostraMessaggio(esito.rifiuto());
        return;
    }
    ScriviRisultato(*esito);
}

bool MainForm::ControllaDati(const Calcolo::DatiCalcolo& dati) {
    const Calcolo::EsitoControllo esito = Calcolo::ControllaDati(dati);
    // Ok passes, Rifiuto shows its message and stops, and Domanda lets the user's answer decide;
    // the final false covers a value outside the three.
    switch (esito.tipo) {
        case Calcolo::EsitoControllo::Tipo::Ok:
            return true;
        case Calcolo::EsitoControllo::Tipo::Rifiuto:
            MostraMessaggio(esito.messaggio);
            return false;
        case Calcolo::EsitoControllo::Tipo::Domanda:
            return MostraMessaggio(esito.messaggio);
    }
    return false;
}

void MainForm::CalcolaIMUtreRate(const Calcolo::DatiCalcolo& dati) {
    const auto esito = Calcolo::CalcolaIMUtreRate(dati);
    if (!esito) {
        MostraMessaggio(esito.rifiuto());
        return;
    }
    // These results go to frmTreRate, not to the labels, so FissaRisultati is not called and the
    // archive snapshot stays as it was. Each instalment text is replaced only when the result has
    // one.
    auto* finestra = new frmTreRate(this);
    finestra->MostraRisultato(*esito);
    if (esito->RataAcconto) Modulo1::RataAcconto = *esito->RataAcconto;
    if (esito->RataSaldo) Modulo1::RataSaldo = *esito->RataSaldo;
    // The notice comes while the calculation window is still on screen.
    MostraEccedenza(esito->eccedenza);
    finestra->Apri();
}

// Collects the advance already paid from the shared Modulo1 values.
Calcolo::AccontoVersato MainForm::AccontoVersato() {
    Calcolo::AccontoVersato a;
    a.AccontoComuneVersato = Modulo1::AccontoComuneVersato;
    a.AccontoStatoVersato = Modulo1::AccontoStatoVersato;
    a.DetrazioneAccontoVersata = Modulo1::DetrazioneAccontoVersata;
    a.TotaleAccontoVersato = Modulo1::TotaleAccontoVersato;
    return a;
}

void MainForm::CalcolaAccontoVersato() {
    // Tipologia 3 with chkTerreni checked takes the land calculation; every other combination goes
    // through Fiscoramamanuale.
    if (m_modello.Tipologia() == 3 && m_modello.Spuntato(C::chkTerreni)) {
        CalcolaIMUterreniManuale();
    } else {
        Fiscoramamanuale();
    }
}

void MainForm::Fiscoramamanuale() {
    const auto esito = Calcolo::Fiscoramamanuale(Dati(), AccontoVersato());
    if (!esito) {
        MostraMessaggio(esito.rifiuto());
        return;
    }
    ScriviRisultato(*esito);
}

void MainForm::CalcolaIMUterreniManuale() {
    const auto esito = Calcolo::CalcolaIMUterreniManuale(Dati(), AccontoVersato());
    if (!esito) {
        MostraMessaggio(esito.rifiuto());
        return;
    }
    ScriviRisultato(*esito);
}

void MainForm::MostraTerreni() {
    // Reads Text3 and Text4 straight from their boxes rather than from the model; when the bands
    // can be computed, the dialog is shown modally.
    const auto figure = Terreni::CalcolaScaglioni(Text3->text(), Text4->text());
    if (!figure) {
        MostraMessaggio(figure.rifiuto());
        return;
    }
    Terreni dialogo(*figure, this);
    dialogo.exec();
}
