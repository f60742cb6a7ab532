/*
 * Decides what the calculation window does with each typed character, box by box, and how many
 * characters a box takes while typing. TestoAnagraficaAmmesso covers text that reaches the
 * identity boxes by any route, such as pasting, where FiltraTasto sees only single keys.
 */
#include "calculation/TastiMainForm.h"

#include "frame/Cp1252.h"

namespace {

using C = Controllo;

bool Controllo_(char32_t c) {
    return c == 8 || c == 9 || c == 10;
}
// The massima argument narrows the accepted digits. For example, Cifra(c, U'8') takes 0..8.
bool Cifra(char32_t c, char32_t massima = U'9') {
    return c >= U'0' && c <= massima;
}

}  // namespace

AzioneTasto FiltraTasto(Controllo campo, char32_t c) {
    switch (campo) {
        case C::Text2:
        case C::Text8:
        case C::txtNum:
            return Cifra(c) || Controllo_(c) ? AzioneTasto::Accetta : AzioneTasto::Rifiuta;
        case C::txtFigli:
            return Cifra(c, U'8') || Controllo_(c) ? AzioneTasto::Accetta : AzioneTasto::Rifiuta;
        case C::Text1:
        case C::Text10:
            // Digits 0..6 go to the whole-number amount rules. Together with a maximum length of
            // 1, this means one digit at most.
            if (Cifra(c, U'6')) return AzioneTasto::ImportoIntero;
            return Controllo_(c) ? AzioneTasto::Accetta : AzioneTasto::Rifiuta;
        case C::Text4:
        case C::Text5:
        case C::Text6:
        case C::Text9:
            // A typed "." becomes ",", so these decimal boxes only ever hold a comma as separator.
            if (c == U'.') return AzioneTasto::Virgola;
            return Cifra(c) || c == U',' || Controllo_(c) ? AzioneTasto::Accetta
                                                          : AzioneTasto::Rifiuta;
        case C::Text3:
        case C::Text7:
            return AzioneTasto::Importo;
        case C::Combo1:
        case C::Combo2:
        case C::Combo3:
            // "," and ";" never reach a name, an address or a municipality: ";" separates the
            // fields of the archive. Control keys are the box's own (editing, clipboard).
            if (c == U',' || c == U';') return AzioneTasto::Rifiuta;
            // Code points below 32 pass here. The box's own editing keys, such as the clipboard
            // shortcuts, rely on that.
            if (c < 32) return AzioneTasto::Accetta;
            // The archive is written in Windows-1252.
            return Cp1252::Byte(c) ? AzioneTasto::Accetta : AzioneTasto::Rifiuta;
        default:
            return AzioneTasto::Accetta;
    }
}

bool TestoAnagraficaAmmesso(std::string_view utf8) {
    // The Windows-1252 test comes first. The loop then sees only single bytes, and UTF-8
    // continuation bytes are all at least 0x80, so it rejects ASCII characters only.
    if (!Cp1252::Rappresentabile(utf8)) return false;
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == ',' || ch == ';' || byte < 32 || byte == 127) return false;
    }
    return true;
}

int LunghezzaMassima(Controllo campo) {
    switch (campo) {
        case C::Text2:
            return 4;
        case C::Text3:
            return 15;
        case C::Text7:
            return 12;
        case C::Text8:
            return 2;
        case C::Text1:
        case C::Text10:
            return 1;
        case C::txtNum:
            return 2;
        case C::txtFigli:
            return 1;
        // Any box not listed has no limit while typing.
        default:
            return 0;
    }
}
