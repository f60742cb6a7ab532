#pragma once

#include <map>
#include <string>

// What the F24 templates' own scripts show, computed by the program for viewers that run no
// scripts: each "imu" amount as its digits grouped with "." between thousands, "totimu" the sum of
// those digits (nothing when it is 0) and, on the normal form, "saldoimu" and "saldo" the same.
namespace ValoriF24 {

struct Valore {
    // The field's value and the text its boxes show; Windows-1252 bytes.
    std::string valore;
    std::string mostrato;
};

// Completes the values by name (full field names) of one sheet.
void Completa(bool semplificato, std::map<std::string, Valore>& valori);

}  // namespace ValoriF24
