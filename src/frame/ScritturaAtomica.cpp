#include "frame/ScritturaAtomica.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>
#include <cstdio>

namespace Modulo1 {

bool ScriviFileAtomico(const QString& percorso, const QByteArray& dati) {
    const QFileInfo destinazione(percorso);
    if (percorso.isEmpty() || destinazione.fileName().isEmpty()) return false;
    const QString cartella = destinazione.absolutePath();
    if (!QFileInfo(cartella).isDir()) return false;

    QTemporaryFile temporaneo(cartella + QStringLiteral("/.") + destinazione.fileName() +
                              QStringLiteral(".XXXXXX"));
    if (!temporaneo.open()) return false;
    if (temporaneo.write(dati) != dati.size() || !temporaneo.flush() ||
        ::fsync(temporaneo.handle()) != 0)
        return false;
    temporaneo.close();
    if (std::rename(QFile::encodeName(temporaneo.fileName()).constData(),
                    QFile::encodeName(destinazione.absoluteFilePath()).constData()) != 0)
        return false;
    temporaneo.setAutoRemove(false);
    return true;
}

}  // namespace Modulo1
