/*
 * Checks that the path names a file inside an existing folder. It then hands the absolute, locally
 * encoded name and the bytes to RiscriviAtomico and returns its result.
 */
#include "frame/ScritturaAtomica.h"

#include <QFile>
#include <QFileInfo>

#include <string_view>

#include "frame/FileRighe.h"

namespace Modulo1 {

bool ScriviFileAtomico(const QString& percorso, const QByteArray& dati) {
    const QFileInfo destinazione(percorso);
    if (percorso.isEmpty() || destinazione.fileName().isEmpty()) return false;
    if (!QFileInfo(destinazione.absolutePath()).isDir()) return false;
    const QByteArray nome = QFile::encodeName(destinazione.absoluteFilePath());
    return RiscriviAtomico(
        std::filesystem::path(nome.toStdString()),
        std::string_view(dati.constData(), static_cast<std::size_t>(dati.size())));
}

}  // namespace Modulo1
