#include "f24/LetturaFdf.h"

#include "f24/OggettiPdf.h"
#include "frame/Cp1252.h"

namespace LetturaFdf {

using OggettiPdf::Oggetto;
using Tipo = OggettiPdf::Oggetto::Tipo;

namespace {

constexpr int kProfonditaMassima = 16;

// A string's text in Windows-1252, the bytes the filler draws. A string that begins with the
// bytes FE FF is UTF-16, big-endian, and is decoded a character at a time (a surrogate pair is
// one); a character the code page lacks, or a broken sequence, becomes "?". Any other string
// already is Windows-1252, as the program's FDF writer makes it.
std::string Testo(const std::string& byte) {
    if (byte.size() < 2 || byte[0] != '\xFE' || byte[1] != '\xFF') return byte;
    const auto unita = [&](std::size_t i) -> char32_t {
        return static_cast<char32_t>(static_cast<unsigned char>(byte[i]) << 8 |
                                     static_cast<unsigned char>(byte[i + 1]));
    };
    std::string out;
    out.reserve(byte.size() / 2);
    for (std::size_t i = 2; i < byte.size(); i += 2) {
        if (i + 1 == byte.size()) {
            out += '?';
            break;
        }
        char32_t c = unita(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < byte.size() && unita(i + 2) >= 0xDC00 &&
            unita(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unita(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = U'?';
        }
        out += static_cast<char>(Cp1252::Byte(c).value_or('?'));
    }
    return out;
}

struct Lettura {
    const LimitiCampi::Limiti& limiti;
    std::vector<ValoreFdf> valori;
    std::size_t campi = 0;
};

bool Visita(const Oggetto& campo, const std::string& genitore, int profondita, Lettura& lettura) {
    if (profondita > kProfonditaMassima || !campo.E(Tipo::Dizionario)) return false;
    if (++lettura.campi > lettura.limiti.campi) return false;
    const Oggetto* t = campo.Voce("T");
    if (!t || !t->E(Tipo::Stringa)) return false;
    const std::string parziale = Testo(t->testo);
    // Every child copies the full name: bounded before it is built.
    const std::size_t lunghezza =
        genitore.empty() ? parziale.size() : genitore.size() + 1 + parziale.size();
    if (lunghezza > lettura.limiti.nome) return false;
    const std::string nome = genitore.empty() ? parziale : genitore + "." + parziale;
    if (const Oggetto* v = campo.Voce("V")) {
        if (v->E(Tipo::Stringa) || v->E(Tipo::Nome)) {
            std::string valore = v->E(Tipo::Stringa) ? Testo(v->testo) : v->testo;
            // The filler draws a value again in every box of its field; one byte a character.
            if (valore.size() > lettura.limiti.valore) return false;
            lettura.valori.push_back({nome, std::move(valore)});
        }
    }
    if (const Oggetto* kids = campo.Voce("Kids")) {
        if (!kids->E(Tipo::Array)) return false;
        for (const Oggetto& k : kids->elementi)
            if (!Visita(k, nome, profondita + 1, lettura)) return false;
    }
    return true;
}

std::optional<std::vector<ValoreFdf>> LeggiValori(std::string_view byte,
                                                  const LimitiCampi::Limiti& limiti,
                                                  OggettiPdf::Conteggio& conteggio,
                                                  std::size_t& campi) {
    if (byte.size() > limiti.byte) return std::nullopt;
    if (byte.substr(0, 5) != "%FDF-") return std::nullopt;
    const auto obj = byte.find("obj");
    if (obj == std::string_view::npos) return std::nullopt;
    std::size_t pos = obj + 3;
    const auto radice = OggettiPdf::LeggiOggetto(byte, pos, &conteggio);
    if (!radice) return std::nullopt;
    const Oggetto* fdf = radice->Voce("FDF");
    if (!fdf || !fdf->E(Tipo::Dizionario)) return std::nullopt;
    Lettura lettura{limiti, {}, 0};
    const Oggetto* elenco = fdf->Voce("Fields");
    bool letto = true;
    if (elenco) {
        if (!elenco->E(Tipo::Array)) return std::nullopt;
        for (const Oggetto& c : elenco->elementi)
            if (!(letto = Visita(c, "", 0, lettura))) break;
    }
    campi = lettura.campi;
    if (!letto) return std::nullopt;
    return std::move(lettura.valori);
}

}  // namespace

std::optional<std::vector<ValoreFdf>> Leggi(std::string_view byte,
                                            const LimitiCampi::Limiti& limiti,
                                            LimitiCampi::Lavoro* lavoro) {
    OggettiPdf::Conteggio conteggio{0, limiti.oggetti};
    std::size_t campi = 0;
    auto valori = LeggiValori(byte, limiti, conteggio, campi);
    if (lavoro) *lavoro = {conteggio.letti, 0, campi, conteggio.byte};
    return valori;
}

}  // namespace LetturaFdf
