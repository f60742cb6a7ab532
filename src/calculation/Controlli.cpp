/*
 * Decides everything a click on the calculate button needs before any figure is computed. The
 * State rates depend on the year, the check boxes choose the variant, and the inputs are checked
 * in a fixed order. Each check returns the first message that fails, and that message names the
 * control that gets the focus. ControllaDati adds the question about a main home without a
 * deduction. RifiutoDelCalcolo applies the same checks the plan would run.
 */
#include "calculation/Controlli.h"

#include <cmath>

#include "calculation/Letture.h"
#include "calculation/LimitiImporti.h"
#include "calculation/Rivalutazione.h"
#include "frame/TestoImporti.h"

namespace Calcolo {

namespace {

// A fractional value such as 6.5 fails the trunc test, and NaN fails every comparison, so both are
// refused.
bool Intero(double v, double minimo, double massimo) {
    return v == std::trunc(v) && v >= minimo && v <= massimo;
}

// An exclamation message about the value of a box.
Messaggio Oltre(std::string testo, std::string controllo) {
    Messaggio m;
    m.testo = std::move(testo);
    m.icona = IconaMessaggio::Esclamazione;
    m.controllo = std::move(controllo);
    return m;
}

// Values the boxes refuse on typing can still arrive from an archived record or a paste: their
// results would not fit the labels and the reports.
std::optional<Messaggio> FuoriMisura(const DatiCalcolo& d) {
    // A text the reading refuses is told by the checks that read it, not as too large.
    if (LeggiImporto(d.Text3).value_or(0) > ImportoMassimo)
        return Oltre("La rendita catastale non può superare 9.999.999,99 euro.", "Text3");
    if (!AliquotaAmmessa(d.Text4))
        return Oltre("L'aliquota IMU deve essere inferiore a 100 per mille.", "Text4");
    if (LeggiImporto(d.Text7).value_or(0) > DetrazioneMassima)
        return Oltre("La detrazione non può superare 999.999,99 euro.", "Text7");
    return std::nullopt;
}

}  // namespace

// "2012" gives 3.8 and leaves the D/10 rate at its previous value, while "2013" gives 7.6 and 2.0.
AliquoteStato ImpostaAliquoteStato(std::string_view Text2, AliquoteStato attuali) {
    const double anno = NumeroIniziale(Text2);
    attuali.AliquotaStato = anno <= 2012 ? 3.8 : 7.6;
    if (anno > 2012) attuali.AliquotaStatoD10 = 2.0;
    return attuali;
}

// The order of the tests sets the priority: three instalments wins over the advance paid, which
// wins over land. Land applies only to kind 3.
PianoCalcolo PianificaCalcolo(const DatiCalcolo& d) {
    PianoCalcolo p;
    p.aliquote = ImpostaAliquoteStato(d.Text2, d.aliquote);
    if (d.chkTre) {
        p.variante = Variante::TreRate;
    } else if (d.chkManuale) {
        p.variante = Variante::AccontoVersato;
    } else if (d.chkTerreni && d.Option1 == 3) {
        p.variante = d.chkFisso ? Variante::TerreniAccontoFisso : Variante::Terreni;
        p.controlli = false;
        p.cmdTerreniVisibile = true;
        // Only these two branches set the button and the width. TreRate and AccontoVersato leave
        // them as they were.
        p.larghezzaLabel8 = 1800;
    } else {
        p.variante = d.chkFisso ? Variante::AccontoFisso : Variante::Standard;
        p.cmdTerreniVisibile = false;
        p.larghezzaLabel8 = 2310;
    }
    return p;
}

Messaggio DatoMancante(std::string_view nome, std::string controllo) {
    return Oltre("Devi immettere il valore della " + std::string(nome) + "!", std::move(controllo));
}

// The checks run in the order of the window's boxes, and the first failure is the only message
// shown.
std::optional<Messaggio> ControllaValori(const DatiCalcolo& d) {
    const double anno = Modulo1::LetturaSemplice(d.Text2);
    // Negating the comparison also catches a NaN reading.
    if (d.Text2.empty() || !(anno >= 1)) return DatoMancante("anno di imposta", "Text2");

    const auto rendita = LeggiImporto(d.Text3);
    if (!rendita || !(*rendita > 0)) return DatoMancante("rendita catastale", "Text3");

    const auto aliquota = LeggiImporto(d.Text4);
    if (!aliquota || !(*aliquota > 0)) return DatoMancante("aliquota IMU", "Text4");
    // The size limits come after the readability checks, so an unreadable text is reported as
    // missing, not as too large.
    if (auto fuori = FuoriMisura(d)) return fuori;

    if (d.Option1 < 0 || d.Option1 > 8)
        return DatoMancante("tipologia dell'immobile", "Option1(0)");
    if (auto rivalutazione = ControllaRivalutazione(d)) return rivalutazione;

    const auto quota = LeggiImporto(d.Text9);
    if (!quota || !(*quota > 0) || *quota > QuotaMassima)
        return DatoMancante("quota di possesso", "Text9");

    // Whole months within the year, and half-years of at most six months that add up to them.
    const double mesi = Modulo1::LetturaSemplice(d.Text8);
    // For example, 8 months with 6 in the first half-year and 2 in the second passes, but 5 and 2
    // is refused on Text10.
    if (!Intero(mesi, 1, 12)) return DatoMancante("casella del numero totale dei mesi", "Text8");
    const double primo = Modulo1::LetturaSemplice(d.Text1);
    const double secondo = Modulo1::LetturaSemplice(d.Text10);
    if (!Intero(primo, 0, 6)) return DatoMancante("casella dei mesi nel I semestre", "Text1");
    if (!Intero(secondo, 0, 6) || primo + secondo != mesi)
        return DatoMancante("casella dei mesi nel II semestre", "Text10");

    // The owners and the deduction are checked only for a main home, and an empty deduction box
    // reads as 0.
    if (d.Check1) {
        if (!(Modulo1::LetturaSemplice(d.txtNum) >= 1))
            return DatoMancante(
                "casella relativa al numero di proprietari che risiedono nella prima casa",
                "txtNum");
        const auto detrazione =
            d.Text7.empty() ? std::optional<double>(0.0) : LeggiImporto(d.Text7);
        if (!detrazione || *detrazione < 0)
            return DatoMancante("detrazione per l'abitazione principale", "Text7");
    }
    return std::nullopt;
}

EsitoControllo ControllaDati(const DatiCalcolo& d) {
    if (auto m = ControllaValori(d)) return {EsitoControllo::Tipo::Rifiuto, std::move(*m)};
    // The question is asked only once every refusal has passed, and a Yes lets the calculation go
    // on.
    if (d.Check1 && Modulo1::ValoreImporto(d.Text7) == 0) {
        Messaggio m;
        m.testo =
            "Non hai immesso la detrazione per l'abitazione principale.\r\nVuoi contnuare "
            "comunque?";
        m.icona = IconaMessaggio::Domanda;
        m.domanda = true;
        return {EsitoControllo::Tipo::Domanda, std::move(m)};
    }
    return {};
}

// Unlike ControllaValori, these checks let a zero income, rate or share through: they only need
// the texts to read as amounts.
std::optional<Messaggio> ControllaLettureTerreni(const DatiCalcolo& d) {
    if (!ImportoLeggibile(d.Text3)) return DatoMancante("rendita catastale", "Text3");
    if (!ImportoLeggibile(d.Text4)) return DatoMancante("aliquota IMU", "Text4");
    if (auto fuori = FuoriMisura(d)) return fuori;
    if (auto rivalutazione = ControllaRivalutazione(d)) return rivalutazione;
    const auto quota = LeggiImporto(d.Text9);
    if (!quota || *quota > QuotaMassima) return DatoMancante("quota di possesso", "Text9");
    return std::nullopt;
}

std::optional<Messaggio> RifiutoDelCalcolo(const DatiCalcolo& d) {
    // Only the land variants skip the checks of the click: they read their inputs with their own,
    // which the checks of the click hold already.
    return PianificaCalcolo(d).controlli ? ControllaValori(d) : ControllaLettureTerreni(d);
}

}  // namespace Calcolo
