/*
 * Sends the tools window's folder and file choices through interazione(); the owner widget is
 * never used.
 */
#include "app/FolderBas.h"

#include "frame/Interazione.h"

#include <QDir>

namespace FolderBas {

QString BrowseFolder(QWidget*, const QString& titolo) {
    return interazione().ScegliCartella(titolo, QString());
}

QString RemoveBackslash(const QString& percorso) {
    // A length above 1 keeps "/" whole, and only one separator goes: "E:\" becomes "E:", "a//"
    // becomes "a/".
    if (percorso.size() > 1 &&
        (percorso.endsWith(QLatin1Char('\\')) || percorso.endsWith(QLatin1Char('/'))))
        return percorso.left(percorso.size() - 1);
    return percorso;
}

}  // namespace FolderBas

namespace OpenSaveFile {

QString OpenSaveDialog(QWidget*, int mode, const QString& titolo, const QString& fileIniziale,
                       const QString& filtro, const QString& cartellaIniziale, const QString&) {
    // Any other mode returns an empty string, as a cancel would.
    if (mode != 1) return QString();
    const QString cartella =
        fileIniziale.isEmpty() ? cartellaIniziale : QDir(cartellaIniziale).filePath(fileIniziale);
    return interazione().ScegliFile(titolo, cartella, filtro);
}

}  // namespace OpenSaveFile
