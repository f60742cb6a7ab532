/*
 * Declares the Qt-backed implementation of the Interazione interface, overriding each of its
 * calls: message boxes with a Risposta answer, a text prompt, folder and file choosers, clipboard
 * and selection reading, opening documents and addresses, today's date and a beep. Callers use it
 * through the Interazione base.
 */
#pragma once

#include "frame/Interazione.h"

// The real seam: Qt dialogs, clipboard and desktop services.
class InterazioneQt : public Interazione {
  public:
    Risposta Messaggio(const QString& testo, const QString& titolo, Icona icona,
                       Pulsanti pulsanti) override;
    // An optional return lets a caller tell an empty answer apart from no answer at all.
    std::optional<QString> InputBox(const QString& richiesta, const QString& titolo,
                                    const QString& predefinito) override;
    QString ScegliCartella(const QString& titolo, const QString& iniziale) override;
    QString ScegliFile(const QString& titolo, const QString& cartella,
                       const QString& filtro) override;
    void ImpostaAppunti(const QString& testo) override;
    QString LeggiAppunti() override;
    QString LeggiSelezione() override;
    bool ApriDocumento(const QString& percorso) override;
    bool ApriIndirizzo(const QString& indirizzo) override;
    QDate Oggi() override;
    void Beep() override;
};
