/*
 * Works out the revaluation percentage a calculation applies. TestoRivalutazione picks the box to
 * read, LeggiRivalutazione accepts only digits with an optional "," and decimals,
 * ControllaRivalutazione turns a refusal into a message, and Rivalutazione returns the number once
 * that check has passed.
 */
#include "calculation/Rivalutazione.h"

#include "frame/TestoImporti.h"

namespace Calcolo {

// The pair is (cadastral, dominical): kind 3 gives "0" and "25", kind 4 gives "0" and "0", and any
// other kind gives "5" and "0".
RivalutazioniTipologia Rivalutazioni(int k) {
    if (k == 3) return {"0", "25"};
    if (k == 4) return {"0", "0"};
    return {"5", "0"};
}

std::optional<double> LeggiRivalutazione(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // Digits on both sides of the "," when there is one.
    const std::size_t virgola = t.find(',');
    const auto cifre = [](std::string_view parte) {
        return !parte.empty() && parte.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // With no "," the whole text is the first part. Empty text or ",5" fails here, and "5," fails
    // on its empty second part.
    if (!cifre(t.substr(0, virgola))) return std::nullopt;
    if (virgola != std::string_view::npos && !cifre(t.substr(virgola + 1))) return std::nullopt;
    return Modulo1::ValoreImporto(t);
}

const std::string& TestoRivalutazione(const DatiCalcolo& d) {
    return d.Option1 == 3 && !d.chkTre ? d.Text6 : d.Text5;
}

std::optional<Messaggio> ControllaRivalutazione(const DatiCalcolo& d) {
    if (LeggiRivalutazione(TestoRivalutazione(d))) return std::nullopt;
    // TestoRivalutazione returns a reference to one of the two boxes, so comparing addresses tells
    // which one was refused.
    const bool dominicale = &TestoRivalutazione(d) == &d.Text6;
    Messaggio m;
    m.testo = std::string("La rivalutazione del reddito ") +
              (dominicale ? "dominicale" : "catastale") +
              " non è un numero.\r\nPer ripristinarla scegli di nuovo la tipologia "
              "dell'immobile.";
    m.icona = IconaMessaggio::Esclamazione;
    // The focus goes to the option button of the chosen kind, named with its index, for example
    // "Option1(3)".
    m.controllo = "Option1(" + std::to_string(d.Option1) + ")";
    return m;
}

double Rivalutazione(const DatiCalcolo& d) {
    return LeggiRivalutazione(TestoRivalutazione(d)).value_or(0.0);
}

}  // namespace Calcolo
