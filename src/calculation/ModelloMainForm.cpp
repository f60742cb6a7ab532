#include "calculation/ModelloMainForm.h"

#include "calculation/ArchivioImu.h"
#include "calculation/Letture.h"
#include "calculation/LimitiImporti.h"
#include "calculation/Rivalutazione.h"
#include "calculation/ValoriCondivisi.h"
#include "frame/TestoImporti.h"

#include <algorithm>

namespace {

using C = Controllo;

constexpr std::array<C, 4> Pagamenti = {C::chkUnica, C::chkFisso, C::chkTre, C::chkManuale};

bool Pagamento(C c) {
    return std::find(Pagamenti.begin(), Pagamenti.end(), c) != Pagamenti.end();
}

std::string Intero(long long n) {
    return std::to_string(n);
}

// The leading number of a text, as a whole number; a long run of digits stays large.
long long NumeroIniziale(std::string_view testo) {
    return static_cast<long long>(std::min(Calcolo::NumeroIniziale(testo), 1e15));
}

}  // namespace

ModelloMainForm::ModelloMainForm() {
    m_abilitato.fill(true);
    m_visibile.fill(true);
    // The window as designed, before the first reset.
    for (const C c : {C::Text7, C::txtNum, C::txtFigli, C::cmdFigli, C::Command3})
        Abilita(c, false);
    for (const C c : {C::cmdPertinenze, C::chkTerreni, C::chkTre, C::cmdTerreni, C::lblF24Stato,
                      C::lblCodCom, C::lblCodSta}) {
        Mostra(c, false);
    }
    m_testo[Indice(C::Label2)] = "Reddito catastale in euro:";
    m_moltiplicatore = {"(x160)", "(x  80)", "(x  55)", "(x135)", "(x    1)",
                        "(x140)", "(x  60)", "(x  60)", "(x  80)"};
}

Calcolo::DatiCalcolo ModelloMainForm::Dati() const {
    Calcolo::DatiCalcolo d;
    d.Combo1 = Testo(C::Combo1);
    d.Combo3 = Testo(C::Combo3);
    d.Combo2 = Testo(C::Combo2);
    d.lblCodCat = Testo(C::lblCodCat);
    d.Text2 = Testo(C::Text2);
    d.Text3 = Testo(C::Text3);
    d.Text4 = Testo(C::Text4);
    d.Text5 = Testo(C::Text5);
    d.Text6 = Testo(C::Text6);
    d.Text7 = Testo(C::Text7);
    d.Text8 = Testo(C::Text8);
    d.Text1 = Testo(C::Text1);
    d.Text10 = Testo(C::Text10);
    d.Text9 = Testo(C::Text9);
    d.txtNum = Testo(C::txtNum);
    d.txtFigli = Testo(C::txtFigli);
    d.Option1 = Tipologia();
    d.Check1 = Spuntato(C::Check1);
    d.chkTerreni = Spuntato(C::chkTerreni);
    d.chkInagibile = Spuntato(C::chkInagibile);
    d.chkConcordato = Spuntato(C::chkConcordato);
    d.chkUnica = Spuntato(C::chkUnica);
    d.chkFisso = Spuntato(C::chkFisso);
    d.chkTre = Spuntato(C::chkTre);
    d.chkManuale = Spuntato(C::chkManuale);
    d.aliquote = {AliquotaStato, AliquotaStatoD10};
    return d;
}

const std::vector<std::string>& ModelloMainForm::Elenco(Controllo combo) const {
    return *ElencoCondiviso(combo);
}

const std::shared_ptr<const std::vector<std::string>>& ModelloMainForm::ElencoCondiviso(
    Controllo combo) const {
    switch (combo) {
        case C::Combo1:
            return m_elencoNomi;
        case C::Combo3:
            return m_elencoIndirizzi;
        default:
            return m_elencoComuni;
    }
}

unsigned ModelloMainForm::VersioneElenco(Controllo combo) const {
    switch (combo) {
        case C::Combo1:
            return m_versioneNomi;
        case C::Combo3:
            return m_versioneIndirizzi;
        default:
            return m_versioneComuni;
    }
}

void ModelloMainForm::Fuoco(Controllo c) {
    if (m_effetti) m_effetti->SpostaFuoco(c);
}

// ----------------------------------------------------------------------------------- texts

void ModelloMainForm::ImpostaTesto(Controllo c, std::string testo) {
    if (c == C::lblCodCat) {
        CodiceProprio(std::move(testo));
        return;
    }
    if (m_testo[Indice(c)] == testo) return;
    m_testo[Indice(c)] = std::move(testo);
    ReazioneTesto(c);
}

void ModelloMainForm::ReazioneTesto(Controllo c) {
    const std::string& t = Testo(c);
    switch (c) {
        case C::Text2:
            m_moltiplicatore[6] = NumeroIniziale(t) <= 2012 ? "(x  60)" : "(x  65)";
            break;
        case C::Text8:
            if (t == "12") {
                ImpostaTesto(C::Text1, "6");
                ImpostaTesto(C::Text10, "6");
                Abilita(C::Text1, false);
                Abilita(C::Text10, false);
            } else {
                Abilita(C::Text1, true);
                Abilita(C::Text10, true);
                RiequilibraSemestri();
            }
            break;
        case C::Text1:
            CorreggiSemestre(C::Text1, C::Text10);
            break;
        case C::Text10:
            CorreggiSemestre(C::Text10, C::Text1);
            break;
        case C::txtFigli:
            Abilita(C::cmdFigli, NumeroIniziale(t) != 0);
            break;
        case C::Combo1:
            // The taxpayer's own records choose among the towns of one name.
            if (NomeDiPiuComuni(Testo(C::Combo2))) AggiornaCodice();
            break;
        case C::Combo2:
            // The code follows the text however it came: typed, completed onto the item already
            // selected (no change of item to tell), or written by another window, which may write
            // a code of its own afterwards. No text keeps the code of another town.
            AggiornaCodice();
            break;
        case C::Label8:
            Abilita(C::Command3, !t.empty() && !Spuntato(C::chkTre));
            break;
        default:
            break;
    }
}

namespace {

struct Semestri {
    long long totale;
    long long minimo;  // of either half-year
    long long massimo;
};

Semestri Limiti(long long totale) {
    totale = std::clamp(totale, 0LL, 12LL);
    return {totale, std::max(0LL, totale - 6), std::min(6LL, totale)};
}

}  // namespace

// The half-years follow the total: each within 0..6, together the total.
void ModelloMainForm::RiequilibraSemestri() {
    const Semestri s = Limiti(NumeroIniziale(Testo(C::Text8)));
    const long long primo = NumeroIniziale(Testo(C::Text1));
    const long long secondo = NumeroIniziale(Testo(C::Text10));
    if (primo >= s.minimo && primo <= s.massimo && primo + secondo == s.totale) return;
    const long long nuovo = s.totale <= 5 ? s.totale : 6;
    ImpostaTesto(C::Text1, Intero(nuovo));
    ImpostaTesto(C::Text10, Intero(s.totale - nuovo));
}

void ModelloMainForm::CorreggiSemestre(Controllo cambiato, Controllo altro) {
    const Semestri s = Limiti(NumeroIniziale(Testo(C::Text8)));
    const long long letto = NumeroIniziale(Testo(cambiato));
    const long long mesi = std::clamp(letto, s.minimo, s.massimo);
    if (mesi != letto) ImpostaTesto(cambiato, Intero(mesi));
    ImpostaTesto(altro, Intero(s.totale - mesi));
}

// ------------------------------------------------------------------------------ check marks

void ModelloMainForm::ImpostaSpunta(Controllo c, bool spuntato) {
    if (m_spuntato[Indice(c)] == spuntato) return;
    m_spuntato[Indice(c)] = spuntato;
    ReazioneSpunta(c);
}

bool ModelloMainForm::AbilitabileFisso() const {
    if (m_tipologia == 7 || m_tipologia == 8) return false;
    return std::none_of(Pagamenti.begin(), Pagamenti.end(),
                        [this](C p) { return p != C::chkFisso && Spuntato(p); });
}

void ModelloMainForm::ReazioneSpunta(Controllo c) {
    const bool si = Spuntato(c);
    if (c == C::Check1) {
        if (!si) {
            Mostra(C::chkTre, false);
            ImpostaSpunta(C::chkTre, false);
            ImpostaTesto(C::Text7, "0");
            Abilita(C::Text7, false);
            ImpostaTesto(C::txtNum, "0");
            Abilita(C::txtNum, false);
            ImpostaTesto(C::txtFigli, "0");
            Abilita(C::txtFigli, false);
            Mostra(C::cmdPertinenze, false);
        } else if (Modulo1::CaricaDaArchivio) {
            Mostra(C::chkTre, true);
            Abilita(C::Text7, true);
            Abilita(C::txtNum, true);
            Abilita(C::txtFigli, true);
            Fuoco(C::txtNum);
            Mostra(C::cmdPertinenze, true);
            Modulo1::CaricaDaArchivio = false;
        } else {
            Mostra(C::chkTre, true);
            Abilita(C::Text7, true);
            ImpostaTesto(C::Text7, Intero(static_cast<long long>(DetrazioneBase)));
            Abilita(C::txtNum, true);
            ImpostaTesto(C::txtNum, "1");
            Abilita(C::txtFigli, true);
            ImpostaTesto(C::txtFigli, "0");
            Mostra(C::cmdPertinenze, true);
            Fuoco(C::txtNum);
        }
        return;
    }
    if (c == C::chkInagibile || c == C::chkConcordato) {
        if (si) ImpostaSpunta(c == C::chkInagibile ? C::chkConcordato : C::chkInagibile, false);
        return;
    }
    if (c == C::chkTerreni) {
        m_moltiplicatore[3] = si ? "(x  75)" : "(x135)";
        return;
    }
    if (!Pagamento(c)) return;
    if (si) {
        if (c == C::chkUnica && NumeroIniziale(Testo(C::Text2)) == 2012 && m_effetti &&
            !m_effetti->ConfermaUnica2012()) {
            ImpostaSpunta(C::chkUnica, false);
            return;
        }
        for (const C altro : Pagamenti) {
            if (altro != c) ImpostaSpunta(altro, false);
        }
        for (const C altro : Pagamenti) {
            if (altro != c) Abilita(altro, false);
        }
    } else {
        for (const C altro : Pagamenti) {
            if (altro != c) Abilita(altro, true);
        }
        // The fixed advance is never offered for D/10 and D/5.
        Abilita(C::chkFisso, AbilitabileFisso());
    }
}

// ---------------------------------------------------------------------------------- kinds

void ModelloMainForm::ScegliTipologia(int tipologia) {
    if (tipologia < 0 || tipologia >= NumeroTipologie || tipologia == m_tipologia) return;
    m_tipologia = tipologia;
    ApplicaTipologia(tipologia);
}

void ModelloMainForm::RiscegliTipologia(int tipologia) {
    if (tipologia != m_tipologia) return ScegliTipologia(tipologia);
    ScriviRivalutazioni(tipologia);
}

void ModelloMainForm::ScriviRivalutazioni(int k) {
    const Calcolo::RivalutazioniTipologia r = Calcolo::Rivalutazioni(k);
    ImpostaTesto(C::Text5, r.catastale);
    ImpostaTesto(C::Text6, r.dominicale);
}

void ModelloMainForm::ApplicaTipologia(int k) {
    if (k == 3) {
        Mostra(C::chkTerreni, true);
        Abilita(C::chkTerreni, true);
    } else {
        ImpostaSpunta(C::chkTerreni, false);
        Mostra(C::chkTerreni, false);
    }
    if (k == 0) {
        Abilita(C::Check1, true);
    } else {
        ImpostaSpunta(C::Check1, false);
        Abilita(C::Check1, false);
    }
    ScriviRivalutazioni(k);
    ImpostaTesto(C::Label2, k == 3   ? "Reddito dominicale euro:"
                            : k == 4 ? "Valore venale in euro:"
                                     : "Reddito catastale in euro:");
    const bool riduzioni = k != 3 && k != 4;
    for (const C r : {C::chkInagibile, C::chkConcordato}) {
        if (!riduzioni) ImpostaSpunta(r, false);
        Abilita(r, riduzioni);
    }
    if (k == 7 || k == 8) ImpostaSpunta(C::chkFisso, false);
    Abilita(C::chkFisso, AbilitabileFisso());
}

// ------------------------------------------------------------------------ combo boxes

void ModelloMainForm::ScegliComune(const std::string& comune) {
    // A new text looks its code up as it changes; the item already shown looks it up again, over a
    // code another window may have written for another town.
    if (Testo(C::Combo2) != comune)
        ImpostaTesto(C::Combo2, comune);
    else
        AggiornaCodice();
}

void ModelloMainForm::CodiceProprio(std::string codice) {
    if (codice.empty())
        m_codiceProprio.reset();
    else
        m_codiceProprio = CodiceDellaProprieta{FormaComune(Testo(C::Combo2)), codice};
    m_testo[Indice(C::lblCodCat)] = std::move(codice);
}

// Passing through the box, or typing the same name again, keeps a code that came with the
// property: where two towns share the name, no rule could give it back.
void ModelloMainForm::AggiornaCodice() {
    const std::string& comune = Testo(C::Combo2);
    std::string codice = m_codiceProprio && m_codiceProprio->comune == FormaComune(comune)
                             ? m_codiceProprio->codice
                             : CodiceDelComune(comune);
    m_testo[Indice(C::lblCodCat)] = std::move(codice);
}

// A name of two or more towns takes only the one code the taxpayer's own records give it: the
// first record of the name may be another taxpayer's, in the other town. Any other item of the
// list takes the code the archive holds for it; any other name, or an item the archive holds
// without a code, the code of the one municipality of the program's list so named. Anything else
// has no code.
std::string ModelloMainForm::CodiceDelComune(const std::string& comune) const {
    if (NomeDiPiuComuni(comune)) {
        return Calcolo::CodiceCatastaleDelContribuente(m_list1, Testo(C::Combo1), comune,
                                                       *m_elencoItaliano);
    }
    if (std::find(m_elencoComuni->begin(), m_elencoComuni->end(), comune) !=
        m_elencoComuni->end()) {
        std::string codice = Calcolo::CodiceCatastaleDaArchivio(m_list1, comune);
        if (!codice.empty()) return codice;
    }
    if (!m_elencoItaliano) return {};
    const auto k = m_elencoItaliano->CercaUnico(comune);
    return k ? m_elencoItaliano->ComuniCodice[*k] : std::string();
}

bool ModelloMainForm::NomeDiPiuComuni(const std::string& comune) const {
    return m_elencoItaliano && !comune.empty() && m_elencoItaliano->CercaComuni(comune).size() > 1;
}

std::string ModelloMainForm::FormaComune(std::string_view comune) const {
    return m_elencoItaliano ? m_elencoItaliano->FormaNome(comune) : modCodFis::NomeElenco(comune);
}

// ------------------------------------------------------------------------ the user's moves

void ModelloMainForm::Lascia(Controllo c, int annoCorrente) {
    const std::string t = Testo(c);
    switch (c) {
        case C::Text2:
            if (t.empty() || NumeroIniziale(t) < 2012) ImpostaTesto(c, Intero(annoCorrente));
            break;
        case C::Text3:
        case C::Text7:
            // A malformed amount stays as it is, for "Calcola" to refuse, never tidied into
            // another number.
            if (const auto valore = Calcolo::LeggiImporto(t))
                ImpostaTesto(c, Modulo1::FormatoImporto(*valore));
            break;
        case C::Text4:
        case C::Text5:
        case C::Text6:
            if (t.empty()) ImpostaTesto(c, "0");
            break;
        case C::Text8: {
            long long mesi = NumeroIniziale(t);
            if (mesi < 1 || mesi > 12) {
                ImpostaTesto(c, "12");
                mesi = 12;
            }
            if (mesi <= 5) {
                ImpostaTesto(C::Text1, Intero(mesi));
                ImpostaTesto(C::Text10, "0");
            } else {
                ImpostaTesto(C::Text1, "6");
                ImpostaTesto(C::Text10, Intero(mesi - 6));
            }
            break;
        }
        case C::Text1:
        case C::Text10: {
            const Controllo altro = c == C::Text1 ? C::Text10 : C::Text1;
            const long long totale = NumeroIniziale(Testo(C::Text8));
            if (totale == 12) {
                ImpostaTesto(c, "6");
            } else {
                ImpostaTesto(c, Intero(totale - NumeroIniziale(Testo(altro))));
            }
            break;
        }
        case C::Text9:
            if (t.empty() || t == "0") ImpostaTesto(c, "100");
            break;
        case C::txtFigli:
            if (t.empty()) ImpostaTesto(c, "0");
            ImpostaTesto(C::Text7, Intero(static_cast<long long>(DetrazioneBase) +
                                          50 * NumeroIniziale(Testo(C::txtFigli))));
            break;
        case C::Combo2: {
            // A name of one municipality of the list takes the list's spelling, so the same town
            // is archived, and totalled, under one name however it was typed. The blanks around
            // a name are no part of it, also of a name the list lacks.
            const std::string nome(modCodFis::NomeSenzaSpazi(t));
            const auto k = m_elencoItaliano ? m_elencoItaliano->CercaUnico(nome) : std::nullopt;
            if (k)
                ImpostaTesto(c, m_elencoItaliano->ComuniNome[*k]);
            else if (nome == "SAN REMO")
                ImpostaTesto(c, "SANREMO");
            else
                ImpostaTesto(c, nome);
            break;
        }
        default:
            break;
    }
}

// ------------------------------------------------------------------------------ results

namespace {

// The inputs as the calculations read them: the taxpayer, address, municipality and code, and
// the State rates the dispatch sets, are not among them; amounts and rates count by their value,
// so tidying a box on leaving it ("1000" to "1.000,00") changes nothing.
Calcolo::DatiCalcolo Letti(Calcolo::DatiCalcolo d) {
    d.Combo1.clear();
    d.Combo3.clear();
    d.Combo2.clear();
    d.lblCodCat.clear();
    d.aliquote = {};
    for (std::string* importo : {&d.Text3, &d.Text4, &d.Text7, &d.Text9})
        if (const auto valore = Calcolo::LeggiImporto(*importo))
            *importo = Calcolo::TestoNumero(*valore);
    // A revaluation that is no number stays as it is: it is no other number.
    for (std::string* percento : {&d.Text5, &d.Text6})
        if (const auto valore = Calcolo::LeggiRivalutazione(*percento))
            *percento = Calcolo::TestoNumero(*valore);
    return d;
}

}  // namespace

void ModelloMainForm::FissaRisultati() {
    if (Testo(C::Label8).empty())
        m_calcolatoDa.reset();
    else
        m_calcolatoDa = Letti(Dati());
}

bool ModelloMainForm::RisultatiSuperati() const {
    return m_calcolatoDa && Letti(Dati()) != *m_calcolatoDa;
}

bool ModelloMainForm::RilascioTastoQuota() {
    if (NumeroIniziale(Testo(C::Text9)) <= Calcolo::QuotaMassima) return false;
    ImpostaTesto(C::Text9, Intero(Calcolo::QuotaMassima));
    return true;
}

// ----------------------------------------------------------------------------- procedures

void ModelloMainForm::Azzera(int annoCorrente) {
    m_calcolatoDa.reset();
    ImpostaTesto(C::Text2, Intero(annoCorrente));
    ImpostaTesto(C::Text3, "0");
    ImpostaTesto(C::Text4, "0");
    ImpostaTesto(C::Text5, "5");
    ImpostaTesto(C::Text6, "0");
    ImpostaTesto(C::Text7, "0");
    // A blank typed part matches no entry: the auto-completion leaves the boxes empty.
    for (const C combo : {C::Combo1, C::Combo2, C::Combo3}) ImpostaTesto(combo, "");
    ImpostaTesto(C::Text8, "12");
    ImpostaTesto(C::Text9, "100");
    ImpostaTesto(C::Text1, "6");
    ImpostaTesto(C::Text10, "6");
    Abilita(C::Text1, false);
    Abilita(C::Text10, false);
    m_tipologia = 0;
    ApplicaTipologia(0);
    for (const C l :
         {C::Label8, C::Label10, C::Label11, C::Label12, C::Label13, C::Label14, C::Label15}) {
        ImpostaTesto(l, "");
    }
    ImpostaSpunta(C::Check1, false);
    Abilita(C::Command3, false);
    ImpostaTesto(C::txtNum, "0");
    ImpostaTesto(C::txtFigli, "0");
    Abilita(C::txtNum, false);
    Abilita(C::txtFigli, false);
    ImpostaSpunta(C::chkUnica, false);
    ImpostaTesto(C::Label18, "");
    m_larghezzaLabel8 = 2400;
    Mostra(C::cmdTerreni, false);
    DetrazioneBase = 200.0;
    m_moltiplicatore[0] = "(x160)";
    m_moltiplicatore[1] = "(x  80)";
    m_moltiplicatore[2] = "(x  55)";
    m_moltiplicatore[3] = "(x135)";
    m_moltiplicatore[4] = "(x    1)";
    m_moltiplicatore[5] = "(x140)";
    m_moltiplicatore[6] = NumeroIniziale(Testo(C::Text2)) == 2012 ? "(x  60)" : "(x  65)";
    m_moltiplicatore[7] = "(x  60)";
    Mostra(C::chkTre, false);
    ImpostaSpunta(C::chkTre, false);
    QuotaStatoAnno = QuotaComuneAcconto = QuotaStatoAcconto = QuotaComuneSaldo = QuotaStatoSaldo =
        0.0;
    CodiceComune = CodiceStato = 0;
    for (const C l : {C::lblF24Stato, C::lblF24Stato1, C::lblF24Stato2, C::lblCodCom, C::lblCodSta,
                      C::lblF24Com1, C::lblF24Com2, C::lblCodCat}) {
        ImpostaTesto(l, "");
    }
    Mostra(C::cmdPertinenze, false);
}

void ModelloMainForm::CaricaArchivio(const std::vector<std::string>& righe) {
    ImpostaTesto(C::Combo1, "");
    Calcolo::ElenchiArchivio precedenti;
    precedenti.indirizzi = *m_elencoIndirizzi;
    precedenti.comuni = *m_elencoComuni;
    Calcolo::ElenchiArchivio elenchi = Calcolo::CaricaElenchi(righe, precedenti);
    // A list that changes is a new one: whoever shares the old keeps it as it was.
    const auto sostituisci = [](ElencoVoci& elenco, std::vector<std::string>&& nuovo,
                                unsigned& versione) {
        if (nuovo == *elenco) return;
        ++versione;
        elenco = std::make_shared<const std::vector<std::string>>(std::move(nuovo));
    };
    sostituisci(m_elencoNomi, std::move(elenchi.contribuenti), m_versioneNomi);
    sostituisci(m_elencoIndirizzi, std::move(elenchi.indirizzi), m_versioneIndirizzi);
    sostituisci(m_elencoComuni, std::move(elenchi.comuni), m_versioneComuni);
    m_list1 = righe;
}
