#pragma once

// The single-instance lock in the data folder, beside the archives it protects.
namespace Modulo1 {

enum class EsitoIstanza {
    Presa,          // this process holds the lock
    AltraIstanza,   // a live instance holds it, or took it while the user was asked: no word
    Rinuncia,       // the user left the archives to the holder on another machine
    NonScrivibile,  // the lock cannot be made, read or replaced; the message has said why
};

// Takes the lock. A running instance holds the lock's flock for its whole life, so a held lock
// is a live instance, and so is one written in this boot by a process that still runs. A lock no
// process holds is its holder's leftover: written on this machine, it is replaced silently, or
// named in a message when the user may not remove it; one that names no holder (empty, damaged,
// far larger than a lock) is replaced with a notice; one left on another machine, whose holder
// cannot be looked for from here, is taken over only when the user says so, and only while it is
// still the lock the user was asked about, or is gone.
EsitoIstanza PrendiIstanzaUnica();

// Gives the lock up: start-up does when it ends the program before its windows are up.
void LasciaIstanzaUnica();

}  // namespace Modulo1
