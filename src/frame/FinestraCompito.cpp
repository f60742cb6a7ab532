#include "frame/FinestraCompito.h"

#include "frame/IstanzaForm.h"
#include "frame/Principale.h"

FinestraCompito::FinestraCompito(const QString& nomeClasse, const QString& didascalia) {
    setObjectName(nomeClasse);
    setWindowTitle(didascalia);
    Modulo1::Form<Principale>().OspitaCompito(this);
}

void FinestraCompito::Show() {
    Modulo1::Form<Principale>().MostraCompito(this);
}
