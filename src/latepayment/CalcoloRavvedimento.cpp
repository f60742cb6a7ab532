/*
 * Turns the texts of the two instalment columns into result captions. Calcola reads each column
 * once into a Letta, lets Controlla return the first refusal in a fixed order of checks, and only
 * when nothing is refused computes each column with a non-zero due amount, then the grand total.
 * The other public functions serve the boxes: LeggiImporto, ImportoUscita and ImportoNonZero judge
 * an amount's text, and Letto reduces entries to the form the calculation reads.
 */
#include "latepayment/CalcoloRavvedimento.h"

#include "frame/FormaImporto.h"
#include "frame/TestoImporti.h"
#include "latepayment/DateRavvedimento.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace CalcoloRavvedimento {

namespace {

using std::chrono::sys_days;

// Boxes of one column, in the order due, paid, payment date, correction date.
struct Caselle {
    Casella dovuta, versata, dataVersamento, dataRavvedimento;
};
constexpr Caselle kAcconto{Casella::Text1, Casella::Text2, Casella::Text3, Casella::Text4};
constexpr Caselle kSaldo{Casella::Text5, Casella::Text6, Casella::Text7, Casella::Text8};

// A column read once; a parsed value stays empty when its text is unreadable. It refers to the
// column's texts, so the Ingresso must outlive it, as it does in Calcola.
struct Letta {
    const Colonna& testi;
    Caselle caselle;
    std::optional<double> dovuta;
    std::optional<double> versata;
    std::optional<Data> versamento;
    std::optional<Data> ravvedimento;

    Letta(const Colonna& c, Caselle k)
        : testi(c),
          caselle(k),
          dovuta(LeggiImporto(c.dovuta)),
          versata(LeggiImporto(c.versata)),
          versamento(LeggiData(c.dataVersamento)),
          ravvedimento(LeggiData(c.dataRavvedimento)) {}

    // A blank amount reads as 0, so its column is not due.
    bool Dovuta() const { return dovuta && *dovuta != 0.0; }
};

Rifiuto NonData(Casella fuoco, bool abilita = false) {
    return {std::string(MessaggioData), IconaAvviso::Esclamazione, fuoco, abilita};
}

// Each stage checks both columns, June first, before the next stage begins, so a bad December date
// is reported before a bad June amount. The stages guard later dereferences: past the second, both
// amounts exist, and dates are read only for due columns, which the third and fourth stages ensure
// have them.
std::optional<Rifiuto> Controlla(const Letta& a, const Letta& s) {
    // A date that was typed must be a date, whether or not its column is computed.
    for (const Letta* c : {&a, &s}) {
        if (!TestoVuoto(c->testi.dataVersamento) && !c->versamento)
            return NonData(c->caselle.dataVersamento);
        if (!TestoVuoto(c->testi.dataRavvedimento) && !c->ravvedimento)
            return NonData(c->caselle.dataRavvedimento);
    }
    // Pasted text may bypass the typing rules: never compute with it.
    for (const Letta* c : {&a, &s}) {
        if (!c->dovuta)
            return Rifiuto{std::string(MessaggioImporto), IconaAvviso::Esclamazione,
                           c->caselle.dovuta};
        if (!c->versata)
            return Rifiuto{std::string(MessaggioImporto), IconaAvviso::Esclamazione,
                           c->caselle.versata};
    }
    for (const Letta* c : {&a, &s})
        if (c->Dovuta() && !c->versamento) return NonData(c->caselle.dataVersamento, true);
    // Without a correction date there are no days to count.
    for (const Letta* c : {&a, &s})
        if (c->Dovuta() && !c->ravvedimento) return NonData(c->caselle.dataRavvedimento);
    // Both columns are compared even when nothing is due: 0 due with 5 paid is refused.
    for (const Letta* c : {&a, &s})
        if (*c->versata > *c->dovuta)
            return Rifiuto{std::string(MessaggioVersata), IconaAvviso::Informazione,
                           c->caselle.versata};
    // Counting back from the payment would give negative interest. With nothing paid the date is
    // the deadline the window filled in, not a payment the user typed: nothing is late yet.
    for (const Letta* c : {&a, &s}) {
        if (!c->Dovuta() || sys_days(*c->ravvedimento) >= sys_days(*c->versamento)) continue;
        if (*c->versata == 0.0)
            return Rifiuto{MessaggioPrimaDellaScadenza(ScriviData(*c->versamento)),
                           IconaAvviso::Informazione, c->caselle.dataRavvedimento};
        return Rifiuto{std::string(MessaggioAnteriore), IconaAvviso::Esclamazione,
                       c->caselle.dataRavvedimento};
    }
    return std::nullopt;
}

RisultatoColonna CalcolaColonna(const Letta& c) {
    // E.g. 1000 due, 0 paid, 20 days late: rate 3, penalty 30, interest 20 × 1000 × 2.5 / 36500 ≈
    // 1.37, total ≈ 1031.37, each then formatted.
    const double differenza = *c.dovuta - *c.versata;
    const auto giorni = (sys_days(*c.ravvedimento) - sys_days(*c.versamento)).count();
    const double sanzione = differenza * AliquotaSanzione(giorni) / 100;
    const double interessi = static_cast<double>(giorni) * differenza * 2.5 / 36500;
    const double totale = differenza + sanzione + interessi;
    return {Modulo1::FormatoImporto(differenza), Modulo1::FormatoImporto(sanzione),
            Modulo1::FormatoImporto(interessi), Modulo1::FormatoImporto(totale)};
}

// The caption of a total, in cents; an empty caption is 0.
std::int64_t Centesimi(const std::string& didascalia) {
    return std::llround(Modulo1::ValoreImporto(didascalia) * 100);
}

}  // namespace

std::string MessaggioPrimaDellaScadenza(std::string_view scadenza) {
    return "La data del ravvedimento è anteriore alla scadenza della rata (" +
           std::string(scadenza) +
           "): la rata non è ancora in ritardo e non c'è nulla da ravvedere.";
}

double AliquotaSanzione(std::int64_t giorni) {
    // E.g. 14 days give 0.2, 15 give 3, 30 give 3.75.
    if (giorni < 15) return 0.2;
    if (giorni < 30) return 3;
    return 3.75;
}

std::int64_t EuroArrotondatiPari(std::int64_t centesimi) {
    std::int64_t euro = centesimi / 100;
    std::int64_t resto = centesimi % 100;
    // Integer division truncates toward zero, so negative cents leave a negative remainder; this
    // makes euro the floor and the remainder 0 to 99. E.g. -150 gives -1 and -50, which become -2
    // and 50.
    if (resto < 0) {
        --euro;
        resto += 100;
    }
    // E.g. 250 gives 2 and 350 gives 4, since exact halves go to the even euro; 251 gives 3.
    if (resto > 50 || (resto == 50 && euro % 2 != 0)) ++euro;
    return euro;
}

std::optional<double> LeggiImporto(std::string_view testo) {
    while (!testo.empty() && testo.front() == ' ') testo.remove_prefix(1);
    while (!testo.empty() && testo.back() == ' ') testo.remove_suffix(1);
    if (testo.empty()) return 0.0;
    std::string_view resto = testo;
    // Only the space character is trimmed. The sign is split off because CifreImporto checks the
    // digits alone, while ValoreImporto gets the signed text.
    if (resto.front() == '-') resto.remove_prefix(1);
    if (!Modulo1::CifreImporto(resto)) return std::nullopt;
    return Modulo1::ValoreImporto(testo);
}

std::string ImportoUscita(std::string_view testo) {
    if (const auto valore = LeggiImporto(testo)) return Modulo1::FormatoImporto(*valore);
    const bool cifre =
        std::any_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; });
    return cifre ? std::string(testo) : Modulo1::FormatoImporto(0.0);
}

bool ImportoNonZero(std::string_view testo) {
    const auto v = LeggiImporto(testo);
    return v && *v != 0.0;
}

Ingresso Letto(const Ingresso& ingresso) {
    const auto importo = [](const std::string& testo) {
        const auto valore = LeggiImporto(testo);
        if (!valore) return testo;
        char cifre[32];
        // %.17g keeps every digit of the double, so "1.000,00" and "1000" both become "1000"; an
        // unreadable amount keeps its text.
        std::snprintf(cifre, sizeof cifre, "%.17g", *valore);
        return std::string(cifre);
    };
    const auto data = [](const std::string& testo) {
        return DataNormalizzata(testo).value_or(testo);
    };
    const auto colonna = [&](const Colonna& c) {
        return Colonna{importo(c.dovuta), importo(c.versata), data(c.dataVersamento),
                       data(c.dataRavvedimento)};
    };
    return {colonna(ingresso.acconto), colonna(ingresso.saldo)};
}

Esito Calcola(const Ingresso& ingresso) {
    const Letta acconto(ingresso.acconto, kAcconto);
    const Letta saldo(ingresso.saldo, kSaldo);
    Esito esito;
    esito.rifiuto = Controlla(acconto, saldo);
    if (esito.rifiuto) return esito;

    Risultato& r = esito.risultato;
    bool euroInteri = false;
    if (acconto.Dovuta()) {
        r.acconto = CalcolaColonna(acconto);
        // One due column paid after 2006 is enough to round the whole sum to euro.
        euroInteri |= static_cast<int>(acconto.versamento->year()) > 2006;
    }
    if (saldo.Dovuta()) {
        r.saldo = CalcolaColonna(saldo);
        euroInteri |= static_cast<int>(saldo.versamento->year()) > 2006;
    }
    // E.g. totals 123,45 and 10,05 give 13350 cents; in whole euro that is 133 with an exact half,
    // odd, so 134,00.
    std::int64_t somma = Centesimi(r.acconto.totale) + Centesimi(r.saldo.totale);
    if (euroInteri) somma = EuroArrotondatiPari(somma) * 100;
    r.totaleDaVersare = Modulo1::FormatoImporto(static_cast<double>(somma) / 100);
    return esito;
}

}  // namespace CalcoloRavvedimento
