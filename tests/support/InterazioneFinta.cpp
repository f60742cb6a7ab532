/*
 * Scripted dialogs and desktop calls for the tests. Each call first records what it was asked,
 * then answers with the front of its own queue, or with a default when that queue is empty.
 * Construction installs the object through ImpostaInterazione and destruction passes null to it.
 */
#include "InterazioneFinta.h"

#include <QCursor>
#include <QGuiApplication>

InterazioneFinta::InterazioneFinta() {
    ImpostaInterazione(this);
}

InterazioneFinta::~InterazioneFinta() {
    ImpostaInterazione(nullptr);
}

Risposta InterazioneFinta::Messaggio(const QString& testo, const QString& titolo, Icona icona,
                                     Pulsanti pulsanti) {
    std::optional<Qt::CursorShape> cursore;
    if (const QCursor* c = QGuiApplication::overrideCursor()) cursore = c->shape();
    // The message is recorded before any answer is taken, so scripted and default answers alike
    // leave a record.
    messaggi.push_back({testo, titolo, icona, pulsanti, cursore});
    if (!risposte.empty()) {
        const Risposta r = risposte.front();
        risposte.pop_front();
        return r;
    }
    // Unscripted, a question takes its default answer, as Enter would.
    switch (pulsanti) {
        case Pulsanti::SiNo:
        case Pulsanti::SiNoAnnulla:
            return Risposta::Si;
        case Pulsanti::SiNoPredefinitoNo:
            return Risposta::No;
        default:
            return Risposta::Ok;
    }
}

std::optional<QString> InterazioneFinta::InputBox(const QString& richiesta, const QString&,
                                                  const QString&) {
    richiesteInput << richiesta;
    // Running out of queued answers reads as Cancel, just like a queued null QString.
    if (input.empty()) return std::nullopt;
    const QString r = input.front();
    input.pop_front();
    if (r.isNull()) return std::nullopt;
    return r;
}

QString InterazioneFinta::ScegliCartella(const QString&, const QString&) {
    // With nothing queued, the answer is an empty QString.
    if (cartelle.empty()) return {};
    QString r = cartelle.front();
    cartelle.pop_front();
    return r;
}

QString InterazioneFinta::ScegliFile(const QString&, const QString&, const QString&) {
    if (file.empty()) return {};
    QString r = file.front();
    file.pop_front();
    return r;
}

bool InterazioneFinta::ApriDocumento(const QString& percorso) {
    // The path is recorded even when apreDocumenti is false, so a test can see an open that was
    // tried and failed.
    documentiAperti << percorso;
    return apreDocumenti;
}

bool InterazioneFinta::ApriIndirizzo(const QString& indirizzo) {
    indirizziAperti << indirizzo;
    return true;
}
