/*
 * Lays out column lists and sizes their shared scroll bar. DisponiColonne splits each item with
 * Dividi and measures every column in characters. It then settles each column's alignment from the
 * caller's flags or from NumeroItaliano, and pads and joins the cells. CalcolaBarra and
 * RigheVisibili turn row counts and heights into the bar's settings.
 */
#include "frame/ColonneLista.h"

#include "frame/CaratteriUtf8.h"

#include <algorithm>

namespace Modulo1 {

namespace {

bool Cifra(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TogliBlank(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// An empty separator leaves the item as one cell, and a trailing separator adds an empty cell:
// "a;b;" gives "a", "b" and "".
std::vector<std::string> Dividi(const std::string& voce, std::string_view separatore) {
    std::vector<std::string> celle;
    if (separatore.empty()) return {voce};
    std::size_t inizio = 0;
    while (true) {
        const auto pos = voce.find(separatore, inizio);
        if (pos == std::string::npos) break;
        celle.push_back(voce.substr(inizio, pos - inizio));
        inizio = pos + separatore.size();
    }
    celle.push_back(voce.substr(inizio));
    return celle;
}

}  // namespace

bool NumeroItaliano(std::string_view cella) {
    std::string_view t = TogliBlank(cella);
    if (!t.empty() && (t.front() == '+' || t.front() == '-'))
        t = TogliBlank(t.substr(1));
    else if (!t.empty() && (t.back() == '+' || t.back() == '-'))
        t = TogliBlank(t.substr(0, t.size() - 1));
    std::size_t i = 0;
    int cifre = 0;
    // A dot counts only after a digit, so ".5" fails while ",5" passes; " 1.234,50- " loses its
    // blanks and trailing sign, then reads six digits to its end.
    while (i < t.size() && (Cifra(t[i]) || (t[i] == '.' && cifre > 0)))
        cifre += Cifra(t[i++]) ? 1 : 0;
    if (i < t.size() && t[i] == ',')
        for (++i; i < t.size() && Cifra(t[i]); ++i) ++cifre;
    if (cifre == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        int esponente = 0;
        for (; i < t.size() && Cifra(t[i]); ++i) ++esponente;
        if (esponente == 0) return false;
    }
    return i == t.size();
}

ColonneDisposte DisponiColonne(const std::vector<std::string>& voci, std::string_view separatore,
                               std::string_view riempimento, const std::vector<bool>& numeriche) {
    std::vector<std::vector<std::string>> righe;
    righe.reserve(voci.size());
    // There are at least as many columns as the caller's flags, and at least one.
    std::size_t colonne = std::max<std::size_t>(1, numeriche.size());
    for (const auto& v : voci) {
        righe.push_back(Dividi(v, separatore));
        colonne = std::max(colonne, righe.back().size());
    }

    std::vector<int> larghezza(colonne, 0);
    std::vector<bool> numerica(colonne, true);
    std::vector<bool> conCelle(colonne, false);
    for (const auto& celle : righe) {
        for (std::size_t c = 0; c < celle.size(); ++c) {
            larghezza[c] = std::max(larghezza[c], Utf8::Lunghezza(celle[c]));
            conCelle[c] = true;
            if (!NumeroItaliano(celle[c]) && TogliBlank(celle[c]) != "---") numerica[c] = false;
        }
    }
    // The caller's flags win over the cells: with numeriche {false}, a column of numbers is still
    // left-aligned.
    for (std::size_t c = 0; c < colonne; ++c)
        numerica[c] = c < numeriche.size() ? numeriche[c] : numerica[c] && conCelle[c];

    const std::u32string spazio = Utf8::Decodifica(riempimento);
    // Only the first character of riempimento pads, while all of it follows each cell: " | " pads
    // with a space.
    const std::string carattere =
        spazio.empty() ? std::string() : Utf8::Codifica(spazio.substr(0, 1));
    std::vector<std::string> risultato;
    risultato.reserve(righe.size());
    for (const auto& celle : righe) {
        std::string riga;
        for (std::size_t c = 0; c < celle.size(); ++c) {
            std::string pad;
            for (int k = Utf8::Lunghezza(celle[c]); k < larghezza[c]; ++k) pad += carattere;
            riga += numerica[c] ? pad + celle[c] : celle[c] + pad;
            riga += riempimento;
        }
        // Only ASCII spaces are trimmed: after the last cell, a riempimento of " | " loses its
        // final space but keeps "|".
        const auto a = riga.find_first_not_of(' ');
        risultato.push_back(a == std::string::npos
                                ? std::string()
                                : riga.substr(a, riga.find_last_not_of(' ') - a + 1));
    }
    return {std::move(risultato), std::move(righe), std::move(numerica)};
}

BarraMultiLista CalcolaBarra(int righe, int righeVisibili) {
    // Worked case: 100 rows with 20 visible give a shown bar with maximum 80 and page step 20;
    // zero or fewer visible rows still give a page step of 1.
    if (righeVisibili >= righe) return {false, 0, std::max(righeVisibili, 1)};
    return {true, righe - std::max(righeVisibili, 0), std::max(righeVisibili, 1)};
}

int RigheVisibili(int altezzaArea, int altezzaRiga) {
    // A partly shown row does not count: 95 / 20 gives 4, and a zero or negative height gives 0.
    return altezzaRiga > 0 && altezzaArea > 0 ? altezzaArea / altezzaRiga : 0;
}

}  // namespace Modulo1
