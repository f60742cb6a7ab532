/*
 * Keeps two municipality tables. Comuni is filled by CaricaComuni from the temporary-folder file
 * or the embedded resource, searched by CodiceComune and emptied by SvuotaComuni. A separate table
 * is built once from the resource by ElencoComuni. CodiceComune reports through ProvinciaComune
 * and ErroreComune besides its returned code.
 */
#include "frame/modCodFis.h"

#include "frame/Cartelle.h"
#include "frame/ElencoFileTemp.h"
#include "frame/FileTemporanei.h"
#include "frame/Interazione.h"
#include "frame/Risorse.h"

#include <QFile>

namespace modCodFis {

namespace {

QString NomeFile() {
    return QString::fromLatin1(Modulo1::FileComuni.data(),
                               static_cast<qsizetype>(Modulo1::FileComuni.size()));
}

void CaricaDa(TabellaComuni& tabella, const QString& percorso) {
    QFile file(percorso);
    // A file that cannot be opened leaves the table as it was, with no message; callers notice it
    // only by the entry count.
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray dati = file.readAll();
    tabella.Carica(std::string_view(dati.constData(), static_cast<std::size_t>(dati.size())));
}

QString ElencoIncorporato() {
    return QStringLiteral(":/comuni/comuni.csv");
}

}  // namespace

bool EstraiFileComuni() {
    return SalvaRisorsaHtml(NomeFile(), 107);
}

bool CaricaComuni() {
    // Emptied first, so a load that fails leaves no entries from an earlier one.
    Comuni.Svuota();
    const QString percorso = Modulo1::UnisciPercorso(Modulo1::CartellaTemp(), NomeFile());
    if (Modulo1::EsisteFile(percorso)) CaricaDa(Comuni, percorso);
    if (Comuni.Numero() == 0) CaricaDa(Comuni, ElencoIncorporato());
    if (Comuni.Numero() > 0) return true;
    MsgBox(QStringLiteral("Impossibile leggere l'elenco dei comuni."), Icona::Esclamazione);
    return false;
}

void SvuotaComuni() {
    Comuni.Svuota();
}

const TabellaComuni& ElencoComuni() {
    // A function-local static, built on the first call only; SvuotaComuni never touches it.
    static const TabellaComuni elenco = [] {
        TabellaComuni t;
        CaricaDa(t, ElencoIncorporato());
        return t;
    }();
    return elenco;
}

QString CodiceComune(QString& nome) {
    std::string cercato = nome.toStdString();
    const auto trovato = Comuni.Cerca(cercato);
    // Cerca may rewrite the searched name, and the caller's text is replaced only when it did.
    if (cercato != nome.toStdString()) nome = QString::fromStdString(cercato);
    if (!trovato) {
        MsgBox(QStringLiteral("Comune non trovato o non correttamente digitato."),
               Icona::Esclamazione);
        ErroreComune = true;
        ProvinciaComune.clear();
        return {};
    }
    ProvinciaComune = QString::fromStdString(Comuni.ComuniProv[*trovato]);
    return QString::fromStdString(Comuni.ComuniCodice[*trovato]);
}

void EliminaFileComuni() {
    Modulo1::EliminaFileTemp(NomeFile());
}

}  // namespace modCodFis
