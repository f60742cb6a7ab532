/*
 * Makes file names out of typed text and checks where the resulting paths lead. The checks compare
 * paths only lexically through std::filesystem, never touching the disk. Messages get shortened
 * names cut on UTF-8 character boundaries.
 */
#include "frame/NomiFile.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace Modulo1 {

namespace {

bool Vietato(unsigned char c) {
    switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return true;
        default:
            // Bytes below 0x20 and DEL are forbidden too. Bytes of 0x80 and above pass, so
            // multi-byte UTF-8 characters survive.
            return c < 0x20 || c == 0x7f;
    }
}

std::filesystem::path Normale(std::string_view percorso) {
    auto p = std::filesystem::path(percorso).lexically_normal();
    // "a/b/" names the folder "a/b": drop the empty last element, but keep a lone root.
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p;
}

}  // namespace

std::string NomeFileSicuro(std::string_view nome) {
    std::string out;
    out.reserve(nome.size());
    for (std::size_t i = 0; i < nome.size(); ++i) {
        const auto c = static_cast<unsigned char>(nome[i]);
        // The C1 controls U+0080..U+009F are two bytes in UTF-8: C2 80..C2 9F.
        if (c == 0xc2 && i + 1 < nome.size()) {
            const auto d = static_cast<unsigned char>(nome[i + 1]);
            if (d >= 0x80 && d <= 0x9f) {
                out += '-';
                ++i;
                continue;
            }
        }
        out += Vietato(c) ? '-' : static_cast<char>(c);
    }
    // A leading dot becomes "-", so ".profile" turns into "-profile".
    if (!out.empty() && out.front() == '.') out.front() = '-';
    return out;
}

bool DirettamenteInCartella(std::string_view cartella, std::string_view percorso) {
    if (cartella.empty() || percorso.empty()) return false;
    const auto dentro = std::filesystem::path(percorso).lexically_normal();
    const auto nome = dentro.filename();
    // A trailing separator gives an empty name, and "." or ".." name no entry, so all three are
    // rejected.
    if (nome.empty() || nome == "." || nome == "..") return false;
    // For example, "/x/y/../z" normalises to "/x/z", whose parent is "/x".
    return dentro.parent_path() == Normale(cartella);
}

std::optional<std::string> PercorsoSicuro(std::string_view cartella, std::string_view nome) {
    const std::string sicuro = NomeFileSicuro(nome);
    if (sicuro.empty()) return std::nullopt;
    std::string percorso(cartella);
    while (percorso.size() > 1 && percorso.back() == '/') percorso.pop_back();
    if (percorso != "/") percorso += '/';
    percorso += sicuro;
    // The joined path is checked lexically once more before it is returned.
    if (!DirettamenteInCartella(cartella, percorso)) return std::nullopt;
    return percorso;
}

std::string PercorsoPerMessaggio(std::string_view percorso, std::size_t massimo) {
    const auto barra = percorso.find_last_of("/\\");
    const std::size_t inizio = barra == std::string_view::npos ? 0 : barra + 1;
    const std::string_view nome = percorso.substr(inizio);
    // Character boundaries of the name, so no UTF-8 sequence is cut.
    std::vector<std::size_t> caratteri;
    for (std::size_t i = 0; i < nome.size(); ++i)
        if ((static_cast<unsigned char>(nome[i]) & 0xC0) != 0x80) caratteri.push_back(i);
    if (caratteri.size() <= massimo) return std::string(percorso);
    // The dots count in the limit; a limit too small for them all keeps as many as it allows.
    const std::size_t punti = std::min<std::size_t>(3, massimo);
    // For a limit of 10: 3 dots, a head of 5 and a tail of 2. For a limit of 2: 2 dots, a head of
    // 0 and a tail of 0, so the name becomes "..".
    const std::size_t testa = std::min(massimo / 2, massimo - punti);
    const std::size_t coda = massimo - punti - testa;
    const std::size_t inizioCoda = coda == 0 ? nome.size() : caratteri[caratteri.size() - coda];
    return std::string(percorso.substr(0, inizio)) + std::string(nome.substr(0, caratteri[testa])) +
           std::string(punti, '.') + std::string(nome.substr(inizioCoda));
}

}  // namespace Modulo1
