#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The single-instance lock in the data folder, beside the archives it protects.
namespace Modulo1 {

enum class EsitoIstanza {
    Presa,          // this process holds the lock
    AltraIstanza,   // a live instance on this machine holds it: end without a word
    Rinuncia,       // the user left the archives to the holder on another machine
    NonScrivibile,  // the lock cannot be made, read or replaced; the message has said why
};

// Takes the lock. A lock left on another machine, whose holder cannot be checked from here, is
// taken over only when the user says so; a dead holder on this machine is replaced silently; a
// lock that names no holder (empty, damaged) and that no process holds is replaced with a notice.
EsitoIstanza PrendiIstanzaUnica();

// Lets another start-up run in this process (tests).
void LasciaIstanzaUnica();

// What a lock file says of its holder.
struct TitolareBlocco {
    QString host;
    QDateTime data;  // when the lock was written
};

// The holder of the lock file at `percorso` when it was written on another machine (another
// machine id, or another host name when the file has no machine id), where its process cannot be
// looked for; nothing when it was written here or cannot be read.
std::optional<TitolareBlocco> TitolareAltrove(const QString& percorso);

}  // namespace Modulo1
