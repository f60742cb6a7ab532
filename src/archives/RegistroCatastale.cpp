/*
 * Turns cadastral archive lines, fields split by ";", into what the register windows show and use:
 * sorted owner names, one owner's display rows, the values the tax calculation takes from a
 * record, and CSV rows for a spreadsheet. It also holds the fixed list of cadastral categories and
 * maps a row of that list back to its code. Each function reads the lines it is given and changes
 * none of them.
 */
#include "archives/RegistroCatastale.h"

#include "archives/CelleCsv.h"
#include "archives/OrdineRighe.h"
#include "frame/CaratteriUtf8.h"
#include "frame/TestoImporti.h"

#include <unordered_set>

namespace Catastale {

namespace {

// The numbers follow the columns of the CSV header below: 1 the owner's name, 2 the municipality,
// 4 the type, 10 the category, 14 the share, 15 and 17 incomes.
std::string Campo(std::string_view riga, int n) {
    return Modulo1::Campo(riga, ";", n);
}

// An empty field is shown as dashes, so no column of a list row is left blank.
std::string OTrattini(std::string v) {
    return v.empty() ? std::string("    ---") : v;
}

}  // namespace

std::vector<std::string> Proprietari(const std::vector<std::string>& righe) {
    return ValoriDistinti(righe, 1);
}

// Duplicates are dropped byte for byte, keeping the first seen, so "Modena" and "MODENA" both
// stay; the sort then puts them side by side in Precede's case- and accent-blind order.
std::vector<std::string> ValoriDistinti(const std::vector<std::string>& righe, int campo) {
    std::vector<std::string> valori;
    std::unordered_set<std::string> visti;
    for (const auto& r : righe) {
        std::string valore = Campo(r, campo);
        if (visti.insert(valore).second) valori.push_back(std::move(valore));
    }
    Archivi::OrdinaRighe(valori);
    return valori;
}

// Three passes list the records of type 0, then 1, then 2, each group in file order; a record with
// any other type is never listed. The index kept is the line's place in righe, which is how the
// caller finds the record again. Municipality and address are cut or padded to 12 and 25
// characters, so "Modena" gets six blanks after it.
std::vector<RigaElenco> RigheProprietario(const std::vector<std::string>& righe,
                                          std::string_view proprietario) {
    std::vector<RigaElenco> elenco;
    for (const char* tipo : {"0", "1", "2"}) {
        for (std::size_t i = 0; i < righe.size(); ++i) {
            const std::string& r = righe[i];
            if (Campo(r, 1) != proprietario || Campo(r, 4) != tipo) continue;
            RigaElenco e;
            e.testo = Archivi::Adatta(Campo(r, 2), 12) + ';' + Archivi::Adatta(Campo(r, 3), 25) +
                      ';' + OTrattini(Campo(r, 15)) + ';' + OTrattini(Campo(r, 17));
            e.indice = static_cast<int>(i);
            elenco.push_back(std::move(e));
        }
    }
    return elenco;
}

// Type 1 gives 3 and type 2 gives 4, whatever the category; any type other than 0, 1 or 2 gives
// -1. For type 0 the category decides, with the exact codes checked before the broad D rule.
int TipoImmobileDaCatasto(std::string_view tipologia, std::string_view categoria) {
    if (tipologia == "1") return 3;
    if (tipologia == "2") return 4;
    if (tipologia != "0") return -1;
    if (categoria == "A/10") return 1;
    if ((!categoria.empty() && categoria.front() == 'B') || categoria == "C/3" ||
        categoria == "C/4" || categoria == "C/5")
        return 5;
    if (categoria == "C/1") return 2;
    if (categoria == "D/5") return 8;
    if (categoria == "D/10") return 7;
    // Any other D category gives 6, but one ending in 5 or 10 that was not matched above gives 0:
    // "D/7" gives 6, "D/15" would give 0.
    if (!categoria.empty() && categoria.front() == 'D' && categoria.back() != '5' &&
        !categoria.ends_with("10"))
        return 6;
    return 0;
}

// Only one trailing sign goes: "50%" gives "50", "50%%" gives "50%".
std::string TogliPercento(std::string_view testo) {
    if (!testo.empty() && testo.back() == '%') testo.remove_suffix(1);
    return std::string(testo);
}

DatiPerCalcolo PerCalcolo(std::string_view riga) {
    DatiPerCalcolo d;
    d.contribuente = Campo(riga, 1);
    d.indirizzo = Campo(riga, 3);
    // In capitals, as the calculation archive and the list of municipalities keep it, so that a
    // record typed "Modena" finds the code of MODENA and totals with it.
    d.comune = Utf8::Maiuscolo(Campo(riga, 2));
    const std::string tipologia = Campo(riga, 4);
    // Type 1 records take their income from field 17, all others from field 15.
    d.reddito = tipologia == "1" ? Campo(riga, 17) : Campo(riga, 15);
    const std::string possesso = Campo(riga, 14);
    // An empty share counts as the whole property, 100.
    d.possesso = possesso.empty() ? std::string("100") : TogliPercento(possesso);
    d.tipo = TipoImmobileDaCatasto(tipologia, Campo(riga, 10));
    return d;
}

// The header goes through the same conversion as the records, so its cells are written the way the
// records' cells are.
std::vector<std::string> RigheCsv(const std::vector<std::string>& righe) {
    static const std::string intestazione =
        "Nome;Comune;Ubicazione;Tipologia;Partita;Sezione;Foglio;Numero;Subalterno;Categoria;"
        "Classe;Vani;Metri;Possesso;Rendita catastale;Renddito agrario;Reddito domenicale;"
        "Annotazioni";
    std::vector<std::string> csv;
    csv.reserve(righe.size() + 1);
    auto converti = [](std::string_view riga) {
        std::string out;
        std::size_t inizio = 0;
        // A line with k separators gives k+1 cells; on the last field fine is npos and substr
        // takes the rest of the line.
        for (int campo = 1;; ++campo) {
            const auto fine = riga.find(';', inizio);
            const std::string_view testo = riga.substr(inizio, fine - inizio);
            // Rooms, metres, share and the three incomes are numbers for the spreadsheet.
            const auto numero = campo >= 12 && campo <= 17 ? NumeroCsv(testo) : std::nullopt;
            out += numero ? *numero : CellaCsv(testo);
            if (fine == riga.npos) break;
            out += ',';
            inizio = fine + 1;
        }
        return out;
    };
    csv.push_back(converti(intestazione));
    for (const auto& r : righe) csv.push_back(converti(r));
    return csv;
}

// The empty lines separate the letter groups, and CodiceSelezionato depends on each row's exact
// place in this list.
const std::vector<std::string>& RigheCategorie() {
    static const std::vector<std::string> righe = {
        "A/1\tAbitazione signorile",
        "A/2\tAbitazione civile",
        "A/3\tAbitazione economica",
        "A/4\tAbitazione popolare",
        "A/5\tAbitazione ultrapopolare",
        "A/6\tAbitazione rurale",
        "A/7\tAbitazioni in villini",
        "A/8\tAbitazioni in ville",
        "A/9\tCastelli e palazzi di eminenti pregi artistici o storici",
        "A/10\tUffici e studi privati",
        "A/11\tAbitazioni tipiche dei luoghi",
        "",
        "B/1\tCollegi, convitti educandati ricoveri , orfanotrofi, ospizi conventi, seminari e "
        "caserme",
        "B/2\tCase di cura e ospedali",
        "B/3\tPrigioni e riformatori",
        "B/4\tUffici pubblici",
        "B/5\tScuole e laboratori scientifici",
        "B/6\tBiblioteche, musei, gallerie",
        "B/7\tCappelle e oratori non destinati all 'esercizio pubblico dei culti",
        "B/8\tMagazzini sotterranei per depositi di derrate",
        "",
        "C/1\tNegozi e botteghe",
        "C/2\tMagazzini e locali deposito",
        "C/3\tLaboratori per arti e mestieri",
        "C/4\tFabbricati e locali per esercizi sportivi senza fine di lucro",
        "C/5\tStabilimenti balneari e di acque curative senza fine di lucro",
        "C/6\tBox o posti auto pertinenziali",
        "C/7\tTettoie chiuse o aperte",
        "",
        "D/1\tOpifici",
        "D/2\tAlberghi, pensioni e residences",
        "D/3\tTeatri, cinematografi, sale per concerti e spettacoli e simili",
        "D/4\tCase di cura e ospedali con fine di lucro",
        "D/5\tIstituti di credito, cambio e assicurazione",
        "D/6\tFabbricati e locali per esercizi sportivi",
        "D/7\tFabbricati industriali",
        "D/8\tFabbricati annessi a speciali esigenze commerciali",
        "D/9\tEdifici galleggianti o assicurati a punti fissi del suolo e ponti privati soggetti "
        "a pedaggio",
        "D/10\tFabbricati per funzioni produttivi connesse alle attività agricole",
        "D/11\tScuole e laboratori scientifici privati",
        "D/12\tPosti barca in porti turistici e stabilimenti balneari",
        "",
        "E/1\tStazioni per servizi di trasporto",
        "E/2\tPonti comunali a pedaggio",
        "E/3\tFabbricati per esigenze pubbliche",
        "E/4\tRecinti chiusi per esigenze pubbliche",
        "E/5\tFortificazioni",
        "E/6\tFari, semafori, torri per orologio",
        "E/7\tFabbricati per esercizio di culti",
        "E/8\tCimiteri",
        "E/9\tEdifici particolari non compresi nelle categorie precedenti",
    };
    return righe;
}

// Maps a row of RigheCategorie to its code. Rows 11, 20, 28 and 41 are the separators and give an
// empty code, as does any row outside 0 to 50. Examples: row 9 gives "A/10", row 12 gives "B/1",
// row 29 gives "D/1", row 50 gives "E/9".
std::string CodiceSelezionato(int r) {
    if (r >= 0 && r <= 10) return "A/" + std::to_string(r + 1);
    if (r >= 12 && r <= 19) return "B/" + std::to_string(r - 11);
    if (r >= 21 && r <= 27) return "C/" + std::to_string(r - 20);
    if (r >= 29 && r <= 40) return "D/" + std::to_string(r - 28);
    if (r >= 42 && r <= 50) return "E/" + std::to_string(r - 41);
    return {};
}

}  // namespace Catastale
