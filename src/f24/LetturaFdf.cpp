#include "f24/LetturaFdf.h"

#include "f24/OggettiPdf.h"

namespace LetturaFdf {

using OggettiPdf::Oggetto;
using Tipo = OggettiPdf::Oggetto::Tipo;

namespace {

constexpr int kProfonditaMassima = 16;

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
    // Every child copies the full name: bounded before it is built.
    const std::size_t lunghezza =
        genitore.empty() ? t->testo.size() : genitore.size() + 1 + t->testo.size();
    if (lunghezza > lettura.limiti.nome) return false;
    const std::string nome = genitore.empty() ? t->testo : genitore + "." + t->testo;
    if (const Oggetto* v = campo.Voce("V")) {
        if (v->E(Tipo::Stringa) || v->E(Tipo::Nome)) {
            // The filler draws a value again in every box of its field.
            if (v->testo.size() > lettura.limiti.valore) return false;
            lettura.valori.push_back({nome, v->testo});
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
