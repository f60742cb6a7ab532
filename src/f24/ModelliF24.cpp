/*
 * Lists, describes and deletes the forms kept in a folder, each an FDF plus a PDF with the same
 * base name. Names pass between std::filesystem and UTF-8 strings, and filesystem errors arrive as
 * error codes. Deletion touches only regular files that are not symbolic links, and each deleting
 * function returns the names of what remains.
 */
#include "f24/ModelliF24.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace ModelliF24 {

namespace {

// Only ASCII A–Z are lowered, so accented letters in UTF-8 keep their case.
std::string Minuscolo(std::string_view testo) {
    std::string s(testo);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string NomeUtf8(const fs::path& p) {
    const std::u8string s = p.filename().u8string();
    return std::string(s.begin(), s.end());
}

fs::path Percorso(const fs::path& cartella, std::string_view nome) {
    return cartella / fs::path(std::u8string(nome.begin(), nome.end()));
}

// The first `n` characters of a UTF-8 text.
std::string PrimiCaratteri(std::string_view testo, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t contati = 0; i < testo.size() && contati < n; ++contati) {
        ++i;
        while (i < testo.size() && (static_cast<unsigned char>(testo[i]) & 0xC0) == 0x80) ++i;
    }
    return std::string(testo.substr(0, i));
}

bool RegolareNonLink(const fs::path& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a regular file counts as not regular.
    return fs::symlink_status(p, ec).type() == fs::file_type::regular;
}

}  // namespace

std::vector<std::string> ElencoFdf(const fs::path& cartella) {
    std::vector<std::string> nomi;
    std::error_code ec;
    if (!fs::is_directory(cartella, ec)) return nomi;
    for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string nome = NomeUtf8(it->path());
        // The length check leaves out a file named just ".fdf". The suffix is compared ignoring
        // case, so "A.FDF" is listed.
        if (nome.size() > 4 && Minuscolo(nome.substr(nome.size() - 4)) == ".fdf")
            nomi.push_back(nome);
    }
    std::sort(nomi.begin(), nomi.end(), [](const std::string& a, const std::string& b) {
        const std::string ma = Minuscolo(a), mb = Minuscolo(b);
        // Ties under case folding fall back to byte order, which makes the order total: "Abc"
        // comes before "abc".
        return ma != mb ? ma < mb : a < b;
    });
    return nomi;
}

std::string RigaModello(std::string_view nomeFdf, std::string_view separatore) {
    // The last four characters are dropped without checking that they are ".fdf". A shorter name
    // gives an empty base, which splits into one empty piece.
    const std::string_view base =
        nomeFdf.size() >= 4 ? nomeFdf.substr(0, nomeFdf.size() - 4) : std::string_view();
    std::vector<std::string_view> parti;
    for (std::size_t inizio = 0;;) {
        const auto fine = base.find('_', inizio);
        parti.push_back(
            base.substr(inizio, fine == std::string_view::npos ? base.npos : fine - inizio));
        if (fine == std::string_view::npos) break;
        inizio = fine + 1;
    }
    std::string segno = "-";
    if (base.size() >= 2 && base[base.size() - 2] == '_') segno = std::string(1, base.back());
    std::string nome, codice, pagamento, anno;
    // The program's names end with code, payment word, year and perhaps the sheet: read from the
    // right, a taxpayer whose name holds "_" stays whole.
    const bool foglio = parti.size() >= 6 && parti.back().size() == 1;
    // Example: "p_ab_cd_k_w_y_s.fdf" has seven pieces, the last being one character. n is 6, so
    // the year is "y", the payment "w", the code "k", the name "ab_cd" and the mark "s", giving
    // "ab_cd;;k;w;y;s".
    const std::size_t n = parti.size() - (foglio ? 1 : 0);
    if (n >= 5) {
        anno = parti[n - 1];
        pagamento = parti[n - 2];
        codice = parti[n - 3];
        nome = parti[1];
        for (std::size_t i = 2; i + 3 < n; ++i) nome += "_" + std::string(parti[i]);
        // With five pieces the last one is the year even when it is one character, so the mark it
        // set is reset.
        if (!foglio) segno = "-";
    } else {
        // With fewer than five pieces they are read left to right, and missing ones are empty:
        // "p_nm.fdf" gives "nm;;;;;-".
        const auto parte = [&](std::size_t i) {
            return i < parti.size() ? std::string(parti[i]) : std::string();
        };
        nome = parte(1);
        codice = parte(2);
        pagamento = parte(3);
        anno = parte(4);
    }
    const std::string sep(separatore);
    return PrimiCaratteri(nome, 18) + sep + sep + codice + sep + pagamento + sep + anno + sep +
           segno;
}

std::string NomePdf(std::string_view nomeFdf) {
    const std::string_view base =
        nomeFdf.size() >= 3 ? nomeFdf.substr(0, nomeFdf.size() - 3) : std::string_view();
    return std::string(base) + "pdf";
}

std::vector<std::string> EliminaModello(const fs::path& cartella, std::string_view nomeFdf) {
    std::vector<std::string> rimasti;
    for (const std::string& nome : {std::string(nomeFdf), NomePdf(nomeFdf)}) {
        const fs::path p = Percorso(cartella, nome);
        std::error_code ec;
        // A missing entry is not reported. Anything else that is not a regular file, such as a
        // link or a folder, is left alone and reported as remaining.
        if (!RegolareNonLink(p)) {
            if (fs::symlink_status(p, ec).type() != fs::file_type::not_found)
                rimasti.push_back(nome);
            continue;
        }
        if (!fs::remove(p, ec) || ec) rimasti.push_back(nome);
    }
    return rimasti;
}

std::vector<std::string> EliminaTutto(const fs::path& cartella) {
    std::vector<std::string> rimasti;
    std::error_code ec;
    // A folder that is itself a link is not followed.
    if (fs::symlink_status(cartella, ec).type() != fs::file_type::directory) {
        // A missing folder gives an empty list; anything else that is not a directory is reported
        // by its name.
        if (fs::symlink_status(cartella, ec).type() != fs::file_type::not_found)
            rimasti.push_back(NomeUtf8(cartella));
        return rimasti;
    }
    std::vector<fs::path> voci;
    // Every entry is collected before any is deleted, so removal never runs during the iteration.
    // An iteration error just ends the listing early.
    for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec))
        voci.push_back(it->path());
    for (const auto& p : voci) {
        std::error_code e;
        if (!RegolareNonLink(p) || !fs::remove(p, e) || e) rimasti.push_back(NomeUtf8(p));
    }
    std::sort(rimasti.begin(), rimasti.end());
    // The folder is removed only when nothing else remained. Its name is added after the sort, so
    // it comes last.
    if (!rimasti.empty() || !fs::remove(cartella, ec) || ec) rimasti.push_back(NomeUtf8(cartella));
    return rimasti;
}

}  // namespace ModelliF24
