#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frame/TabellaComuni.h"
#include "totals/Totali.h"

// The lines of imu.dat as the totals window chooses among them: taxpayer, municipality and year.
// A municipality of a taxpayer is one form of its name (FormaComune) with one cadastral code, so
// that towns of one name in two provinces are two municipalities, each paid under its own code.
namespace Totali {

class ArchivioTotali {
  public:
    // The program's list of municipalities, or none; asked for at the first name to be read.
    using FonteElenco = std::function<const modCodFis::TabellaComuni*()>;

    // `righe` are the lines of imu.dat; they must outlive this object and stay as they are. The
    // taxpayers are indexed here, once; a choice then reads only the chosen taxpayer's lines.
    ArchivioTotali(const std::vector<std::string>& righe, FonteElenco elenco);

    // The distinct taxpayers (field 1), in file order.
    const std::vector<std::string>& Contribuenti() const { return contribuenti_; }

    // The names of the taxpayer's municipalities, in the order of their first record. A name is
    // the form of the town's name; where the taxpayer's records give one form under several codes,
    // each is followed by its province in brackets ("CASTRO (BG)", "CASTRO (LE)"), or by its code
    // when the provinces do not tell them apart.
    std::vector<std::string> Comuni(std::string_view contribuente);

    // What follows take a municipality by one of the names above; any other text stands for the
    // first of the taxpayer's municipalities with the form of that text, or for none.

    // The distinct years (field 4) of the taxpayer's records of the municipality, in file order.
    std::vector<std::string> Anni(std::string_view contribuente, std::string_view comune);

    // The address (field 2) of each of those records of the year, in file order.
    std::vector<std::string> Indirizzi(std::string_view contribuente, std::string_view comune,
                                       std::string_view anno);

    // The municipality's cadastral code (Modulo1::FormaCodice): the one its records hold; for
    // records without one (a blank field 34), the first code the archive holds for the name, for
    // any taxpayer; empty when none.
    std::string Codice(std::string_view contribuente, std::string_view comune);

    // The totals of the taxpayer's records of the municipality and year.
    RisultatoTotali Totali(std::string_view contribuente, std::string_view comune,
                           std::string_view anno);

  private:
    // The records of one taxpayer with one form of the municipality's name and one code.
    struct Voce {
        std::string nome;
        const std::string* forma = nullptr;
        std::string codice;
        std::vector<std::size_t> righe;  // in file order
    };

    const Voce* Trova(std::string_view contribuente, std::string_view comune);
    // The taxpayer's records of the municipality and year, in file order.
    std::vector<const std::string*> RigheDellAnno(std::string_view contribuente,
                                                  std::string_view comune, std::string_view anno);
    const std::vector<Voce>& Voci(std::string_view contribuente);
    // The form of a spelling, worked out the first time it is met; one string for each form, so
    // that its address stands for it.
    const std::string& Forma(std::string_view grafia);
    // The first code the archive holds for a form (one of Forma's strings). The archive is read
    // for them once, in one pass that goes only as far as the codes asked for.
    const std::string& PrimoCodice(const std::string& forma);
    // Names the municipalities of `omonime` (indices of voci_), which share one form, apart.
    void Distingui(const std::vector<std::size_t>& omonime);

    const modCodFis::TabellaComuni* Elenco();

    const std::vector<std::string>& righe_;
    FonteElenco fonte_;
    const modCodFis::TabellaComuni* elenco_ = nullptr;
    bool elencoLetto_ = false;
    std::vector<std::string> contribuenti_;
    std::unordered_map<std::string_view, std::vector<std::size_t>> righeDi_;
    std::unordered_set<std::string> formeDistinte_;
    // Spellings looked up in place, without a copy of the line's field.
    struct HashTesto {
        using is_transparent = void;
        std::size_t operator()(std::string_view t) const {
            return std::hash<std::string_view>{}(t);
        }
    };
    std::unordered_map<std::string, const std::string*, HashTesto, std::equal_to<>> forme_;
    // By the address of the form; the lines before primiCodiciFinoA_ are in it.
    std::unordered_map<const std::string*, std::string> primiCodici_;
    std::size_t primiCodiciFinoA_ = 0;
    // The entries of the program's list by code, for the provinces of homonymous towns.
    std::unordered_multimap<std::string_view, std::size_t> codiciElenco_;
    // The municipalities of the last taxpayer asked for.
    std::optional<std::string> contribuente_;
    std::vector<Voce> voci_;
};

}  // namespace Totali
