/*
 * Lets the totals window open the F24 windows and read values back from it. The totals window is
 * found by its objectName among all live widgets. Whether datiF24 exists decides if its archive
 * button is enabled. The two template writers are process-wide std::function slots that fall back
 * to Modulo1's PDF writers while empty.
 */
#include "f24/FinestreF24.h"

#include "f24/ModelliF24.h"
#include "f24/RiempimentoF24.h"
#include "f24/frmF24.h"
#include "f24/frmModelliF24.h"
#include "frame/Cartelle.h"
#include "frame/Interazione.h"
#include "frame/Risorse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QWidget>

namespace FinestreF24 {

namespace {

ScrittoreModello g_normale;
ScrittoreModello g_semplificato;

// Each call scans every live widget. The first one named "Verifica" is returned, and nullptr means
// the totals window is not loaded.
QWidget* FinestraTotali() {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("Verifica")) return w;
    return nullptr;
}

}  // namespace

void MostraF24(bool soloSemplificato) {
    frmF24::Apri(soloSemplificato);
}

void MostraModelliF24() {
    frmModelliF24::Carica()->show();
}

QString CartellaModelli() {
    return Modulo1::UnisciPercorso(Modulo1::CartellaProgramma(), QStringLiteral("datiF24"));
}

void AggiornaArchivioModelli() {
    QWidget* totali = FinestraTotali();
    if (!totali) return;
    if (auto* pulsante = totali->findChild<QAbstractButton*>(QStringLiteral("cmdArchivioF24")))
        pulsante->setEnabled(Modulo1::EsisteCartella(CartellaModelli()));
}

QString TestoTotali(const char* nomeControllo) {
    QWidget* totali = FinestraTotali();
    if (!totali) return {};
    const QString nome = QLatin1String(nomeControllo);
    // A combo box of that name is checked before a label; any other widget type gives an empty
    // string.
    if (auto* combo = totali->findChild<QComboBox*>(nome)) return combo->currentText();
    if (auto* etichetta = totali->findChild<QLabel*>(nome)) return etichetta->text();
    return {};
}

QString DocumentoModello(const QString& nomeFdf) {
    const QString fdf = Modulo1::UnisciPercorso(CartellaModelli(), nomeFdf);
#ifdef _WIN32
    return fdf;
#else
    const QString pdf = QString::fromStdString(ModelliF24::NomePdf(nomeFdf.toStdString()));
    const QString modello = Modulo1::UnisciPercorso(CartellaModelli(), pdf);
    const QString compilato = Modulo1::UnisciPercorso(Modulo1::CartellaTemp(), pdf);
    // encodeName gives the path's bytes in the local file-system encoding, the narrow form
    // std::filesystem::path takes.
    const auto percorso = [](const QString& p) {
        return std::filesystem::path(QFile::encodeName(p).toStdString());
    };
    const std::string errore =
        RiempimentoF24::CompilaModello(percorso(modello), percorso(fdf), percorso(compilato));
    // A non-empty text from CompilaModello is the error message. An empty return then tells the
    // caller that no document was made.
    if (!errore.empty()) {
        MsgBox(QString::fromStdString(errore), Icona::Esclamazione);
        return {};
    }
    return compilato;
#endif
}

void ImpostaScrittoriModelli(ScrittoreModello normale, ScrittoreModello semplificato) {
    g_normale = std::move(normale);
    g_semplificato = std::move(semplificato);
}

bool CreaModelloNormale(const QString& base) {
    // An unset or empty writer falls back to the embedded template.
    return g_normale ? g_normale(base) : Modulo1::CreaF24Pdf(base);
}

bool CreaModelloSemplificato(const QString& base) {
    return g_semplificato ? g_semplificato(base) : Modulo1::CreaF24SemplificatoPdf(base);
}

}  // namespace FinestreF24
