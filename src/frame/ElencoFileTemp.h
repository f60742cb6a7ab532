#pragma once

#include <array>
#include <string_view>

// The program's own files in the temporary folder. The exit clean-up deletes exactly these and no
// other file of that folder.
namespace Modulo1 {

// The embedded pages: resource number and the file each is written to.
struct PaginaHtml {
    int numero;
    std::string_view nomeFile;
};
inline constexpr std::array<PaginaHtml, 7> PagineHtml{{
    {101, "DL_201_art_13.htm"},
    {102, "Codici_tributi.htm"},
    {103, "Pagamenti_IMU.htm"},
    {104, "Terreni.htm"},
    {105, "Ravvedimento.htm"},
    {106, "imuguida.htm"},
    {108, "IMU_2013.htm"},
}};

// The municipality list, written at start-up.
inline constexpr std::string_view FileComuni = "codfis.imu";

// Seven reports, then the three blank forms.
inline constexpr std::array<std::string_view, 10> PdfTemporanei{
    "fiscorama.pdf",          "comuneimu.pdf",        "archivioimu.pdf", "catastoimu.pdf",
    "ravvedimentoimu.pdf",    "fiscoramarate.pdf",    "immobileimu.pdf", "f24imu.pdf",
    "f24imusemplificato.pdf", "dichiarazioneIMU.pdf",
};

// The pages in the order the clean-up deletes them.
inline constexpr std::array<std::string_view, 7> PagineTemporanee{
    "DL_201_art_13.htm", "Codici_tributi.htm", "Pagamenti_IMU.htm", "Ravvedimento.htm",
    "Terreni.htm",       "imuguida.htm",       "IMU_2013.htm",
};

// The CSV export of the cadastral register.
inline constexpr std::string_view CsvCatasto = "catasto.csv";

}  // namespace Modulo1
