#pragma once

#include "frame/Interazione.h"

#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

// A scripted stand-in for the seam: answers are queued in advance, everything shown is recorded.
// Installs itself on construction and restores the real seam when destroyed.
class InterazioneFinta : public Interazione {
  public:
    struct MessaggioMostrato {
        QString testo;
        QString titolo;
        Icona icona;
        Pulsanti pulsanti;
        // The pointer the user saw over the message: the application's override cursor, if any.
        std::optional<Qt::CursorShape> cursore;
    };

    InterazioneFinta();
    ~InterazioneFinta() override;
    InterazioneFinta(const InterazioneFinta&) = delete;
    InterazioneFinta& operator=(const InterazioneFinta&) = delete;

    // Queued answers; when a queue is empty: the default button for messages (Ok, Si, or No where
    // No is the default), cancel for the rest.
    std::deque<Risposta> risposte;
    // A null QString answers Cancel; QString("") answers an empty OK.
    std::deque<QString> input;
    std::deque<QString> cartelle;
    std::deque<QString> file;
    QDate oggi{2026, 12, 14};
    // False: the desktop opens no document (each is still recorded).
    bool apreDocumenti = true;

    // What was shown or done.
    std::vector<MessaggioMostrato> messaggi;
    QStringList richiesteInput;
    QStringList documentiAperti;
    QStringList indirizziAperti;
    QString appunti;
    // The desktop's selection, for the middle button.
    QString selezione;
    int beep = 0;

    Risposta Messaggio(const QString& testo, const QString& titolo, Icona icona,
                       Pulsanti pulsanti) override;
    std::optional<QString> InputBox(const QString& richiesta, const QString& titolo,
                                    const QString& predefinito) override;
    QString ScegliCartella(const QString& titolo, const QString& iniziale) override;
    QString ScegliFile(const QString& titolo, const QString& cartella,
                       const QString& filtro) override;
    void ImpostaAppunti(const QString& testo) override { appunti = testo; }
    QString LeggiAppunti() override { return appunti; }
    QString LeggiSelezione() override { return selezione; }
    bool ApriDocumento(const QString& percorso) override;
    bool ApriIndirizzo(const QString& indirizzo) override;
    QDate Oggi() override { return oggi; }
    void Beep() override { ++beep; }

    // The text of the last message, or empty.
    QString UltimoMessaggio() const { return messaggi.empty() ? QString() : messaggi.back().testo; }
};
