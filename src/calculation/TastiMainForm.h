#pragma once

#include "calculation/ControlliMainForm.h"

#include <string_view>

// What the calculation window does with a character typed into one of its boxes.
enum class AzioneTasto {
    Accetta,        // the box edits as usual
    Rifiuta,        // dropped without a sound
    Virgola,        // accepted as ","
    Importo,        // handed to the amount rules, decimals allowed
    ImportoIntero,  // handed to the amount rules, no decimals
};

// The keys each field takes. `carattere` is a Unicode code point; Backspace, Tab and line feed are
// the control keys the digit boxes leave to the box.
AzioneTasto FiltraTasto(Controllo campo, char32_t carattere);

// Whether a text may stand in the name, address or municipality box, however it got there
// (typed or pasted): no ",", no ";", no control characters, only characters of Windows-1252.
bool TestoAnagraficaAmmesso(std::string_view utf8);

// Characters a field may hold at most while typing; 0 for no limit.
int LunghezzaMassima(Controllo campo);
