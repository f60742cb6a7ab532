#include "f24/ModelloPdf.h"

#include "f24/LimitiCampi.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace ModelloPdf {

using OggettiPdf::Oggetto;
using Tipo = OggettiPdf::Oggetto::Tipo;

namespace {

constexpr int kProfonditaCampi = 16;
// Object numbers: far more than a form holds; a bound against a crafted cross-reference table,
// whose entries each take a slot.
constexpr long kNumeroMassimo = 100'000;
// Bytes of /FT and /DA, which every child copies from its parent: the templates' own are a few
// bytes ("Tx", "/Helv 8 Tf 0 g").
constexpr std::size_t kEreditatoMassimo = 1'000;

struct Errore {
    std::string motivo;
};

struct Ereditati : Ereditabili {
    std::string tipoCampo;
};

bool FineRiga(char c) {
    return c == '\r' || c == '\n';
}

void SaltaFineRiga(std::string_view b, std::size_t& pos) {
    while (pos < b.size() && (FineRiga(b[pos]) || b[pos] == ' ')) ++pos;
}

std::optional<long> Intero(std::string_view b, std::size_t& pos) {
    while (pos < b.size() && b[pos] == ' ') ++pos;
    return OggettiPdf::InteroSemplice(b, pos);
}

long InteroDi(const Oggetto* o, long predefinito) {
    if (!o) return predefinito;
    const auto v = o->Valore();
    return v && std::isfinite(*v) && std::fabs(*v) < 1e9 ? static_cast<long>(*v) : predefinito;
}

class Lettore {
  public:
    Lettore(std::string_view byte, const LimitiCampi::Limiti& limiti)
        : b_(byte), limiti_(limiti), conteggio_{0, limiti.oggetti} {
        static_assert(kRisolve<Lettore, const Oggetto&> && kRisolve<Lettore, Oggetto&> &&
                          !kRisolve<Lettore, Oggetto> && !kRisolve<Lettore, const Oggetto>,
                      "Risolvi takes objects that outlive its answer, never a temporary");
    }

    std::variant<Modello, std::string> Leggi(LimitiCampi::Lavoro* lavoro) {
        std::variant<Modello, std::string> esito;
        try {
            if (b_.size() > limiti_.byte) Rifiuta("file troppo grande");
            Modello m;
            LeggiXref(m);
            LeggiInfo(m);
            LeggiModulo(m);
            esito = std::move(m);
        } catch (const Errore& e) {
            esito = e.motivo;
        }
        if (lavoro) *lavoro = {conteggio_.letti, nodiVisitati_, campiLetti_, conteggio_.byte};
        return esito;
    }

  private:
    [[noreturn]] static void Rifiuta(std::string motivo) { throw Errore{std::move(motivo)}; }

    void LeggiXref(Modello& m) {
        if (b_.substr(0, 7) != "%PDF-1.") Rifiuta("intestazione PDF mancante");
        // One revision: one end-of-file mark, at the end.
        const auto fine = b_.rfind("%%EOF");
        if (fine == std::string_view::npos || b_.find("%%EOF") != fine ||
            b_.find_first_not_of("\r\n", fine + 5) != std::string_view::npos)
            Rifiuta("il file non termina con un'unica revisione");
        const auto sx = b_.rfind("startxref", fine);
        if (sx == std::string_view::npos) Rifiuta("startxref mancante");
        std::size_t pos = sx + 9;
        SaltaFineRiga(b_, pos);
        const auto inizio = Intero(b_, pos);
        if (!inizio || static_cast<std::size_t>(*inizio) >= b_.size())
            Rifiuta("startxref non valido");
        m.inizioXref = static_cast<std::size_t>(*inizio);
        pos = m.inizioXref;
        if (b_.substr(pos, 4) != "xref") Rifiuta("tabella dei riferimenti classica mancante");
        pos += 4;
        SaltaFineRiga(b_, pos);
        long ultimo = 0;  // the highest object number the table gives an offset, in any section
        while (b_.substr(pos, 7) != "trailer") {
            const auto primo = Intero(b_, pos);
            const auto quanti = Intero(b_, pos);
            if (!primo || !quanti || *primo + *quanti > kNumeroMassimo)
                Rifiuta("sezione della tabella dei riferimenti non valida");
            SaltaFineRiga(b_, pos);
            if (posizioni_.size() < static_cast<std::size_t>(*primo + *quanti))
                posizioni_.resize(static_cast<std::size_t>(*primo + *quanti), 0);
            for (long i = 0; i < *quanti; ++i, pos += 20) {
                if (pos + 20 > b_.size()) Rifiuta("tabella dei riferimenti troncata");
                const std::string_view voce = b_.substr(pos, 20);
                if (voce[10] != ' ' || voce[16] != ' ' || (voce[17] != 'n' && voce[17] != 'f'))
                    Rifiuta("voce della tabella dei riferimenti non valida");
                std::size_t p = 0;
                const auto offset = Intero(voce, p);
                if (!offset) Rifiuta("voce della tabella dei riferimenti non valida");
                if (voce[17] == 'n') {
                    posizioni_[static_cast<std::size_t>(*primo + i)] = *offset;
                    ultimo = std::max(ultimo, *primo + i);
                }
            }
        }
        pos += 7;
        auto trailer = OggettiPdf::LeggiOggetto(b_, pos, &conteggio_);
        if (conteggio_.letti > conteggio_.massimi) Rifiuta("troppi oggetti");
        if (!trailer || !trailer->E(Tipo::Dizionario)) Rifiuta("trailer non valido");
        if (trailer->Voce("Prev") || trailer->Voce("XRefStm"))
            Rifiuta("il file ha più di una revisione");
        m.dimensione = InteroDi(trailer->Voce("Size"), 0);
        // The filler numbers its new objects from /Size on: at or below an object of the table
        // they would take the place of the template's own.
        if (m.dimensione <= 0 || m.dimensione <= ultimo || m.dimensione > kNumeroMassimo)
            Rifiuta("/Size del trailer non valido");
        if (!trailer->Voce("Root") || !trailer->Voce("Info")) Rifiuta("/Root o /Info mancante");
        m.trailer = std::move(*trailer);
        for (const long p : posizioni_)
            if (p > 0) inizi_.push_back(static_cast<std::size_t>(p));
        inizi_.push_back(m.inizioXref);
        std::sort(inizi_.begin(), inizi_.end());
    }

    // Where the object starting at `inizio` ends at the latest: where the next object of the
    // table, or the table itself, begins. Objects written inside one another would otherwise
    // each be read to the end of the outermost, and the reading grow with the square of the file.
    std::size_t FineOggetto(std::size_t inizio) const {
        const auto dopo = std::upper_bound(inizi_.begin(), inizi_.end(), inizio);
        return dopo == inizi_.end() ? b_.size() : *dopo;
    }

    // The object a reference names, parsed once however many refer to it, so the work grows with
    // the file and not with its references times the object. Anything else is itself, so the
    // answer lasts as long as `o` does: a temporary is not taken.
    const Oggetto& Risolvi(const Oggetto&&) = delete;
    const Oggetto& Risolvi(const Oggetto& o) {
        if (!o.E(Tipo::Riferimento)) return o;
        if (o.numero <= 0 || static_cast<std::size_t>(o.numero) >= posizioni_.size() ||
            posizioni_[static_cast<std::size_t>(o.numero)] == 0)
            Rifiuta("oggetto " + std::to_string(o.numero) + " assente");
        if (const auto it = letti_.find(o.numero); it != letti_.end()) return it->second;
        const auto inizio =
            static_cast<std::size_t>(posizioni_[static_cast<std::size_t>(o.numero)]);
        auto letto = OggettiPdf::LeggiOggettoIndiretto(b_.substr(0, FineOggetto(inizio)), inizio,
                                                       o.numero, &conteggio_);
        if (conteggio_.letti > conteggio_.massimi) Rifiuta("troppi oggetti");
        if (!letto) Rifiuta("oggetto " + std::to_string(o.numero) + " illeggibile");
        return letti_.emplace(o.numero, std::move(*letto)).first->second;
    }

    // Whether reader L's Risolvi takes an argument of type T (an rvalue when T is no reference).
    template <typename L, typename T>
    static constexpr bool kRisolve = requires(L& l, T&& o) {
        l.Risolvi(static_cast<T&&>(o));
    };

    const Oggetto& Dizionario(const Oggetto* o, const char* cosa) {
        if (!o) Rifiuta(std::string(cosa) + " mancante");
        const Oggetto& d = Risolvi(*o);
        if (!d.E(Tipo::Dizionario)) Rifiuta(std::string(cosa) + " non valido");
        return d;
    }

    void LeggiInfo(Modello& m) {
        const Oggetto& info = Dizionario(m.trailer.Voce("Info"), "/Info");
        const Oggetto* produttore = info.Voce("Producer");
        if (!produttore || !produttore->E(Tipo::Stringa) || produttore->testo != "Fiscorama")
            Rifiuta("non prodotto da Fiscorama");
        const Oggetto* tipo = info.Voce("FiscoramaModello");
        if (!tipo || !tipo->E(Tipo::Stringa) ||
            (tipo->testo != "f24imu" && tipo->testo != "f24imusemplificato"))
            Rifiuta("non è un modello F24");
        m.tipo = tipo->testo;
    }

    // The pages in order, through the page tree.
    void LeggiPagine(const Oggetto& nodo, int profondita) {
        if (profondita > kProfonditaCampi) Rifiuta("albero delle pagine troppo profondo");
        const Oggetto* kids = nodo.Voce("Kids");
        if (!kids) return;
        const Oggetto& elenco = Risolvi(*kids);
        if (!elenco.E(Tipo::Array)) Rifiuta("/Kids delle pagine non valido");
        for (const Oggetto& k : elenco.elementi) {
            ++nodiVisitati_;
            if (!k.E(Tipo::Riferimento)) Rifiuta("pagina non indiretta");
            // Each node once: a node listed again, even without pages below it, would have its
            // subtree walked once for every path to it.
            if (!nodiPagine_.insert(k.numero).second) Rifiuta("pagina ripetuta");
            const Oggetto& figlio = Dizionario(&k, "pagina");
            const Oggetto* tipo = figlio.Voce("Type");
            if (tipo && tipo->E(Tipo::Nome) && tipo->testo == "Pages")
                LeggiPagine(figlio, profondita + 1);
            else
                pagine_.emplace(k.numero, static_cast<int>(pagine_.size()));
        }
    }

    void LeggiModulo(Modello& m) {
        const Oggetto& catalogo = Dizionario(m.trailer.Voce("Root"), "/Root");
        if (const Oggetto* radice = catalogo.Voce("Pages"); radice && radice->E(Tipo::Riferimento))
            nodiPagine_.insert(radice->numero);
        LeggiPagine(Dizionario(catalogo.Voce("Pages"), "/Pages"), 0);
        const Oggetto& modulo = Dizionario(catalogo.Voce("AcroForm"), "/AcroForm");
        const Oggetto& risorse = Dizionario(modulo.Voce("DR"), "/DR");
        const Oggetto& font = Dizionario(risorse.Voce("Font"), "/Font");
        const Oggetto* helv = font.Voce("Helv");
        if (!helv || !helv->E(Tipo::Riferimento)) Rifiuta("font /Helv mancante");
        m.fontTesto = *helv;
        Ereditati radice;
        if (const Oggetto* da = modulo.Voce("DA"); da && da->E(Tipo::Stringa))
            radice.aspettoPredefinito = da->testo;
        ControllaEreditati(radice);
        radice.allineamento = static_cast<int>(InteroDi(modulo.Voce("Q"), 0));
        const Oggetto* fields = modulo.Voce("Fields");
        if (!fields) Rifiuta("/Fields mancante");
        const Oggetto& campi = Risolvi(*fields);
        if (!campi.E(Tipo::Array)) Rifiuta("/Fields mancante");
        for (const Oggetto& rif : campi.elementi) Visita(m, rif, nullptr, "", radice, 0);
        if (m.campi.empty()) Rifiuta("nessun campo");
        for (std::size_t i = 0; i < m.campi.size(); ++i)
            if (!m.indice.emplace(m.campi[i].nome, i).second)
                Rifiuta("campo " + m.campi[i].nome + " ripetuto");
    }

    Casella LeggiCasella(long numero, int generazione, Oggetto diz) const {
        const Oggetto* r = diz.Voce("Rect");
        if (!r || !r->E(Tipo::Array) || r->elementi.size() != 4) Rifiuta("casella senza /Rect");
        double v[4];
        for (int i = 0; i < 4; ++i) {
            const auto x = r->elementi[static_cast<std::size_t>(i)].Valore();
            if (!x || !std::isfinite(*x)) Rifiuta("/Rect non valido");
            v[i] = *x;
        }
        Casella c;
        c.numero = numero;
        c.generazione = generazione;
        c.x1 = std::min(v[0], v[2]);
        c.x2 = std::max(v[0], v[2]);
        c.y1 = std::min(v[1], v[3]);
        c.y2 = std::max(v[1], v[3]);
        if (const Oggetto* p = diz.Voce("P"); p && p->E(Tipo::Riferimento)) {
            const auto it = pagine_.find(p->numero);
            if (it != pagine_.end()) c.pagina = it->second;
        }
        c.dizionario = std::move(diz);
        return c;
    }

    void ControllaEreditati(const Ereditati& e) const {
        if (e.tipoCampo.size() > kEreditatoMassimo ||
            e.aspettoPredefinito.size() > kEreditatoMassimo)
            Rifiuta("/FT o /DA troppo lungo");
        if (e.valore.size() > limiti_.valore) Rifiuta("valore troppo lungo");
    }

    // letto: the field's dictionary when the caller has already read it (and marked it as
    // visited), or null.
    void Visita(Modello& m, const Oggetto& rif, Oggetto* letto, const std::string& genitore,
                Ereditati ered, int profondita) {
        if (profondita > kProfonditaCampi) Rifiuta("campi annidati troppo a fondo");
        if (!rif.E(Tipo::Riferimento)) Rifiuta("campo non indiretto");
        if (!letto) {
            if (!visitati_.insert(rif.numero).second) Rifiuta("campo ripetuto nell'albero");
            ContaCampo();
        }
        Oggetto diz = letto ? std::move(*letto) : Risolvi(rif);
        if (!diz.E(Tipo::Dizionario)) Rifiuta("campo non valido");

        // Every child copies the full name: bounded before it is built.
        std::string nome = genitore;
        if (const Oggetto* t = diz.Voce("T"); t && t->E(Tipo::Stringa)) {
            const std::size_t lunghezza =
                genitore.empty() ? t->testo.size() : genitore.size() + 1 + t->testo.size();
            if (lunghezza > limiti_.nome) Rifiuta("nome di campo troppo lungo");
            nome = genitore.empty() ? t->testo : genitore + "." + t->testo;
        }
        if (const Oggetto* ft = diz.Voce("FT"); ft && ft->E(Tipo::Nome)) ered.tipoCampo = ft->testo;
        if (const Oggetto* da = diz.Voce("DA"); da && da->E(Tipo::Stringa))
            ered.aspettoPredefinito = da->testo;
        ered.allineamento = static_cast<int>(InteroDi(diz.Voce("Q"), ered.allineamento));
        ered.lunghezzaMassima =
            static_cast<int>(InteroDi(diz.Voce("MaxLen"), ered.lunghezzaMassima));
        ered.opzioni = InteroDi(diz.Voce("Ff"), ered.opzioni);
        if (const Oggetto* v = diz.Voce("V"); v && v->E(Tipo::Stringa)) ered.valore = v->testo;
        ControllaEreditati(ered);

        Campo campo;
        std::vector<std::pair<Oggetto, Oggetto>> figli;  // reference, dictionary
        if (const Oggetto* kids = diz.Voce("Kids")) {
            const Oggetto& elenco = Risolvi(*kids);
            if (!elenco.E(Tipo::Array)) Rifiuta("/Kids non valido");
            for (const Oggetto& k : elenco.elementi) {
                if (!k.E(Tipo::Riferimento)) Rifiuta("figlio non indiretto");
                // Marked before it is read, so a child listed over and over is read once.
                if (!visitati_.insert(k.numero).second) Rifiuta("campo ripetuto nell'albero");
                // Boxes count with the fields: the filler draws the value again in each.
                ContaCampo();
                Oggetto kd = Risolvi(k);
                if (!kd.E(Tipo::Dizionario)) Rifiuta("figlio non valido");
                if (kd.Voce("T"))
                    figli.emplace_back(k, std::move(kd));
                else
                    campo.caselle.push_back(LeggiCasella(k.numero, k.generazione, std::move(kd)));
            }
        }
        if (!figli.empty()) {
            if (!campo.caselle.empty()) Rifiuta("campo con figli e caselle insieme");
            for (auto& [k, kd] : figli) Visita(m, k, &kd, nome, ered, profondita + 1);
            return;
        }
        if (nome.empty()) Rifiuta("campo senza nome");
        const Oggetto* sottotipo = diz.Voce("Subtype");
        if (campo.caselle.empty() && sottotipo && sottotipo->E(Tipo::Nome) &&
            sottotipo->testo == "Widget") {
            campo.caselle.push_back(LeggiCasella(rif.numero, rif.generazione, diz));
            campo.unitoAllaCasella = true;
        }
        if (campo.caselle.empty()) Rifiuta("campo " + nome + " senza caselle");
        // Only text fields are filled; any other kind is left as the form has it.
        if (ered.tipoCampo != "Tx") return;
        campo.nome = std::move(nome);
        campo.numero = rif.numero;
        campo.generazione = rif.generazione;
        campo.dizionario = std::move(diz);
        static_cast<Ereditabili&>(campo) = ered;
        m.campi.push_back(std::move(campo));
    }

    void ContaCampo() {
        if (++campiLetti_ > limiti_.campi) Rifiuta("troppi campi");
    }

    std::string_view b_;
    LimitiCampi::Limiti limiti_;
    OggettiPdf::Conteggio conteggio_;
    std::size_t nodiVisitati_ = 0;
    std::vector<long> posizioni_;
    std::vector<std::size_t> inizi_;  // where each object and the table begin, in order
    std::unordered_set<long> visitati_;
    std::size_t campiLetti_ = 0;
    std::unordered_map<long, int> pagine_;  // page object to its index
    std::unordered_set<long> nodiPagine_;   // every object of the page tree met so far
    // Every object parsed, by number. The map's entries never move, so the references Risolvi
    // hands out stay valid while more objects are parsed.
    std::unordered_map<long, Oggetto> letti_;
};

}  // namespace

const Campo* Modello::Trova(std::string_view nome) const {
    const auto it = indice.find(std::string(nome));
    return it == indice.end() ? nullptr : &campi[it->second];
}

std::variant<Modello, std::string> Leggi(std::string_view byte, const LimitiCampi::Limiti& limiti,
                                         LimitiCampi::Lavoro* lavoro) {
    return Lettore(byte, limiti).Leggi(lavoro);
}

}  // namespace ModelloPdf
