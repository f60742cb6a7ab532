/*
 * Indexes the archive lines by taxpayer once, then builds on demand the municipality list of the
 * last taxpayer asked for, which every query reads. Spellings of a town's name are reduced to one
 * shared form string, whose address stands for the form. Records are grouped by form and cadastral
 * code. A record without a code borrows one, either from the taxpayer's own records or from the
 * first code the whole archive holds for that form. Forms that fall under several codes get a
 * province or code suffix. The program's list of municipalities is asked for lazily, at most once.
 */
#include "totals/ArchivioTotali.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

#include "frame/CodiceCatastale.h"
#include "frame/TestoImporti.h"

namespace Totali {

namespace {

using Modulo1::CampoArchivio;
using Modulo1::FormaCodice;

// A code counts as missing when NomeSenzaSpazi leaves nothing of it.
bool SenzaCodice(std::string_view codice) {
    return modCodFis::NomeSenzaSpazi(codice).empty();
}

}  // namespace

ArchivioTotali::ArchivioTotali(const std::vector<std::string>& righe, FonteElenco elenco)
    : righe_(righe), fonte_(std::move(elenco)) {
    // The key is the text before the first ';', or the whole line when there is none. It views
    // righe's own storage, which is why the lines must outlive the object.
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const std::string_view nome = std::string_view(righe[i]).substr(0, righe[i].find(';'));
        // try_emplace keeps the first key, so contribuenti_ lists each taxpayer once, in order of
        // first appearance. The index lists in righeDi_ stay in file order.
        const auto [voce, nuova] = righeDi_.try_emplace(nome);
        if (nuova) contribuenti_.emplace_back(nome);
        voce->second.push_back(i);
    }
}

const modCodFis::TabellaComuni* ArchivioTotali::Elenco() {
    // The flag is set before the source is asked, so a source that returns null is never asked
    // again; with no source the list stays null.
    if (!elencoLetto_) {
        elencoLetto_ = true;
        if (fonte_) elenco_ = fonte_();
    }
    return elenco_;
}

const std::string& ArchivioTotali::Forma(std::string_view grafia) {
    auto trovata = forme_.find(grafia);
    if (trovata == forme_.end()) {
        // Two spellings with one form share this single stored string. unordered_set nodes keep
        // their address across rehashing, so the pointers kept in forme_ and primiCodici_ stay
        // valid.
        const std::string& forma = *formeDistinte_.insert(FormaComune(grafia, Elenco())).first;
        // The spelling is copied only the first time; later lookups by string_view go through the
        // transparent hash without building a string.
        trovata = forme_.emplace(std::string(grafia), &forma).first;
    }
    return *trovata->second;
}

const std::string& ArchivioTotali::PrimoCodice(const std::string& forma) {
    if (const auto noto = primiCodici_.find(&forma); noto != primiCodici_.end())
        return noto->second;
    // Only records without a code of their own need it. Each search goes on from where the last
    // stopped, noting the first code of every form it passes, and reads the fields in place: only
    // a line that holds a code has its name read, and only a new spelling or form is copied.
    while (primiCodiciFinoA_ < righe_.size()) {
        // The position moves on before the checks, so across all calls each line is read at most
        // once, even the line a search returns at.
        const std::string_view riga = righe_[primiCodiciFinoA_++];
        const std::string_view codice = CampoArchivio(riga, 34);
        if (SenzaCodice(codice)) continue;
        const std::string* di = &Forma(CampoArchivio(riga, 3));
        const auto [voce, nuova] = primiCodici_.try_emplace(di);
        // Only the first code met for a form is kept, and later lines of that form are skipped
        // whatever their code.
        if (!nuova) continue;
        voce->second = FormaCodice(codice);
        // Forms passed on the way are noted as well, so a later call for one of them is answered
        // from the map.
        if (di == &forma) return voce->second;
    }
    // A form with no code anywhere in the archive is not stored. Later calls for it find the loop
    // already at the end and return this empty string.
    static const std::string nessuno;
    return nessuno;
}

const std::vector<ArchivioTotali::Voce>& ArchivioTotali::Voci(std::string_view contribuente) {
    // Only the last taxpayer's list is cached. Asking for another rebuilds voci_ in place, so a
    // reference obtained earlier then shows the new taxpayer.
    if (contribuente_ == contribuente) return voci_;
    contribuente_.emplace(contribuente);
    voci_.clear();
    const auto proprie = righeDi_.find(contribuente);
    // An unknown taxpayer is cached with an empty list.
    if (proprie == righeDi_.end()) return voci_;

    struct Letta {
        std::size_t indice;
        const std::string* forma;
        std::string codice;
    };
    // What the taxpayer's records of a form hold as codes: the first, and whether any other.
    struct Codici {
        std::string primo;
        bool diversi = false;
    };
    std::vector<Letta> lette;
    lette.reserve(proprie->second.size());
    std::unordered_map<const std::string*, Codici> codici;
    for (const std::size_t i : proprie->second) {
        Letta l{i, &Forma(CampoArchivio(righe_[i], 3)), FormaCodice(CampoArchivio(righe_[i], 34))};
        // Records without a code leave primo empty, so primo becomes the first nonempty code. For
        // example, codes "", "A1" and "B2" give primo "A1" with diversi set.
        Codici& c = codici[l.forma];
        if (c.primo.empty())
            c.primo = l.codice;
        else if (!l.codice.empty() && l.codice != c.primo)
            c.diversi = true;
        lette.push_back(std::move(l));
    }

    std::map<std::pair<const std::string*, std::string>, std::size_t> indice;
    std::unordered_map<const std::string*, std::vector<std::size_t>> perForma;
    for (const Letta& l : lette) {
        const Codici& c = codici[l.forma];
        // A record without a code belongs with the taxpayer's records of the name when they hold
        // one code; otherwise it is paid where the archive's first code of the name says.
        std::string codice = !l.codice.empty()                ? l.codice
                             : !c.primo.empty() && !c.diversi ? c.primo
                                                              : PrimoCodice(*l.forma);
        // Each distinct pair of form address and resolved code becomes one Voce, numbered in the
        // order of its first record. An empty resolved code forms a group of its own.
        const auto [voce, nuova] = indice.try_emplace({l.forma, codice}, voci_.size());
        if (nuova) {
            perForma[l.forma].push_back(voci_.size());
            voci_.push_back(Voce{*l.forma, l.forma, std::move(codice), {}});
        }
        voci_[voce->second].righe.push_back(l.indice);
    }
    // Only forms left under more than one code get suffixed names; every other entry keeps the
    // bare form as its name.
    for (const auto& [forma, omonime] : perForma)
        if (omonime.size() > 1) Distingui(omonime);
    return voci_;
}

void ArchivioTotali::Distingui(const std::vector<std::size_t>& omonime) {
    const modCodFis::TabellaComuni* elenco = Elenco();
    // The code index is built once, at the first group of homonyms. With no list it stays empty,
    // so every segno stays empty and elenco is never read.
    if (elenco && codiciElenco_.empty()) {
        for (std::size_t k = 0; k < elenco->Numero(); ++k)
            codiciElenco_.emplace(elenco->ComuniCodice[k], k);
    }
    // The province the program's list gives the code under this name; the code itself where the
    // list has none, and for all of them where two would read the same.
    std::vector<std::string> segni;
    for (const std::size_t i : omonime) {
        const Voce& v = voci_[i];
        std::string segno;
        const auto [da, a] = codiciElenco_.equal_range(v.codice);
        for (auto k = da; k != a; ++k) {
            if (elenco->FormaNome(elenco->ComuniNome[k->second]) == *v.forma) {
                segno = elenco->ComuniProv[k->second];
                break;
            }
        }
        segni.push_back(std::move(segno));
    }
    std::vector<std::string> ordinati = segni;
    std::sort(ordinati.begin(), ordinati.end());
    // Sorting puts an empty segno first. So one unknown province, or two equal ones, make the
    // whole group show codes: provinces "BG" and "" give both entries their code.
    const bool incerti = ordinati.front().empty() ||
                         std::adjacent_find(ordinati.begin(), ordinati.end()) != ordinati.end();
    for (std::size_t j = 0; j < omonime.size(); ++j) {
        Voce& v = voci_[omonime[j]];
        v.nome = *v.forma + " (" + (incerti ? v.codice : segni[j]) + ")";
    }
}

const ArchivioTotali::Voce* ArchivioTotali::Trova(std::string_view contribuente,
                                                  std::string_view comune) {
    const auto& voci = Voci(contribuente);
    // The exact name is tried first, so a suffixed name picks its own entry. Otherwise the first
    // entry whose form equals the text's form is used.
    for (const Voce& v : voci)
        if (v.nome == comune) return &v;
    const std::string forma = FormaComune(comune, Elenco());
    for (const Voce& v : voci)
        if (*v.forma == forma) return &v;
    return nullptr;
}

std::vector<std::string> ArchivioTotali::Comuni(std::string_view contribuente) {
    std::vector<std::string> nomi;
    for (const Voce& v : Voci(contribuente)) nomi.push_back(v.nome);
    return nomi;
}

std::vector<std::string> ArchivioTotali::Anni(std::string_view contribuente,
                                              std::string_view comune) {
    std::vector<std::string> anni;
    if (const Voce* v = Trova(contribuente, comune)) {
        std::unordered_set<std::string> visti;
        for (const std::size_t i : v->righe) {
            // Years are compared as the field's raw text, and the first occurrence fixes the
            // order.
            std::string anno(CampoArchivio(righe_[i], 4));
            if (visti.insert(anno).second) anni.push_back(std::move(anno));
        }
    }
    return anni;
}

std::vector<const std::string*> ArchivioTotali::RigheDellAnno(std::string_view contribuente,
                                                              std::string_view comune,
                                                              std::string_view anno) {
    std::vector<const std::string*> scelte;
    if (const Voce* v = Trova(contribuente, comune)) {
        for (const std::size_t i : v->righe)
            if (CampoArchivio(righe_[i], 4) == anno) scelte.push_back(&righe_[i]);
    }
    return scelte;
}

std::vector<std::string> ArchivioTotali::Indirizzi(std::string_view contribuente,
                                                   std::string_view comune, std::string_view anno) {
    std::vector<std::string> indirizzi;
    for (const std::string* riga : RigheDellAnno(contribuente, comune, anno))
        indirizzi.emplace_back(CampoArchivio(*riga, 2));
    return indirizzi;
}

std::string ArchivioTotali::Codice(std::string_view contribuente, std::string_view comune) {
    const Voce* v = Trova(contribuente, comune);
    // The result is empty both when no municipality matches and when the match has no code in the
    // whole archive.
    return v ? v->codice : std::string();
}

RisultatoTotali ArchivioTotali::Totali(std::string_view contribuente, std::string_view comune,
                                       std::string_view anno) {
    return SommaTotali(RigheDellAnno(contribuente, comune, anno), anno);
}

}  // namespace Totali
