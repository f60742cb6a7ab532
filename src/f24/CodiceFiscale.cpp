/*
 * Builds the 16-character Italian tax code from surname, first name, birth date, sex and a
 * birthplace code found elsewhere, and checks dates typed as dd/mm/yyyy. Names lose their blanks,
 * are upper-cased as UTF-8 and reduced to A..Z before the consonant-and-vowel rule picks three
 * letters. The date becomes two year digits, a month letter and a two-digit day, raised by 40 for
 * "F". ComponiCodiceFiscale pads each part to its width with blanks and appends the check letter,
 * computed over the first 15 characters from their odd- and even-place values.
 */
#include "f24/CodiceFiscale.h"

#include "frame/CaratteriUtf8.h"

#include <array>

namespace modCodFis {

namespace {

bool Vocale(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// The letters A..Z of an upper-case text, accented capitals folded to their letter; everything
// else is skipped.
std::string SoloLettere(std::string_view testo) {
    std::string out;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const auto b = static_cast<unsigned char>(testo[i]);
        if (b >= 'A' && b <= 'Z') {
            out += static_cast<char>(b);
        } else if (b == 0xC3 && i + 1 < testo.size()) {
            // The byte after a 0xC3 lead is consumed here; one outside the listed ranges drops
            // both bytes.
            const auto d = static_cast<unsigned char>(testo[++i]);
            if (d >= 0x80 && d <= 0x85)
                out += 'A';  // À Á Â Ã Ä Å
            else if (d == 0x87)
                out += 'C';  // Ç
            else if (d >= 0x88 && d <= 0x8B)
                out += 'E';  // È É Ê Ë
            else if (d >= 0x8C && d <= 0x8F)
                out += 'I';  // Ì Í Î Ï
            else if (d == 0x91)
                out += 'N';  // Ñ
            else if (d >= 0x92 && d <= 0x96)
                out += 'O';  // Ò Ó Ô Õ Ö
            else if (d >= 0x99 && d <= 0x9C)
                out += 'U';  // Ù Ú Û Ü
        }
    }
    return out;
}

std::string CodiceParte(std::string_view testo, bool nome) {
    std::string consonanti, vocali;
    for (const char c : SoloLettere(Utf8::Maiuscolo(TogliSpazi(testo))))
        (Vocale(c) ? vocali : consonanti) += c;
    // For example, "FRANCESCO" has consonants FRNCSC and gives "FNC", and "MARCO" gives "MRC"; the
    // surname "ROSSI" gives "RSS" and "FO" gives "FOX".
    if (nome && consonanti.size() >= 4) return {consonanti[0], consonanti[2], consonanti[3]};
    std::string codice = consonanti.substr(0, 3);
    codice += vocali.substr(0, 3 - codice.size());
    // Text without letters stays empty rather than becoming "XXX"; Larghezza later fills it with
    // blanks.
    if (codice.empty()) return codice;
    codice.append(3 - codice.size(), 'X');
    return codice;
}

// Cuts or pads with blanks to exactly larghezza: "AB" at 3 gives "AB ".
std::string Larghezza(std::string_view parte, std::size_t larghezza) {
    std::string s(parte.substr(0, larghezza));
    s.append(larghezza - s.size(), ' ');
    return s;
}

// Reads leading digits only and stops at the first non-digit: "07/" gives 7, the empty text gives
// 0.
int Numero(std::string_view testo) {
    int n = 0;
    for (const char c : testo) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Keeps the last two digits with a leading zero: 1985 gives "85", 5 gives "05".
std::string DueCifre(int n) {
    n %= 100;
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

std::string TogliSpazi(std::string_view testo) {
    std::string out;
    for (const char c : testo)
        if (c != ' ') out += c;
    return out;
}

std::string CodiceCognome(std::string_view cognome) {
    return CodiceParte(cognome, false);
}

std::string CodiceNome(std::string_view nome) {
    return CodiceParte(nome, true);
}

std::string CodiceDataSesso(std::string_view data, std::string_view sesso) {
    static constexpr std::array<char, 12> kMesi{'A', 'B', 'C', 'D', 'E', 'H',
                                                'L', 'M', 'P', 'R', 'S', 'T'};
    // A start past the end gives an empty part, so a short date reads 0 there instead of going out
    // of range; "15/03/85" with "F" gives "85C55".
    const auto parte = [&](std::size_t da) { return da < data.size() ? data.substr(da, 2) : ""; };
    int giorno = Numero(parte(0));
    const int mese = Numero(parte(3));
    const int anno = Numero(parte(6));
    if (sesso == "F") giorno += 40;
    std::string codice = DueCifre(anno);
    // A month outside 1..12 adds no letter, leaving the part one short, which Larghezza pads with
    // a blank.
    if (mese >= 1 && mese <= 12) codice += kMesi[static_cast<std::size_t>(mese - 1)];
    codice += DueCifre(giorno);
    return codice;
}

int ValoreDispari(char c) {
    // 0..9 and A..Z share their odd-place values by position: 0 as A, 1 as B and so on.
    static constexpr std::array<int, 26> kValori{1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    if (c >= '0' && c <= '9') return kValori[static_cast<std::size_t>(c - '0')];
    if (c >= 'A' && c <= 'Z') return kValori[static_cast<std::size_t>(c - 'A')];
    return 0;
}

int ValorePari(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return 0;
}

char LetteraControllo(int resto) {
    // resto is reduced modulo 26 again, so any non-negative value lands in A..Z.
    return static_cast<char>('A' + resto % 26);
}

char CarattereControllo(std::string_view primi15) {
    int somma = 0;
    // The first character, index 0, takes the odd-place value. Only 15 characters count, so a full
    // 16-character code gives the same letter as its first 15. A padding blank counts 0 in either
    // place.
    for (std::size_t i = 0; i < primi15.size() && i < 15; ++i)
        somma += (i % 2 == 0) ? ValoreDispari(primi15[i]) : ValorePari(primi15[i]);
    return LetteraControllo(somma % 26);
}

std::string ComponiCodiceFiscale(std::string_view cognome, std::string_view nome,
                                 std::string_view data, std::string_view sesso,
                                 std::string_view codiceLuogo) {
    std::string codice = Larghezza(CodiceCognome(cognome), 3) + Larghezza(CodiceNome(nome), 3) +
                         Larghezza(CodiceDataSesso(data, sesso), 5) + Larghezza(codiceLuogo, 4);
    // The check letter is computed over the 15 padded characters just built.
    codice += CarattereControllo(codice);
    return codice;
}

bool DataValida(std::string_view data) {
    // The layout is checked first, so the digit reads below stay in range.
    if (data.size() != 10 || data[2] != '/' || data[5] != '/') return false;
    for (const std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
        if (data[i] < '0' || data[i] > '9') return false;
    const int giorno = Numero(data.substr(0, 2));
    const int mese = Numero(data.substr(3, 2));
    const int anno = Numero(data.substr(6, 4));
    if (anno < 1 || mese < 1 || mese > 12 || giorno < 1) return false;
    static constexpr std::array<int, 12> kGiorni{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bisestile = (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
    // February gains a day in a leap year: 29/02/2000 passes, 29/02/1900 fails.
    const int massimo = kGiorni[static_cast<std::size_t>(mese - 1)] + (mese == 2 && bisestile);
    return giorno <= massimo;
}

bool DataNonDigitata(std::string_view data) {
    for (const char c : data)
        if (c >= '0' && c <= '9') return false;
    return true;
}

std::string DataBreve(std::string_view data) {
    if (!DataValida(data)) return {};
    // Keeps "dd/mm/" and the last two year digits: "05/11/1987" gives "05/11/87".
    return std::string(data.substr(0, 6)) + std::string(data.substr(8, 2));
}

}  // namespace modCodFis
