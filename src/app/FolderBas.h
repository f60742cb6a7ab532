#pragma once

#include <QString>

class QWidget;

// The folder chooser and the file-open dialog of the tools window, through the dialog seam.
namespace FolderBas {

// The folder the user chose, or "" when cancelled.
QString BrowseFolder(QWidget* owner, const QString& titolo);

// Drops one trailing separator, so that a drive root such as E:\ becomes E:; the root of a
// file system keeps its own.
QString RemoveBackslash(const QString& percorso);

}  // namespace FolderBas

namespace OpenSaveFile {

// Mode 1, the only one the program uses, is the file-open dialog: the chosen file's full path,
// or "" when cancelled. `filtro` is a description followed by its patterns in parentheses.
QString OpenSaveDialog(QWidget* owner, int mode, const QString& titolo, const QString& fileIniziale,
                       const QString& filtro, const QString& cartellaIniziale,
                       const QString& estensione);

}  // namespace OpenSaveFile
