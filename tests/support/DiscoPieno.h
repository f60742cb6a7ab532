#pragma once

#include "MontaggiPropri.h"
#include "UscitaFiglio.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

// A write of `scrivi` to `file`, whose folder becomes a small memory disk of a child process's own,
// with "vecchio" in the file first. Its answer, then the names left in the folder and the file's
// bytes, a line each; a text that starts with '-' says why the child could get no disk of its own.
// Nothing when the child could not report.
template <typename Scrivi>
std::optional<std::string> SuDiscoPieno(const std::filesystem::path& file, Scrivi scrivi) {
    return UscitaFiglio([&] {
        const std::filesystem::path cartella = file.parent_path();
        if (const std::string saltato = MontaggiPropri::DiscoInMemoria(cartella.string(), 0);
            !saltato.empty())
            return "-" + saltato;
        { std::ofstream(file, std::ios::binary) << "vecchio"; }
        std::string testo = scrivi();
        for (const auto& voce : std::filesystem::directory_iterator(cartella))
            testo += "\n" + voce.path().filename().string();
        std::ifstream letto(file, std::ios::binary);
        return testo + "\n" + std::string(std::istreambuf_iterator<char>(letto), {});
    });
}
