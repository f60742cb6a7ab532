#include "frame/Interazione.h"

#include "frame/InterazioneQt.h"

#include <QApplication>
#include <QDir>

#include <utility>

namespace {

Interazione* g_sostituto = nullptr;

Interazione& Sottostante() {
    static InterazioneQt reale;
    return g_sostituto ? *g_sostituto : reale;
}

// Hands everything to the seam in use, except the beeps, which it only notes.
class Raccolta : public Interazione {
  public:
    Risposta Messaggio(const QString& testo, const QString& titolo, Icona icona,
                       Pulsanti pulsanti) override {
        return Sottostante().Messaggio(testo, titolo, icona, pulsanti);
    }
    std::optional<QString> InputBox(const QString& richiesta, const QString& titolo,
                                    const QString& predefinito) override {
        return Sottostante().InputBox(richiesta, titolo, predefinito);
    }
    QString ScegliCartella(const QString& titolo, const QString& iniziale) override {
        return Sottostante().ScegliCartella(titolo, iniziale);
    }
    QString ScegliFile(const QString& titolo, const QString& cartella,
                       const QString& filtro) override {
        return Sottostante().ScegliFile(titolo, cartella, filtro);
    }
    void ImpostaAppunti(const QString& testo) override { Sottostante().ImpostaAppunti(testo); }
    QString LeggiAppunti() override { return Sottostante().LeggiAppunti(); }
    QString LeggiSelezione() override { return Sottostante().LeggiSelezione(); }
    bool ApriDocumento(const QString& percorso) override {
        return Sottostante().ApriDocumento(percorso);
    }
    bool ApriIndirizzo(const QString& indirizzo) override {
        return Sottostante().ApriIndirizzo(indirizzo);
    }
    QDate Oggi() override { return Sottostante().Oggi(); }
    void Beep() override { chiesto = true; }

    int livelli = 0;
    bool chiesto = false;
};

Raccolta g_raccolta;

}  // namespace

Interazione& interazione() {
    return g_raccolta.livelli > 0 ? g_raccolta : Sottostante();
}

BeepRiuniti::BeepRiuniti() {
    ++g_raccolta.livelli;
}

BeepRiuniti::~BeepRiuniti() {
    if (--g_raccolta.livelli > 0 || !std::exchange(g_raccolta.chiesto, false)) return;
    Sottostante().Beep();
}

void ImpostaInterazione(Interazione* sostituto) {
    g_sostituto = sostituto;
}

Risposta MsgBox(const QString& testo, Icona icona, Pulsanti pulsanti, const QString& titolo) {
    // A message shown while the caller holds the hourglass (writing or opening a document, say)
    // gets the arrow: the user is asked to read and answer, not to wait.
    const QCursor* cursore = QApplication::overrideCursor();
    const bool freccia = cursore && cursore->shape() != Qt::ArrowCursor;
    if (freccia) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const Risposta risposta = interazione().Messaggio(testo, titolo, icona, pulsanti);
    if (freccia) QApplication::restoreOverrideCursor();
    return risposta;
}

bool ApriDocumentoConAvviso(const QString& percorso) {
    if (interazione().ApriDocumento(percorso)) return true;
    MsgBox(QStringLiteral("Impossibile aprire il file %1.").arg(QDir::toNativeSeparators(percorso)),
           Icona::Esclamazione);
    return false;
}
