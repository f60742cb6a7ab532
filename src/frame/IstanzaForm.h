#pragma once

#include <QPointer>

// Every window exists as one shared instance, loaded when first used and discarded when
// unloaded, so windows can reach each other by class: Modulo1::Form<Verifica>().List1.
namespace Modulo1 {

template <class F>
QPointer<F>& IstanzaForm() {
    static QPointer<F> istanza;
    return istanza;
}

// The shared instance, loaded on first use.
template <class F>
F& Form() {
    QPointer<F>& istanza = IstanzaForm<F>();
    if (!istanza) istanza = new F();
    return *istanza;
}

template <class F>
bool Caricata() {
    return !IstanzaForm<F>().isNull();
}

// Closes and discards the instance; nothing when it is not loaded.
template <class F>
void Scarica() {
    F* finestra = IstanzaForm<F>().data();
    if (!finestra) return;
    finestra->close();
    delete IstanzaForm<F>().data();  // close may already have discarded it
    IstanzaForm<F>() = nullptr;
}

}  // namespace Modulo1
