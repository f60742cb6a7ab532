#include "frame/RegoleImporto.h"

#include "frame/FormaImporto.h"
#include "frame/LavoroCampo.h"
#include "frame/TestoImporti.h"

namespace Modulo1 {

namespace {

constexpr auto npos = std::u32string::npos;

std::u32string Raggruppa(std::u32string_view testo) {
    return Utf8::Decodifica(FormattaMigliaia(Utf8::Codifica(testo)));
}

// The characters of a text that stay through a regrouping: all but the "." marks.
int FigureDa(const std::u32string& t, std::size_t da) {
    int n = 0;
    for (std::size_t i = da; i < t.size(); ++i) n += t[i] != U'.' ? 1 : 0;
    return n;
}

// The caret that leaves `figure` characters other than "." to its right.
int CursoreConFigureADestra(const std::u32string& t, int figure) {
    int pos = static_cast<int>(t.size());
    for (int n = 0; pos > 0 && n < figure;) {
        --pos;
        if (t[static_cast<std::size_t>(pos)] != U'.') ++n;
    }
    return pos;
}

// Removing the comma joins the decimals to the whole part, which is regrouped; the caret keeps
// the digits that followed it.
void TogliVirgola(LavoroCampo& w, std::size_t virgola, int cifreADestra) {
    w.t = Raggruppa(w.t.substr(0, virgola) + w.t.substr(virgola + 1));
    w.c = CursoreConFigureADestra(w.t, cifreADestra);
}

// A selection in an amount with decimals goes whole: removing one character of it would keep
// the rest, and a "," selected and removed alone joins the decimals to the whole part. The
// whole part left is regrouped when the selection took figures of it or the ","; the caret
// stays where the selection was. The whole text selected goes too, leaving the box empty.
void TogliSelezione(LavoroCampo& w) {
    if (w.sel == w.Lunghezza()) {
        w.t.clear();
        w.c = 0;
        w.sel = 0;
        return;
    }
    const auto virgola = w.t.find(U',');
    const auto inizio = static_cast<std::size_t>(w.c);
    const int aDestra = FigureDa(w.t, inizio + static_cast<std::size_t>(w.sel));
    w.t.erase(inizio, static_cast<std::size_t>(w.sel));
    w.sel = 0;
    if (inizio > virgola) return;
    const auto resta = w.t.find(U',');
    w.t = Raggruppa(w.t.substr(0, resta)) + (resta == npos ? std::u32string() : w.t.substr(resta));
    w.c = CursoreConFigureADestra(w.t, aDestra);
}

// What the box itself does with a character passed on: insert it at the caret, replacing the
// selection, within the maximum length. False when the length leaves no room for it.
bool Inserisci(LavoroCampo& w, char32_t carattere, int lunghezzaMassima) {
    if (lunghezzaMassima > 0 && w.Lunghezza() - w.sel + 1 > lunghezzaMassima) return false;
    w.t.replace(static_cast<std::size_t>(w.c), static_cast<std::size_t>(w.sel), 1, carattere);
    ++w.c;
    w.sel = 0;
    return true;
}

void SaltaPunto(LavoroCampo& w) {
    if (w.c < w.Lunghezza() && w.t[static_cast<std::size_t>(w.c)] == U'.') ++w.c;
}

void Canc(LavoroCampo& w) {
    const int L = w.Lunghezza();
    const auto virgola = w.t.find(U',');
    if (w.sel > 0 && virgola != npos) {
        TogliSelezione(w);
        return;
    }
    if (w.sel == L) {
        w.t = U"0";
        w.c = 0;
        w.sel = 0;
        return;
    }
    const int p = w.c < L ? w.c + 1 : L;
    if (virgola == npos || static_cast<std::size_t>(p - 1) < virgola) {
        // Only the whole part is regrouped, so decimals survive.
        std::u32string intera = w.t.substr(0, virgola);
        const std::u32string coda = virgola == npos ? std::u32string() : w.t.substr(virgola);
        intera[static_cast<std::size_t>(p - 1)] = U' ';
        w.t = Raggruppa(intera) + coda;
        const int c = w.Lunghezza() - (L - p);
        w.c = c < 0 ? p - 1 : c;
    } else if (static_cast<std::size_t>(p - 1) == virgola) {
        TogliVirgola(w, virgola, FigureDa(w.t, static_cast<std::size_t>(p)));
    } else {
        w.t.erase(static_cast<std::size_t>(p - 1), 1);
        w.c = std::min(w.c, w.Lunghezza());
    }
    w.sel = 0;
    SaltaPunto(w);
}

EsitoTasto Backspace(LavoroCampo& w) {
    const auto virgola = w.t.find(U',');
    if (w.sel > 0 && virgola != npos) {
        TogliSelezione(w);
        return {true, false};
    }
    if (w.c == 0) return {true, true};
    const int L = w.Lunghezza();
    const bool inFondo = w.c == L;
    int scritta = w.c;
    if (!inFondo && scritta > 1 && w.In(scritta) == U'.') --scritta;
    const auto indice = static_cast<std::size_t>(scritta - 1);
    if (virgola != npos && indice >= virgola) {
        // In the decimals the box edits normally: one character goes.
        if (indice == virgola) {
            TogliVirgola(w, virgola, FigureDa(w.t, static_cast<std::size_t>(w.c)));
            SaltaPunto(w);
        } else {
            w.t.erase(indice, 1);
            w.c = scritta - 1;
        }
    } else {
        std::u32string intera = w.t.substr(0, virgola);
        const std::u32string coda = virgola == npos ? std::u32string() : w.t.substr(virgola);
        intera[indice] = inFondo ? U' ' : U'0';
        w.t = Raggruppa(intera) + coda;
        w.c = std::min(scritta - 1, w.Lunghezza());
    }
    w.sel = 0;
    return {true, false};
}

// False when the digit would go past the maximum length, and so is dropped.
bool ScriviCifra(LavoroCampo& w, char32_t cifra, int lunghezzaMassima) {
    const int L = w.Lunghezza();
    int a = w.c + 1;
    // A caret put by the mouse just before a "." writes past it, never over it.
    if (a <= L && w.In(a) == U'.') ++a;
    if (a > L) {
        if (lunghezzaMassima > 0 && w.c + 1 > lunghezzaMassima) return false;
        w.t = Raggruppa(w.t + cifra);
        w.c = w.Lunghezza();
    } else {
        w.t[static_cast<std::size_t>(a - 1)] = cifra;
        w.c = a;
        SaltaPunto(w);
    }
    w.sel = 0;
    if (cifra == U'0' && !w.t.empty() && w.t.front() == U'0') {
        const std::u32string senzaZeri = Raggruppa(w.t);
        if (senzaZeri != w.t) {
            w.t = senzaZeri;
            w.c = 0;
        }
    }
    return true;
}

// What became of a character typed into an amount box.
enum class Battuta {
    Scritta,
    Rifiutata,       // with a beep: no character the box takes there
    OltreLunghezza,  // dropped without a sound: the box is full
    OltreMassimo,    // with a beep: the amount would pass the box's bound
};

Battuta Batti(LavoroCampo& w, char32_t carattere, int lunghezzaMassima, bool decimali,
              double massimo) {
    const bool haVirgola = w.t.find(U',') != npos;
    if (carattere == CarattereBackspace)
        return Backspace(w).beep ? Battuta::Rifiutata : Battuta::Scritta;
    if (Cifra(carattere)) {
        const bool entra = decimali && haVirgola ? Inserisci(w, carattere, lunghezzaMassima)
                                                 : ScriviCifra(w, carattere, lunghezzaMassima);
        if (!entra) return Battuta::OltreLunghezza;
    } else if (carattere == U',' || carattere == U'.') {
        if (!decimali || haVirgola) return Battuta::Rifiutata;
        if (!Inserisci(w, U',', lunghezzaMassima)) return Battuta::OltreLunghezza;
    } else {
        return Battuta::Rifiutata;
    }
    if (massimo > 0 && ValoreImporto(Utf8::Codifica(w.t)) > massimo) return Battuta::OltreMassimo;
    return Battuta::Scritta;
}

}  // namespace

EsitoTasto ImportoKeyDown(StatoCampo& campo, Tasto tasto) {
    LavoroCampo w(campo);
    switch (tasto) {
        case Tasto::Su:
        case Tasto::Giu:
            return {true, false};
        case Tasto::Sinistra:
            if (w.c > 0 && w.In(w.c) == U'.') {
                --w.c;
                w.sel = 0;
            }
            if (w.sel > 0)
                w.sel = 0;
            else if (w.c > 0)
                --w.c;
            break;
        case Tasto::Destra:
            if (w.In(w.c + 2) == U'.') {
                ++w.c;
                w.sel = 0;
            }
            if (w.sel > 0) {
                w.c += w.sel;
                w.sel = 0;
            } else if (w.c < w.Lunghezza()) {
                ++w.c;
            }
            break;
        case Tasto::Canc:
            Canc(w);
            break;
        case Tasto::Altro:
            return {false, false};
    }
    w.Scrivi(campo);
    return {true, false};
}

EsitoTasto ImportoKeyPress(StatoCampo& campo, char32_t carattere, int lunghezzaMassima,
                           bool decimali, double massimo) {
    LavoroCampo w(campo);
    switch (Batti(w, carattere, lunghezzaMassima, decimali, massimo)) {
        case Battuta::Rifiutata:
        case Battuta::OltreMassimo:
            return {true, true};
        case Battuta::Scritta:
        case Battuta::OltreLunghezza:
            break;
    }
    w.Scrivi(campo);
    return {true, false};
}

IncolloImporto IncollaImporto(const StatoCampo& campo, std::string_view testo, int lunghezzaMassima,
                              bool decimali, double massimo) {
    IncolloImporto incollo;
    incollo.caratteri = SenzaSpaziAttorno(Utf8::Decodifica(testo));
    std::string cifre;
    int separatori = 0;
    for (const char32_t c : incollo.caratteri) {
        if (!Cifra(c) && c != U'.' && c != U',') continue;
        cifre += static_cast<char>(c);
        separatori += Cifra(c) ? 0 : 1;
    }
    if (CifreImporto(cifre)) {
        std::erase(incollo.caratteri, U'.');
    } else if (separatori > 1) {
        incollo.rifiutato = true;
        incollo.caratteri.clear();
        return incollo;
    }
    incollo.svuota = campo.selezione > 0 && campo.selezione >= Utf8::Lunghezza(campo.testo);
    // Typed on a copy of the box: a figure the box would drop, full or at its bound, would leave
    // a smaller number than the one pasted, and no warning of it.
    LavoroCampo w(incollo.svuota ? StatoCampo{} : campo);
    for (const char32_t c : incollo.caratteri) {
        if (Controllo(c)) continue;
        const Battuta b = Batti(w, c, lunghezzaMassima, decimali, massimo);
        if (b == Battuta::OltreLunghezza || b == Battuta::OltreMassimo) {
            incollo = {};
            incollo.rifiutato = true;
            return incollo;
        }
    }
    return incollo;
}

}  // namespace Modulo1
