#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The objects of a PDF or FDF file as far as filling a form needs them: read from the bytes and
// written back. Strings and names keep their bytes; numbers keep the text they were written with,
// so an object read and written again says the same.
namespace OggettiPdf {

struct Oggetto {
    enum class Tipo { Nullo, Booleano, Numero, Stringa, Nome, Array, Dizionario, Riferimento };

    Tipo tipo = Tipo::Nullo;
    // Numero: the number as written; Stringa: its bytes; Nome: without the "/"; Booleano: "true"
    // or "false".
    std::string testo;
    // Riferimento: object and generation number (0 to 65535).
    long numero = 0;
    int generazione = 0;
    // Stringa: written "<...>" rather than "(...)".
    bool esadecimale = false;
    // Array: the items; Dizionario: the values, each under the key of the same index.
    std::vector<Oggetto> elementi;
    std::vector<std::string> chiavi;

    bool E(Tipo t) const { return tipo == t; }

    // Dictionary entry, or nullptr when absent (or when this is no dictionary).
    const Oggetto* Voce(std::string_view chiave) const;
    // Replaces the entry, or adds it at the end.
    void Imposta(std::string_view chiave, Oggetto valore);

    // The number's value; nothing when this is no number.
    std::optional<double> Valore() const;

    static Oggetto Intero(long n);
    static Oggetto StringaLetterale(std::string byte);
    static Oggetto StringaEsadecimale(std::string byte);
    static Oggetto Rif(long numero, int generazione = 0);
    static Oggetto NuovoDizionario();
    static Oggetto NuovoArray();
};

// Objects parsed, nested ones included, by the readings that share it. Each costs memory far
// beyond its bytes ("0 " in an array is two bytes and a whole object), so a reading that would
// go past `massimi` fails. `byte` adds up the bytes each reading went over, blanks and comments
// included: read once each, the objects of a file make no more than the file.
struct Conteggio {
    std::size_t letti = 0;
    std::size_t massimi = static_cast<std::size_t>(-1);
    std::size_t byte = 0;
};

// Reads one object starting at `pos` (blanks and comments before it are skipped) and leaves `pos`
// after it; nothing on malformed bytes, on a reference whose generation exceeds 65535, and past
// the count's bound. Recursion is bounded, so hostile nesting cannot overflow the stack.
std::optional<Oggetto> LeggiOggetto(std::string_view byte, std::size_t& pos,
                                    Conteggio* conteggio = nullptr);

// An indirect object "n g obj ... endobj" at `posizione`: its value, when its header carries
// `numero` and a generation of at most 65535. The data of a stream are not read.
std::optional<Oggetto> LeggiOggettoIndiretto(std::string_view byte, std::size_t posizione,
                                             long numero, Conteggio* conteggio = nullptr);

// A whole number without sign at `pos` (at most ten digits); `pos` moves past it.
std::optional<long> InteroSemplice(std::string_view byte, std::size_t& pos);

// The object as bytes, on one line.
std::string Scrivi(const Oggetto& o);
void Scrivi(const Oggetto& o, std::string& uscita);

// Bytes as a literal string "(...)": "\", "(" and ")" escaped, line breaks written as "\r", "\n".
std::string StringaPdf(std::string_view byte);

// A number with at most three decimals and no trailing zeros ("12.5", "3", "-0.25").
std::string Numero(double n);

}  // namespace OggettiPdf
