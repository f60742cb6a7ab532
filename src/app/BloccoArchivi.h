#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

#include <sys/types.h>

// The lock file as several starts may meet it at once: read once, judged on what was read, and
// removed only while it is still that file and no process holds it.
namespace Modulo1 {

// A lock holds a process id, a program name, a host name and two ids: far less than this. A larger
// file is none the program wrote, and is never handed to QLockFile, which reads a holder's first
// line whole.
constexpr qint64 kBloccoMassimo = 4096;

// What stood at the lock's place when it was read.
struct FotoBlocco {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    qint64 dimensione = 0;
    QByteArray testo;     // its first kBloccoMassimo bytes
    QDateTime scritto;    // when it was last written
    bool tenuto = false;  // a live process held its flock
};

// Reads the lock at `percorso`. Nothing when it cannot be opened, with the error number in
// `errore`; 0 there when what stands at its place is no file.
std::optional<FotoBlocco> FotografaBlocco(const QString& percorso, int& errore);

enum class Rimozione {
    Rimosso,
    Sparito,   // no longer there: nobody holds it
    Cambiato,  // replaced or written again since `foto`: left as it is
    InUso,     // a live process holds it
    Errore,    // it could not be opened, locked or removed; the error number says why
};

// Removes the lock when it is still the file of `foto`, with the same text, and no process holds
// its flock. It holds the flock itself while it checks and removes, so two starts never remove
// each other's lock.
Rimozione RimuoviBlocco(const QString& percorso, const FotoBlocco& foto, int& errore);

// Makes sure this process holds the flock of the lock it has just made at `percorso`. QLockFile
// takes it on the descriptor it keeps open, but not when another start's probe held it at that
// moment, and a lock no process holds is taken for one left behind. 0 when this process holds it;
// EWOULDBLOCK while another process does; otherwise the error number.
int TieniBlocco(const QString& percorso);

}  // namespace Modulo1
