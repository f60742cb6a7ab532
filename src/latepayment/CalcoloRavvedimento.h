#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The late-payment correction of the June and December instalments of one year: tax difference,
// reduced penalty, late interest and the grand total, from the texts of the window's boxes to the
// texts of its labels.
namespace CalcoloRavvedimento {

// The window's eight boxes, June column first.
enum class Casella { Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8 };

enum class IconaAvviso { Esclamazione, Informazione };

// One column as typed: amounts in the Italian form, dates day/month/year.
struct Colonna {
    std::string dovuta;
    std::string versata;
    std::string dataVersamento;
    std::string dataRavvedimento;

    bool operator==(const Colonna&) const = default;
};

struct Ingresso {
    Colonna acconto;  // Text1 to Text4
    Colonna saldo;    // Text5 to Text8

    bool operator==(const Ingresso&) const = default;
};

// The entries as the calculation reads them: amounts by their value, dates by their day, any
// other text as it stands. Entries that give the same figures read the same, so tidying a box
// on entering or leaving it changes nothing.
Ingresso Letto(const Ingresso& ingresso);

// The first check that failed: the message to show and the box to return to.
struct Rifiuto {
    std::string messaggio;
    IconaAvviso icona = IconaAvviso::Esclamazione;
    Casella fuoco = Casella::Text1;
    bool abilitaFuoco = false;  // the box may be disabled: enable it before giving it the focus

    bool operator==(const Rifiuto&) const = default;
};

// The captions of one column's result labels; all empty when nothing is due.
struct RisultatoColonna {
    std::string imposta;
    std::string sanzione;
    std::string interessi;
    std::string totale;

    bool operator==(const RisultatoColonna&) const = default;
};

struct Risultato {
    RisultatoColonna acconto;     // Label15 to Label18
    RisultatoColonna saldo;       // Label19 to Label22
    std::string totaleDaVersare;  // Label23

    bool operator==(const Risultato&) const = default;
};

// Either a refusal (no label changes) or the new captions of every result label.
struct Esito {
    std::optional<Rifiuto> rifiuto;
    Risultato risultato;
};

inline constexpr std::string_view MessaggioData = "Il valore immesso non è una data.";
inline constexpr std::string_view MessaggioVersata =
    "Ai fini del ravvedimento la cifra versata non può essere superiore a quella dovuta.";
inline constexpr std::string_view MessaggioImporto = "Il valore immesso non è un importo.";
inline constexpr std::string_view MessaggioAnteriore =
    "La data del ravvedimento non può essere anteriore alla data di versamento.";
inline constexpr std::string_view MessaggioAnte2011 =
    "Non è possibile eseguire calcoli anteriori al 2011.";

// With nothing paid the payment date is the instalment's deadline: a correction before it finds
// nothing late. `scadenza` is that date as dd/mm/yyyy.
std::string MessaggioPrimaDellaScadenza(std::string_view scadenza);

Esito Calcola(const Ingresso& ingresso);

// Penalty rate in percent for a delay of that many days.
double AliquotaSanzione(std::int64_t giorni);

// Whole euro from cents, an exact half going to the even neighbour.
std::int64_t EuroArrotondatiPari(std::int64_t centesimi);

// An amount box's text: nothing when it is not an amount in the Italian form ("." only between
// groups of three before the ","). Blanks around it are ignored; an empty text is 0.
std::optional<double> LeggiImporto(std::string_view testo);

// The text an amount box gets on leaving it: "#,##0.00", and "0,00" for a text without a digit.
// A text with a digit that is no amount stays as it is, for "Calcola" to refuse: a figure is
// never wiped.
std::string ImportoUscita(std::string_view testo);

// The amount is readable and not zero.
bool ImportoNonZero(std::string_view testo);

}  // namespace CalcoloRavvedimento
