#include "f24/AspettoCampo.h"

#include "pdf/LarghezzeFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace AspettoCampo {

using OggettiPdf::Numero;
using OggettiPdf::Oggetto;
using Tipo = OggettiPdf::Oggetto::Tipo;

namespace {

// Helvetica's ascender of capitals and descender, in thousandths of the size.
constexpr double kMaiuscole = 0.718;
constexpr double kDiscendenti = 0.207;
constexpr double kMargine = 2;
// How far the text keeps from the box's edge: the 1-point border the appearance draws itself, or
// the thin frame the form draws on the page (the templates' lines are half a point wide).
constexpr double kBordo = 1;
constexpr double kFiloModulo = 0.5;
constexpr double kDimensioneMassima = 12;
constexpr double kDimensioneMinima = 4;
// A value wider than its box is set smaller down to this size (or the field's own, when that is
// smaller), and narrowed past it: a cut address or bank name would make the form useless.
constexpr double kDimensioneLeggibile = 6;

std::vector<std::string_view> Parole(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\r' || s[i] == '\n' || s[i] == '\t')) ++i;
        const std::size_t inizio = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\r' && s[i] != '\n' && s[i] != '\t') ++i;
        if (i > inizio) out.push_back(s.substr(inizio, i - inizio));
    }
    return out;
}

// A colour array of /MK as a fill ("rg", "g", "k") or stroke operator; empty when none.
std::string Colore(const Oggetto* c, bool tratto) {
    if (!c || !c->E(Tipo::Array)) return {};
    std::string out;
    for (const Oggetto& v : c->elementi) {
        const auto x = v.Valore();
        if (!x) return {};
        out += Numero(*x) + ' ';
    }
    switch (c->elementi.size()) {
        case 1:
            return out + (tratto ? "G" : "g");
        case 3:
            return out + (tratto ? "RG" : "rg");
        case 4:
            return out + (tratto ? "K" : "k");
        default:
            return {};
    }
}

}  // namespace

Carattere LeggiDa(std::string_view da) {
    Carattere c;
    const auto parole = Parole(da);
    std::string colore;
    for (std::size_t i = 0; i < parole.size(); ++i) {
        if (parole[i] == "Tf" && i >= 2 && parole[i - 2].size() > 1 && parole[i - 2][0] == '/') {
            Oggetto n;
            n.tipo = Tipo::Numero;
            n.testo = std::string(parole[i - 1]);
            c.dimensione = std::max(0.0, n.Valore().value_or(0));
            continue;
        }
        // The font's two operands are taken with Tf.
        if (i + 2 < parole.size() && parole[i + 2] == "Tf") continue;
        if (i + 1 < parole.size() && parole[i + 1] == "Tf") continue;
        if (!colore.empty()) colore += ' ';
        colore += parole[i];
    }
    if (!colore.empty()) c.colore = colore;
    return c;
}

double Larghezza(std::string_view testo, double dimensione) {
    long millesimi = 0;
    for (const char ch : testo) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 32) millesimi += LarghezzeFont::kArialNormale[static_cast<std::size_t>(b - 32)];
    }
    return static_cast<double>(millesimi) * dimensione / 1000.0;
}

std::string Contenuto(std::string_view testo, const Carattere& carattere, const Casella& casella,
                      const Oggetto* mk) {
    const double w = casella.larghezza;
    const double h = casella.altezza;
    std::string out;
    // The text keeps off the box's frame: the border drawn here, or the thin line the form
    // draws on the box's edge.
    double bordo = kFiloModulo;
    if (mk && mk->E(Tipo::Dizionario)) {
        const std::string sfondo = Colore(mk->Voce("BG"), false);
        if (!sfondo.empty()) out += sfondo + " 0 0 " + Numero(w) + ' ' + Numero(h) + " re f\n";
        const std::string cornice = Colore(mk->Voce("BC"), true);
        if (!cornice.empty()) {
            out += cornice + " 1 w 0.5 0.5 " + Numero(w - 1) + ' ' + Numero(h - 1) + " re S\n";
            bordo = kBordo;
        }
    }
    out += "/Tx BMC\n";
    if (testo.empty()) return out + "EMC\n";

    const std::size_t celle = casella.celle > 0 ? static_cast<std::size_t>(casella.celle) : 0;
    double dimensione = carattere.dimensione;
    if (dimensione <= 0)
        dimensione = std::clamp((h - kMargine) / (kMaiuscole + kDiscendenti + 0.2),
                                kDimensioneMinima, kDimensioneMassima);
    // Horizontal scaling in percent.
    double scala = 100;
    // Only text that would cross the frame is set smaller: the margins give way first, so a
    // wide capital in a one-character box keeps the size of the digits in the boxes beside it.
    const double spazio = w - 2 * bordo;
    if (celle == 0 && spazio > 0) {
        const double larga = Larghezza(testo, dimensione);
        if (larga > spazio) {
            // Rounded down, so the numbers written never make the text wider than the box.
            const double adatta = std::floor(dimensione * spazio / larga * 100) / 100;
            dimensione = std::max(std::min(dimensione, kDimensioneLeggibile), adatta);
            const double ancora = Larghezza(testo, dimensione);
            if (ancora > spazio) scala = std::floor(1000 * spazio / ancora) / 10;
        }
    }
    const double base =
        (h - dimensione * (kMaiuscole + kDiscendenti)) / 2 + dimensione * kDiscendenti;

    out += "q " + Numero(bordo) + ' ' + Numero(bordo) + ' ' + Numero(std::max(0.0, w - 2 * bordo)) +
           ' ' + Numero(std::max(0.0, h - 2 * bordo)) + " re W n\nBT\n/Helv " + Numero(dimensione) +
           " Tf " + carattere.colore + '\n';
    if (scala < 100) out += Numero(scala) + " Tz\n";
    if (celle > 0) {
        // One character a cell, centred in it; fewer characters than cells follow /Q.
        const double cella = w / static_cast<double>(celle);
        const std::size_t n = testo.size();
        std::size_t primaCella = 0;
        if (n < celle) {
            if (casella.allineamento == 2) primaCella = celle - n;
            if (casella.allineamento == 1) primaCella = (celle - n) / 2;
        }
        double x = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view c = testo.substr(i, 1);
            const double nuovoX =
                (static_cast<double>(primaCella + i) + 0.5) * cella - Larghezza(c, dimensione) / 2;
            out += Numero(nuovoX - x) + ' ' + (i == 0 ? Numero(base) : std::string("0")) + " Td " +
                   OggettiPdf::StringaPdf(c) + " Tj\n";
            x = nuovoX;
        }
    } else {
        const double larga = Larghezza(testo, dimensione) * scala / 100;
        double x = kMargine;
        if (casella.allineamento == 1) x = (w - larga) / 2;
        if (casella.allineamento == 2) x = w - kMargine - larga;
        // Text wider than the margins allow stands in the middle, clear of the frame on both
        // sides; only a box narrower than its frame still cuts it, from the left edge.
        if (larga > w - 2 * kMargine) x = std::max(bordo, (w - larga) / 2);
        out += Numero(x) + ' ' + Numero(base) + " Td " + OggettiPdf::StringaPdf(testo) + " Tj\n";
    }
    return out + "ET\nQ\nEMC\n";
}

}  // namespace AspettoCampo
