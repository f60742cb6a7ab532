#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QWidget;

// Everything the windows ask of the user or of the desktop goes through this seam, so tests can
// answer in advance and record what was shown.
enum class Icona { Nessuna, Informazione, Esclamazione, Domanda, Critico };
// SiNoPredefinitoNo: Sì and No with No the default, for a question where Enter must change nothing.
enum class Pulsanti { Ok, OkAnnulla, SiNo, SiNoAnnulla, SiNoPredefinitoNo };
enum class Risposta { Ok, Annulla, Si, No };

class Interazione {
  public:
    virtual ~Interazione() = default;

    virtual Risposta Messaggio(const QString& testo, const QString& titolo, Icona icona,
                               Pulsanti pulsanti = Pulsanti::Ok) = 0;
    // Nothing when the user cancels.
    virtual std::optional<QString> InputBox(const QString& richiesta, const QString& titolo,
                                            const QString& predefinito = {}) = 0;
    // Empty when the user cancels.
    virtual QString ScegliCartella(const QString& titolo, const QString& iniziale) = 0;
    virtual QString ScegliFile(const QString& titolo, const QString& cartella,
                               const QString& filtro) = 0;
    virtual void ImpostaAppunti(const QString& testo) = 0;
    virtual QString LeggiAppunti() = 0;
    // The text selected last on the desktop, which the middle button pastes; empty where the
    // desktop keeps no such selection.
    virtual QString LeggiSelezione() = 0;
    // Opens a local document with its default handler; the path is one argument.
    virtual bool ApriDocumento(const QString& percorso) = 0;
    virtual bool ApriIndirizzo(const QString& indirizzo) = 0;
    virtual QDate Oggi() = 0;
    virtual void Beep() = 0;
};

// The seam in use: the real one unless a test installed another.
Interazione& interazione();

// Installs a replacement (tests); nullptr restores the real one.
void ImpostaInterazione(Interazione* sostituto);

// Opens a local document through the seam; when the desktop cannot (no program for its type, a
// launch that failed), says so naming the file. False then.
bool ApriDocumentoConAvviso(const QString& percorso);

// Shorthand for the message boxes titled "Fiscorama". A message shown while the hourglass is up
// is shown under the arrow; the hourglass is back afterwards.
Risposta MsgBox(const QString& testo, Icona icona = Icona::Informazione,
                Pulsanti pulsanti = Pulsanti::Ok,
                const QString& titolo = QStringLiteral("Fiscorama"));
