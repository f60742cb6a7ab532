#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "reports/CorniceStampa.h"

// The cadastral records of one owner, grouped by kind ("catastoimu.pdf"), and one cadastral
// record as the entry window shows it ("immobileimu.pdf").
namespace Stampe {

struct DatiStampaCatasto {
    std::string cboUtente;            // the owner
    std::vector<std::string> elenco;  // the full lines of the listed records, in the list's order
};

// The listed lines grouped: buildings, then land, then building areas, each in list order.
std::vector<std::string> RaggruppaCatasto(const std::vector<std::string>& elenco);

// The rows of one record: numero & ". " & municipality & " - " & place, then the data rows.
std::vector<std::string> RigheCatasto(int numero, const std::string& riga);

// Empty when written; otherwise the reason.
std::string ScriviCatasto(const std::filesystem::path& file, const DatiStampaCatasto& dati,
                          const DatiOggi& oggi);

struct DatiStampaImmobile {
    std::string txtNome;
    std::string txtComune;
    std::string txtUbicazione;
    bool Check1[3] = {false, false, false};  // building, land, building area
    std::string Text1[10];  // Partita, Sezione, Foglio, Numero, Subalterno, Categoria, Classe,
                            // Vani, Metri quadrati, Percentuale di possesso
    std::string txtRendita;
    std::string txtRA;
    std::string txtRD;
    std::string txtNote;
};

std::string ScriviImmobile(const std::filesystem::path& file, const DatiStampaImmobile& dati,
                           const DatiOggi& oggi);

}  // namespace Stampe
