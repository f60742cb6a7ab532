#include "frame/RegoleData.h"

#include "frame/LavoroCampo.h"

namespace Modulo1 {

namespace {

// Sets the characters from position `da` (from 1) on back to the mask's, as far as both go.
void RimettiMaschera(LavoroCampo& w, const std::u32string& maschera, int da) {
    const int fino = std::min(w.Lunghezza(), static_cast<int>(maschera.size()));
    for (int i = da; i <= fino; ++i)
        w.t[static_cast<std::size_t>(i - 1)] = maschera[static_cast<std::size_t>(i - 1)];
}

// A text shorter than the mask (a box the program emptied) is completed from it.
void CompletaDaMaschera(LavoroCampo& w, const std::u32string& maschera) {
    while (w.Lunghezza() < static_cast<int>(maschera.size()))
        w.t += maschera[static_cast<std::size_t>(w.Lunghezza())];
}

void Freccia(LavoroCampo& w, int passo, int lunghezzaMaschera) {
    int t = w.c + passo;
    if (t <= 0 || t >= lunghezzaMaschera) {
        // Left to the box: the ordinary move.
        if (w.sel > 0) {
            if (passo > 0) w.c += w.sel;
        } else {
            w.c = std::clamp(w.c + passo, 0, w.Lunghezza());
        }
        w.sel = 0;
        return;
    }
    if (w.In(t) == U' ') {
        // Not past the first place not yet typed.
        t = static_cast<int>(w.t.find(U' '));
    } else if (w.In(t + 1) == U'/') {
        t += passo;
    }
    w.c = std::clamp(t, 0, w.Lunghezza());
    w.sel = 0;
}

}  // namespace

EsitoTasto DataKeyDown(StatoCampo& campo, Tasto tasto, std::string_view maschera) {
    LavoroCampo w(campo);
    const std::u32string m = Utf8::Decodifica(maschera);
    const int M = static_cast<int>(m.size());
    switch (tasto) {
        case Tasto::Su:
        case Tasto::Giu:
            return {true, false};
        case Tasto::Sinistra:
            Freccia(w, -1, M);
            break;
        case Tasto::Destra:
            Freccia(w, +1, M);
            break;
        case Tasto::Canc:
            if (w.sel == M) {
                w.t = m;
                w.c = 0;
                w.sel = 0;
            } else if (w.c < w.Lunghezza()) {
                int a = w.c + 1;
                if (w.sel > 0) {
                    RimettiMaschera(w, m, a);
                } else {
                    // Never over a "/": the digit after it is cleared instead.
                    if (w.In(a) == U'/' && a < w.Lunghezza()) ++a;
                    w.t[static_cast<std::size_t>(a - 1)] = U'0';
                }
                w.sel = 0;
            }
            break;
        case Tasto::Altro:
            return {false, false};
    }
    w.Scrivi(campo);
    return {true, false};
}

EsitoTasto DataKeyPress(StatoCampo& campo, char32_t carattere, std::string_view maschera) {
    LavoroCampo w(campo);
    const std::u32string m = Utf8::Decodifica(maschera);
    const int M = static_cast<int>(m.size());
    if (carattere == CarattereBackspace) {
        if (w.sel >= w.Lunghezza()) {
            w.t = m;
            w.c = 0;
            w.sel = 0;
        } else if (w.c > 0) {
            int scritta = w.c;
            if (w.In(scritta) == U'/' && scritta > 1) --scritta;
            w.t[static_cast<std::size_t>(scritta - 1)] = U'0';
            w.c = scritta - 1;
            w.sel = 0;
        }
    } else if (Cifra(carattere)) {
        if (M == 0) return {true, true};
        CompletaDaMaschera(w, m);
        int a = std::min(w.c + 1, M);
        if (w.sel > 0) RimettiMaschera(w, m, a);
        // A caret put by the mouse just before a "/" writes past it, never over it.
        if (w.In(a) == U'/' && a < M) ++a;
        w.t[static_cast<std::size_t>(a - 1)] = carattere;
        w.c = a;
        if (w.In(a + 1) == U'/') ++w.c;
        w.sel = 0;
    } else {
        return {true, true};
    }
    w.Scrivi(campo);
    return {true, false};
}

std::u32string IncollaData(std::string_view testo) {
    std::u32string caratteri = SenzaSpaziAttorno(Utf8::Decodifica(testo));
    std::erase(caratteri, U'/');
    return caratteri;
}

}  // namespace Modulo1
