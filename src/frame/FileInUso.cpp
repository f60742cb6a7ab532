/*
 * Checks a report file before it is written. TrovaFile uses lstat, so a dangling link counts as
 * present. FileBloccato opens the file without blocking and probes it with a non-blocking
 * exclusive flock. ControllaFileInUso tells the user only when the state is Bloccato.
 */
#include "frame/FileInUso.h"

#include "frame/Interazione.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileInUso {

bool TrovaFile(const QString& percorso) {
    if (percorso.isEmpty()) return false;
    struct stat st {};
    return ::lstat(QFile::encodeName(percorso).constData(), &st) == 0;
}

StatoFile FileBloccato(const QString& percorso) {
    if (!TrovaFile(percorso)) return StatoFile::Mancante;
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(QFile::encodeName(percorso).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A file that exists but cannot be opened for reading, for example for lack of permission,
    // counts as held.
    if (fd < 0) return StatoFile::Bloccato;
    const bool libero = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return libero ? StatoFile::Libero : StatoFile::Bloccato;
}

bool ControllaFileInUso(const QString& percorso) {
    if (FileBloccato(percorso) != StatoFile::Bloccato) return false;
    // "\r" breaks the message into two lines.
    MsgBox(QStringLiteral(
               "Il file è già aperto e in uso.\rChiudere il file aperto e rilanciare la stampa."),
           Icona::Informazione, Pulsanti::Ok, QStringLiteral("Fiscorama"));
    return true;
}

}  // namespace FileInUso
