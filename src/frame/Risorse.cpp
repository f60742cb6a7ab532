/*
 * Maps page and form numbers to embedded Qt resource paths and copies those resources to disk.
 * Each opener resolves a resource and builds its destination with Destinazione, which must lie
 * directly inside its folder. It then writes the file through ScriviFileAtomico and opens it; a
 * failed write shows a message with the intended path instead. The F24 template copies go into the
 * program's datiF24 folder and are not opened. An unknown number gives an empty resource path,
 * which Scrivi refuses.
 */
#include "frame/Risorse.h"

#include "frame/Cartelle.h"
#include "frame/ElencoFileTemp.h"
#include "frame/Interazione.h"
#include "frame/NomiFile.h"
#include "frame/ScritturaAtomica.h"

#include <QDir>
#include <QFile>

namespace Modulo1 {

namespace {

// Number 107 names the municipality list here, while RisorsaModulo reads 107 as the declaration
// form. Other numbers are looked up in PagineHtml, and the matching page's file name is read as
// Latin-1.
QString RisorsaHtml(int numero) {
    if (numero == 107) return QStringLiteral(":/comuni/comuni.csv");
    for (const auto& pagina : PagineHtml)
        if (pagina.numero == numero)
            return QStringLiteral(":/pagine/") +
                   QString::fromLatin1(pagina.nomeFile.data(),
                                       static_cast<qsizetype>(pagina.nomeFile.size()));
    return {};
}

QString RisorsaModulo(int numero) {
    switch (numero) {
        case 105:
            return QStringLiteral(":/moduli/f24imu.pdf");
        case 106:
            return QStringLiteral(":/moduli/f24imusemplificato.pdf");
        case 107:
            return QStringLiteral(":/moduli/dichiarazioneIMU.pdf");
        default:
            return {};
    }
}

// The file name must stay a plain name inside the folder.
QString Destinazione(const QString& cartella, const QString& nome) {
    const QString percorso = UnisciPercorso(cartella, nome);
    // An empty name, or a joined path that is not directly in the folder, gives an empty path, so
    // Scrivi refuses it and nothing is written.
    if (nome.isEmpty() || !DirettamenteInCartella(QFile::encodeName(cartella).toStdString(),
                                                  QFile::encodeName(percorso).toStdString()))
        return {};
    return percorso;
}

bool Scrivi(const QString& risorsa, const QString& percorso) {
    // An empty value stands for an unknown resource number or a refused file name.
    if (risorsa.isEmpty() || percorso.isEmpty()) return false;
    QFile sorgente(risorsa);
    if (!sorgente.open(QIODevice::ReadOnly)) return false;
    return ScriviFileAtomico(percorso, sorgente.readAll());
}

bool ScriviEApri(const QString& risorsa, const QString& nomeFile) {
    const QString cartella = CartellaTemp();
    const QString percorso = Destinazione(cartella, nomeFile);
    if (!Scrivi(risorsa, percorso)) {
        // The message joins the raw name again, because percorso is empty when Destinazione
        // refused it.
        MsgBox(QStringLiteral("Impossibile creare il file:\r\n") +
                   QDir::toNativeSeparators(UnisciPercorso(cartella, nomeFile)),
               Icona::Esclamazione);
        return false;
    }
    return ApriDocumentoConAvviso(percorso);
}

bool CopiaInDatiF24(int numero, const QString& base) {
    // An empty base name would make a hidden ".pdf" that no list of forms shows.
    if (base.isEmpty()) return false;
    // The folder is never created here: without it the copy fails quietly and shows no message.
    const QString datiF24 = UnisciPercorso(CartellaProgramma(), QStringLiteral("datiF24"));
    if (!EsisteCartella(datiF24)) return false;
    return Scrivi(RisorsaModulo(numero), Destinazione(datiF24, base + QStringLiteral(".pdf")));
}

}  // namespace

bool ApriPaginaHtml(const QString& nomeFile, int numero) {
    return ScriviEApri(RisorsaHtml(numero), nomeFile);
}

bool ApriF24Vuoto() {
    return ScriviEApri(RisorsaModulo(105), QStringLiteral("f24imu.pdf"));
}

bool ApriF24SemplificatoVuoto() {
    return ScriviEApri(RisorsaModulo(106), QStringLiteral("f24imusemplificato.pdf"));
}

bool ApriDichiarazioneVuota() {
    return ScriviEApri(RisorsaModulo(107), QStringLiteral("dichiarazioneIMU.pdf"));
}

bool CreaF24Pdf(const QString& base) {
    return CopiaInDatiF24(105, base);
}

bool CreaF24SemplificatoPdf(const QString& base) {
    return CopiaInDatiF24(106, base);
}

}  // namespace Modulo1

namespace modCodFis {

bool SalvaRisorsaHtml(const QString& nomeFile, int numero) {
    using namespace Modulo1;
    // Unlike the openers, a failure here shows no message; the caller only gets false.
    return Scrivi(RisorsaHtml(numero), Destinazione(CartellaTemp(), nomeFile));
}

}  // namespace modCodFis
