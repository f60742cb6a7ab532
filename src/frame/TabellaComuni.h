#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/CaratteriUtf8.h"

// The municipality table: name, cadastral code and province of every municipality and foreign
// state, read from the list the program carries.
namespace modCodFis {

class TabellaComuni {
  public:
    // Entry k of the three is line k of the list, over the lines loaded; UTF-8.
    std::vector<std::string> ComuniNome;
    std::vector<std::string> ComuniCodice;
    std::vector<std::string> ComuniProv;

    // Replaces the tables with the entries of the list's bytes (Windows-1252, lines ending CR LF,
    // LF or CR, three fields separated by ","). A line with fewer than three fields is skipped,
    // fields after the third are ignored, nothing is trimmed; NUL bytes at the end of the data are
    // not part of any line. No limit on the number of lines or the length of a field.
    void Carica(std::string_view dati);
    void Svuota();
    std::size_t Numero() const { return ComuniNome.size(); }

    // The first entry whose name is `nome` in the list's spelling (NomeElenco on both sides).
    // "SAN REMO" in any case, blanks around it aside, first becomes "SANREMO", in the caller's
    // text too. An empty name is never found.
    std::optional<std::size_t> Cerca(std::string& nome) const;

    // The entries of the Italian municipalities (foreign states aside) of that name in the list's
    // spelling, one for each town, in the list's order. Entries of one name and one code are one
    // town: the first of them.
    std::vector<std::size_t> CercaComuni(std::string_view nome) const;

    // The entry of the only Italian municipality of that name in the list's spelling; nothing when
    // no municipality or more than one bears it.
    std::optional<std::size_t> CercaUnico(std::string_view nome) const;

    // One form for every spelling of a municipality: NomeElenco when it names an entry of the
    // list ("Forlì" and "forli'" are both FORLI'), otherwise the name in capitals without the
    // blanks around it and with "'" for a typographic apostrophe.
    std::string FormaNome(std::string_view nome) const;

    // FormaNome when it is not the name in capitals as it stands (Maiuscolo); nothing when it
    // is. Quick for a name in ASCII capitals with no blank around it, as the archives hold most.
    std::optional<std::string> FormaNomeSeDiversa(std::string_view nome) const;

  private:
    // The entries whose name is `chiave` in the list's spelling, in the list's order; none for an
    // empty key.
    std::span<const std::size_t> Voci(const std::string& chiave) const;
    const std::string& ChiaveDi(std::size_t voce) const { return m_chiavi[voce]; }
    const std::string& ChiaveDi(const std::string& chiave) const { return chiave; }

    // NomeElenco of each name, so a lookup converts only the name it looks for.
    std::vector<std::string> m_chiavi;
    // The entries in the order of their keys, so a lookup is a binary search.
    std::vector<std::size_t> m_ordineChiavi;
};

// A name as the list spells it: capitals, "SAN REMO" as "SANREMO", and an accented vowel that
// ends a word as the vowel and an apostrophe ("Forlì" is FORLI', "Città di Castello" is
// CITTA' DI CASTELLO). The blanks around the name are no part of it; those inside are kept as
// they stand. A typographic apostrophe (’ ‘ ´), as text pasted from a web page has it, is "'".
std::string NomeElenco(std::string_view nome);

// A name without the blanks before and after it (spaces, tabs, no-break spaces).
std::string_view NomeSenzaSpazi(std::string_view nome);

// Capitals of the Windows-1252 letters in a UTF-8 text; everything else unchanged.
using Utf8::Maiuscolo;

}  // namespace modCodFis
