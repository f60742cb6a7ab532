/*
 * Converts between the calculation window and one ";"-separated line of the archive. Campi lists
 * member pointers in file order, and Riga, DaRiga and ControllaScheda all walk that list.
 * ComponiScheda fills a record from the window's inputs and the texts of its last results.
 * TestoArchiviabile backs both ControllaScheda, on the finished record, and ControllaAnagrafica,
 * on the identity boxes. The remaining helpers build the questions and notices shown around
 * archiving.
 */
#include "calculation/SchedaImu.h"

#include "calculation/Letture.h"
#include "frame/Cp1252.h"
#include "frame/TestoImporti.h"

const std::array<std::string SchedaImu::*, SchedaImu::kCampi>& SchedaImu::Campi() {
    // The static array is built once, on the first call. Its order is the file format, so
    // reordering entries changes how every line is written and read.
    static const std::array<std::string SchedaImu::*, kCampi> campi = {
        &SchedaImu::Contribuente,
        &SchedaImu::IndirizzoImmobile,
        &SchedaImu::ComuneUbicazione,
        &SchedaImu::AnnoContributivo,
        &SchedaImu::RenditaCatastale,
        &SchedaImu::AliquotaImu,
        &SchedaImu::RivalutazioneCatastale,
        &SchedaImu::RivalutazioneDominicale,
        &SchedaImu::DetrazioneAbitazione,
        &SchedaImu::MesiPossesso,
        &SchedaImu::MesiPrimoSemestre,
        &SchedaImu::MesiSecondoSemestre,
        &SchedaImu::QuotaPossesso,
        &SchedaImu::TipologiaImmobile,
        &SchedaImu::AbitazionePrincipale,
        &SchedaImu::ImpostaTotale,
        &SchedaImu::TotaleContribuente,
        &SchedaImu::DetrazioneTotale,
        &SchedaImu::RataAcconto,
        &SchedaImu::DetrazioneAcconto,
        &SchedaImu::RataSaldo,
        &SchedaImu::DetrazioneSaldo,
        &SchedaImu::NumeroProprietari,
        &SchedaImu::NumeroFigli,
        &SchedaImu::QuotaStatoAnno,
        &SchedaImu::QuotaComuneAcconto,
        &SchedaImu::QuotaStatoAcconto,
        &SchedaImu::QuotaComuneSaldo,
        &SchedaImu::QuotaStatoSaldo,
        &SchedaImu::CodTributoComune,
        &SchedaImu::CodTributoStato,
        &SchedaImu::CodiceOpzioni,
        &SchedaImu::AccontoFisso,
        &SchedaImu::CodiceCatastale,
    };
    return campi;
}

std::string SchedaImu::Riga() const {
    std::string riga;
    riga.reserve(256);
    bool primo = true;
    // The primo flag keeps the line from starting with ";". The 34 fields give 33 separators.
    for (const auto campo : Campi()) {
        if (!primo) riga += ';';
        primo = false;
        riga += this->*campo;
    }
    return riga;
}

// A short line leaves the later fields empty. For example, "a;b" sets only Contribuente and
// IndirizzoImmobile. On a line with more than 34 fields, the 34th takes the text up to the next
// ";" and the rest is dropped.
SchedaImu SchedaImu::DaRiga(std::string_view riga) {
    SchedaImu s;
    std::size_t inizio = 0;
    bool finita = false;
    for (const auto campo : Campi()) {
        if (finita) break;
        const auto fine = riga.find(';', inizio);
        // The last segment has no ";" after it. Once it is taken, the finita flag stops the loop,
        // and every remaining field keeps its default empty string.
        if (fine == std::string_view::npos) {
            s.*campo = std::string(riga.substr(inizio));
            finita = true;
        } else {
            s.*campo = std::string(riga.substr(inizio, fine - inizio));
            inizio = fine + 1;
        }
    }
    return s;
}

std::string SchedaImu::Chiave() const {
    return Contribuente + ';' + IndirizzoImmobile + ';' + ComuneUbicazione + ';' + AnnoContributivo;
}

namespace Calcolo {

namespace {

// Rate, revaluations and ownership share are stored with "." in place of the window's ",".
std::string InPunto(std::string testo) {
    return Modulo1::VirgolaInPunto(testo);
}

std::string Rata(const std::string& testo) {
    return testo.empty() ? "0.00" : testo;
}

Messaggio Rifiuto(std::string testo, std::string controllo,
                  IconaMessaggio icona = IconaMessaggio::Informazione) {
    Messaggio m;
    m.testo = std::move(testo);
    m.icona = icona;
    m.controllo = std::move(controllo);
    return m;
}

}  // namespace

// The unit digit is the single payment and the reductions add 2 or 4, never both. Unica with
// inagibile gives "3", unica with concordato gives "5", and no box gives "0".
std::string CodiceOpzioni(bool unica, bool inagibile, bool concordato) {
    int codice = unica ? 1 : 0;
    if (inagibile)
        codice += 2;
    else if (concordato)
        codice += 4;
    return std::to_string(codice);
}

SchedaImu ComponiScheda(const DatiCalcolo& d, const RisultatoCalcolo& r) {
    SchedaImu s;
    s.Contribuente = d.Combo1;
    s.IndirizzoImmobile = d.Combo3;
    s.ComuneUbicazione = d.Combo2;
    s.AnnoContributivo = d.Text2;
    s.RenditaCatastale = d.Text3;
    s.AliquotaImu = InPunto(d.Text4);
    s.RivalutazioneCatastale = InPunto(d.Text5);
    s.RivalutazioneDominicale = InPunto(d.Text6);
    s.DetrazioneAbitazione = d.Text7;
    s.MesiPossesso = d.Text8;
    s.MesiPrimoSemestre = d.Text1;
    s.MesiSecondoSemestre = d.Text10;
    s.QuotaPossesso = InPunto(d.Text9);
    s.TipologiaImmobile = std::to_string(d.Option1);
    s.AbitazionePrincipale = d.Check1 ? "1" : "0";
    // Results are stored as the label texts shown, not as recomputed numbers.
    s.ImpostaTotale = r.Label8;
    s.TotaleContribuente = r.Label10;
    s.DetrazioneTotale = r.Label11;
    s.RataAcconto = Rata(r.RataAcconto);
    s.DetrazioneAcconto = r.Label13;
    s.RataSaldo = Rata(r.RataSaldo);
    s.DetrazioneSaldo = r.Label15;
    s.NumeroProprietari = d.txtNum;
    s.NumeroFigli = d.txtFigli;
    // The State and municipality shares are doubles, written as number text.
    s.QuotaStatoAnno = TestoNumero(r.QuotaStatoAnno);
    s.QuotaComuneAcconto = TestoNumero(r.QuotaComuneAcconto);
    s.QuotaStatoAcconto = TestoNumero(r.QuotaStatoAcconto);
    s.QuotaComuneSaldo = TestoNumero(r.QuotaComuneSaldo);
    s.QuotaStatoSaldo = TestoNumero(r.QuotaStatoSaldo);
    s.CodTributoComune = r.lblCodCom;
    s.CodTributoStato = r.lblCodSta;
    s.CodiceOpzioni = CodiceOpzioni(d.chkUnica, d.chkInagibile, d.chkConcordato);
    s.AccontoFisso = d.chkFisso ? "1" : "0";
    s.CodiceCatastale = d.lblCodCat;
    return s;
}

// The text is UTF-8. Bytes below 0x20 cover tab, line feed and carriage return, and 0x7F is DEL.
bool TestoArchiviabile(std::string_view testo) {
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const auto c = static_cast<unsigned char>(testo[i]);
        if (c == ';' || c < 0x20 || c == 0x7F) return false;
        // U+0080..U+009F, the C1 controls.
        if (c == 0xC2 && i + 1 < testo.size()) {
            const auto n = static_cast<unsigned char>(testo[i + 1]);
            if (n >= 0x80 && n <= 0x9F) return false;
        }
    }
    return Cp1252::Rappresentabile(testo);
}

std::optional<Messaggio> ControllaScheda(const SchedaImu& scheda) {
    for (const auto campo : SchedaImu::Campi()) {
        // The scan stops at the first failing field. The message names no field and carries an
        // empty control, so no focus is moved.
        if (!TestoArchiviabile(scheda.*campo))
            return Rifiuto(
                "I dati contengono un carattere che l'archivio non può registrare (punto e "
                "virgola, a capo o carattere speciale): nulla è stato archiviato.",
                {}, IconaMessaggio::Esclamazione);
    }
    return std::nullopt;
}

ControlloAnagrafica ControllaAnagrafica(const DatiCalcolo& d, int annoCorrente) {
    ControlloAnagrafica esito;
    // A year other than annoCorrente only sets the question. The identity checks below still run,
    // so both messages can come back together.
    if (Modulo1::LetturaSemplice(d.Text2) != annoCorrente) {
        Messaggio m = Rifiuto("L'anno indicato non è quello corrente, proseguo?", "Text2",
                              IconaMessaggio::Domanda);
        // The domanda flag marks a yes/no question rather than a plain notice.
        m.domanda = true;
        esito.domandaAnno = std::move(m);
    }
    struct Campo {
        const std::string& testo;
        const char* vuoto;
        const char* nonAmmesso;
        const char* controllo;
    };
    // The array order decides which message is shown: name, address, municipality, then cadastral
    // code. Each box is tested for emptiness before its characters, and the first failure ends the
    // loop. The code's focus goes to the cmdCodCat button rather than to a text box.
    const Campo campi[] = {
        {d.Combo1, "Devi immettere il nome del contribuente.",
         "Il nome del contribuente contiene un carattere non ammesso (punto e virgola, a capo o "
         "carattere speciale).",
         "Combo1"},
        {d.Combo3, "Devi immettere l'indirizzo dell'immobile.",
         "L'indirizzo dell'immobile contiene un carattere non ammesso (punto e virgola, a capo o "
         "carattere speciale).",
         "Combo3"},
        {d.Combo2, "Devi immettere il comune di ubicazione dell'immobile.",
         "Il comune di ubicazione contiene un carattere non ammesso (punto e virgola, a capo o "
         "carattere speciale).",
         "Combo2"},
        {d.lblCodCat, "Devi immettere il codice catastale del comune.",
         "Il codice catastale del comune contiene un carattere non ammesso.", "cmdCodCat"},
    };
    for (const auto& c : campi) {
        if (c.testo.empty()) {
            esito.rifiuto = Rifiuto(c.vuoto, c.controllo);
            break;
        }
        if (!TestoArchiviabile(c.testo)) {
            esito.rifiuto = Rifiuto(c.nonAmmesso, c.controllo, IconaMessaggio::Esclamazione);
            break;
        }
    }
    return esito;
}

Messaggio DomandaArchiviazione() {
    Messaggio m = Rifiuto("Vuoi archiviare questi dati?", {}, IconaMessaggio::Domanda);
    m.domanda = true;
    return m;
}

Messaggio DomandaSovrascrittura() {
    Messaggio m = Rifiuto("Questo immobile è già presente nell'archivio.\r\nVuoi sovrascriverlo?",
                          {}, IconaMessaggio::Domanda);
    m.domanda = true;
    return m;
}

Messaggio ConfermaArchiviazione() {
    // This uses the default information icon and no control to focus.
    return Rifiuto("Dati archiviati!", {});
}

Messaggio RisultatiDaRicalcolare() {
    // The focus goes to Command1, the button that runs the calculation again.
    return Rifiuto(
        "I dati sono stati modificati dopo l'ultimo calcolo: premi \"Calcola IMU\" prima di "
        "archiviarli.",
        "Command1");
}

}  // namespace Calcolo
