/*
 * Deletes the program's own files from the temporary folder, each through CancellaFileTemp, which
 * joins the name to CartellaTemp and goes on only for a path that passes DirettamenteInCartella.
 * The two clean-up entry points belong to different moments of closing: PuliziaRichiestaChiusura
 * removes the PDFs, the filled F24 forms and the common-codes file, and PuliziaDopoChiusura
 * removes the pages and the cadastral CSV.
 */
#include "frame/FileTemporanei.h"

#include "frame/Cartelle.h"
#include "frame/ElencoFileTemp.h"
#include "frame/NomiFile.h"
#include "frame/modCodFis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Modulo1 {

namespace {

// List names are taken as Latin-1 bytes, and the size is passed, so the view needs no ending NUL.
QString Testo(std::string_view nome) {
    return QString::fromLatin1(nome.data(), static_cast<qsizetype>(nome.size()));
}

}  // namespace

void CancellaFileTemp(const QString& nomeFile) {
    const QString cartella = CartellaTemp();
    const QString percorso = UnisciPercorso(cartella, nomeFile);
    // An empty name is refused before the check; otherwise the joined path and the folder are
    // compared as encoded file-system bytes.
    if (nomeFile.isEmpty() || !DirettamenteInCartella(QFile::encodeName(cartella).toStdString(),
                                                      QFile::encodeName(percorso).toStdString()))
        return;
    // A failed removal is ignored.
    if (EsisteFile(percorso)) QFile::remove(percorso);
}

void EliminaFileTemp(const QString& nomeFile) {
    CancellaFileTemp(nomeFile);
}

void CancellaPdfTemp() {
    for (const auto nome : PdfTemporanei) CancellaFileTemp(Testo(nome));
}

void CancellaF24Compilati() {
    const QDir cartella(CartellaTemp());
    const auto nomi = cartella.entryList({QStringLiteral("f24imu_*.pdf")},
                                         QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    // The match is case-sensitive and hidden entries are listed too; a link with a matching name
    // is skipped, so only the entry itself would ever be removed, never a link.
    for (const QString& nome : nomi)
        if (!QFileInfo(cartella.filePath(nome)).isSymLink()) CancellaFileTemp(nome);
}

void PuliziaRichiestaChiusura() {
    CancellaPdfTemp();
    CancellaF24Compilati();
    modCodFis::EliminaFileComuni();
}

void PuliziaDopoChiusura() {
    for (const auto nome : PagineTemporanee) CancellaFileTemp(Testo(nome));
    EliminaFileTemp(Testo(CsvCatasto));
}

}  // namespace Modulo1
