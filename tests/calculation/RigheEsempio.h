#pragma once

#include <QByteArray>

// Archive lines for the calculation window's tests: a taxpayer, an address and a municipality
// over one worked calculation.
namespace RigheEsempio {

// Everything of a record after its taxpayer, address and municipality, up to its code: the
// main-home example of 2012 that Calcola works out.
inline const QByteArray CalcoloEsempio =
    ";2012;1.000,00;4;5;0;200;12;6;6;100;0;1;672,00;672,00;200,00;236,00;100,00;236,00;100,00;1;"
    "0;0;236;0;236;0;3912;0;0;0;";

inline QByteArray Riga(const QByteArray& nome, const QByteArray& indirizzo,
                       const QByteArray& comune, const QByteArray& codice) {
    return nome + ';' + indirizzo + ';' + comune + CalcoloEsempio + codice + "\r\n";
}

}  // namespace RigheEsempio
