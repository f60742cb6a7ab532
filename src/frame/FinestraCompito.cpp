#include "frame/FinestraCompito.h"

FinestraCompito::FinestraCompito(const QString& nomeClasse, const QString& didascalia) {
    setObjectName(nomeClasse);
    setWindowTitle(didascalia);
    Modulo1::OspitaNellaPrincipale(this);
}

void FinestraCompito::Show() {
    Modulo1::MostraNellaPrincipale(this);
}
